// The contacts table; see kisi_tablosu.h.
#include "contacts/ekran/kisi_tablosu.h"

#include "contacts/kisiler_ekrani_durumu.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/ozet_karti.h"
#include "core/ekran/tema.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace nuvelo {

namespace {

const QString bosDeger = QStringLiteral("—");
// The badge of a contact that is mostly a recipient; a sender's is green on the accent tint.
const QColor aliciZemini{0xFD, 0xF3, 0xE7};
const QColor aliciYazisi{0xB8, 0x71, 0x0F};

QString yoksaTire(const QString& metin)
{
    return metin.trimmed().isEmpty() ? bosDeger : metin;
}

} // namespace

void KisiTablosuModeli::satirlariAyarla(QList<KisiKaydi> satirlar)
{
    beginResetModel();
    satirlar_ = std::move(satirlar);
    endResetModel();
}

int KisiTablosuModeli::rowCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : int(satirlar_.size());
}

int KisiTablosuModeli::columnCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : sutunSayisi;
}

QVariant KisiTablosuModeli::data(const QModelIndex& indeks, int rol) const
{
    if (!indeks.isValid() || indeks.row() >= satirlar_.size() || rol != Qt::DisplayRole)
        return {};
    const KisiKaydi& k = satirlar_.at(indeks.row());
    switch (indeks.column()) {
    case ad:
        return k.kisi.unvan;
    case telefon:
        return yoksaTire(k.kisi.telefon);
    case adres:
        return yoksaTire(k.kisi.adres);
    case tip:
        return aliciAgirlikliMi(k) ? QStringLiteral("Alıcı") : QStringLiteral("Gönderici");
    default:
        return {};
    }
}

QVariant KisiTablosuModeli::headerData(int bolum, Qt::Orientation yon, int rol) const
{
    if (yon != Qt::Horizontal)
        return {};
    if (rol == Qt::DisplayRole) {
        switch (bolum) {
        case ad:
            return QStringLiteral("AD / ÜNVAN");
        case telefon:
            return QStringLiteral("TELEFON");
        case adres:
            return QStringLiteral("ADRES");
        case tip:
            return QStringLiteral("TİP");
        default:
            return QString();
        }
    }
    if (rol == Qt::FontRole) {
        QFont f = tema::yazi(11.5, 800);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        return f;
    }
    if (rol == Qt::ForegroundRole)
        return tema::soluk;
    if (rol == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QRect KisiSatiriCizici::eylemAlani(const QRect& hucre, Eylem eylem)
{
    constexpr int boyut = 34;
    const int y = hucre.center().y() - boyut / 2 + 1;
    const int sag = hucre.right() - 8;
    if (eylem == Eylem::duzenle)
        return QRect(sag - boyut + 1, y, boyut, boyut);
    if (eylem == Eylem::analiz)
        return QRect(sag - 2 * boyut - 3, y, boyut, boyut);
    return {};
}

KisiSatiriCizici::Eylem KisiSatiriCizici::eylemBul(const QRect& hucre, const QPoint& nokta)
{
    for (Eylem e : {Eylem::analiz, Eylem::duzenle})
        if (eylemAlani(hucre, e).contains(nokta))
            return e;
    return Eylem::yok;
}

void KisiSatiriCizici::paint(QPainter* boyaci, const QStyleOptionViewItem& secenek,
                             const QModelIndex& indeks) const
{
    boyaci->save();
    const QRect r = secenek.rect;
    const auto* tablo = qobject_cast<const KisiTablosu*>(parent());
    const bool fareUstunde = tablo && tablo->fareSatiri() == indeks.row();
    boyaci->fillRect(r, tema::yuzey);
    VurguluKart::zeminCiz(boyaci, r, fareUstunde);
    boyaci->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), tema::cizgi);
    const QRect metinAlani = r.adjusted(metinKenari, 0, -metinKenari, 0);
    const QString metin = indeks.data().toString();
    auto yaz = [&](const QFont& f, const QColor& renk) {
        boyaci->setFont(f);
        boyaci->setPen(renk);
        boyaci->drawText(metinAlani, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(f).elidedText(metin, Qt::ElideRight, metinAlani.width()));
    };
    switch (indeks.column()) {
    case KisiTablosuModeli::ad:
        yaz(tema::yazi(13.5, 700), tema::murekkep);
        break;
    case KisiTablosuModeli::telefon:
        yaz(tema::yazi(13, 500), tema::govde);
        break;
    case KisiTablosuModeli::adres:
        yaz(tema::yazi(13, 400), tema::soluk);
        break;
    case KisiTablosuModeli::tip: {
        const bool alici = metin == QStringLiteral("Alıcı");
        const QPoint yer(metinAlani.left(), r.center().y() - RenkliRozet::boyut(metin).height() / 2 + 1);
        RenkliRozet::ciz(boyaci, yer, metin, alici ? aliciZemini : tema::acikBirincil,
                         alici ? aliciYazisi : tema::ikincil);
        break;
    }
    case KisiTablosuModeli::eylemler: {
        const QPoint fare = secenek.widget ? secenek.widget->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
        const qreal oran = secenek.widget ? secenek.widget->devicePixelRatioF() : 1.0;
        const std::pair<Eylem, const char*> dugmeler[] = {{Eylem::analiz, "insights_outlined"},
                                                          {Eylem::duzenle, "edit"}};
        for (const auto& [eylem, ad] : dugmeler) {
            const QRect alan = eylemAlani(r, eylem);
            const bool ustunde = fareUstunde && alan.contains(fare);
            if (ustunde) {
                boyaci->setRenderHint(QPainter::Antialiasing);
                boyaci->setPen(Qt::NoPen);
                boyaci->setBrush(tema::acikBirincil);
                boyaci->drawEllipse(alan);
            }
            const QPixmap resim =
                tema::simgeResmi(QString::fromLatin1(ad), ustunde ? tema::birincil : tema::soluk, 19, oran);
            boyaci->drawPixmap(alan.center() - QPoint(9, 9), resim);
        }
        break;
    }
    default:
        break;
    }
    boyaci->restore();
}

QSize KisiSatiriCizici::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {80, satirYuksekligi};
}

bool KisiSatiriCizici::helpEvent(QHelpEvent* olay, QAbstractItemView* gorunum,
                                 const QStyleOptionViewItem& secenek, const QModelIndex& indeks)
{
    if (olay->type() == QEvent::ToolTip && indeks.column() == KisiTablosuModeli::eylemler) {
        switch (eylemBul(secenek.rect, olay->pos())) {
        case Eylem::analiz:
            QToolTip::showText(olay->globalPos(), QStringLiteral("Gönderi analizi"), gorunum);
            return true;
        case Eylem::duzenle:
            QToolTip::showText(olay->globalPos(), QStringLiteral("Düzenle"), gorunum);
            return true;
        case Eylem::yok:
            break;
        }
        QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(olay, gorunum, secenek, indeks);
}

KisiTablosu::KisiTablosu(QWidget* ust) : QTableView(ust), model_(new KisiTablosuModeli(this))
{
    setObjectName(QStringLiteral("kisiTablosu"));
    setModel(model_);
    setItemDelegate(new KisiSatiriCizici(this));
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(KisiSatiriCizici::satirYuksekligi);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setFixedHeight(38);
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: transparent; border: none; "
                       "border-bottom: 1px solid %1; padding-left: 12px; }")
            .arg(tema::css(tema::cizgi)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    yuksekligiAyarla();
}

void KisiTablosu::satirlariAyarla(QList<KisiKaydi> satirlar)
{
    fareSatiri_ = -1;
    model_->satirlariAyarla(std::move(satirlar));
    yuksekligiAyarla();
}

void KisiTablosu::yuksekligiAyarla()
{
    setFixedHeight(horizontalHeader()->height() + model_->rowCount() * KisiSatiriCizici::satirYuksekligi);
}

void KisiTablosu::resizeEvent(QResizeEvent* olay)
{
    QTableView::resizeEvent(olay);
    sutunlariYerlestir();
}

void KisiTablosu::sutunlariYerlestir()
{
    // Name, phone, address and type share the width 3 : 2 : 3 : 1 after the 96-wide actions; the
    // type column never gets less than its widest badge, which is painted, not elided.
    const int kalan = std::max(0, viewport()->width() - KisiSatiriCizici::eylemGenisligi);
    const int rozet = std::max(RenkliRozet::boyut(QStringLiteral("Gönderici")).width(),
                               RenkliRozet::boyut(QStringLiteral("Alıcı")).width());
    const int tip = std::min(kalan, std::max(kalan / 9, rozet + 2 * KisiSatiriCizici::metinKenari));
    const int adlar = kalan - tip;
    const int paylar[] = {3, 2, 3};
    int kullanilan = 0;
    for (int i = 0; i < 3; ++i) {
        const int g = i == 2 ? adlar - kullanilan : adlar * paylar[i] / 8;
        setColumnWidth(i, g);
        kullanilan += g;
    }
    setColumnWidth(KisiTablosuModeli::tip, tip);
    setColumnWidth(KisiTablosuModeli::eylemler, KisiSatiriCizici::eylemGenisligi);
}

void KisiTablosu::mouseReleaseEvent(QMouseEvent* olay)
{
    const QModelIndex indeks = indexAt(olay->position().toPoint());
    if (olay->button() != Qt::LeftButton || !indeks.isValid()) {
        QTableView::mouseReleaseEvent(olay);
        return;
    }
    const KisiKaydi kayit = model_->kayit(indeks.row());
    const auto eylem = indeks.column() == KisiTablosuModeli::eylemler
                           ? KisiSatiriCizici::eylemBul(visualRect(indeks), olay->position().toPoint())
                           : KisiSatiriCizici::Eylem::yok;
    if (eylem == KisiSatiriCizici::Eylem::analiz)
        Q_EMIT analizIstendi(kayit);
    else
        Q_EMIT duzenlemeIstendi(kayit); // the edit icon and a tap anywhere else on the row
}

void KisiTablosu::mouseMoveEvent(QMouseEvent* olay)
{
    QTableView::mouseMoveEvent(olay);
    // The icons light up one by one, so the actions cell repaints as the pointer moves over it.
    const QModelIndex indeks = indexAt(olay->position().toPoint());
    if (indeks.row() != fareSatiri_) {
        fareSatiri_ = indeks.row();
        viewport()->update();
    } else if (indeks.isValid()) {
        viewport()->update(visualRect(indeks.siblingAtColumn(KisiTablosuModeli::eylemler)));
    }
    viewport()->setCursor(indeks.isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void KisiTablosu::leaveEvent(QEvent* olay)
{
    QTableView::leaveEvent(olay);
    fareSatiri_ = -1;
    viewport()->update();
}

} // namespace nuvelo
