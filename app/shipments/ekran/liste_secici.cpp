#include "shipments/ekran/liste_secici.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/mesgul_kilidi.h"
#include "core/ekran/tema.h"
#include "printkit/belge_yapi_taslari.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace nuvelo {

namespace {

const QColor amber{0xB2, 0x6A, 0x00};
constexpr int retSuresiMs = 4000;

} // namespace

ListeSecici::ListeSecici(VeritabaniServisi& vt, std::optional<qint64> secili, Degisti degisti,
                         QWidget* ebeveyn)
    : QWidget(ebeveyn), durum_(vt), secili_(secili), degisti_(std::move(degisti)),
      konbo_(new QComboBox(this)), yeniSatir_(new QWidget(this)), yeniAd_(new QLineEdit(yeniSatir_)),
      olustur_(new QPushButton(tema::simge(u"check_circle"_qs, Qt::white, 18), u"Oluştur"_qs, yeniSatir_)),
      vazgec_(new QPushButton(u"✕  Vazgeç"_qs, yeniSatir_)), ret_(new QLabel(this)),
      retSuresi_(new QTimer(this))
{
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(6);
    auto* baslik = new QHBoxLayout;
    auto* simge = new QLabel(this);
    simge->setPixmap(tema::simgeResmi(u"list_alt_outlined"_qs, tema::soluk, 16, devicePixelRatioF()));
    auto* yazi = new QLabel(u"İrsaliye"_qs, this);
    yazi->setStyleSheet(u"color: %1; font-weight: 600;"_qs.arg(tema::css(tema::soluk)));
    baslik->addWidget(simge);
    baslik->addWidget(yazi);
    baslik->addStretch();
    duzen->addLayout(baslik);

    konbo_->setObjectName(u"liste-secici-kutusu"_qs);
    konbo_->setStyleSheet(
        u"QComboBox { background: white; border: 1px solid %1; border-radius: 8px; padding: 0 14px; "
        "font-size: 13.5px; color: %2; }"
        "QComboBox:hover { background: %3; }"
        "QComboBox::drop-down { border: none; width: 32px; }"
        "QComboBox::down-arrow { image: url(:/simgeler/expand_more.svg); width: 20px; height: 20px; }"_qs.arg(
            tema::css(tema::denetimCizgisi), tema::css(tema::murekkep), tema::css(tema::fareUstu)));
    konbo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    konbo_->setMinimumContentsLength(12);
    duzen->addWidget(konbo_);

    yeniAd_->setObjectName(u"liste-yeni-ad"_qs);
    yeniAd_->setPlaceholderText(u"Yeni liste adı (örn. ANKARA) — Enter: oluştur, Esc: vazgeç"_qs);
    yeniAd_->addAction(tema::simge(u"add_box_outlined"_qs, tema::ipucu, 18), QLineEdit::LeadingPosition);
    // Esc leaves the row wherever the focus is in it: the field or one of its two buttons.
    yeniAd_->installEventFilter(this);
    olustur_->installEventFilter(this);
    vazgec_->installEventFilter(this);
    olustur_->setObjectName(u"liste-yeni-tamam"_qs);
    auto* satir = new QHBoxLayout(yeniSatir_);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->addWidget(yeniAd_, 1);
    satir->addWidget(olustur_);
    satir->addWidget(vazgec_);
    duzen->addWidget(yeniSatir_);
    yeniSatir_->hide();
    // A refusal stands right under the name the clerk typed: a bar at the window's foot is far from
    // the field, and the page's own messages replace it.
    ret_->setObjectName(u"liste-yeni-ret"_qs);
    ret_->setWordWrap(true);
    ret_->setTextFormat(Qt::PlainText);
    ret_->setFont(tema::yazi(12.5, 600));
    ret_->setStyleSheet(u"color: %1; background: transparent;"_qs.arg(tema::css(tema::uyari)));
    duzen->addWidget(ret_);
    ret_->hide();
    retSuresi_->setSingleShot(true);
    retSuresi_->setInterval(retSuresiMs);
    connect(retSuresi_, &QTimer::timeout, this, [this] { retGoster({}); });

    connect(yeniAd_, &QLineEdit::textEdited, this, [this](const QString& metin) {
        retGoster({});
        const QString buyuk = turkceBuyukHarf(metin);
        if (buyuk != metin) {
            const int imlec = yeniAd_->cursorPosition();
            yeniAd_->setText(buyuk);
            yeniAd_->setCursorPosition(std::min(imlec, int(buyuk.size())));
        }
    });
    // A read-only field still passes Enter on: the form being saved must not get another list.
    connect(yeniAd_, &QLineEdit::returnPressed, this, [this] {
        if (!mesgulMu(yeniAd_))
            bekleyensizBaslat(yeniListeOlustur());
    });
    connect(olustur_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(yeniListeOlustur()); });
    connect(vazgec_, &QPushButton::clicked, this, [this] { moduAyarla(false); });
    connect(konbo_, &QComboBox::activated, this, [this](int sira) {
        if (kuruluyor_)
            return;
        const QVariant deger = konbo_->itemData(sira);
        if (deger.isValid() && deger.toLongLong() == ListeSeciciDurumu::yeniListeDegeri) {
            konboyuKur(); // the drop-down keeps showing the real choice
            moduAyarla(true);
            return;
        }
        secili_ = deger.isValid() ? std::optional<qint64>(deger.toLongLong()) : std::nullopt;
        if (degisti_)
            degisti_(secili_);
        konboyuKur();
    });
    konboyuKur();
    bekleyensizBaslat(yenidenYukle());
}

void ListeSecici::showEvent(QShowEvent* olay)
{
    QWidget::showEvent(olay);
    // As tall as the form's fields: those are line edits under the page's style, as is the new
    // list's name field here.
    yeniAd_->ensurePolished();
    konbo_->setFixedHeight(yeniAd_->sizeHint().height());
}

void ListeSecici::seciliAyarla(std::optional<qint64> secili)
{
    secili_ = secili;
    konboyuKur();
}

QCoro::Task<> ListeSecici::yenidenYukle()
{
    const quint64 no = ++yuklemeNo_;
    QPointer<ListeSecici> self(this);
    std::optional<QList<TeslimListesi>> listeler = co_await durum_.acikListeleriOku();
    // A failed read keeps the lists shown: the form's own save reports a locked book.
    if (!self || no != yuklemeNo_ || !listeler)
        co_return;
    if (durum_.listeleriAl(std::move(*listeler), secili_) && degisti_)
        degisti_(secili_);
    konboyuKur();
}

void ListeSecici::konboyuKur()
{
    kuruluyor_ = true;
    konbo_->clear();
    const QDateTime simdi = QDateTime::currentDateTime();
    const std::optional<qint64> gosterilen = durum_.gosterilenDeger(secili_);
    int seciliSira = 0;
    for (const ListeSeciciDurumu::Secenek& s : durum_.secenekler(simdi)) {
        konbo_->addItem(s.metin, s.deger ? QVariant::fromValue(*s.deger) : QVariant());
        const int sira = konbo_->count() - 1;
        if (s.oncedenAcik)
            konbo_->setItemData(sira, amber, Qt::ForegroundRole);
        if (s.kalin) {
            QFont f = konbo_->font();
            f.setWeight(s.oncedenAcik ? QFont::DemiBold : QFont::Bold);
            konbo_->setItemData(sira, f, Qt::FontRole);
        }
        if (s.deger && gosterilen && *s.deger == *gosterilen)
            seciliSira = sira;
    }
    konbo_->setCurrentIndex(seciliSira);
    konbo_->setObjectName(durum_.anahtar(secili_));
    kuruluyor_ = false;
}

void ListeSecici::moduAyarla(bool yeni)
{
    yeniListeModu_ = yeni;
    kullanimdaAyarla(konbo_, !yeni, true);
    kullanimdaAyarla(yeniSatir_, yeni, true);
    if (yeni) {
        QTimer::singleShot(0, yeniAd_, [alan = yeniAd_] { alan->setFocus(); });
    } else {
        yeniAd_->clear();
        retGoster({});
    }
}

void ListeSecici::retGoster(const QString& metin)
{
    ret_->setText(metin);
    kullanimdaAyarla(ret_, !metin.isEmpty(), true);
    if (metin.isEmpty())
        retSuresi_->stop();
    else
        retSuresi_->start();
}

QCoro::Task<> ListeSecici::yeniListeOlustur()
{
    const std::optional<QString> ad = durum_.olusturmayaBasla(yeniAd_->text());
    if (!ad)
        co_return;
    retGoster({});
    QPointer<ListeSecici> self(this);
    // The name being written stays as shown, and "Vazgeç" cannot leave a list it would then choose.
    auto kilit = std::make_unique<MesgulKilidi>(QList<QWidget*>{yeniSatir_});
    const auto [yeni, hata] = co_await durum_.listeYaz(*ad);
    if (!self)
        co_return;
    durum_.olusturmaBitti(yeni);
    kilit.reset();
    if (!yeni) {
        // The row stays open with the typed name: the clerk tries again.
        retGoster(hata);
        co_return;
    }
    // A load started before the write would not know the new list.
    ++yuklemeNo_;
    moduAyarla(false);
    secili_ = yeni->id;
    konboyuKur();
    if (degisti_)
        degisti_(secili_);
}

bool ListeSecici::eventFilter(QObject* nesne, QEvent* olay)
{
    if ((nesne == yeniAd_ || nesne == olustur_ || nesne == vazgec_) && olay->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(olay)->key() == Qt::Key_Escape) {
        // While the list is being written the row stays: its answer chooses the new list.
        if (!mesgulMu(yeniAd_))
            moduAyarla(false);
        return true;
    }
    return QWidget::eventFilter(nesne, olay);
}

} // namespace nuvelo
