#include "core/ekran/gonderi_tablosu.h"

#include "core/bicimlendirici.h"
#include "core/ekran/tema.h"

#include <QHelpEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>

#include <cmath>

namespace nuvelo {

namespace {

const QColor baslikZemini(0xF8, 0xFA, 0xFB);
const QColor kirmizi(0xC6, 0x28, 0x28);
const QColor acikKirmizi(0xFD, 0xEC, 0xEC);
const QColor kehribar(0xE0, 0x8A, 0x00);
const QString duzeltildiMetni = QStringLiteral("Bu fiş düzeltildi");
constexpr int duzeltmeSimgesi = 16;

QFont baslikYazisi()
{
    QFont f = tema::yazi(11.5, 800);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return f;
}

QFont rozetYazisi()
{
    QFont f = tema::yazi(10.5, 800);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return f;
}

// Where the corrected mark sits in a price cell.
QRect duzeltmeAlani(const QRect& hucre, const QString& metin, const QFont& yazi)
{
    const int x = hucre.left() + QFontMetrics(yazi).horizontalAdvance(metin) + 6;
    return {x, hucre.center().y() - duzeltmeSimgesi / 2, duzeltmeSimgesi, duzeltmeSimgesi};
}

QRect metinAlani(const QRect& hucre, int sutun, int sutunSayisi)
{
    return hucre.adjusted(sutun == 0 ? GonderiSatiriCizici::kenar : 6, 0,
                          sutun == sutunSayisi - 1 ? -GonderiSatiriCizici::kenar : -6, 0);
}

// What a cell adds to its text's width: the text area's margins (metinAlani) and one pixel, as an
// eliding text that fits exactly is still cut.
int metinKenarlari(int sutun, int sutunSayisi)
{
    return (sutun == 0 ? GonderiSatiriCizici::kenar : 6) +
           (sutun == sutunSayisi - 1 ? GonderiSatiriCizici::kenar : 6) + 1;
}

} // namespace

FisNoYerlesimi fisNoYerlesimi(const QRect& alan, const QString& metin, bool iptal)
{
    const QFontMetrics olcu(tema::yazi(13, 700));
    // Cut only what is wider than the cell by its advance (elidedText also cuts a text that fits
    // exactly).
    const QString gorunen = olcu.horizontalAdvance(metin) <= alan.width()
                                ? metin
                                : olcu.elidedText(metin, Qt::ElideRight, alan.width());
    if (!iptal)
        return {gorunen, alan, {}};
    const QSize rozet(QFontMetrics(rozetYazisi()).horizontalAdvance(QStringLiteral("İPTAL")) + 14, 18);
    constexpr int aralik = 8;
    if (olcu.horizontalAdvance(metin) + aralik + rozet.width() <= alan.width()) {
        const QPoint rozetYeri(alan.left() + olcu.horizontalAdvance(metin) + aralik,
                               alan.center().y() - rozet.height() / 2);
        return {metin, alan, QRect(rozetYeri, rozet)};
    }
    // Too narrow for both on one line: the number, then the badge under it, the pair centred.
    constexpr int bosluk = 3;
    const int ust = alan.center().y() - (olcu.height() + bosluk + rozet.height()) / 2;
    const QRect metinAlani(alan.left(), ust, alan.width(), olcu.height());
    return {gorunen, metinAlani, QRect(QPoint(alan.left(), metinAlani.bottom() + 1 + bosluk), rozet)};
}

QList<GonderiSutunu> gonderiSutunlari(bool tarihGoster)
{
    QList<GonderiSutunu> s{{QStringLiteral("FİŞ NO"), 2},
                           {QStringLiteral("GÖNDERİCİ"), 3},
                           {QStringLiteral("ALICI"), 3},
                           {QStringLiteral("ADET"), 1},
                           {QStringLiteral("ÜCRET"), 2}};
    if (tarihGoster)
        s << GonderiSutunu{QStringLiteral("TARİH"), 2};
    return s;
}

QList<int> sutunGenislikleri(const QList<GonderiSutunu>& sutunlar, const QList<int>& asgari, int genislik)
{
    const qsizetype n = sutunlar.size();
    QList<bool> sabit(n, false);
    QList<int> genislikler(n, 0);
    // A floor above its share fixes that column; the rest share what is left, which may push
    // another floored column over its share in turn.
    for (bool degisti = true; degisti;) {
        degisti = false;
        int kalan = genislik;
        int toplamPay = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (sabit[i])
                kalan -= asgari.value(i);
            else
                toplamPay += sutunlar[i].pay;
        }
        kalan = std::max(kalan, 0);
        // Edges at the rounded running share, so the remainder of the division is spread over
        // the columns instead of all landing in the last one.
        int pay = 0;
        int sol = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (sabit[i]) {
                genislikler[i] = asgari.value(i);
                continue;
            }
            pay += sutunlar[i].pay;
            const int sag = toplamPay > 0 ? int(std::lround(double(kalan) * pay / toplamPay)) : 0;
            genislikler[i] = sag - sol;
            sol = sag;
            if (genislikler[i] < asgari.value(i)) {
                sabit[i] = true;
                degisti = true;
            }
        }
    }
    return genislikler;
}

QLabel* baslikHucresi(const QString& metin, QWidget* ust)
{
    auto* e = new QLabel(metin, ust);
    e->setFont(baslikYazisi());
    e->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(tema::soluk)));
    return e;
}

QLabel* iptalRozeti(QWidget* ust)
{
    auto* e = new QLabel(QStringLiteral("İPTAL"), ust);
    e->setObjectName(QStringLiteral("iptalRozeti"));
    e->setFont(rozetYazisi());
    e->setStyleSheet(
        QStringLiteral(
            "color: %1; background: %2; border: 1px solid %1; border-radius: 9px; padding: 1px 7px;")
            .arg(tema::css(kirmizi), tema::css(acikKirmizi)));
    e->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return e;
}

GonderiTablosuModeli::GonderiTablosuModeli(bool tarihGoster, QObject* ust)
    : QAbstractTableModel(ust), tarihGoster_(tarihGoster)
{
}

int GonderiTablosuModeli::rowCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : int(gonderiler_.size()) + (devamSatiri_ ? 1 : 0);
}

int GonderiTablosuModeli::columnCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : (tarihGoster_ ? 6 : 5);
}

QVariant GonderiTablosuModeli::data(const QModelIndex& indeks, int rol) const
{
    if (!indeks.isValid() || indeks.row() >= gonderiler_.size())
        return {};
    const Gonderi& g = gonderiler_.at(indeks.row());
    if (rol == Qt::ToolTipRole)
        return indeks.column() == ucret && duzeltildiMi(g) ? QVariant(duzeltildiMetni) : QVariant();
    if (rol != Qt::DisplayRole)
        return {};
    switch (indeks.column()) {
    case fisNo:
        return belgeNoYaz(g.tarih, g.id ? altiHane(*g.id) : QString());
    case gonderici:
        return g.gonderen.unvan;
    case alici:
        return g.alici.unvan;
    case adet:
        return QString::number(g.adet);
    case ucret:
        return g.ucret ? paraYaz(*g.ucret) + QStringLiteral(" ₺") : QStringLiteral("—");
    case tarih:
        return tarihSaatYaz(g.tarih);
    }
    return {};
}

QVariant GonderiTablosuModeli::headerData(int bolum, Qt::Orientation yon, int rol) const
{
    if (yon != Qt::Horizontal || rol != Qt::DisplayRole)
        return {};
    const QList<GonderiSutunu> sutunlar = gonderiSutunlari(tarihGoster_);
    return bolum >= 0 && bolum < sutunlar.size() ? QVariant(sutunlar[bolum].baslik) : QVariant();
}

void GonderiTablosuModeli::gonderileriAyarla(QList<Gonderi> gonderiler)
{
    beginResetModel();
    gonderiler_ = std::move(gonderiler);
    endResetModel();
}

void GonderiTablosuModeli::devamSatiriAyarla(bool var)
{
    if (var == devamSatiri_)
        return;
    const int satir = int(gonderiler_.size());
    if (var) {
        beginInsertRows({}, satir, satir);
        devamSatiri_ = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, satir, satir);
        devamSatiri_ = false;
        endRemoveRows();
    }
}

void GonderiTablosuModeli::gonderileriEkle(const QList<Gonderi>& gonderiler)
{
    if (gonderiler.isEmpty())
        return;
    // The row that was last gets a divider now: repaint it too.
    const int eskiSon = int(gonderiler_.size()) - 1;
    beginInsertRows({}, int(gonderiler_.size()), int(gonderiler_.size() + gonderiler.size()) - 1);
    gonderiler_ << gonderiler;
    endInsertRows();
    if (eskiSon >= 0)
        Q_EMIT dataChanged(index(eskiSon, 0), index(eskiSon, columnCount() - 1));
}

bool GonderiTablosuModeli::gonderiyiDegistir(const Gonderi& gonderi)
{
    for (int i = 0; i < gonderiler_.size(); ++i) {
        if (gonderiler_[i].id && gonderiler_[i].id == gonderi.id) {
            gonderiler_[i] = gonderi;
            Q_EMIT dataChanged(index(i, 0), index(i, columnCount() - 1));
            return true;
        }
    }
    return false;
}

void GonderiSatiriCizici::paint(QPainter* p, const QStyleOptionViewItem& secenek,
                                const QModelIndex& indeks) const
{
    const auto* model = qobject_cast<const GonderiTablosuModeli*>(indeks.model());
    if (!model)
        return;
    const auto* tablo = qobject_cast<const GonderiTablosu*>(parent());
    const QRect hucre = secenek.rect;
    if (model->devamSatiriMi(indeks.row())) {
        // Each cell draws the part of the arc that falls into it; together they centre it in the row.
        p->save();
        p->fillRect(hucre, tema::yuzey);
        if (tablo) {
            p->setClipRect(hucre);
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(QPen(tema::birincil, 2.5, Qt::SolidLine, Qt::RoundCap));
            const QRect satir = tablo->satirAlani(indeks.row());
            const QRectF yay(satir.center().x() - 10, satir.center().y() - 10, 20, 20);
            p->drawArc(yay, -tablo->devamAcisi() * 16, 270 * 16);
        }
        p->restore();
        return;
    }
    const Gonderi& g = model->gonderi(indeks.row());
    p->save();
    p->fillRect(hucre, tema::yuzey);
    VurguluKart::zeminCiz(p, hucre, tablo && tablo->fareSatiri() == indeks.row());
    if (indeks.row() < model->rowCount() - 1) {
        p->setPen(tema::cizgi);
        p->drawLine(hucre.bottomLeft(), hucre.bottomRight());
    }

    const int sutun = indeks.column();
    const QRect alan = metinAlani(hucre, sutun, model->columnCount());
    QFont yazi = tema::yazi(13, sutun == GonderiTablosuModeli::fisNo ? 700 : 500);
    QColor renk = tema::murekkep;
    if (sutun == GonderiTablosuModeli::fisNo)
        renk = tema::birincil;
    else if (sutun == GonderiTablosuModeli::tarih)
        renk = tema::soluk;
    if (g.iptal) {
        renk = tema::ipucu;
        yazi.setStrikeOut(true);
    }
    const QString metin = indeks.data().toString();
    const bool iptalNo = g.iptal && sutun == GonderiTablosuModeli::fisNo;
    const FisNoYerlesimi yer =
        sutun == GonderiTablosuModeli::fisNo
            ? fisNoYerlesimi(alan, metin, g.iptal)
            : FisNoYerlesimi{QFontMetrics(yazi).elidedText(metin, Qt::ElideRight, alan.width()), alan, {}};
    p->setFont(yazi);
    p->setPen(renk);
    p->drawText(yer.metinAlani, Qt::AlignLeft | Qt::AlignVCenter, yer.metin);
    const QString& gorunen = yer.metin;

    if (iptalNo) {
        const QFont rf = rozetYazisi();
        const QRectF rozet = yer.rozet;
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(kirmizi, 1));
        p->setBrush(acikKirmizi);
        p->drawRoundedRect(rozet.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
        p->setFont(rf);
        p->drawText(rozet, Qt::AlignCenter, QStringLiteral("İPTAL"));
    }
    if (sutun == GonderiTablosuModeli::ucret && GonderiTablosuModeli::duzeltildiMi(g)) {
        const QRect s = duzeltmeAlani(alan, gorunen, yazi);
        p->drawPixmap(s, tema::simgeResmi(QStringLiteral("edit_note"), kehribar, duzeltmeSimgesi,
                                          p->device()->devicePixelRatioF()));
    }
    p->restore();
}

QSize GonderiSatiriCizici::sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const
{
    return {QStyledItemDelegate::sizeHint(secenek, indeks).width(), satirYuksekligi};
}

bool GonderiSatiriCizici::helpEvent(QHelpEvent* olay, QAbstractItemView* gorunum,
                                    const QStyleOptionViewItem& secenek, const QModelIndex& indeks)
{
    // The note appears over the mark only, not over the whole price.
    if (olay->type() == QEvent::ToolTip && indeks.column() == GonderiTablosuModeli::ucret) {
        const QString ipucu = indeks.data(Qt::ToolTipRole).toString();
        const QRect alan = metinAlani(secenek.rect, indeks.column(), indeks.model()->columnCount());
        if (!ipucu.isEmpty() && duzeltmeAlani(alan, indeks.data().toString(), tema::yazi(13, 500))
                                    .adjusted(-3, -3, 3, 3)
                                    .contains(olay->pos())) {
            QToolTip::showText(olay->globalPos(), ipucu, gorunum);
            return true;
        }
        QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(olay, gorunum, secenek, indeks);
}

GonderiTablosuBasligi::GonderiTablosuBasligi(QWidget* ust) : QHeaderView(Qt::Horizontal, ust)
{
    setObjectName(QStringLiteral("gonderiTablosuBasligi"));
    setSectionsClickable(false);
    setHighlightSections(false);
    setFixedHeight(QFontMetrics(baslikYazisi()).height() + 22);
    setSectionResizeMode(QHeaderView::Fixed);
}

void GonderiTablosuBasligi::paintEvent(QPaintEvent* olay)
{
    {
        QPainter p(viewport());
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath yol;
        const QRectF r = QRectF(viewport()->rect());
        yol.addRoundedRect(r.adjusted(0, 0, 0, 12), 12, 12);
        p.setClipRect(r);
        p.fillPath(yol, baslikZemini);
        p.setPen(tema::cizgi);
        p.drawLine(r.bottomLeft() + QPointF(0, -0.5), r.bottomRight() + QPointF(0, -0.5));
    }
    QHeaderView::paintEvent(olay);
}

void GonderiTablosuBasligi::paintSection(QPainter* p, const QRect& alan, int bolum) const
{
    p->save();
    p->setFont(baslikYazisi());
    p->setPen(tema::soluk);
    p->drawText(metinAlani(alan, bolum, count()), Qt::AlignLeft | Qt::AlignVCenter,
                model() ? model()->headerData(bolum, Qt::Horizontal).toString() : QString());
    p->restore();
}

GonderiTablosu::GonderiTablosu(bool tarihGoster, bool kaydirir, QWidget* ust)
    : QTableView(ust), model_(new GonderiTablosuModeli(tarihGoster, this)), kaydirir_(kaydirir)
{
    setObjectName(QStringLiteral("gonderiTablosu"));
    setHorizontalHeader(new GonderiTablosuBasligi(this));
    setModel(model_);
    setItemDelegate(new GonderiSatiriCizici(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(GonderiSatiriCizici::satirYuksekligi);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    setWordWrap(false);
    // Keyed on the class, not the name: pages name their table for their own tests.
    setStyleSheet(
        QStringLiteral("QTableView { background: white; border: 1px solid %1; border-radius: 12px; }")
            .arg(tema::css(tema::cizgi)));
    if (!kaydirir_) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const auto boyutla = [this] {
            setFixedHeight(icerikYuksekligi());
            updateGeometry();
        };
        connect(model_, &QAbstractItemModel::modelReset, this, boyutla);
        connect(model_, &QAbstractItemModel::rowsInserted, this, boyutla);
        boyutla();
    }
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& indeks) {
        if (indeks.isValid() && !model_->devamSatiriMi(indeks.row()))
            Q_EMIT satirSecildi(model_->gonderi(indeks.row()));
    });
    donus_.setInterval(16);
    connect(&donus_, &QTimer::timeout, this, [this] {
        devamAcisi_ = (devamAcisi_ + 6) % 360;
        viewport()->update(satirAlani(model_->rowCount() - 1));
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        fareSatiri_ = -1;
        fisNoGenisligi_ = tarihGenisligi_ = 0;
        asgariGenislikleriOlc(0);
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int ilk, int) { asgariGenislikleriOlc(ilk); });
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& sol, const QModelIndex&) { asgariGenislikleriOlc(sol.row()); });
}

void GonderiTablosu::asgariGenislikleriOlc(int ilk)
{
    const QFontMetrics fisNoOlcusu(tema::yazi(13, 700));
    const QFontMetrics tarihOlcusu(tema::yazi(13, 500));
    const int sutunSayisi = model_->columnCount();
    const auto kenarlar = [sutunSayisi](int sutun) { return metinKenarlari(sutun, sutunSayisi); };
    const int onceki = fisNoGenisligi_ + tarihGenisligi_;
    for (int satir = std::max(ilk, 0); satir < model_->gonderiler().size(); ++satir) {
        fisNoGenisligi_ = std::max(fisNoGenisligi_,
                                   fisNoOlcusu.horizontalAdvance(
                                       model_->index(satir, GonderiTablosuModeli::fisNo).data().toString()) +
                                       kenarlar(GonderiTablosuModeli::fisNo));
        if (model_->tarihGoster())
            tarihGenisligi_ = std::max(
                tarihGenisligi_, tarihOlcusu.horizontalAdvance(
                                     model_->index(satir, GonderiTablosuModeli::tarih).data().toString()) +
                                     kenarlar(GonderiTablosuModeli::tarih));
    }
    if (fisNoGenisligi_ + tarihGenisligi_ != onceki)
        sutunlariYay();
}

int GonderiTablosu::icerikYuksekligi() const
{
    return horizontalHeader()->height() + model_->rowCount() * GonderiSatiriCizici::satirYuksekligi +
           2 * frameWidth();
}

QSize GonderiTablosu::sizeHint() const
{
    return {600, kaydirir_ ? 400 : icerikYuksekligi()};
}

QSize GonderiTablosu::minimumSizeHint() const
{
    return {300, kaydirir_ ? horizontalHeader()->height() + 3 * GonderiSatiriCizici::satirYuksekligi
                           : icerikYuksekligi()};
}

void GonderiTablosu::devamGoster(bool var, bool yukleniyor)
{
    model_->devamSatiriAyarla(var);
    if (var && yukleniyor)
        donus_.start();
    else
        donus_.stop();
    if (var)
        viewport()->update(satirAlani(model_->rowCount() - 1));
}

QRect GonderiTablosu::satirAlani(int satir) const
{
    return visualRect(model_->index(satir, 0))
        .united(visualRect(model_->index(satir, model_->columnCount() - 1)));
}

void GonderiTablosu::resizeEvent(QResizeEvent* olay)
{
    QTableView::resizeEvent(olay);
    sutunlariYay();
}

void GonderiTablosu::sutunlariYay()
{
    const QList<GonderiSutunu> sutunlar = gonderiSutunlari(model_->tarihGoster());
    // Every heading stays whole too, so a column that gives way still says what it holds.
    const QFontMetrics baslikOlcusu(baslikYazisi());
    QList<int> asgari;
    for (int i = 0; i < sutunlar.size(); ++i)
        asgari << baslikOlcusu.horizontalAdvance(sutunlar[i].baslik) +
                      metinKenarlari(i, int(sutunlar.size()));
    asgari[GonderiTablosuModeli::fisNo] = std::max(asgari[GonderiTablosuModeli::fisNo], fisNoGenisligi_);
    if (model_->tarihGoster())
        asgari[GonderiTablosuModeli::tarih] = std::max(asgari[GonderiTablosuModeli::tarih], tarihGenisligi_);
    const QList<int> genislikler = sutunGenislikleri(sutunlar, asgari, viewport()->width());
    for (int i = 0; i < genislikler.size(); ++i)
        setColumnWidth(i, genislikler[i]);
}

bool GonderiTablosu::viewportEvent(QEvent* olay)
{
    if (olay->type() == QEvent::MouseMove || olay->type() == QEvent::HoverMove) {
        const QPoint yer = olay->type() == QEvent::MouseMove
                               ? static_cast<QMouseEvent*>(olay)->position().toPoint()
                               : static_cast<QHoverEvent*>(olay)->position().toPoint();
        int satir = rowAt(yer.y());
        if (model_->devamSatiriMi(satir))
            satir = -1;
        if (satir != fareSatiri_) {
            fareSatiri_ = satir;
            // The hand promises that a tap opens the row: only where a page listens for it.
            const bool acilir = isSignalConnected(QMetaMethod::fromSignal(&GonderiTablosu::satirSecildi));
            viewport()->setCursor(satir >= 0 && acilir ? Qt::PointingHandCursor : Qt::ArrowCursor);
            viewport()->update();
        }
    }
    return QTableView::viewportEvent(olay);
}

void GonderiTablosu::leaveEvent(QEvent* olay)
{
    fareSatiri_ = -1;
    viewport()->update();
    QTableView::leaveEvent(olay);
}

} // namespace nuvelo
