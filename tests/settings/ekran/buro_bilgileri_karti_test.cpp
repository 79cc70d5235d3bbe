// The office card as the clerk uses it: typing saves once after a pause and onto the owner's
// newest settings, the phone is formatted when editing ends, the footnote and its default, the
// wizard form, choosing and removing a logo, and the messages of failures.
#include "core/ekran/mesaj.h"
#include "core/ekran/tema.h"
#include "ortak/buro_yardimci.h"
#include "ortak/isci_havuzu.h"
#include "ortak/png_baytlari.h"
#include "ortak/test_yardimci.h"
#include "print/baski_servisi.h"
#include "settings/ekran/buro_bilgileri_karti.h"
#include "settings/logo_donusumu.h"

#include "platform/duzenli_dosya.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace nuvelo {
namespace {

// The owner's side: its own newest settings, every save counted, optionally failing.
struct SahteSahip
{
    Ayarlar ayarlar = varsayilanAyarlar();
    int kayitSayisi = 0;
    // While this is set, a save throws before it touches the settings or the counter, so a failed
    // save leaves both exactly as they were.
    std::optional<QString> hata;

    // The returned lambda keeps a bare pointer to this object, so the owner must outlive every
    // card built with it. The lambda is not a coroutine itself; it hands out the task of uygula,
    // whose frame does not depend on the lambda staying alive.
    AyarDegistirIslevi islev()
    {
        return [this](std::function<Ayarlar(Ayarlar)> degistir) -> QCoro::Task<> {
            return uygula(std::move(degistir));
        };
    }

    // Takes the function by value so that the coroutine frame owns it. Nothing here is awaited, so
    // the body is finished by the time the caller receives the task, and a throw reaches the
    // caller when it awaits that task.
    QCoro::Task<> uygula(std::function<Ayarlar(Ayarlar)> degistir)
    {
        if (hata)
            throw std::runtime_error(hata->toStdString());
        // The change is applied to the settings held now, not to those the card was built from.
        // That is what lets a test see whether the card overwrites newer values.
        ayarlar = degistir(ayarlar);
        ++kayitSayisi;
        co_return;
    }
};

// Types like a keyboard, Turkish letters included (QTest::keyClicks accepts only ASCII).
void yaz(QWidget* alan, const QString& metin, int aralikMs = 0)
{
    // Characters from 128 up have no ASCII key, so they go out as Key_unknown and the field
    // inserts them from the event's text: "ç" is 231 and takes that way. With a gap of 0 no event
    // loop runs between keys, so no save timer can fire while typing; a positive gap lets timers
    // run.
    for (const QChar c : metin) {
        QKeyEvent basma(QEvent::KeyPress,
                        c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown,
                        Qt::NoModifier, QString(c));
        QApplication::sendEvent(alan, &basma);
        QKeyEvent birakma(QEvent::KeyRelease, basma.key(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(alan, &birakma);
        if (aralikMs > 0)
            QTest::qWait(aralikMs);
    }
}

// Returns an empty string both when no message is shown and when the message has no text label, so
// comparing with a non-empty text fails in either case.
QString gosterilenMetin(QWidget* ekran)
{
    QWidget* cubuk = gosterilenMesaj(ekran);
    if (!cubuk)
        return {};
    auto* yazi = cubuk->findChild<QLabel*>(QStringLiteral("mesajMetni"));
    return yazi ? yazi->text() : QString();
}

class BuroBilgileriKartiTest : public ::testing::Test
{
protected:
    // Members are destroyed in reverse order: the window with its card goes before the print
    // service, the owner and the folder. Closing a card can still send a save, so the owner has to
    // be there until the window is gone.
    QTemporaryDir veri;
    SahteSahip sahip;
    std::unique_ptr<BaskiServisi> servis;
    std::unique_ptr<QWidget> pencere;
    // Owned by the window, not by the fixture; the pointer turns null by itself when the window is
    // deleted.
    QPointer<BuroBilgileriKarti> kart;
    // The answer of the fake file chooser, read at the moment of the call; no value means the
    // clerk cancelled.
    std::optional<QString> secilecekDosya;
    int seciciCagrisi = 0;

    void SetUp() override
    {
        tema::varlikDiziniAyarla(test::veriDizini());
        servis = std::make_unique<BaskiServisi>(veri.path());
        sahip.ayarlar = varsayilanAyarlar().kopyala(
            {.duzenleyen = QStringLiteral("Ayşe Kaya"), .subeTelefon = QStringLiteral("0312 444 55 66")});
    }

    void TearDown() override
    {
        pencere.reset();
        // No event loop runs after the test, so objects waiting in deleteLater are removed here by
        // hand, before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Builds a fresh window around a card that starts from the owner's current settings. A test
    // that needs other starting values must set them in the owner before calling this; changes
    // made afterwards count as changes behind the card's back.
    void kur(bool altNotGoster = true)
    {
        // The old window must go first: a card that closes with a save pending writes it at once,
        // and the new card should start from the result.
        pencere.reset();
        pencere = std::make_unique<QWidget>();
        tema::uygula(pencere.get());
        pencere->resize(640, altNotGoster ? 560 : 440);
        auto* duzen = new QVBoxLayout(pencere.get());
        kart = new BuroBilgileriKarti(sahip.ayarlar, QStringLiteral("Ankara AŞTİ Büro 12"), *servis,
                                      sahip.islev(), altNotGoster);
        // Replaces the file dialog, which would block the test. The call is counted before the
        // answer is prepared, so the counter shows whether the card asked at all.
        kart->logoDosyasiSeciciAyarla([this]() -> QCoro::Task<std::optional<QString>> {
            ++seciciCagrisi;
            return hazirSecim(secilecekDosya);
        });
        // The card was created without a parent; adding it to the window's layout makes the window
        // its owner.
        duzen->addWidget(kart);
        duzen->addStretch();
        pencere->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pencere.get()));
    }

    // Static and by value, so the answer lives in the coroutine frame and does not depend on the
    // lambda or on later changes to the chosen path.
    static QCoro::Task<std::optional<QString>> hazirSecim(std::optional<QString> yol) { co_return yol; }

    // For children that must exist: a missing one is recorded as a failure, yet null is still
    // returned, because a function with a return value cannot use ASSERT. Where absence is the
    // expected result, tests call findChild directly.
    template <typename T> T* oge(const QString& ad) const
    {
        T* w = kart->findChild<T*>(ad);
        EXPECT_TRUE(w) << ad.toStdString();
        return w;
    }

    QString resimDosyasi(const QString& ad, const QImage& resim)
    {
        // The chosen file shares the folder with the stored logo, so the prefix keeps them apart:
        // "logo.png" becomes "secilen_logo.png" and cannot be mistaken for the file the card
        // writes.
        const QString yol = QDir(veri.path()).filePath(QStringLiteral("secilen_") + ad);
        EXPECT_TRUE(test::dosyaYaz(yol, test::pngBaytlari(resim)));
        return yol;
    }

    static QImage ornekLogo()
    {
        // Twice as wide as high and with a transparent ground, so the converted sizes can be
        // checked against a known ratio.
        QImage resim(480, 240, QImage::Format_ARGB32);
        resim.fill(Qt::transparent);
        QPainter p(&resim);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x0F, 0x6E, 0x56));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(10, 10, 220, 220));
        p.setBrush(QColor(0xC6, 0x28, 0x28));
        p.drawRect(QRectF(250, 40, 210, 160));
        p.setPen(Qt::white);
        QFont f = tema::yazi(80, 800);
        p.setFont(f);
        p.drawText(QRectF(10, 10, 220, 220), Qt::AlignCenter, QStringLiteral("N"));
        return resim;
    }

    void resimKaydet(const QString& ad)
    {
        // Lets pending layout and paint work finish before the picture is taken. Deferred
        // deletions are not covered by this, which is why tests flush those separately.
        QCoreApplication::processEvents();
        ASSERT_TRUE(pencere->grab().save(QDir(test::ciktiDizini()).filePath(ad)));
    }
};

TEST_F(BuroBilgileriKartiTest, HizliYazmaSonTustanYarimSaniyeSonraBirKezKaydeder)
{
    kur();
    auto* sorumlu = oge<QLineEdit>(QStringLiteral("sorumlu"));
    EXPECT_EQ(sorumlu->text(), QStringLiteral("Ayşe Kaya"));
    sorumlu->clear();
    sorumlu->setFocus();
    QElapsedTimer sure;
    sure.start();
    // 14 characters with 20 ms after each take about 280 ms in total, and each gap is far shorter
    // than the save delay, so every key should restart the pause and none should save.
    yaz(sorumlu, QStringLiteral("ismail çelik  "), 20);
    EXPECT_EQ(sahip.kayitSayisi, 0);
    EXPECT_TRUE(kart->kayitBekliyor());
    QTRY_COMPARE_WITH_TIMEOUT(sahip.kayitSayisi, 1, 3000);
    // The clock started before the first key, so this is a lower bound: a save sent immediately
    // after typing would fail here.
    EXPECT_GE(sure.elapsed(), BuroBilgileriKarti::kayitGecikmesiMs);
    EXPECT_EQ(sorumlu->text(), QStringLiteral("İsmail Çelik  "))
        << "each word starts upper case, the Turkish way";
    EXPECT_EQ(sahip.ayarlar.duzenleyen, QStringLiteral("İsmail Çelik")) << "saved trimmed";
    // Waits out one more full delay to show that no second save was queued behind the first.
    QTest::qWait(BuroBilgileriKarti::kayitGecikmesiMs + 100);
    EXPECT_EQ(sahip.kayitSayisi, 1);
}

TEST_F(BuroBilgileriKartiTest, KayitSahibinEnYeniAyarlarinaUygulanir)
{
    kur();
    // The owner changed other settings after the card was built (another card, an import).
    sahip.ayarlar = sahip.ayarlar.kopyala({.fisKopya = 3, .logoVar = true, .teslimListesi = true});
    // The stored number has 11 digits; the extra 7 makes it 12, which no longer fits the phone
    // format.
    QTest::keyClicks(oge<QLineEdit>(QStringLiteral("sube-telefon")), QStringLiteral("7"));
    QTRY_COMPARE(sahip.kayitSayisi, 1);
    EXPECT_EQ(sahip.ayarlar.fisKopya, 3);
    EXPECT_TRUE(sahip.ayarlar.teslimListesi);
    EXPECT_TRUE(sahip.ayarlar.logoVar);
    EXPECT_EQ(sahip.ayarlar.subeTelefon, QStringLiteral("0312 444 55 667"))
        << "not a phone number: kept as typed";
    EXPECT_EQ(sahip.ayarlar.duzenleyen, QStringLiteral("Ayşe Kaya"));
}

TEST_F(BuroBilgileriKartiTest, KartKapanincaBekleyenKayitHemenGider)
{
    kur();
    yaz(oge<QLineEdit>(QStringLiteral("sorumlu")), QStringLiteral(" Yılmaz"));
    // Typing ran without a gap, so no timer had a chance to fire and the save is certainly still
    // pending.
    ASSERT_EQ(sahip.kayitSayisi, 0);
    pencere.reset(); // the settings page closes within the 500 ms
    // Checked without running the event loop: the save has to be complete by the time the window's
    // destruction returns.
    EXPECT_EQ(sahip.kayitSayisi, 1);
    EXPECT_EQ(sahip.ayarlar.duzenleyen, QStringLiteral("Ayşe Kaya Yılmaz"));

    // A save that fails after the card is gone has nobody to tell: no message, no crash.
    kur();
    // Set after the card is built and before it closes, so the pending save throws during the
    // closing itself. The counter staying at 1 shows that nothing was stored.
    sahip.hata = QStringLiteral("disk dolu");
    yaz(oge<QLineEdit>(QStringLiteral("sorumlu")), QStringLiteral("x"));
    pencere.reset();
    EXPECT_EQ(sahip.kayitSayisi, 1);
}

TEST_F(BuroBilgileriKartiTest, TelefonDuzenlemeBitinceBicimlenir)
{
    // Ten digits gain a leading 0, the +90 country code is replaced by 0, a full number only gets
    // its spaces, and a text too short to be a phone number stays as it is.
    const struct
    {
        const char* yazilan;
        const char* beklenen;
    } satirlar[] = {
        {"5321234567", "0532 123 45 67"},
        {"+90 532 123 45 67", "0532 123 45 67"},
        {"05321234567", "0532 123 45 67"},
        {"444", "444"},
    };
    kur();
    auto* telefon = oge<QLineEdit>(QStringLiteral("sube-telefon"));
    for (const auto& s : satirlar) {
        telefon->clear();
        telefon->setFocus();
        QTest::keyClicks(telefon, QString::fromUtf8(s.yazilan));
        // Return ends the editing, and the text is checked right after it: formatting happens at
        // once, while the save follows after the pause.
        QTest::keyClick(telefon, Qt::Key_Return);
        EXPECT_EQ(telefon->text(), QString::fromUtf8(s.beklenen));
        QTRY_COMPARE(sahip.ayarlar.subeTelefon, QString::fromUtf8(s.beklenen));
    }
}

TEST_F(BuroBilgileriKartiTest, AltNotBosKaydedilirVarsayilanaDonulur)
{
    kur();
    auto* alan = oge<QPlainTextEdit>(QStringLiteral("fis-alt-notu"));
    auto* varsayilan = oge<QPushButton>(QStringLiteral("varsayilana-don"));
    EXPECT_EQ(alan->toPlainText(), varsayilanFisAltNotu());
    EXPECT_FALSE(varsayilan->isVisible());

    alan->setFocus();
    alan->selectAll();
    QTest::keyClick(alan, Qt::Key_Delete);
    EXPECT_TRUE(varsayilan->isVisible());
    QTRY_COMPARE(sahip.kayitSayisi, 1);
    EXPECT_EQ(sahip.ayarlar.fisAltNotu, QString()) << "an empty footnote stays empty";
    resimKaydet(QStringLiteral("buro_karti_bos_alt_not.png"));

    varsayilan->click();
    EXPECT_EQ(alan->toPlainText(), varsayilanFisAltNotu());
    EXPECT_FALSE(varsayilan->isVisible());
    // Restoring the default is a change like typing and has to be saved too, not only shown in the
    // field.
    QTRY_COMPARE(sahip.kayitSayisi, 2);
    EXPECT_EQ(sahip.ayarlar.fisAltNotu, varsayilanFisAltNotu());

    // At most 160 characters.
    alan->clear();
    // Of the 170 letters typed, the last 10 must be dropped.
    QTest::keyClicks(alan, QString(170, QLatin1Char('a')));
    EXPECT_EQ(alan->toPlainText().size(), 160);
}

TEST_F(BuroBilgileriKartiTest, SihirbazBicimindeAltNotYokKayitSakliNotuKorur)
{
    sahip.ayarlar = sahip.ayarlar.kopyala({.fisAltNotu = QStringLiteral("İyi yolculuklar.")});
    kur(false);
    // The wizard form hides these widgets rather than leaving them out, so they are found but not
    // visible.
    EXPECT_FALSE(oge<QPlainTextEdit>(QStringLiteral("fis-alt-notu"))->isVisible());
    EXPECT_FALSE(oge<QPushButton>(QStringLiteral("varsayilana-don"))->isVisible());
    resimKaydet(QStringLiteral("buro_karti_sihirbaz.png"));
    QTest::keyClicks(oge<QLineEdit>(QStringLiteral("sorumlu")), QStringLiteral("x"));
    QTRY_COMPARE(sahip.kayitSayisi, 1);
    // Saving the name must not carry the hidden footnote field over the stored text.
    EXPECT_EQ(sahip.ayarlar.fisAltNotu, QStringLiteral("İyi yolculuklar."));
}

TEST_F(BuroBilgileriKartiTest, BasarisizKayitMesajGosterir)
{
    kur();
    sahip.hata = QStringLiteral("disk dolu");
    QTest::keyClicks(oge<QLineEdit>(QStringLiteral("sorumlu")), QStringLiteral("x"));
    QTRY_COMPARE(gosterilenMetin(kart), QStringLiteral("Ayarlar kaydedilemedi: disk dolu"));
}

TEST_F(BuroBilgileriKartiTest, LogoSecilinceIkiDosyaServisVeAyarDegisir)
{
    kur();
    EXPECT_EQ(oge<QPushButton>(QStringLiteral("logo-sec"))->text(), QStringLiteral("Logo Seç"));
    // Uses findChild directly, since oge would report the missing button as a failure.
    EXPECT_FALSE(kart->findChild<QPushButton*>(QStringLiteral("logo-kaldir")));
    resimKaydet(QStringLiteral("buro_karti_logosuz.png"));

    secilecekDosya = resimDosyasi(QStringLiteral("logo.png"), ornekLogo());
    // Runs the event loop until the task is done, so the conversion and the save are both finished
    // on the next line.
    QCoro::waitFor(kart->logoEkle());
    EXPECT_FALSE(kart->logoIsleniyor());
    const QDir klasor(veri.path());
    // Read back from disk and compared with the service, so the files and the logos in memory are
    // shown to agree.
    const Logolar yuklenen = logolariYukle(veri.path());
    ASSERT_FALSE(yuklenen.bosMu());
    EXPECT_EQ(servis->logolar(), yuklenen) << "documents and labels use the new logo from the next print on";
    EXPECT_EQ(QImage(klasor.filePath(QStringLiteral("logo.png"))).size(), QSize(480, 240));
    // The label logo keeps the 2:1 ratio: 225 wide gives 225 * 240 / 480 = 112.5, rounded to 113.
    EXPECT_EQ(QImage(klasor.filePath(QStringLiteral("logo_etiket.png"))).size(), QSize(225, 113));
    EXPECT_TRUE(sahip.ayarlar.logoVar);
    EXPECT_EQ(sahip.kayitSayisi, 1);

    // A widget given to deleteLater stays a child until its event is delivered, and findChild
    // could still return it. Flushing first makes the lookups below see only the current widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(oge<QPushButton>(QStringLiteral("logo-sec"))->text(), QStringLiteral("Değiştir"));
    EXPECT_TRUE(kart->findChild<QWidget*>(QStringLiteral("logo-onizleme-fis")));
    EXPECT_TRUE(kart->findChild<QWidget*>(QStringLiteral("logo-onizleme-etiket")));
    EXPECT_TRUE(kart->findChild<QPushButton*>(QStringLiteral("logo-kaldir")));
    resimKaydet(QStringLiteral("buro_karti_logolu.png"));
}

TEST_F(BuroBilgileriKartiTest, IslenirkenDugmeKapaliIkinciSecimBaslamaz)
{
    kur();
    secilecekDosya = resimDosyasi(QStringLiteral("buyuk.png"), QImage(3000, 2000, QImage::Format_RGB32));
    // Declared outside the block because the first choice can only finish once the pool is
    // released at the block's end.
    QCoro::Task<> ilk;
    {
        // The pool is held, so the worker is certainly still busy while the card is looked at.
        test::IsciHavuzunuTut tut;
        ilk = kart->logoEkle(); // the chooser answers at once
        ASSERT_TRUE(kart->logoIsleniyor());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(oge<QPushButton>(QStringLiteral("logo-sec"))->isEnabled());
        resimKaydet(QStringLiteral("buro_karti_isleniyor.png"));
        // This has to return while the pool is still held; a second choice that queued work of its
        // own would wait here forever.
        QCoro::waitFor(kart->logoEkle());
        EXPECT_EQ(seciciCagrisi, 1) << "a second choice waits for the first";
    }
    QCoro::waitFor(std::move(ilk));
    EXPECT_FALSE(kart->logoIsleniyor());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oge<QPushButton>(QStringLiteral("logo-sec"))->isEnabled());
    EXPECT_EQ(sahip.kayitSayisi, 1);
}

TEST_F(BuroBilgileriKartiTest, LogoKaldirilincaDosyalarServisVeAyarTemizlenir)
{
    sahip.ayarlar = sahip.ayarlar.kopyala({.logoVar = true});
    // Puts the logo in all three places that removal must clear: the setting, the two files and
    // the print service.
    const Logolar eski = logoResimleriniHazirla(test::pngBaytlari(ornekLogo()));
    logoCiftiniYaz(eski, veri.path());
    servis->logolariDegistir(eski);
    kur();
    ASSERT_TRUE(kart->findChild<QPushButton*>(QStringLiteral("logo-kaldir")));

    oge<QPushButton>(QStringLiteral("logo-kaldir"))->click();
    QTRY_COMPARE(sahip.kayitSayisi, 1);
    EXPECT_FALSE(sahip.ayarlar.logoVar);
    EXPECT_TRUE(servis->logolar().bosMu());
    EXPECT_FALSE(QFile::exists(QDir(veri.path()).filePath(QStringLiteral("logo.png"))));
    EXPECT_FALSE(QFile::exists(QDir(veri.path()).filePath(QStringLiteral("logo_etiket.png"))));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(oge<QPushButton>(QStringLiteral("logo-sec"))->text(), QStringLiteral("Logo Seç"));
    EXPECT_FALSE(kart->findChild<QWidget*>(QStringLiteral("logo-onizleme-fis")));
}

TEST_F(BuroBilgileriKartiTest, SilinemeyenLogoDosyasinaRagmenLogoKapanir)
{
    sahip.ayarlar = sahip.ayarlar.kopyala({.logoVar = true});
    const Logolar eski = logoResimleriniHazirla(test::pngBaytlari(ornekLogo()));
    const QDir klasor(veri.path());
    ASSERT_TRUE(test::dosyaYaz(klasor.filePath(QStringLiteral("logo.png")), *eski.belgeLogosu));
    // A folder where the label logo should be cannot be deleted as a file.
    ASSERT_TRUE(klasor.mkpath(QStringLiteral("logo_etiket.png/ic")));
    servis->logolariDegistir(eski);
    kur();

    QCoro::waitFor(kart->logoKaldir());
    EXPECT_FALSE(sahip.ayarlar.logoVar);
    EXPECT_TRUE(servis->logolar().bosMu());
    EXPECT_FALSE(QFile::exists(klasor.filePath(QStringLiteral("logo.png"))));
    // The failed deletion stays silent because the logo is already off in the settings and in the
    // service.
    EXPECT_EQ(gosterilenMesaj(kart), nullptr) << "the clerk sees no message";
}

TEST_F(BuroBilgileriKartiTest, LogoEklenemeyinceMesajVeHicbirSeyDegismez)
{
    struct Satir
    {
        const char* ad;
        QByteArray icerik; // of the chosen file; empty: the file does not exist
        std::optional<QString> kayitHatasi;
        // Only the start of the expected message, since what follows may be the system's own error
        // text.
        QString mesaj;
        bool kanal = false; // the chosen path is a named pipe, which would block the read
    } satirlar[] = {
        {"text named .png", QByteArray("merhaba"), std::nullopt,
         QStringLiteral("Resim okunamadı. PNG ya da JPG bir dosya seçin.")},
        {"file gone", QByteArray(), std::nullopt, QStringLiteral("Logo eklenemedi: secilen.png okunamadı (")},
        {"save fails", test::pngBaytlari(ornekLogo()), QStringLiteral("kilitli"),
         QStringLiteral("Logo eklenemedi: kilitli")},
        {"named pipe", QByteArray(), std::nullopt,
         QStringLiteral("Logo eklenemedi: ") + duzenliDosyaDegilMesaji, true},
    };
    kur();
    for (const Satir& s : satirlar) {
        SCOPED_TRACE(s.ad);
        const QString yol = QDir(veri.path()).filePath(QStringLiteral("secilen.png"));
        // All rows share one path, so the file of the row before must go first. The "file gone"
        // row depends on this, and mkfifo fails if the path already exists.
        QFile::remove(yol);
        if (!s.icerik.isEmpty()) {
            ASSERT_TRUE(test::dosyaYaz(yol, s.icerik));
        }
        if (s.kanal) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(yol).constData(), 0600), 0);
        }
        secilecekDosya = yol;
        // Assigned in every row, also when empty, so the failure of one row does not carry over
        // into the next.
        sahip.hata = s.kayitHatasi;
        // Returns normally in each row: the card turns the failure into a message instead of
        // letting it reach the caller.
        QCoro::waitFor(kart->logoEkle());
        EXPECT_TRUE(gosterilenMetin(kart).startsWith(s.mesaj)) << gosterilenMetin(kart).toStdString();
        EXPECT_FALSE(kart->logoIsleniyor());
        EXPECT_FALSE(sahip.ayarlar.logoVar);
        EXPECT_EQ(sahip.kayitSayisi, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(oge<QPushButton>(QStringLiteral("logo-sec"))->isEnabled());
    }
    // Only the failed save leaves files behind: the pair was written before the settings.
    EXPECT_TRUE(QFile::exists(QDir(veri.path()).filePath(QStringLiteral("logo.png"))));
}

TEST_F(BuroBilgileriKartiTest, VeriKlasoruYokkenVeVazgecilinceLogoSecimiBirSeyYapmaz)
{
    servis = std::make_unique<BaskiServisi>(std::nullopt);
    kur();
    QCoro::waitFor(kart->logoEkle());
    EXPECT_EQ(seciciCagrisi, 0) << "no data folder: not even the dialog";

    // The card works on the service it was given, so the window is closed before that service is
    // replaced.
    pencere.reset();
    servis = std::make_unique<BaskiServisi>(veri.path());
    kur();
    // No value stands for a cancelled dialog: the chooser is asked once, and afterwards nothing is
    // saved and the folder is still empty.
    secilecekDosya.reset();
    QCoro::waitFor(kart->logoEkle());
    EXPECT_EQ(seciciCagrisi, 1);
    EXPECT_EQ(sahip.kayitSayisi, 0);
    EXPECT_TRUE(QDir(veri.path()).isEmpty());
}

} // namespace
} // namespace nuvelo
