// The settings page's YEDEK and AYAR DOSYASI cards and the support card's restore button,
// offscreen, with the dialogs replaced: a user copy, the extra folder proven by a copy and
// switched off, export and import of a settings file with a missing printer, and the page picture.
#include "backups/bulut_yedek_servisi.h"
#include "backups/son_bulut_yedegi.h"
#include "backups/yerel_yedek.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/tema.h"
#include "labels/etiket_ayarlari.h"
#include "ortak/dolu_disk.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "platform/duzenli_dosya.h"
#include "print/baski_servisi.h"
#include "settings/ekran/ayar_dosyasi_karti.h"
#include "settings/ekran/ayar_ogeleri.h"
#include "settings/ekran/ayarlar_ekrani.h"
#include "settings/ekran/buro_bilgileri_karti.h"
#include "settings/ekran/destek_bilgileri_karti.h"
#include "settings/ekran/eksik_yazici_penceresi.h"
#include "settings/ekran/yazici_karti.h"
#include "settings/ekran/yedek_karti.h"
#include "shipments/gonderi_deposu.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include <sys/stat.h>

namespace nuvelo::test {
namespace {

// Stands in for a dialog: the task gives the prepared answer and no window opens. The value is
// taken by copy, so it lives in the coroutine's frame and does not depend on the caller's
// variable.
template <typename T> QCoro::Task<T> hazir(T deger)
{
    co_return deger;
}

// One message as a card reported it. A card built with a callback that has no duration gets a
// fixed 4000 in sureMs, so that field means something only in the settings-file tests.
struct Bildirim
{
    QString metin;
    int sureMs;
    bool turuncu;
};

// Runs the page over a real database in a temporary folder. Tests compare what the page shows with
// what kayitli reads back, and build extra cards on the page's state when they need to catch
// messages or answer dialogs themselves.
class AyarKartlari : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ekranOrtaminiHazirla();
        vt = veritabaniniAc(dizin.filePath(QStringLiteral("nuvelo.db")));
        // Stores one shipment, so the copies made by the backup tests come from a database with a
        // record in it.
        GonderiDeposu(*vt).gonderiKaydet(
            [] {
                Gonderi g;
                g.tarih = QDateTime(QDate(2025, 3, 7), QTime(14, 5));
                g.gonderen.unvan = QStringLiteral("ÖZEL KARGO");
                return g;
            }(),
            std::nullopt);
    }

    // The page holds plain pointers to the database and the print service, and its callbacks write
    // to members of this fixture. It is destroyed here first, while all of these still exist; the
    // members declared after it would otherwise go before it.
    void TearDown() override { ekran.reset(); }

    // Writes the settings to the database and gives the same ones to the page, so both start
    // equal. With ofisKarti false the page receives a null print service. Returns once the printer
    // list has loaded.
    AyarlarEkrani& ac(const Ayarlar& ayarlar = varsayilanAyarlar(), bool ofisKarti = false)
    {
        nuvelo::ayarlariKaydet(vt->veritabani(), ayarlar);
        AyarlarEkraniIslemleri islemler;
        // Two installed printers, the second marked as default. Tests that import a file count on
        // these names, so a file naming "Zebra GK420d" has a missing printer.
        islemler.yazicilariListele = []() -> QCoro::Task<std::vector<KuruluYazici>> {
            co_return std::vector<KuruluYazici>{{QStringLiteral("Zebra ZD220"), false},
                                                {QStringLiteral("HP LaserJet"), true}};
        };
        // Saves go to the same database that kayitli reads, so a test can tell a stored change
        // from one that is merely shown.
        islemler.ayarlariYaz = [this](Ayarlar a) -> QCoro::Task<> {
            nuvelo::ayarlariKaydet(vt->veritabani(), a);
            co_return;
        };
        if (ofisKarti)
            baski = std::make_unique<BaskiServisi>(dizin.path());
        // sonBulutYedegi is handed over at this point. A test that wants the cloud line has to set
        // it before calling ac; left empty, the support card gets no such line.
        ekran =
            std::make_unique<AyarlarEkrani>(AyarlarEkrani::Girdiler{ayarlar,
                                                                    QStringLiteral("Merkez Şube: 2/B"),
                                                                    islemler,
                                                                    [this](const Ayarlar& a) { kabuk << a; },
                                                                    dizin.path(),
                                                                    QStringLiteral("0850 000 00 00"),
                                                                    baski.get(),
                                                                    vt.get(),
                                                                    [this](QWidget*) -> QCoro::Task<> {
                                                                        ++geriYuklemeIstegi;
                                                                        co_return;
                                                                    },
                                                                    {},
                                                                    sonBulutYedegi});
        tema::uygula(ekran.get());
        ekran->resize(1100, 900);
        ekran->show();
        // The wait stands in a lambda of its own, so a wait that gives up leaves the lambda and ac
        // still returns the page.
        [&] { BEKLE_DOGRU(!ekran->durum().yazicilarYukleniyor()); }();
        return *ekran;
    }

    // Reads the database anew on each call instead of asking the page, which is what makes it
    // proof of a save.
    Ayarlar kayitli() { return ayarlariOku(vt->veritabani()); }

    // Declared first and so destroyed last: the open database and the print service use this
    // folder until they are gone.
    QTemporaryDir dizin;
    std::unique_ptr<VeritabaniServisi> vt;
    std::unique_ptr<BaskiServisi> baski;
    std::unique_ptr<AyarlarEkrani> ekran;
    // Gathers the settings that the page reports to the shell. An unchanged size shows that a
    // cancelled import told the shell nothing.
    QList<Ayarlar> kabuk;
    int geriYuklemeIstegi = 0;
    std::function<QCoro::Task<std::optional<QDateTime>>()> sonBulutYedegi;
};

TEST_F(AyarKartlari, SayfaYeniKartlarlaCizilir)
{
    // With an extra folder already set, the YEDEK card must offer to change or remove it; the
    // later test starts with none and sees "Klasör seç…" and no remove button.
    AyarlarEkrani& s =
        ac(varsayilanAyarlar().kopyala({.ekYedekKlasoru = QStringLiteral("/media/USB BELLEK")}), true);
    ASSERT_TRUE(s.yedekKarti());
    ASSERT_TRUE(s.ayarDosyasiKarti());
    ASSERT_TRUE(s.destekKarti()->geriYukleDugmesi());
    EXPECT_TRUE(s.destekKarti()->geriYukleDugmesi()->isEnabled());
    EXPECT_EQ(s.destekKarti()->geriYukleDugmesi()->text(), QStringLiteral("Yedekten geri yükle"));
    s.destekKarti()->geriYukleDugmesi()->click();
    EXPECT_EQ(geriYuklemeIstegi, 1);
    EXPECT_FALSE(s.destekKarti()->findChild<QLabel*>(QStringLiteral("son-bulut-yedegi")))
        << "cloud backup is off";
    EXPECT_EQ(s.yedekKarti()->ekSecDugmesi()->text(), QStringLiteral("Değiştir…"));
    EXPECT_TRUE(s.yedekKarti()->ekKaldirDugmesi()->isVisible());
    // Cards in the page's order: office, MASRAF, İRSALİYE, YEDEK, AYAR DOSYASI, printers, support.
    const auto y = [&s](QWidget* w) { return w->mapTo(&s, QPoint(0, 0)).y(); };
    EXPECT_LT(y(s.teslimListesi()), y(s.yedekKarti()));
    EXPECT_LT(y(s.yedekKarti()), y(s.ayarDosyasiKarti()));
    EXPECT_LT(y(s.ayarDosyasiKarti()), y(s.etiketKarti()));
    EXPECT_LT(y(s.fisKarti()), y(s.destekKarti()));

    // Grows the page to its full wanted height so that the picture holds all the cards, then gives
    // the layout a moment to settle before the grab.
    s.resize(1100, s.sizeHint().height());
    QTest::qWait(50);
    EXPECT_TRUE(s.grab().save(ciktiDizini() + QStringLiteral("/ayarlar-yedek-kartlari.png")));
}

TEST_F(AyarKartlari, YedekAlUzantiEkleyipKopyaYazar)
{
    AyarlarEkrani& s = ac();
    QList<Bildirim> mesajlar;
    QString onerilen;
    // The target has no extension and its folder "usb" does not exist yet. The success below
    // therefore shows that the copy makes the folder as well as adding ".db".
    QString hedef = dizin.filePath(QStringLiteral("usb/Kopya"));
    // A separate card, so that its messages land in the list and its file dialog is answered here.
    // It reads the page's settings; its save does nothing, as taking a copy has no setting to
    // store.
    YedekKarti kart(
        *vt, QStringLiteral("Merkez Şube: 2/B"), [&s] { return s.durum().ayarlar(); },
        [](Ayarlar) -> QCoro::Task<> { co_return; },
        [&](const QString& m, bool turuncu) {
            mesajlar << Bildirim{m, 4000, turuncu};
        },
        {.kayitYeriSec =
             [&](QString ad, std::optional<QString>) {
                 // Keeps the suggested name for the check and returns hedef as it is at the time
                 // of the call, so the second run can aim elsewhere with the same card.
                 onerilen = ad;
                 return hazir(std::optional<QString>(hedef));
             },
         .klasorSec = {},
         .klasorAc = {},
         .simdi = [] { return QDateTime(QDate(2025, 3, 14), QTime(9, 5)); }});
    QCoro::waitFor(kart.yedekAl());
    // The office name "Merkez Şube: 2/B" becomes "Merkez_Şube_2_B": the colon with its blank gives
    // one underscore and the slash another. The fixed clock supplies the rest, 09:05 becoming
    // "0905" with its leading zero.
    EXPECT_EQ(onerilen, QStringLiteral("Nuvelo_Yedek_Merkez_Şube_2_B_2025-03-14_0905.db"));
    ASSERT_EQ(mesajlar.size(), 1);
    EXPECT_EQ(mesajlar[0].metin, QStringLiteral("Yedek kaydedildi: ") + hedef + QStringLiteral(".db"));
    EXPECT_FALSE(mesajlar[0].turuncu);
    // A file with the right name is not enough; the copy must also pass the check that is made on
    // backups.
    EXPECT_NO_THROW(yedekDosyasiniDenetle(hedef + QStringLiteral(".db")));
    EXPECT_FALSE(kart.yedekMesgul());
    EXPECT_TRUE(kart.yedekAlDugmesi()->isEnabled());

    // A place that cannot take the copy: a file stands where its folder should be.
    dosyaYaz(dizin.filePath(QStringLiteral("dosya")), "x");
    // The parent is an ordinary file, so no folder can be created there. This makes the write fail
    // without changing permissions.
    hedef = dizin.filePath(QStringLiteral("dosya/Kopya"));
    QCoro::waitFor(kart.yedekAl());
    ASSERT_EQ(mesajlar.size(), 2);
    // Only the start is compared, because what follows is the text of the error.
    EXPECT_TRUE(mesajlar[1].metin.startsWith(QStringLiteral("Yedek alınamadı: ")))
        << mesajlar[1].metin.toStdString();
    EXPECT_TRUE(mesajlar[1].turuncu) << "a failure is told in orange";
}

TEST_F(AyarKartlari, EkKlasorGercekKopyaylaKanitlaninirVeKapatilir)
{
    AyarlarEkrani& s = ac();
    // The page's own card, watched while two further cards do the choosing. All three share the
    // page's state, so this one must follow a folder that another card has stored.
    YedekKarti& kart = *s.yedekKarti();
    EXPECT_EQ(kart.ekSecDugmesi()->text(), QStringLiteral("Klasör seç…"));
    EXPECT_FALSE(kart.ekKaldirDugmesi()->isVisible());
    EXPECT_TRUE(kart.ekYazisi()->text().startsWith(QStringLiteral("Otomatik ek yedek: kapalı.")));

    // A folder that cannot take a copy (here a file stands where the folder should be): nothing is
    // saved and the error is named.
    QTemporaryDir usb;
    const QString dosyaOlan = usb.filePath(QStringLiteral("klasor-degil"));
    dosyaYaz(dosyaOlan, "x");
    QList<QString> mesajlar;
    std::vector<bool> turuncular;
    const auto bildir = [&](const QString& m, bool turuncu) {
        mesajlar << m;
        turuncular.push_back(turuncu);
    };
    // Its folder dialog picks the ordinary file. The trial copy has to come before the save: if
    // the order were reversed, the unusable path would already be in the database when the copy
    // failed.
    YedekKarti reddeden(
        *vt, {}, [&s] { return s.durum().ayarlar(); },
        [&s](Ayarlar a) { return s.durum().ayarlariKaydet(std::move(a)); }, bildir,
        {.kayitYeriSec = {},
         .klasorSec = [&](std::optional<QString>) { return hazir(std::optional<QString>(dosyaOlan)); },
         .klasorAc = {},
         .simdi = {}});
    QCoro::waitFor(reddeden.ekYedekKlasoruSec());
    ASSERT_EQ(mesajlar.size(), 1);
    EXPECT_EQ(mesajlar[0],
              QStringLiteral("Bu klasöre yedek yazılamadı: Ek yedek klasörüne ulaşılamıyor: ") + dosyaOlan);
    EXPECT_EQ(turuncular, std::vector<bool>{true});
    EXPECT_EQ(kayitli().ekYedekKlasoru, QString());
    // Emptied so that the accepting card's messages are counted from one again.
    mesajlar.clear();
    turuncular.clear();

    YedekKarti kabul(
        *vt, {}, [&s] { return s.durum().ayarlar(); },
        [&s](Ayarlar a) { return s.durum().ayarlariKaydet(std::move(a)); }, bildir,
        {.kayitYeriSec = {},
         .klasorSec = [&](std::optional<QString>) { return hazir(std::optional<QString>(usb.path())); },
         .klasorAc = {},
         .simdi = {}});
    QCoro::waitFor(kabul.ekYedekKlasoruSec());
    ASSERT_EQ(mesajlar.size(), 1);
    EXPECT_EQ(mesajlar[0],
              QStringLiteral("Ek yedek klasörü ayarlandı. Program her gün buraya da yedek alacak."));
    EXPECT_EQ(turuncular, std::vector<bool>{false});
    // The trial is a real daily copy, put in the subfolder "Nuvelo Yedekleri" under the day's
    // name. The setting stores the folder that was picked, not this subfolder, as the next check
    // shows.
    EXPECT_TRUE(QFileInfo::exists(usb.filePath(QStringLiteral("Nuvelo Yedekleri/")) +
                                  gunlukYedekAdi(QDate::currentDate())));
    BEKLE_DOGRU(kayitli().ekYedekKlasoru == usb.path());
    EXPECT_EQ(kart.ekSecDugmesi()->text(), QStringLiteral("Değiştir…"));
    EXPECT_EQ(kart.ekYazisi()->text(),
              QStringLiteral("Otomatik ek yedek: ") + usb.path() +
                  QStringLiteral("  (her gün, son 30 gün). Klasöre ulaşılamazsa (USB takılı "
                                 "değilse) o gün atlanır."));
    ASSERT_TRUE(kart.ekKaldirDugmesi()->isVisible());
    kart.ekKaldirDugmesi()->click();
    // An empty path is how the switched-off state is stored. The texts and the remove button of
    // the page's card must go back to what they were at the start.
    BEKLE_DOGRU(kayitli().ekYedekKlasoru.isEmpty());
    EXPECT_EQ(kart.ekSecDugmesi()->text(), QStringLiteral("Klasör seç…"));
    EXPECT_FALSE(kart.ekKaldirDugmesi()->isVisible());
    EXPECT_TRUE(QFileInfo::exists(usb.filePath(QStringLiteral("Nuvelo Yedekleri"))))
        << "copies already made stay where they are";
}

TEST_F(AyarKartlari, AyarDosyasiDisaVeIceAktarilir)
{
    // Both printers are installed ones, so importing this file back has nothing to ask. The note
    // is there to show later that a value the file does not mention is kept.
    const Ayarlar ilk =
        yaziciProfiliIle(varsayilanAyarlar().kopyala({.fisYazici = QStringLiteral("HP LaserJet"),
                                                      .etiketYazici = QStringLiteral("Zebra ZD220"),
                                                      .fisKopya = 2,
                                                      .fisAltNotu = QStringLiteral("Özel not")}),
                         YaziciProfili{}.kopyala({.dil = YaziciDili::zpl}));
    AyarlarEkrani& s = ac(ilk);
    QList<Bildirim> mesajlar;
    std::optional<QString> kayitYeri;
    std::optional<QString> acilacak;
    QStringList sorulan;
    std::optional<QString> cevap;
    AyarDosyasiKarti kart(
        s.durum(),
        [&](const QString& m, int sure, bool turuncu) {
            mesajlar << Bildirim{m, sure, turuncu};
        },
        [] {},
        {.kayitYeriSec = [&](QString) { return hazir(kayitYeri); },
         .dosyaSec = [&]() { return hazir(acilacak); },
         .eksikYaziciSor =
             [&](QWidget*, QString tur, QString ad, std::vector<YaziciAdayi> adaylar, QString simdiki) {
                 // Writes each question as one text, kind, missing name, current printer and
                 // number of choices, so a single comparison shows both what was asked and how
                 // often.
                 sorulan << tur + QLatin1Char('|') + ad + QLatin1Char('|') + simdiki + QLatin1Char('|') +
                                QString::number(adaylar.size());
                 return hazir(cevap);
             }});

    // Export: the extension is added once; capitals count as the extension.
    kayitYeri = dizin.filePath(QStringLiteral("ofis"));
    QCoro::waitFor(kart.ayarDosyasiDisaAktar());
    const QString yol = dizin.filePath(QStringLiteral("ofis.nuvelo-ayar"));
    EXPECT_EQ(mesajlar.last().metin, QStringLiteral("Ayarlar dosyaya kaydedildi: ") + yol);
    // The file must hold the exported settings byte for byte in UTF-8, not just be readable again.
    EXPECT_EQ(dosyaBaytlari(yol), ayarDosyasiYaz(ilk).toUtf8());
    kayitYeri = dizin.filePath(QStringLiteral("IKINCI.NUVELO-AYAR"));
    QCoro::waitFor(kart.ayarDosyasiDisaAktar());
    // Had the extension been compared by case, the file would have been written as
    // "IKINCI.NUVELO-AYAR.nuvelo-ayar" and nothing would exist at the chosen path.
    EXPECT_TRUE(QFileInfo::exists(*kayitYeri));

    // The same file back: nothing differs.
    acilacak = yol;
    QCoro::waitFor(kart.ayarDosyasiIceAktar());
    EXPECT_EQ(mesajlar.last().metin,
              QStringLiteral("Ayarlar içe aktarıldı; bu bilgisayardaki ayarlar zaten dosyadakiyle aynıydı."));
    EXPECT_EQ(mesajlar.last().sureMs, 8000);
    EXPECT_TRUE(sorulan.isEmpty());

    // Another computer's file naming a printer this one lacks; cancelling changes nothing.
    const QString baska = dizin.filePath(QStringLiteral("baska.nuvelo-ayar"));
    // "Zebra GK420d" is not installed, while "hp laserjet" differs from an installed name in case
    // alone. The file says nothing about the receipt note.
    dosyaYaz(baska, R"({"tur":"nuvelo-ayar","surum":2,"etiketYazici":"Zebra GK420d","fisYazici":"hp laserjet",
                       "fisKopya":3,"etiketDpi":300})");
    acilacak = baska;
    const int kayitSayisi = kabuk.size();
    QCoro::waitFor(kart.ayarDosyasiIceAktar());
    EXPECT_EQ(mesajlar.last().metin, QStringLiteral("İçe aktarma iptal edildi; ayarlar değişmedi."));
    // One question, about the label printer; the receipt printer was matched without asking. The
    // current label printer goes along as the proposal, and the 3 choices are the two installed
    // printers and saving as PDF.
    EXPECT_EQ(sorulan, QStringList{QStringLiteral("etiket|Zebra GK420d|Zebra ZD220|3")});
    // The file's other values, 3 copies and 300 dpi, must not be stored either: a cancelled
    // question drops the whole import, not just the printer.
    EXPECT_EQ(kayitli().haritayaCevir(), ilk.haritayaCevir());
    EXPECT_EQ(kabuk.size(), kayitSayisi);

    // "Seçmeden devam et": no label printer; the receipt printer matched in lower case.
    cevap = QString();
    QCoro::waitFor(kart.ayarDosyasiIceAktar());
    // Lists what really changed: the label printer, the resolution and the copies from 2 to 3. The
    // receipt printer is left out, because after matching it is the same as before.
    EXPECT_EQ(mesajlar.last().metin,
              QStringLiteral("Ayarlar içe aktarıldı:\n• Etiket yazıcısı: seçilmedi\n• Yazıcı "
                             "çözünürlüğü: 300 dpi\n• Fiş kopyası: 3"));
    const Ayarlar yeni = kayitli();
    EXPECT_EQ(yeni.etiketYazici, QString());
    // The installed spelling is stored, not the file's lower-case one.
    EXPECT_EQ(yeni.fisYazici, QStringLiteral("HP LaserJet"));
    EXPECT_EQ(yeni.fisAltNotu, QStringLiteral("Özel not"));
    // The page's state has to agree with the database after the import, or its next save would
    // write old values back.
    EXPECT_EQ(s.durum().ayarlar().haritayaCevir(), yeni.haritayaCevir());

    // A broken file names its fault and changes nothing.
    dosyaYaz(baska, R"({"tur":"nuvelo-ayar","surum":2,"fisKopya":2.5})");
    QCoro::waitFor(kart.ayarDosyasiIceAktar());
    EXPECT_EQ(mesajlar.last().metin,
              QStringLiteral(
                  "Ayar dosyasındaki \"fisKopya\" değeri hatalı (tam sayı olmalı). Dosya bozuk olabilir."));
    EXPECT_EQ(kayitli(), yeni);
    EXPECT_FALSE(kart.dosyaMesgul());
}

// The settings page's own settings-file card: each failure of an export or an import is told on
// the orange bar, a success and a cancelled import on the dark one.
TEST_F(AyarKartlari, AyarDosyasiBasarisizligiTuruncuCubuktaSoylenir)
{
    AyarlarEkrani& s = ac();
    AyarDosyasiKarti& kart = *s.ayarDosyasiKarti();
    // An ordinary file where the first row wants a folder, which makes that export fail.
    dosyaYaz(dizin.filePath(QStringLiteral("dosya")), "x");
    const QString bozuk = dizin.filePath(QStringLiteral("bozuk.nuvelo-ayar"));
    dosyaYaz(bozuk, R"({"tur":"nuvelo-ayar","surum":2,"fisKopya":2.5})");
    // Does not exist yet: the "dışa aktarıldı" row writes it and the last import row reads it, so
    // these rows must keep their order.
    const QString iyi = dizin.filePath(QStringLiteral("iyi.nuvelo-ayar"));
    std::optional<QString> kayitYeri;
    std::optional<QString> acilacak;
    // Replaces just the dialogs of the page's own card, so its messages still take the real way to
    // the bar. The missing-printer question stays empty since no row imports a file that names an
    // absent printer.
    kart.islemleriAyarla({.kayitYeriSec = [&](QString) { return hazir(kayitYeri); },
                          .dosyaSec = [&]() { return hazir(acilacak); },
                          .eksikYaziciSor = {}});
    // A row with kayitYeri runs an export; one without runs an import of acilacak. baslangic is
    // the start of the expected text, as the tail may hold a path or an error.
    struct Durum
    {
        const char* ad;
        std::optional<QString> kayitYeri; // an export there, else an import of acilacak
        std::optional<QString> acilacak;
        QString baslangic;
        bool turuncu;
    };
    DoluDisk dolu;
    std::vector<Durum> durumlar{
        {"klasörün yerinde dosya",
         dizin.filePath(QStringLiteral("dosya/ofis")),
         {},
         QStringLiteral("Ayar dosyası kaydedilemedi: "),
         true},
        {"dışa aktarıldı", iyi, {}, QStringLiteral("Ayarlar dosyaya kaydedildi: "), false},
        {"bozuk dosya", {}, bozuk, QStringLiteral("Ayar dosyasındaki \"fisKopya\" değeri hatalı"), true},
        {"olmayan dosya",
         {},
         dizin.filePath(QStringLiteral("yok.nuvelo-ayar")),
         QStringLiteral("Ayar dosyası okunamadı: "),
         true},
        {"içe aktarıldı", {}, iyi, QStringLiteral("Ayarlar içe aktarıldı"), false},
    };
    // The full-disk row is added only where such a disk can be had; elsewhere the other rows still
    // run.
    if (dolu.hazir())
        durumlar.push_back({"dolu disk",
                            dolu.yol(QStringLiteral("ofis")),
                            {},
                            QStringLiteral("Ayar dosyası kaydedilemedi: "),
                            true});
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        kayitYeri = d.kayitYeri;
        acilacak = d.acilacak;
        if (d.kayitYeri)
            QCoro::waitFor(kart.ayarDosyasiDisaAktar());
        else
            QCoro::waitFor(kart.ayarDosyasiIceAktar());
        BEKLE_DOGRU(gosterilenMesaj(&s) != nullptr);
        QWidget* cubuk = gosterilenMesaj(&s);
        const QString metin = cubuk->findChild<QLabel*>(QStringLiteral("mesajMetni"))->text();
        EXPECT_TRUE(metin.startsWith(d.baslangic)) << metin.toStdString();
        EXPECT_EQ(cubuk->property("turuncu").toBool(), d.turuncu) << metin.toStdString();
        // Closes the bar and waits until it is gone. Otherwise the next row could find this
        // message still standing and check the wrong text and colour.
        mesajiKapat(&s);
        BEKLE_DOGRU(gosterilenMesaj(&s) == nullptr);
    }

    // The failure as the shell shows the page, in a scroll area, narrow and wide, for a look.
    QScrollArea kaydirma;
    kaydirma.setWidgetResizable(true);
    // The scroll area takes ownership of the page, so the fixture has to let go of it or it would
    // be deleted twice. The page then lives until the scroll area ends with this test, and the
    // reset in TearDown finds nothing.
    kaydirma.setWidget(ekran.release());
    tema::uygula(&kaydirma);
    kaydirma.show();
    kayitYeri = dizin.filePath(QStringLiteral("dosya/ofis"));
    QCoro::waitFor(kart.ayarDosyasiDisaAktar());
    BEKLE_DOGRU(gosterilenMesaj(&s) != nullptr);
    for (const QSize boyut : {QSize(760, 480), QSize(1400, 900)}) {
        kaydirma.resize(boyut);
        // Delivers the pending layout events before scrolling, so the card's position is the one
        // for the new size, and once more afterwards so the grab shows the scrolled state. The
        // pictures are named by width, 760 and 1400.
        QCoreApplication::sendPostedEvents();
        kaydirma.ensureWidgetVisible(&kart);
        QCoreApplication::sendPostedEvents();
        kaydirma.grab().save(ciktiDizini() +
                             QStringLiteral("/ayar-dosyasi-kaydedilemedi-%1.png").arg(boyut.width()));
    }
}

// A named pipe picked as the settings file is refused before it is opened (the read would wait for
// a writer and freeze the page).
TEST_F(AyarKartlari, AdlandirilmisKanalAyarDosyasiOlarakOkunmaz)
{
    AyarlarEkrani& s = ac();
    const Ayarlar once = kayitli();
    const QString kanal = dizin.filePath(QStringLiteral("kanal.nuvelo-ayar"));
    // Creates the pipe with no writer at the other end, so an import that opened it for reading
    // would not come back from the waitFor below.
    ASSERT_EQ(::mkfifo(QFile::encodeName(kanal).constData(), 0600), 0);
    QList<Bildirim> mesajlar;
    AyarDosyasiKarti kart(
        s.durum(),
        [&](const QString& m, int sure, bool turuncu) {
            mesajlar << Bildirim{m, sure, turuncu};
        },
        [] {},
        {.kayitYeriSec = {},
         .dosyaSec = [&] { return hazir(std::optional<QString>(kanal)); },
         .eksikYaziciSor = {}});
    QCoro::waitFor(kart.ayarDosyasiIceAktar());
    ASSERT_FALSE(mesajlar.isEmpty());
    EXPECT_EQ(mesajlar.last().metin, duzenliDosyaDegilMesaji);
    EXPECT_EQ(kayitli(), once);
    // A refusal must also clear the busy flag, or the card would stay locked after one wrong
    // choice.
    EXPECT_FALSE(kart.dosyaMesgul());
}

TEST_F(AyarKartlari, IceAktarmaOfisKartiniYeniNotlaKurar)
{
    AyarlarEkrani& s = ac(varsayilanAyarlar(), true);
    // Kept for its address alone. The import replaces the card, so this pointer is compared later
    // but not followed.
    BuroBilgileriKarti* eski = s.buroKarti();
    ASSERT_TRUE(eski);
    const QString dosya = dizin.filePath(QStringLiteral("not.nuvelo-ayar"));
    // The note has two blanks at either end. Both the rebuilt card and the database must show it
    // trimmed.
    dosyaYaz(dosya, R"({"tur":"nuvelo-ayar","surum":2,"fisAltNotu":"  Kırılacak eşya sigortasızdır.  "})");
    s.ayarDosyasiKarti()->islemleriAyarla({.kayitYeriSec = {},
                                           .dosyaSec = [&] { return hazir(std::optional<QString>(dosya)); },
                                           .eksikYaziciSor = {}});
    QCoro::waitFor(s.ayarDosyasiKarti()->ayarDosyasiIceAktar());
    // Exactly one rebuild for one import. The counter shows that the card was made anew instead of
    // being changed in place.
    EXPECT_EQ(s.firmaKartiSayaci(), 1);
    ASSERT_TRUE(s.buroKarti());
    EXPECT_NE(s.buroKarti(), eski);
    EXPECT_EQ(s.buroKarti()->findChild<QPlainTextEdit*>(QStringLiteral("fis-alt-notu"))->toPlainText(),
              QStringLiteral("Kırılacak eşya sigortasızdır."));
    EXPECT_EQ(kayitli().fisAltNotu, QStringLiteral("Kırılacak eşya sigortasızdır."));
    // The rebuilt card stands where the old one stood: first on the page.
    const auto y = [&s](QWidget* w) { return w->mapTo(&s, QPoint(0, 0)).y(); };
    // The new card gets its place when the layout next runs, so its position is waited for.
    BEKLE_DOGRU(s.buroKarti()->isVisible() && y(s.buroKarti()) < y(s.masrafModu()));
}

// Checks the real window that the import tests replace by a prepared answer, above all that its
// three ways out give three different results.
TEST(EksikYaziciPenceresiTesti, SeceneklerVeDugmeler)
{
    ekranOrtaminiHazirla();
    const std::vector<YaziciAdayi> adaylar =
        yaziciAdaylari({{QStringLiteral("Zebra ZD220"), false}, {QStringLiteral("HP LaserJet"), true}});
    EksikYaziciPenceresi p(QStringLiteral("etiket"), QStringLiteral("Zebra GK420d"), adaylar,
                           QStringLiteral("Zebra ZD220"));
    tema::uygula(&p);
    p.show();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Yazıcı bulunamadı"));
    EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("eksik-yazici-metni"))->text(),
              QStringLiteral(
                  "Dosyadaki 'Zebra GK420d' etiket yazıcısı bu bilgisayarda yok. Hangi yazıcı kullanılsın?"));
    ASSERT_TRUE(p.secenek(QStringLiteral("__pdf__")));
    EXPECT_EQ(p.secenek(QStringLiteral("__pdf__"))->text(),
              QStringLiteral("PDF olarak kaydet (test, yazıcı gerekmez)"));
    // The mark for the default printer is part of the label alone. The option is found, and later
    // returned, by the bare printer name.
    EXPECT_EQ(p.secenek(QStringLiteral("HP LaserJet"))->text(), QStringLiteral("HP LaserJet  (varsayılan)"));
    // The current printer passed in is preselected, so "Tamam" can be used at once.
    EXPECT_TRUE(p.secenek(QStringLiteral("Zebra ZD220"))->isChecked());
    EXPECT_TRUE(p.tamamDugmesi()->isEnabled());
    QTest::qWait(20);
    EXPECT_TRUE(p.grab().save(ciktiDizini() + QStringLiteral("/eksik-yazici-penceresi.png")));
    p.secenek(QStringLiteral("HP LaserJet"))->click();
    p.tamamDugmesi()->click();
    EXPECT_EQ(p.sonuc(), QStringLiteral("HP LaserJet"));

    // Nothing selected: "Tamam" waits for a choice; "Vazgeç" answers none.
    EksikYaziciPenceresi bos(QStringLiteral("fiş"), QStringLiteral("Canon"), adaylar, QStringLiteral("Yok"));
    bos.show();
    EXPECT_FALSE(bos.tamamDugmesi()->isEnabled());
    bos.vazgecDugmesi()->click();
    EXPECT_FALSE(bos.sonuc());
    EksikYaziciPenceresi secmeden(QStringLiteral("fiş"), QStringLiteral("Canon"), adaylar, {});
    secmeden.show();
    secmeden.secmedenDugmesi()->click();
    // An empty name, not a missing one: going on without a printer has a value, while "Vazgeç"
    // above has none. The import treats the first as an answer and the second as a cancel.
    EXPECT_EQ(secmeden.sonuc(), QString());
}

TEST_F(AyarKartlari, DestekKartiSonBulutYuklemesiniDosyadanOkur)
{
    // One minute back, so the upload is in the past. Just after midnight that minute falls on the
    // day before, which is why both "bugün" and "dün" are accepted below.
    const QDateTime bugun = QDateTime::currentDateTime().addSecs(-60);
    sonYedekZamaniniYaz(dizin.path(), bugun);
    // The setup file switches cloud backup on for the service built from this folder. The time
    // shown comes from the record written just above; the test makes no upload.
    dosyaYaz(dizin.filePath(QStringLiteral("kurulum.ini")),
             "[kurulum]\nbulut_yedek=1\nbulut_adresi=https://"
             "127.0.0.1:9\nbulut_anahtari=A\nbulut_makine_kodu=M\n");
    const BulutYedekServisi servis =
        BulutYedekServisi::kurulumdan(dizin.path(), KurulumDegerleri::oku(dizin.path()));
    // Set before ac, which passes it to the page. The service is captured by copy because the page
    // outlives this function's locals and is destroyed only in TearDown.
    sonBulutYedegi = [servis] { return servis.sonYedekZamani(); };
    AyarlarEkrani& s = ac();
    QLabel* satir = s.destekKarti()->findChild<QLabel*>(QStringLiteral("son-bulut-yedegi"));
    ASSERT_TRUE(satir);
    // "…" stands in the line until the time has been read, so the text is compared only after it
    // has changed.
    BEKLE_DOGRU(satir->text() != QStringLiteral("…"));
    EXPECT_EQ(satir->text(), sonBulutYedegiMetni(bugun, QDateTime::currentDateTime()));
    EXPECT_TRUE(satir->text().startsWith(QStringLiteral("bugün ")) ||
                satir->text().startsWith(QStringLiteral("dün ")));
    QTest::qWait(20);
    EXPECT_TRUE(s.destekKarti()->grab().save(ciktiDizini() + QStringLiteral("/destek-karti-bulut.png")));
}

// Builds the card without a page, which allows its parts to be left out one at a time: no
// callbacks give neither the cloud line nor the restore button.
TEST(DestekKartiBulutSatiri, YalnizBulutYedegiAcikkenGorunur)
{
    ekranOrtaminiHazirla();
    DestekBilgileriKarti kapali(QStringLiteral("/tmp"), {}, {});
    EXPECT_FALSE(kapali.findChild<QLabel*>(QStringLiteral("son-bulut-yedegi")));
    EXPECT_FALSE(kapali.geriYukleDugmesi());

    const QDateTime dun = QDateTime::currentDateTime().addDays(-1);
    DestekBilgileriKarti acik(
        QStringLiteral("/tmp"), QStringLiteral("0850 000 00 00"), {}, {}, nullptr,
        {.geriYukle = []() -> QCoro::Task<> { co_return; },
         .sonBulutYedegi = [dun]() -> QCoro::Task<std::optional<QDateTime>> { co_return dun; }});
    QLabel* satir = acik.findChild<QLabel*>(QStringLiteral("son-bulut-yedegi"));
    ASSERT_TRUE(satir);
    BEKLE_DOGRU(satir->text() != QStringLiteral("…"));
    // For the day before, the line is the word and the hour, such as "dün 14:05", without a date.
    EXPECT_EQ(satir->text(), QStringLiteral("dün ") + dun.toString(QStringLiteral("HH:mm")));
    EXPECT_EQ(acik.findChild<QLabel*>(QStringLiteral("destek-deger-2"))->text(),
              QStringLiteral("0850 000 00 00"));
    ASSERT_TRUE(acik.geriYukleDugmesi());

    // Without a data folder neither button can be used.
    DestekBilgileriKarti klasorsuz(std::nullopt, {}, {}, {}, nullptr,
                                   {.geriYukle = []() -> QCoro::Task<> { co_return; }, .sonBulutYedegi = {}});
    // The restore callback is given, so the button exists, but with no data folder it must be
    // disabled, unlike the first card, which has no button at all.
    EXPECT_FALSE(klasorsuz.geriYukleDugmesi()->isEnabled());
}

} // namespace
} // namespace nuvelo::test
