#include "shipments/ekran/kisi_blogu.h"

#include "core/ekran/mesgul_kilidi.h"
#include "core/ekran/ortak_ogeler.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace nuvelo {

namespace {

constexpr int listeBosluk = 4;
constexpr int enAzListeGenisligi = 300;
constexpr int enFazlaListeYuksekligi = 220;
constexpr int kisiSatirYuksekligi = 44;
constexpr int varisSatirYuksekligi = 30;

// A contact row: the name in bold, cut with an ellipsis, the phone small and grey beneath it.
class KisiSatiriCizici : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const override
    {
        p->save();
        if (secenek.state & (QStyle::State_MouseOver | QStyle::State_Selected))
            p->fillRect(secenek.rect, QColor(0xEE, 0xF2, 0xF7));
        const QRect r = secenek.rect.adjusted(12, 5, -12, -5);
        QFont kalin = secenek.font;
        kalin.setBold(true);
        p->setFont(kalin);
        p->setPen(QColor(0x21, 0x21, 0x21));
        const QString ad = QFontMetrics(kalin).elidedText(indeks.data(Qt::DisplayRole).toString(),
                                                          Qt::ElideRight, r.width());
        p->drawText(QRect(r.left(), r.top(), r.width(), r.height() / 2), Qt::AlignLeft | Qt::AlignVCenter,
                    ad);
        QFont kucuk = secenek.font;
        kucuk.setPointSizeF(kucuk.pointSizeF() * 0.85);
        p->setFont(kucuk);
        p->setPen(QColor(0x75, 0x75, 0x75));
        p->drawText(
            QRect(r.left(), r.top() + r.height() / 2, r.width(), r.height() / 2),
            Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(kucuk).elidedText(indeks.data(Qt::UserRole).toString(), Qt::ElideRight, r.width()));
        p->setPen(QColor(0xE0, 0xE0, 0xE0));
        p->drawLine(secenek.rect.bottomLeft(), secenek.rect.bottomRight());
        p->restore();
    }

    // No width of its own: a row is as wide as the list, so the list never scrolls sideways.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {0, kisiSatirYuksekligi};
    }
};

} // namespace

KisiBlogu::KisiBlogu(VeritabaniServisi& vt, KisiRolu rol, const QString& adresBasligi, bool varisOnerisi,
                     QWidget* ebeveyn)
    : QWidget(ebeveyn), durum_(new KisiBloguDurumu(vt, rol, !adresBasligi.isEmpty(), varisOnerisi, this)),
      ad_(new QLineEdit(this)), telefon_(new QLineEdit(this))
{
    telefon_->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* izgara = new QGridLayout(this);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setVerticalSpacing(12);
    izgara->addWidget(basliklaAlan(QStringLiteral("Ad / Ünvan"), ad_, this), 0, 0);
    izgara->addWidget(basliklaAlan(QStringLiteral("Telefon"), telefon_, this), 0, 1);
    izgara->setColumnStretch(0, 3);
    izgara->setColumnStretch(1, 2);
    setTabOrder(ad_, telefon_);
    if (!adresBasligi.isEmpty()) {
        adres_ = new QPlainTextEdit(this);
        adres_->setTabChangesFocus(true);
        adresYuksekliginiAyarla();
        izgara->addWidget(basliklaAlan(adresBasligi, adres_, this), 1, 0, 1, 2);
        setTabOrder(telefon_, adres_);
        adres_->installEventFilter(this);
        connect(adres_, &QPlainTextEdit::textChanged, this, [this] {
            if (!yaziliyor_)
                durum_->adresDegisti(adres_->toPlainText());
        });
    }
    ad_->installEventFilter(this);
    telefon_->installEventFilter(this);

    connect(ad_, &QLineEdit::textChanged, this, [this](const QString& metin) {
        if (!yaziliyor_)
            durum_->adDegisti(metin);
    });
    connect(telefon_, &QLineEdit::textChanged, this, [this](const QString& metin) {
        if (!yaziliyor_)
            durum_->telefonDegisti(metin);
    });
    connect(telefon_, &QLineEdit::returnPressed, this, [this] {
        durum_->telefonOnayla();
        focusNextChild();
    });
    connect(durum_, &KisiBloguDurumu::alanlarDegisti, this, &KisiBlogu::alanlariYaz);
    connect(durum_, &KisiBloguDurumu::kisiOnerileriDegisti, this, &KisiBlogu::kisiListesiniGuncelle);
    connect(durum_, &KisiBloguDurumu::varisOnerileriDegisti, this, &KisiBlogu::varisListesiniGuncelle);
}

KisiBlogu::~KisiBlogu()
{
    durum_->kapat();
    // The lists live on the window, not on the block.
    delete kisiListesi_;
    delete varisListesi_;
}

QListWidget* KisiBlogu::kisiListesi() const
{
    return kisiListesi_ && kisiListesi_->isVisible() ? kisiListesi_.data() : nullptr;
}

QListWidget* KisiBlogu::varisListesi() const
{
    return varisListesi_ && varisListesi_->isVisible() ? varisListesi_.data() : nullptr;
}

Kisi KisiBlogu::kisi() const
{
    Kisi k;
    k.unvan = ad_->text();
    k.telefon = telefon_->text();
    if (adres_)
        k.adres = adres_->toPlainText();
    return k;
}

// Two lines, whatever frame and padding the window's style gives the field.
void KisiBlogu::adresYuksekliginiAyarla()
{
    adres_->ensurePolished();
    const int satir = adres_->fontMetrics().lineSpacing();
    const QMargins cerceve = adres_->contentsMargins();
    adres_->setFixedHeight(2 * satir + 2 * int(adres_->document()->documentMargin()) +
                           2 * adres_->frameWidth() + cerceve.top() + cerceve.bottom());
}

bool KisiBlogu::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == adres_ && (olay->type() == QEvent::StyleChange || olay->type() == QEvent::FontChange))
        adresYuksekliginiAyarla();
    // A form being saved offers nothing: a suggestion picked now would change what is saved.
    if (nesne == ad_ && olay->type() == QEvent::ReadOnlyChange && mesgulMu(ad_)) {
        if (kisiListesi_)
            kisiListesi_->hide();
        if (varisListesi_)
            varisListesi_->hide();
    }
    if (olay->type() == QEvent::FocusIn || olay->type() == QEvent::FocusOut) {
        const bool odakta = olay->type() == QEvent::FocusIn;
        if (nesne == ad_)
            durum_->odakDegisti(KisiBloguDurumu::Alan::ad, odakta);
        else if (nesne == telefon_)
            durum_->odakDegisti(KisiBloguDurumu::Alan::telefon, odakta);
        else if (nesne == adres_)
            durum_->odakDegisti(KisiBloguDurumu::Alan::adres, odakta);
    }
    return QWidget::eventFilter(nesne, olay);
}

void KisiBlogu::alanlariYaz()
{
    yaziliyor_ = true;
    if (ad_->text() != durum_->ad())
        ad_->setText(durum_->ad());
    if (telefon_->text() != durum_->telefon())
        telefon_->setText(durum_->telefon());
    if (adres_ && adres_->toPlainText() != durum_->adres()) {
        adres_->setPlainText(durum_->adres());
        adres_->moveCursor(QTextCursor::End);
    }
    yaziliyor_ = false;
}

QListWidget* KisiBlogu::listeOlustur()
{
    auto* liste = new QListWidget(window());
    liste->setFocusPolicy(Qt::NoFocus);
    liste->setMouseTracking(true);
    liste->setFrameShape(QFrame::NoFrame);
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste->setStyleSheet(QStringLiteral(
        "QListWidget { background: white; border: 1px solid #D6DBE1; border-radius: 6px; }"
        "QListWidget::item { border-bottom: 1px solid #E0E0E0; padding: 6px 12px; font-weight: 600; }"
        "QListWidget::item:hover { background: #EEF2F7; }"));
    liste->hide();
    return liste;
}

// Under the field with a small gap; at least 300 wide and at most 220 high. Under the name field
// the list's right edge meets the field's, so a wide list does not run out past the phone column.
void KisiBlogu::listeyiYerlestir(QListWidget* liste, QWidget* alan, bool sagaYasla)
{
    const int genislik = std::max(alan->width(), enAzListeGenisligi);
    const QPoint sol = alan->mapTo(window(), QPoint(0, alan->height() + listeBosluk));
    const int x = sagaYasla ? sol.x() + alan->width() - genislik : sol.x();
    int icerik = 2 * liste->frameWidth() + 4;
    for (int i = 0; i < liste->count(); ++i)
        icerik += liste->sizeHintForRow(i);
    liste->setGeometry(std::max(x, 0), sol.y(), genislik, std::min(icerik, enFazlaListeYuksekligi));
    liste->raise();
    liste->show();
}

void KisiBlogu::kisiListesiniGuncelle()
{
    const auto alan = durum_->kisiOneriAlani();
    if (!alan || mesgulMu(ad_)) {
        if (kisiListesi_)
            kisiListesi_->hide();
        return;
    }
    if (!kisiListesi_) {
        kisiListesi_ = listeOlustur();
        kisiListesi_->setItemDelegate(new KisiSatiriCizici(kisiListesi_));
        connect(kisiListesi_, &QListWidget::itemClicked, this, [this](QListWidgetItem* oge) {
            const int sira = kisiListesi_->row(oge);
            if (!mesgulMu(ad_) && sira >= 0 && sira < durum_->kisiOnerileri().size())
                durum_->oneriSec(durum_->kisiOnerileri().at(sira));
        });
    }
    kisiListesi_->clear();
    for (const KisiKaydi& k : durum_->kisiOnerileri()) {
        auto* oge = new QListWidgetItem(k.kisi.unvan, kisiListesi_);
        oge->setData(Qt::UserRole, k.kisi.telefon);
    }
    const bool telefonda = *alan == KisiBloguDurumu::Alan::telefon;
    listeyiYerlestir(kisiListesi_, telefonda ? static_cast<QWidget*>(telefon_) : ad_, !telefonda);
}

void KisiBlogu::varisListesiniGuncelle()
{
    if (!durum_->varisOnerileriAcik() || !adres_ || mesgulMu(ad_)) {
        if (varisListesi_)
            varisListesi_->hide();
        return;
    }
    if (!varisListesi_) {
        varisListesi_ = listeOlustur();
        connect(varisListesi_, &QListWidget::itemClicked, this, [this](QListWidgetItem* oge) {
            if (!mesgulMu(ad_))
                durum_->varisSec(oge->text());
        });
    }
    varisListesi_->clear();
    for (const QString& yer : durum_->varisOnerileri()) {
        auto* oge = new QListWidgetItem(yer, varisListesi_);
        oge->setSizeHint(QSize(0, varisSatirYuksekligi));
        QFont kalin = oge->font();
        kalin.setBold(true);
        oge->setFont(kalin);
    }
    listeyiYerlestir(varisListesi_, adres_, false);
}

} // namespace nuvelo
