// The office card: text fields saved after a pause in typing, the logo row and the footnote.
#include "settings/ekran/buro_bilgileri_karti.h"
#include "core/dosya_hatasi.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/veritabani_hata_metni.h"

#include "core/ekran/birakilan_oge.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "core/telefon_tutar.h"
#include "platform/duzenli_dosya.h"
#include "platform/ekran/dosya_sec.h"
#include "print/baski_servisi.h"
#include "settings/logo_donusumu.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace nuvelo {

namespace {

constexpr int altNotEnFazla = 160;
constexpr int bildirimSuresiMs = 4000;

// A white box with a thin grey border and the logo fitted inside; the label logo is drawn without
// smoothing so that its printer dots stay visible as dots.
class LogoOnizleme : public QWidget
{
public:
    LogoOnizleme(const QByteArray& png, bool yumusak, QWidget* ust) : QWidget(ust), yumusak_(yumusak)
    {
        resim_.loadFromData(png, "PNG");
        setFixedSize(84, 52);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(tema::denetimCizgisi, 1));
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        if (resim_.isNull())
            return;
        const QRectF ic = QRectF(rect()).adjusted(4, 4, -4, -4);
        QSizeF boyut = QSizeF(resim_.size()).scaled(ic.size(), Qt::KeepAspectRatio);
        const QRectF hedef(ic.center() - QPointF(boyut.width() / 2, boyut.height() / 2), boyut);
        p.setRenderHint(QPainter::SmoothPixmapTransform, yumusak_);
        p.drawImage(hedef, resim_);
    }

private:
    QImage resim_;
    bool yumusak_;
};

QWidget* onizlemeSutunu(const QByteArray& png, bool yumusak, const QString& yazi, const QString& ad,
                        QWidget* ust)
{
    auto* sutun = new QWidget(ust);
    sutun->setObjectName(ad);
    auto* duzen = new QVBoxLayout(sutun);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(4);
    duzen->addWidget(new LogoOnizleme(png, yumusak, sutun), 0, Qt::AlignHCenter);
    auto* altYazi = new QLabel(yazi, sutun);
    altYazi->setFont(tema::yazi(11.5));
    altYazi->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::soluk)));
    duzen->addWidget(altYazi, 0, Qt::AlignHCenter);
    return sutun;
}

QPushButton* metinDugmesi(const QString& metin, const QString& ad, QWidget* ust)
{
    auto* d = new QPushButton(metin, ust);
    d->setObjectName(ad);
    d->setFlat(true);
    d->setCursor(Qt::PointingHandCursor);
    d->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; border: none; padding: 6px 8px; }"
                       "QPushButton:hover { background: %2; }")
            .arg(tema::css(tema::birincil), tema::css(tema::fareUstu)));
    return d;
}

// Capitalises the first letter of every word the Turkish way (i → İ), keeping the text's length.
QString kelimeBaslariBuyuk(const QString& metin)
{
    static const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    QString sonuc = metin;
    for (qsizetype i = 0; i < sonuc.size(); ++i) {
        if ((i == 0 || sonuc[i - 1].isSpace()) && sonuc[i].isLower()) {
            const QString buyuk = turkce.toUpper(QString(sonuc[i]));
            if (buyuk.size() == 1)
                sonuc[i] = buyuk[0];
        }
    }
    return sonuc;
}

QCoro::Task<> ayarDegistirSessiz(AyarDegistirIslevi ayarDegistir, std::function<Ayarlar(Ayarlar)> degistir)
{
    try {
        QCoro::Task<> gorev = ayarDegistir(std::move(degistir));
        co_await gorev;
    } catch (const std::exception& hata) {
        qDebug() << "[nuvelo] Büro bilgileri kaydedilemedi:" << hata.what();
    }
}

QByteArray logoDosyasiniOku(const QString& yol)
{
    QFile dosya(yol);
    const auto hata = [&] {
        const QString neden = dosyaHataNedeni(dosya);
        return LogoDosyasiHatasi(QStringLiteral("%1 okunamadı (%2)").arg(QFileInfo(yol).fileName(), neden));
    };
    if (QFileInfo::exists(yol) && !duzenliDosyaMi(yol))
        throw LogoDosyasiHatasi(duzenliDosyaDegilMesaji);
    if (!dosya.open(QIODevice::ReadOnly))
        throw hata();
    // One byte past the limit is enough for the size check to refuse it; a huge file is not
    // pulled into memory.
    QByteArray baytlar = dosya.read(enFazlaLogoBayti + 1);
    if (dosya.error() != QFileDevice::NoError)
        throw hata();
    return baytlar;
}

// The office name in a grey read-only box with a lock: it is an installation value.
QFrame* subeKutusu(const QString& sube, QWidget* ust)
{
    auto* kutu = new QFrame(ust);
    kutu->setObjectName(QStringLiteral("sube-kutusu"));
    kutu->setStyleSheet(
        QStringLiteral("QFrame#sube-kutusu { background: %1; border: 1px solid %2; border-radius: 8px; }")
            .arg(tema::css(tema::sayfa), tema::css(tema::cizgi)));
    auto* subeSatiri = new QHBoxLayout(kutu);
    subeSatiri->setContentsMargins(14, 11, 12, 11);
    auto* subeYazisi = new QLabel(sube.isEmpty() ? QStringLiteral("—") : sube, kutu);
    subeYazisi->setObjectName(QStringLiteral("sube"));
    subeYazisi->setFont(tema::yazi(13.5, 700));
    subeYazisi->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(tema::css(tema::murekkep)));
    subeSatiri->addWidget(subeYazisi, 1);
    auto* kilit = new QLabel(kutu);
    kilit->setObjectName(QStringLiteral("sube-kilidi"));
    kilit->setPixmap(
        tema::simgeResmi(QStringLiteral("lock_outlined"), tema::ipucu, 18, ust->devicePixelRatioF()));
    kilit->setToolTip(QStringLiteral("Büro adı kurulumda belirlenir, buradan değiştirilemez."));
    kilit->setStyleSheet(QStringLiteral("background: transparent;"));
    subeSatiri->addWidget(kilit);
    return kutu;
}

QCoro::Task<std::optional<QString>> platformLogoSecici()
{
    QCoro::Task<std::optional<QString>> gorev =
        dosyaSec({TurGrubu{QStringLiteral("Resim"),
                           {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")}}},
                 QStringLiteral("Logo Seç"));
    co_return co_await gorev;
}

} // namespace

BuroBilgileriKarti::BuroBilgileriKarti(const Ayarlar& ayarlar, QString sube, BaskiServisi& baskiServisi,
                                       AyarDegistirIslevi ayarDegistir, bool altNotGoster, QWidget* ust)
    : QFrame(ust), sube_(std::move(sube)), baskiServisi_(baskiServisi),
      ayarDegistir_(std::move(ayarDegistir)), dosyaSecici_(platformLogoSecici), altNotGoster_(altNotGoster),
      logoVar_(ayarlar.logoVar)
{
    setObjectName(QStringLiteral("buro-bilgileri-karti"));
    kayitZamanlayicisi_ = new QTimer(this);
    kayitZamanlayicisi_->setSingleShot(true);
    kayitZamanlayicisi_->setInterval(kayitGecikmesiMs);
    connect(kayitZamanlayicisi_, &QTimer::timeout, this,
            [this] { bekleyensizBaslat(kaydet(alanDegisikligi())); });

    auto* icerik = new QWidget;
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    duzen->addWidget(kucukNot(QStringLiteral("Büro adı"), icerik));
    duzen->addWidget(subeKutusu(sube_, icerik));
    duzen->addSpacing(16);
    alanlariKur(duzen, icerik, ayarlar);

    duzen->addWidget(kucukNot(QStringLiteral("Logo (fişte ve etikette basılır)"), icerik));
    logoSatiri_ = new QWidget(icerik);
    logoSatiri_->setObjectName(QStringLiteral("logo-satiri"));
    auto* logoDuzeni = new QHBoxLayout(logoSatiri_);
    logoDuzeni->setContentsMargins(0, 0, 0, 0);
    logoDuzeni->setSpacing(12);
    duzen->addWidget(logoSatiri_);

    altNotBolumunuKur(duzen, icerik, ayarlar);

    auto* kart =
        new BaslikliKart(QStringLiteral("BÜRO BİLGİLERİ"), icerik, QStringLiteral("storefront"), 20, this);
    auto* kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->addWidget(kart);

    logoSatiriniYenile();
    altNotDugmesiniYenile();
}

// Issuer and office telephone side by side, three parts to two.
void BuroBilgileriKarti::alanlariKur(QVBoxLayout* duzen, QWidget* icerik, const Ayarlar& ayarlar)
{
    sorumluAlani_ = new QLineEdit(ayarlar.duzenleyen, icerik);
    sorumluAlani_->setObjectName(QStringLiteral("sorumlu"));
    sorumluAlani_->setPlaceholderText(QStringLiteral("Sorumlu kişi (Ad Soyad)"));
    telefonAlani_ = new QLineEdit(ayarlar.subeTelefon, icerik);
    telefonAlani_->setObjectName(QStringLiteral("sube-telefon"));
    telefonAlani_->setPlaceholderText(QStringLiteral("Büro telefonu"));
    telefonAlani_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    const auto alanSutunu = [icerik](const QString& baslik, QLineEdit* alan) {
        auto* sutun = new QVBoxLayout;
        sutun->setSpacing(0);
        sutun->addWidget(kucukNot(baslik, icerik));
        sutun->addWidget(alan);
        return sutun;
    };
    auto* alanlar = new QHBoxLayout;
    alanlar->setSpacing(12);
    alanlar->addLayout(alanSutunu(QStringLiteral("Sorumlu kişi (Ad Soyad)"), sorumluAlani_), 3);
    alanlar->addLayout(alanSutunu(QStringLiteral("Büro telefonu"), telefonAlani_), 2);
    duzen->addLayout(alanlar);
    duzen->addSpacing(18);
    connect(sorumluAlani_, &QLineEdit::textEdited, this, [this](const QString& metin) {
        const QString buyuk = kelimeBaslariBuyuk(metin);
        if (buyuk != metin) {
            const int imlec = sorumluAlani_->cursorPosition();
            sorumluAlani_->setText(buyuk);
            sorumluAlani_->setCursorPosition(imlec);
        }
        kayitZamanla();
    });
    connect(telefonAlani_, &QLineEdit::textEdited, this, [this] { kayitZamanla(); });
    connect(telefonAlani_, &QLineEdit::editingFinished, this, [this] { telefonDuzenlemesiBitti(); });
}

// The footnote exists in the wizard too, hidden, so that its stored value is saved back unchanged.
void BuroBilgileriKarti::altNotBolumunuKur(QVBoxLayout* duzen, QWidget* icerik, const Ayarlar& ayarlar)
{
    altNotAlani_ = new QPlainTextEdit(icerik);
    altNotAlani_->setObjectName(QStringLiteral("fis-alt-notu"));
    altNotAlani_->setPlainText(ayarlar.fisAltNotu);
    altNotAlani_->setPlaceholderText(QStringLiteral("Boş bırakırsanız fişe not basılmaz"));
    altNotAlani_->setTabChangesFocus(true);
    altNotAlani_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: white; border: 1px solid %1; border-radius: 8px;"
                       " padding: 6px 8px; font-size: 13.5px; color: %2; }"
                       "QPlainTextEdit:focus { border: 1.6px solid %3; }")
            .arg(tema::css(tema::denetimCizgisi), tema::css(tema::murekkep), tema::css(tema::birincil)));
    const int satir = altNotAlani_->fontMetrics().lineSpacing();
    altNotAlani_->setFixedHeight(2 * satir + 2 * int(altNotAlani_->document()->documentMargin()) + 2 * 7 + 2);
    varsayilanaDonDugmesi_ =
        metinDugmesi(QStringLiteral("Varsayılana dön"), QStringLiteral("varsayilana-don"), icerik);
    // The caption row keeps its height whether the button shows or not, so the field stays put.
    QSizePolicy dugmePolitikasi = varsayilanaDonDugmesi_->sizePolicy();
    dugmePolitikasi.setRetainSizeWhenHidden(true);
    varsayilanaDonDugmesi_->setSizePolicy(dugmePolitikasi);
    if (altNotGoster_) {
        duzen->addSpacing(18);
        auto* baslikSatiri = new QHBoxLayout;
        auto* altNotBasligi = kucukNot(QStringLiteral("Fişin alt notu"), icerik);
        baslikSatiri->addWidget(altNotBasligi, 0, Qt::AlignVCenter);
        baslikSatiri->addStretch(1);
        baslikSatiri->addWidget(varsayilanaDonDugmesi_, 0, Qt::AlignVCenter);
        duzen->addLayout(baslikSatiri);
        duzen->addWidget(altNotAlani_);
    } else {
        altNotAlani_->hide();
        varsayilanaDonDugmesi_->hide();
    }
    connect(altNotAlani_, &QPlainTextEdit::textChanged, this, [this] {
        const QString metin = altNotAlani_->toPlainText();
        if (metin.size() > altNotEnFazla) {
            const int imlec = std::min(altNotAlani_->textCursor().position(), altNotEnFazla);
            altNotAlani_->setPlainText(metin.left(altNotEnFazla)); // re-enters with a short text
            QTextCursor c = altNotAlani_->textCursor();
            c.setPosition(imlec);
            altNotAlani_->setTextCursor(c);
            return;
        }
        kayitZamanla();
        altNotDugmesiniYenile();
    });
    connect(varsayilanaDonDugmesi_, &QPushButton::clicked, this, [this] {
        altNotAlani_->setPlainText(varsayilanFisAltNotu()); // textChanged schedules and redraws
    });
}

BuroBilgileriKarti::~BuroBilgileriKarti()
{
    if (kayitZamanlayicisi_->isActive()) {
        kayitZamanlayicisi_->stop();
        bekleyensizBaslat(ayarDegistirSessiz(ayarDegistir_, alanDegisikligi()));
    }
}

bool BuroBilgileriKarti::kayitBekliyor() const
{
    return kayitZamanlayicisi_->isActive();
}

void BuroBilgileriKarti::kayitZamanla()
{
    kayitZamanlayicisi_->start(); // a running timer starts over
}

void BuroBilgileriKarti::bekleyenKaydiGonder()
{
    if (!kayitZamanlayicisi_->isActive())
        return;
    kayitZamanlayicisi_->stop();
    bekleyensizBaslat(kaydet(alanDegisikligi()));
}

void BuroBilgileriKarti::telefonDuzenlemesiBitti()
{
    const QString bicimli = telefonBicimle(telefonAlani_->text());
    if (bicimli != telefonAlani_->text())
        telefonAlani_->setText(bicimli);
    kayitZamanla();
}

std::function<Ayarlar(Ayarlar)> BuroBilgileriKarti::alanDegisikligi() const
{
    const QString duzenleyen = sorumluAlani_->text().trimmed();
    const QString telefon = telefonBicimle(telefonAlani_->text());
    const QString altNot = altNotAlani_->toPlainText().trimmed();
    return [duzenleyen, telefon, altNot](Ayarlar a) {
        return a.kopyala({.duzenleyen = duzenleyen, .subeTelefon = telefon, .fisAltNotu = altNot});
    };
}

QCoro::Task<> BuroBilgileriKarti::kaydet(std::function<Ayarlar(Ayarlar)> degistir)
{
    QPointer<BuroBilgileriKarti> ben(this);
    try {
        QCoro::Task<> gorev = ayarDegistir_(std::move(degistir));
        co_await gorev;
    } catch (const std::exception& hata) {
        if (ben)
            mesajGoster(ben, QStringLiteral("Ayarlar kaydedilemedi: ") + veritabaniHataMetni(hata),
                        bildirimSuresiMs, true);
        else
            qDebug() << "[nuvelo] Büro bilgileri kaydedilemedi:" << hata.what();
    }
}

QCoro::Task<> BuroBilgileriKarti::logoEkle()
{
    const std::optional<QString> klasor = baskiServisi_.veriKlasoru();
    if (!klasor || logoIsleniyor_)
        co_return;
    QPointer<BuroBilgileriKarti> ben(this);
    // What the steps after the awaits need is copied out: the card may be gone by then.
    BaskiServisi& servis = baskiServisi_;
    const AyarDegistirIslevi ayarDegistir = ayarDegistir_;

    QCoro::Task<std::optional<QString>> secim = dosyaSecici_();
    const std::optional<QString> yol = co_await secim;
    if (!yol || !ben)
        co_return;
    logoIsleniyor_ = true;
    logoSatiriniYenile();

    std::optional<QString> hataMetni;
    try {
        QCoro::Task<Logolar> yazim = logoDosyalariniYaz(logoDosyasiniOku(*yol), *klasor);
        Logolar cift = co_await yazim;
        servis.logolariDegistir(std::move(cift));
        if (ben)
            ben->logoVar_ = true;
        QCoro::Task<> kayit = ayarDegistir([](Ayarlar a) { return a.kopyala({.logoVar = true}); });
        co_await kayit;
    } catch (const LogoBicimHatasi& hata) {
        hataMetni = QString::fromUtf8(hata.what());
    } catch (const std::exception& hata) {
        hataMetni = QStringLiteral("Logo eklenemedi: ") + QString::fromUtf8(hata.what());
    }
    if (!ben)
        co_return;
    if (hataMetni)
        mesajGoster(ben, *hataMetni, bildirimSuresiMs, true);
    ben->logoIsleniyor_ = false;
    ben->logoSatiriniYenile();
}

QCoro::Task<> BuroBilgileriKarti::logoKaldir()
{
    QPointer<BuroBilgileriKarti> ben(this);
    BaskiServisi& servis = baskiServisi_;
    const AyarDegistirIslevi ayarDegistir = ayarDegistir_;
    if (const std::optional<QString> klasor = servis.veriKlasoru()) {
        try {
            QCoro::Task<> silme = logoDosyalariniSil(*klasor);
            co_await silme;
        } catch (const std::exception& hata) {
            qDebug().noquote() << "[nuvelo] Logo dosyası silinemedi: " + QString::fromUtf8(hata.what());
        }
    }
    servis.logolariDegistir({});
    const auto kapat = [](Ayarlar a) { return a.kopyala({.logoVar = false}); };
    if (ben) {
        ben->logoVar_ = false;
        ben->logoSatiriniYenile();
        QCoro::Task<> kayit = ben->kaydet(kapat);
        co_await kayit;
    } else {
        QCoro::Task<> kayit = ayarDegistirSessiz(ayarDegistir, kapat);
        co_await kayit;
    }
    if (ben)
        ben->logoSatiriniYenile();
}

void BuroBilgileriKarti::logoSatiriniYenile()
{
    auto* duzen = static_cast<QHBoxLayout*>(logoSatiri_->layout());
    while (QLayoutItem* oge = duzen->takeAt(0)) {
        ogeyiBirak(oge->widget());
        delete oge;
    }
    logoDugmesi_ = nullptr;

    const Logolar& logolar = baskiServisi_.logolar();
    const bool logoVar = logoVar_ && logolar.belgeLogosu.has_value();
    if (logoVar) {
        duzen->addWidget(onizlemeSutunu(*logolar.belgeLogosu, true, QStringLiteral("Fiş"),
                                        QStringLiteral("logo-onizleme-fis"), logoSatiri_));
        if (logolar.etiketLogosu)
            duzen->addWidget(onizlemeSutunu(*logolar.etiketLogosu, false, QStringLiteral("Etiket"),
                                            QStringLiteral("logo-onizleme-etiket"), logoSatiri_));
        duzen->addSpacing(4);
    }
    logoDugmesi_ = dugme(logoVar ? QStringLiteral("Değiştir") : QStringLiteral("Logo Seç"), true,
                         QStringLiteral("image_outlined"), logoSatiri_);
    logoDugmesi_->setObjectName(QStringLiteral("logo-sec"));
    logoDugmesi_->setStyleSheet(
        QStringLiteral("QPushButton:disabled { color: %1; }").arg(tema::css(tema::ipucu)));
    logoDugmesi_->setEnabled(!logoIsleniyor_);
    // The button is made anew with the row: its spinner goes with it.
    (new DugmeDonencesi(logoDugmesi_, tema::soluk))->calis(logoIsleniyor_);
    connect(logoDugmesi_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(logoEkle()); });
    duzen->addWidget(logoDugmesi_, 0, logoVar ? Qt::AlignTop : Qt::Alignment());
    if (logoVar) {
        auto* kaldir = metinDugmesi(QStringLiteral("Kaldır"), QStringLiteral("logo-kaldir"), logoSatiri_);
        kaldir->setEnabled(!logoIsleniyor_);
        kaldir->setFixedHeight(logoDugmesi_->sizeHint().height());
        connect(kaldir, &QPushButton::clicked, this, [this] { bekleyensizBaslat(logoKaldir()); });
        duzen->addWidget(kaldir, 0, Qt::AlignTop);
    }
    duzen->addStretch(1);
}

void BuroBilgileriKarti::altNotDugmesiniYenile()
{
    if (altNotGoster_)
        kullanimdaAyarla(varsayilanaDonDugmesi_, altNotAlani_->toPlainText() != varsayilanFisAltNotu(), true);
}

} // namespace nuvelo
