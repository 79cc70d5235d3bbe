// The backup card: user copy, program backup folder and the extra folder.
#include "settings/ekran/yedek_karti.h"

#include "backups/yedek_servisi.h"
#include "core/bekleyensiz_gorev.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "platform/ekran/kayit_yeri_sec.h"
#include "platform/ekran/klasor_sec.h"
#include "platform/ozel_klasor.h"
#include "platform/platform_islevleri.h"
#include "settings/ekran/ayar_ogeleri.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace nuvelo {

namespace {

// Stands in for `klasorAc` when the caller gives none. `klasor` is taken by value, so the
// coroutine holds its own string while the file manager's task is awaited.
QCoro::Task<> dosyaYoneticisindeGoster(QString klasor)
{
    auto gorev = programCalistir(dosyaYoneticisi(), {klasor});
    co_await std::move(gorev);
}

// Stands in for `kayitYeriSec`. An empty result means that no location was chosen. The "db" filter
// is not relied on for the file name: `yedekAl` checks the ending itself.
QCoro::Task<std::optional<QString>> yedekYeriSec(QString onerilenAd, std::optional<QString> baslangic)
{
    auto secim = kayitYeriSec({TurGrubu{QStringLiteral("Nuvelo yedeği"), {QStringLiteral("db")}}}, onerilenAd,
                              std::move(baslangic));
    co_return co_await std::move(secim);
}

QCoro::Task<std::optional<QString>> ekKlasorSec(std::optional<QString> baslangic)
{
    auto secim = klasorSec(QStringLiteral("Ek yedek klasörü"), std::move(baslangic),
                           QStringLiteral("Bu klasörü kullan"));
    co_return co_await std::move(secim);
}

// The returned row has no parent yet; the `addLayout` call that receives it takes ownership. The
// stretch at the end takes the spare width, which keeps the buttons together at the start of the
// row.
QHBoxLayout* dugmeSirasi(std::initializer_list<QWidget*> dugmeler)
{
    auto* sira = new QHBoxLayout;
    sira->setContentsMargins(0, 0, 0, 0);
    sira->setSpacing(10);
    for (QWidget* d : dugmeler)
        sira->addWidget(d);
    sira->addStretch(1);
    return sira;
}

} // namespace

// Settings are reached through two functions: `ayarlar_` is asked anew at each use and `kaydet_`
// receives a changed copy, so the card holds no settings of its own that could go stale. The
// database is kept as a reference and must outlive the card.
YedekKarti::YedekKarti(VeritabaniServisi& veritabani, QString sube, std::function<Ayarlar()> ayarlar,
                       std::function<QCoro::Task<>(Ayarlar)> kaydet, Bildir bildir, Islemler islemler,
                       QWidget* ust)
    : QWidget(ust), veritabani_(veritabani), sube_(std::move(sube)), ayarlar_(std::move(ayarlar)),
      kaydet_(std::move(kaydet)), bildir_(std::move(bildir)), islemler_(std::move(islemler))
{
    // Calling an empty `std::function` throws, so each gap is filled here once and the methods
    // below call these four without checking.
    if (!islemler_.kayitYeriSec)
        islemler_.kayitYeriSec = yedekYeriSec;
    if (!islemler_.klasorSec)
        islemler_.klasorSec = ekKlasorSec;
    if (!islemler_.klasorAc)
        islemler_.klasorAc = dosyaYoneticisindeGoster;
    if (!islemler_.simdi)
        islemler_.simdi = [] { return QDateTime::currentDateTime(); };

    setObjectName(QStringLiteral("yedek-karti"));
    auto* icerik = new QWidget;
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(12);
    duzen->addWidget(griNot(
        QStringLiteral("Program her gün kendi klasörüne otomatik yedek alır (son 30 gün). \"Yedek Al\" ile "
                       "istediğiniz yere (USB bellek, başka disk) bir kopya kaydedin."),
        QStringLiteral("yedek-aciklama"), icerik, 13));
    yedekAl_ = dugme(QStringLiteral("Yedek Al…"), false, QStringLiteral("backup"), icerik);
    yedekAl_->setObjectName(QStringLiteral("yedek-al"));
    donence_ = new DugmeDonencesi(yedekAl_);
    klasor_ = dugme(QStringLiteral("Program yedekleri"), true, QStringLiteral("folder_open"), icerik);
    klasor_->setObjectName(QStringLiteral("program-yedekleri"));
    duzen->addLayout(dugmeSirasi({yedekAl_, klasor_}));

    auto* ayrac = new QFrame(icerik);
    ayrac->setFixedHeight(1);
    ayrac->setStyleSheet(QStringLiteral("background: %1;").arg(tema::css(tema::cizgi)));
    duzen->addSpacing(4);
    duzen->addWidget(ayrac);
    duzen->addSpacing(4);

    ekYazi_ = griNot({}, QStringLiteral("ek-yedek-metni"), icerik, 13);
    duzen->addWidget(ekYazi_);
    ekSec_ = dugme(QString(), true, QStringLiteral("folder_open"), icerik);
    ekSec_->setObjectName(QStringLiteral("ek-yedek-sec"));
    ekKaldir_ = new QPushButton(QStringLiteral("Kapat"), icerik);
    ekKaldir_->setObjectName(QStringLiteral("ek-yedek-kaldir"));
    ekKaldir_->setCursor(Qt::PointingHandCursor);
    ekKaldir_->setFlat(true);
    ekKaldir_->setFont(tema::yazi(13.5, 700));
    ekKaldir_->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 6px 10px; "
                       "border-radius: 8px; } QPushButton:hover { background: %2; }")
            .arg(tema::css(tema::birincil), tema::css(tema::fareUstu)));
    duzen->addLayout(dugmeSirasi({ekSec_, ekKaldir_}));

    // The buttons start coroutines that nobody here waits for, so the methods catch the exceptions
    // of the backup work themselves and turn them into messages.
    connect(yedekAl_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(yedekAl()); });
    connect(klasor_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(yedekKlasorunuAc()); });
    connect(ekSec_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(ekYedekKlasoruSec()); });
    // Copies already made in the folder stay where they are.
    connect(ekKaldir_, &QPushButton::clicked, this,
            [this] { bekleyensizBaslat(kaydet_(ayarlar_().kopyala({.ekYedekKlasoru = QString()}))); });

    auto* kart = new BaslikliKart(QStringLiteral("YEDEK"), icerik, QStringLiteral("backup"), 20, this);
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(kart);
    // Must stay last: it uses `ekYazi_`, `ekSec_`, `ekKaldir_`, `yedekAl_` and `donence_`, which
    // hold no valid pointer until the lines above have created them.
    guncelle();
}

void YedekKarti::guncelle()
{
    // An empty path is the stored form of "no extra folder". The text, the label of the choose
    // button and the state of "Kapat" all follow from this one value.
    const QString klasor = ayarlar_().ekYedekKlasoru;
    if (klasor.isEmpty())
        ekYazi_->setText(QStringLiteral(
            "Otomatik ek yedek: kapalı. Bir klasör seçerseniz günlük yedek oraya da kopyalanır; "
            "bilgisayar bozulursa veriniz o klasörde kalır."));
    else
        ekYazi_->setText(
            QStringLiteral("Otomatik ek yedek: ") + klasor +
            QStringLiteral(
                "  (her gün, son 30 gün). Klasöre ulaşılamazsa (USB takılı değilse) o gün atlanır."));
    ekSec_->setText(klasor.isEmpty() ? QStringLiteral("Klasör seç…") : QStringLiteral("Değiştir…"));
    kullanimdaAyarla(ekKaldir_, !klasor.isEmpty(), true);
    kullanimdaAyarla(yedekAl_, !yedekMesgul_);
    kullanimdaAyarla(ekSec_, !yedekMesgul_);
    donence_->calis(yedekMesgul_);
}

// The flag is stored before the redraw because `guncelle` reads it to set the two backup buttons
// and the spinner.
void YedekKarti::mesgulAyarla(bool mesgul)
{
    yedekMesgul_ = mesgul;
    guncelle();
}

QCoro::Task<> YedekKarti::yedekAl()
{
    if (yedekMesgul_)
        co_return;
    // The card can be destroyed while a dialog or a copy is pending. The pointer then turns null,
    // and it has to be tested after each wait before any member is touched.
    QPointer<YedekKarti> ben(this);
    const QString ek = ayarlar_().ekYedekKlasoru;
    // A configured extra folder becomes the dialog's starting place; without one, `nullopt` leaves
    // the start to the dialog.
    auto secim = islemler_.kayitYeriSec(yedekDosyaAdi(sube_, islemler_.simdi()),
                                        ek.isEmpty() ? std::nullopt : std::optional<QString>(ek));
    const std::optional<QString> secilen = co_await std::move(secim);
    // The busy flag is still unset at this point, so a cancelled dialog can return without
    // restoring anything.
    if (!secilen || !ben)
        co_return;
    QString yol = *secilen;
    // The comparison ignores case: "kopya.DB" stays as it is, "kopya" becomes "kopya.db" and
    // "kopya.bak" becomes "kopya.bak.db".
    if (!yol.toLower().endsWith(QStringLiteral(".db")))
        yol += QStringLiteral(".db");
    mesgulAyarla(true);
    const Bildir bildir = bildir_;
    QString mesaj;
    // Success and failure are only recorded inside the `try`, so both run through the same end:
    // test the card, clear the busy state, then report.
    bool basarisiz = false;
    try {
        // The service is a local of the coroutine and so stays alive until the awaited copy has
        // finished.
        YedekServisi servis(veritabani_);
        auto gorev = servis.yedegiKaydet(yol);
        co_await std::move(gorev);
        mesaj = QStringLiteral("Yedek kaydedildi: ") + yol;
    } catch (const std::exception& e) {
        mesaj = QStringLiteral("Yedek alınamadı: ") + QString::fromUtf8(e.what());
        basarisiz = true;
    }
    // If the card is gone, the copy has already succeeded or failed by now; only the message is
    // dropped.
    if (!ben)
        co_return;
    mesgulAyarla(false);
    bildir(mesaj, basarisiz);
}

// Ignores the busy flag, so the folder can also be opened while a copy is running.
QCoro::Task<> YedekKarti::yedekKlasorunuAc()
{
    QPointer<YedekKarti> ben(this);
    const QString klasor = YedekServisi(veritabani_).yedekKlasoru();
    const Bildir bildir = bildir_;
    const auto ac = islemler_.klasorAc;
    try {
        // The folder is made before it is shown, as it may not exist yet. A failure is thrown so
        // that it ends in the same message as a file manager that does not start.
        if (!ozelKlasorHazirla(klasor))
            throw std::runtime_error(QStringLiteral("“%1” oluşturulamadı").arg(klasor).toStdString());
        // On Windows this turns "C:/veri/yedek" into "C:\veri\yedek"; on systems that use forward
        // slashes the path is unchanged.
        auto gorev = ac(QDir::toNativeSeparators(klasor));
        co_await std::move(gorev);
    } catch (const std::exception& e) {
        if (ben)
            bildir(QStringLiteral("Klasör açılamadı: ") + QString::fromUtf8(e.what()), true);
    }
}

// The order is the rule here: a real copy is written into the chosen folder first, and only its
// success leads to a save. A folder that cannot be written to leaves the previous setting in
// place.
QCoro::Task<> YedekKarti::ekYedekKlasoruSec()
{
    if (yedekMesgul_)
        co_return;
    QPointer<YedekKarti> ben(this);
    const QString simdiki = ayarlar_().ekYedekKlasoru;
    auto secim = islemler_.klasorSec(simdiki.isEmpty() ? std::nullopt : std::optional<QString>(simdiki));
    const std::optional<QString> klasor = co_await std::move(secim);
    if (!klasor || !ben)
        co_return;
    // Shares its flag with `yedekAl`, so while one of them is writing, the other returns at its
    // first test.
    mesgulAyarla(true);
    const Bildir bildir = bildir_;
    const auto kaydet = kaydet_;
    // Stays empty on success. It later decides three things: whether the folder is saved, which
    // text is shown and whether the message is marked as a failure.
    std::optional<QString> hata;
    try {
        YedekServisi servis(veritabani_);
        auto gorev = servis.ekKlasoreYedekAl(*klasor);
        co_await std::move(gorev);
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    }
    // With the page gone there is no working copy left to change: the folder is simply not kept.
    if (!ben)
        co_return;
    // The page's save road reports a failed write itself; nothing to wait for here.
    if (!hata)
        bekleyensizBaslat(kaydet(ayarlar_().kopyala({.ekYedekKlasoru = *klasor})));
    // Reached after success and failure alike, so the buttons come back in both cases; the redraw
    // also reads the folder from the working copy again.
    mesgulAyarla(false);
    bildir(hata ? QStringLiteral("Bu klasöre yedek yazılamadı: ") + *hata
                : QStringLiteral("Ek yedek klasörü ayarlandı. Program her gün buraya da yedek alacak."),
           hata.has_value());
}

} // namespace nuvelo
