// The first-run wizard's state against stand-in print roads: texts and orders, one print at a
// time, stale recognition, the language trial, the calibration with a failing letter, and
// finishing, including a final save that fails.
#include "core/deger_kumesi.h"
#include "labels/etiket_ayarlari.h"
#include "ortak/ortam_yardimci.h"
#include "print/baski_basari_metni.h"
#include "print/etiket_baski_hatasi.h"
#include "print/test_etiketleri.h"
#include "printkit/etiket_boyutu.h"
#include "settings/kurulum_sihirbazi_durumu.h"

#include <QCoreApplication>
#include <QTest>
#include <qcoro/qcorosignal.h>

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace nuvelo::test {
namespace {

// Holds a stand-in print until the test opens it.
class Kapi : public QObject
{
    Q_OBJECT
public:
    // Stays true once set, so a gate opened early lets every later waiter straight through.
    bool acik = false;
    // Sets the flag before the signal: a coroutine resumed by the signal, or one that asks later,
    // then finds the gate open.
    void ac()
    {
        acik = true;
        Q_EMIT acildi();
    }
    QCoro::Task<> bekle()
    {
        // The flag is checked first because a signal sent before the wait began is not repeated;
        // waiting on it then would never end.
        if (!acik)
            co_await qCoro(this, &Kapi::acildi);
    }
Q_SIGNALS:
    void acildi();
};

// Records every call of the stand-in roads; each answers from its list (true once it is empty).
struct Kayit
{
    // Holds only the saves that succeeded, in order; a save that throws leaves no entry here.
    std::vector<Ayarlar> kaydedilen;
    // Counts the finish callback, so a test can tell one finish from two.
    int bitince = 0;
    int kayitHatasi = 0; // this many saves fail before the next succeeds
    std::vector<YaziciDili> dilTestleri;
    std::deque<bool> dilCevaplari;
    std::vector<int> ayarKoyuluklari;
    // An entry is used up when its label fails, so printing the same label again succeeds.
    std::map<int, QString> ayarHatalari; // label number → EtiketBaskiHatasi
    std::vector<QString> tahminSorulan;
    // A printer without an entry here gets its recognition answer at once.
    std::map<QString, Kapi*> tahminKapilari;
    Kapi* fisKapisi = nullptr;
    // Three outcomes are possible: true is sent, false is failed, and no value means that no
    // printer was chosen.
    std::optional<bool> etiketCevabi = true;
    std::optional<bool> fisCevabi = true;
    bool fisHatasi = false;
};

// Shared answer of the label, receipt and alignment roads. The arguments are taken by value, so
// they live in the coroutine while it waits; the gate is only pointed to and has to outlive the
// wait.
QCoro::Task<std::optional<bool>> cevapla(std::optional<bool> cevap, Kapi* kapi, bool hata)
{
    // The wait comes before the throw, so an error can also be made to arrive late, while the
    // print counts as running.
    if (kapi)
        co_await kapi->bekle();
    if (hata)
        throw std::runtime_error("kağıt sıkıştı");
    co_return cevap;
}

// Both the folder the roads report and the folder in the expected texts, so the two cannot drift
// apart.
const QString pdfKlasoru = QStringLiteral("/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları");

// Builds the full set of roads the wizard calls. The lambdas keep a reference to the record, which
// must outlive the returned object and every print still waiting; changes a test makes to the
// record take effect at the next call.
KurulumIslemleri sahteIslemler(Kayit& k)
{
    KurulumIslemleri i;
    i.yazicilariListele = []() -> QCoro::Task<std::vector<KuruluYazici>> {
        co_return std::vector<KuruluYazici>{{QStringLiteral("Zebra ZD220"), false},
                                            {QStringLiteral("HP LaserJet"), true}};
    };
    i.yaziciTahminiAl = [&k](QString ad) -> QCoro::Task<YaziciTahmini> {
        k.tahminSorulan.push_back(ad);
        // Looking up an unknown printer inserts a null gate, which means no wait. After the wait
        // only the name is read, and that is a parameter kept in the coroutine itself.
        if (Kapi* kapi = k.tahminKapilari[ad])
            co_await kapi->bekle();
        co_return yaziciTahminEt(ad, std::nullopt, std::nullopt);
    };
    // Not a coroutine itself: the answer is read from the record at the moment of the call. An
    // empty printer name gives no value whatever answer the test has set.
    i.etiketBas = [&k](Gonderi, Ayarlar a) {
        return cevapla(a.etiketYazici.isEmpty() ? std::nullopt : k.etiketCevabi, nullptr, false);
    };
    i.fisBas = [&k](Gonderi, Ayarlar a) {
        return cevapla(a.fisYazici.isEmpty() ? std::nullopt : k.fisCevabi, k.fisKapisi, k.fisHatasi);
    };
    // The explicit optional is needed because the conditional operator finds no common type for
    // nullopt and a plain bool.
    i.hizalamaSayfasiBas = [](Ayarlar a) {
        return cevapla(a.etiketYazici.isEmpty() ? std::nullopt : std::optional<bool>(true), nullptr, false);
    };
    i.pdfKlasoru = [] { return pdfKlasoru; };
    i.dilTestiBas = [&k](Ayarlar a, YaziciDili dil) -> QCoro::Task<bool> {
        EXPECT_EQ(yaziciProfiliOku(a).dil, dil); // the candidate goes on a copy of the settings
        k.dilTestleri.push_back(dil);
        // Used when the list has run out, so a test lists answers only up to the last failure it
        // wants.
        bool cevap = true;
        if (!k.dilCevaplari.empty()) {
            cevap = k.dilCevaplari.front();
            k.dilCevaplari.pop_front();
        }
        co_return cevap;
    };
    i.ayarEtiketiBas = [&k](Ayarlar, int koyuluk) -> QCoro::Task<bool> {
        // Counts from 1 over all calls on this record, retries included. After a failed third call
        // the retry is number 4, so a failure set for 3 does not strike again.
        const int numara = static_cast<int>(k.ayarKoyuluklari.size()) + 1;
        // Recorded before the possible throw, so a failed attempt also shows in the list of
        // darkness values.
        k.ayarKoyuluklari.push_back(koyuluk);
        if (auto it = k.ayarHatalari.find(numara); it != k.ayarHatalari.end()) {
            // Copied first, because erasing the entry destroys the string the iterator points to.
            const QString hata = it->second;
            k.ayarHatalari.erase(it);
            throw EtiketBaskiHatasi(hata);
        }
        co_return true;
    };
    return i;
}

class KurulumDurumuTesti : public ::testing::Test
{
protected:
    void SetUp() override { ortamiHazirla(); }
    // Builds the state on the fixture's record and starts it. The roads and callbacks point into
    // the fixture, so the state must not outlive it; each test holds it in a local, which is gone
    // before the fixture is.
    std::unique_ptr<KurulumSihirbaziDurumu> yap(Ayarlar ayarlar = varsayilanAyarlar(),
                                                QString sube = QStringLiteral("Merkez"))
    {
        auto d = std::make_unique<KurulumSihirbaziDurumu>(KurulumSihirbaziDurumu::Girdiler{
            .ayarlar = std::move(ayarlar),
            .sube = std::move(sube),
            .islemler = sahteIslemler(k),
            .kaydet = [this](Ayarlar a) -> QCoro::Task<> {
                // The counter goes down with each failure, so with 1 the first save throws and the
                // next one is stored.
                if (k.kayitHatasi > 0) {
                    --k.kayitHatasi;
                    throw std::runtime_error("Disk dolu.");
                }
                k.kaydedilen.push_back(a);
                co_return;
            },
            .bitince = [this] { ++k.bitince; },
            .geriYukle = {},
        });
        // Roads without a gate finish without suspending, so a test can read the recognised
        // printer right after this call; with a gate the recognition is still pending here.
        d->baslat();
        return d;
    }
    static Ayarlar zebraAyarlari(int koyuluk = 50)
    {
        return yaziciProfiliIle(
            varsayilanAyarlar().kopyala({.etiketYazici = QStringLiteral("Zebra ZD220")}),
            varsayilanYaziciProfili.kopyala({.dil = YaziciDili::zpl, .koyuluk = koyuluk}));
    }
    // Reads the last stored save, so at least one save must have succeeded before it is called.
    YaziciProfili sonProfil() const { return yaziciProfiliOku(k.kaydedilen.back()); }

    Kayit k;
};

TEST(KurulumMetinleri, AdimlarBaskiSonuclariVeYaziciAdlari)
{
    // The step number counts from 1: the label step is the third of five and the trial print is
    // the last.
    EXPECT_EQ(adimGostergesiMetni(KurulumAdimi::etiket), QStringLiteral("Adım 3 / 5"));
    EXPECT_EQ(adimIlerlemesiErisimAdi(KurulumAdimi::deneme),
              QStringLiteral("Kurulum ilerlemesi: adım 5 / 5"));
    EXPECT_EQ(kurulumAdimBilgisi(KurulumAdimi::firma).baslik, QStringLiteral("Büro bilgileri"));

    struct Satir
    {
        std::optional<bool> cevap;
        QString yazici;
        SihirbazBaskiSonucu beklenen;
    };
    const QString zebra = QStringLiteral("Zebra");
    const QString pdf = QStringLiteral("__pdf__");
    // One row for each outcome: sent to paper, written as PDF, failed and no printer chosen. The
    // failure row uses the PDF printer on purpose: a failed print must not name a folder.
    const Satir tek[] = {
        {true, zebra, {QStringLiteral("Test etiketi gönderildi."), true}},
        {true,
         pdf,
         {QStringLiteral("Test etiketi PDF olarak kaydedildi: ") + pdfKlasoruYazisi(pdfKlasoru), true}},
        {false,
         pdf,
         {QStringLiteral("Test etiketi gönderilemedi. Yazıcının açık ve bağlı olduğunu kontrol edin."),
          false}},
        {std::nullopt, QString(), {QStringLiteral("Önce etiket yazıcısını seçin."), false}},
    };
    for (const Satir& s : tek)
        EXPECT_EQ(baskiSonucuOlustur(s.cevap, QStringLiteral("Test etiketi"),
                                     QStringLiteral("etiket yazıcısını"), s.yazici, pdfKlasoru),
                  s.beklenen);

    const Ayarlar ikiYazici = varsayilanAyarlar().kopyala({.fisYazici = zebra, .etiketYazici = zebra});
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(
        denemeBaskisiSonucu(true, true, ikiYazici, pdfKlasoru),
        (SihirbazBaskiSonucu{QStringLiteral("Deneme etiketi gönderildi.\nDeneme fişi gönderildi."), true}));
    // Each line follows its own printer: the label went to paper and the receipt to a PDF, so only
    // the second line names the folder.
    EXPECT_EQ(denemeBaskisiSonucu(true, true, ikiYazici.kopyala({.fisYazici = pdf}), pdfKlasoru),
              (SihirbazBaskiSonucu{
                  QStringLiteral("Deneme etiketi gönderildi.\nDeneme fişi PDF olarak kaydedildi: ") +
                      pdfKlasoruYazisi(pdfKlasoru),
                  true}));
    // One missing half is enough to make the whole trial unsuccessful, though the receipt was
    // sent. The settings name both printers here, so the missing answer alone decides the text.
    EXPECT_EQ(
        denemeBaskisiSonucu(std::nullopt, true, ikiYazici, pdfKlasoru),
        (SihirbazBaskiSonucu{QStringLiteral("Etiket yazıcısı seçilmediği için etiket basılmadı (3. adım).\n"
                                            "Deneme fişi gönderildi."),
                             false}));
    EXPECT_EQ(denemeBaskisiSonucu(false, std::nullopt, ikiYazici, pdfKlasoru).metin,
              QStringLiteral("Deneme etiketi gönderilemedi: etiket yazıcısının bağlantısını kontrol edin.\n"
                             "Fiş yazıcısı seçilmediği için fiş basılmadı (4. adım)."));
    // Takes everything after the first line break, which is the receipt's half of the text.
    EXPECT_EQ(denemeBaskisiSonucu(true, false, ikiYazici, pdfKlasoru).metin.section(u'\n', 1),
              QStringLiteral("Deneme fişi gönderilemedi: fiş yazıcısının bağlantısını kontrol edin."));

    const std::vector<KuruluYazici> yazicilar{{QStringLiteral("Zebra"), false}};
    EXPECT_EQ(yaziciGorunenAdi(yazicilar, QString()), QStringLiteral("Seçilmedi"));
    EXPECT_EQ(yaziciGorunenAdi(yazicilar, QStringLiteral("__pdf__")), QStringLiteral("PDF olarak kaydet"));
    EXPECT_EQ(yaziciGorunenAdi(yazicilar, QStringLiteral("Zebra")), QStringLiteral("Zebra"));
    // A chosen printer that is no longer in the installed list is still shown under its stored
    // name.
    EXPECT_EQ(yaziciGorunenAdi(yazicilar, QStringLiteral("Eski")), QStringLiteral("Eski"));
}

TEST(KurulumMetinleri, DilSirasiTekrarsizVeHarfKoyuluklari)
{
    using D = YaziciDili;
    // The recognised language goes first and the others keep the order ZPL, TSPL, EPL, driver,
    // with the first one not repeated.
    EXPECT_EQ(dilDenemeSirasi(TanimaDili::tspl), (std::vector<D>{D::tspl, D::zpl, D::epl, D::surucu}));
    EXPECT_EQ(dilDenemeSirasi(TanimaDili::zpl), (std::vector<D>{D::zpl, D::tspl, D::epl, D::surucu}));
    EXPECT_EQ(dilDenemeSirasi(TanimaDili::epl), (std::vector<D>{D::epl, D::zpl, D::tspl, D::surucu}));
    EXPECT_EQ(dilDenemeSirasi(TanimaDili::surucu), (std::vector<D>{D::surucu, D::zpl, D::tspl, D::epl}));

    struct Satir
    {
        QString harf;
        int taban;
        std::optional<int> koyuluk;
    };
    // The letters form a scale in steps of 15 around the base, moved as a whole to stay within 0
    // to 100. Base 50 puts C at 50. Base 10 would put A at -20, so the scale starts at 0 and E is
    // 60; base 95 starts at 40 and ends at 100. Case and outer spaces are ignored; anything but a
    // single letter from A to E gives no value.
    const Satir satirlar[] = {
        {QStringLiteral("A"), 10, 0},    {QStringLiteral("e"), 10, 60},
        {QStringLiteral(" c "), 50, 50}, {QStringLiteral("A"), 95, 40},
        {QStringLiteral("E"), 95, 100},  {QStringLiteral("F"), 50, std::nullopt},
        {QString(), 50, std::nullopt},   {QStringLiteral("AB"), 50, std::nullopt},
    };
    for (const Satir& s : satirlar)
        EXPECT_EQ(harfeGoreKoyuluk(s.harf, s.taban), s.koyuluk) << s.harf.toStdString() << " " << s.taban;
}

TEST_F(KurulumDurumuTesti, AdimlarArasindaGezinmeVeSonAdimdaBitir)
{
    auto d = yap();
    EXPECT_EQ(d->adim(), KurulumAdimi::hosGeldin);
    // Going back from the first step has to leave the wizard where it is.
    d->geri();
    EXPECT_EQ(d->adim(), KurulumAdimi::hosGeldin);
    // Four moves lead from the first of the five steps to the last; one more call there means
    // finish.
    for (int i = 0; i < 4; ++i)
        d->ileri();
    EXPECT_EQ(d->adim(), KurulumAdimi::deneme);
    d->geri();
    EXPECT_EQ(d->adim(), KurulumAdimi::fis);
    d->ileri();
    EXPECT_TRUE(k.kaydedilen.empty()) << "moving between steps saves nothing";
    d->ileri();
    d->ileri(); // a second click while finishing
    EXPECT_TRUE(d->bitiriliyor());
    BEKLE_DOGRU(k.bitince == 1);
    // Gives a second finish time to arrive; without this wait the count below could pass too
    // early.
    QTest::qWait(20);
    EXPECT_EQ(k.bitince, 1);
    ASSERT_EQ(k.kaydedilen.size(), 1u);
    EXPECT_TRUE(k.kaydedilen.back().kurulumTamam);
}

// A final save that fails brings the steps back with the error, leaves the flag unset in the
// working copy (so no later save marks setup complete unseen), and finishing can be tried again.
TEST_F(KurulumDurumuTesti, BitirmeKaydiBasarisizsaAdimlaraDonerVeYenidenDenenebilir)
{
    auto d = yap();
    for (int i = 0; i < 4; ++i)
        d->ileri();
    // Only the first finishing save fails, so the later saves in this test go through.
    k.kayitHatasi = 1;
    d->ileri();
    BEKLE_DOGRU(!d->bitiriliyor());
    EXPECT_EQ(k.bitince, 0);
    EXPECT_EQ(d->adim(), KurulumAdimi::deneme);
    ASSERT_TRUE(d->bitirmeHatasi());
    EXPECT_EQ(*d->bitirmeHatasi(),
              QStringLiteral("Kurulum tamamlanamadı: ayarlar kaydedilemedi. Disk dolu."));
    EXPECT_FALSE(d->ayarlar().kurulumTamam);
    // A control saves the whole working copy, so a completion flag left behind by the failed
    // finish would be stored here.
    d->fisYaziciSec(QStringLiteral("HP LaserJet"));
    ASSERT_EQ(k.kaydedilen.size(), 1u);
    EXPECT_FALSE(k.kaydedilen.back().kurulumTamam);

    d->ileri();
    // The old error goes as soon as the new attempt starts, not when it succeeds.
    EXPECT_FALSE(d->bitirmeHatasi());
    BEKLE_DOGRU(k.bitince == 1);
    EXPECT_TRUE(k.kaydedilen.back().kurulumTamam);
    // The choice made between the two attempts is part of the final save.
    EXPECT_EQ(k.kaydedilen.back().fisYazici, QStringLiteral("HP LaserJet"));
}

// A control's save that fails keeps the clerk's choice on screen and says why it was not stored;
// the next save that is stored takes the notice away.
TEST_F(KurulumDurumuTesti, KontrolKaydiBasarisizsaNedeniGorunurSonrakiKayitSiler)
{
    auto d = yap();
    k.kayitHatasi = 1;
    d->fisYaziciSec(QStringLiteral("HP LaserJet"));
    BEKLE_DOGRU(d->kayitHatasi());
    EXPECT_EQ(*d->kayitHatasi(), QStringLiteral("Ayarlar kaydedilemedi: Disk dolu."));
    EXPECT_EQ(d->ayarlar().fisYazici, QStringLiteral("HP LaserJet"));
    EXPECT_TRUE(k.kaydedilen.empty());
    // The two errors are kept apart: a failed control save must not look like a failed finish.
    EXPECT_FALSE(d->bitirmeHatasi());

    d->fisYaziciSec(QStringLiteral("__pdf__"));
    BEKLE_DOGRU(!d->kayitHatasi());
    ASSERT_EQ(k.kaydedilen.size(), 1u);
    EXPECT_EQ(k.kaydedilen.back().fisYazici, QStringLiteral("__pdf__"));
}

// One print at a time on every step; an error inside a print becomes its failure text; a printer
// choice removes the results it makes stale and keeps the others.
TEST_F(KurulumDurumuTesti, TekBaskiKuraliSonuclarVeYaziciDegisimi)
{
    auto d = yap(zebraAyarlari().kopyala({.fisYazici = QStringLiteral("HP LaserJet")}));
    Kapi kapi;
    k.fisKapisi = &kapi;
    // The task starts at once and runs up to the closed gate, so the receipt print is still going
    // when the next two prints are asked for.
    d->testFisiBas();
    EXPECT_EQ(d->calisanBaski(), SihirbazBaskisi::fis);
    d->hizalamaBas();
    d->testEtiketiBas();
    // A refused print leaves no result at all, not even a failure text.
    EXPECT_FALSE(d->baskiSonucu(SihirbazBaskisi::hizalama));
    EXPECT_FALSE(d->baskiSonucu(SihirbazBaskisi::etiket));
    kapi.ac();
    BEKLE_DOGRU(!d->baskiSuruyor());
    EXPECT_EQ(d->baskiSonucu(SihirbazBaskisi::fis),
              (SihirbazBaskiSonucu{QStringLiteral("Test fişi gönderildi."), true}));

    // Without the gate the next receipt print goes straight to its error.
    k.fisKapisi = nullptr;
    k.fisHatasi = true;
    QCoro::waitFor(d->testFisiBas());
    EXPECT_EQ(d->baskiSonucu(SihirbazBaskisi::fis)->metin,
              QStringLiteral("Baskı sırasında hata oluştu: kağıt sıkıştı"));

    QCoro::waitFor(d->hizalamaBas());
    QCoro::waitFor(d->testEtiketiBas());
    // The trial prints a receipt too, so the error has to be switched off before it.
    k.fisHatasi = false;
    QCoro::waitFor(d->denemeBas());
    EXPECT_TRUE(d->baskiSonucu(SihirbazBaskisi::hizalama)->basarili);
    // The label printer changes here: the alignment and label results no longer describe it and
    // go, while the receipt and trial results stay.
    d->etiketYaziciSec(QStringLiteral("__pdf__"));
    EXPECT_FALSE(d->baskiSonucu(SihirbazBaskisi::hizalama));
    EXPECT_FALSE(d->baskiSonucu(SihirbazBaskisi::etiket));
    EXPECT_TRUE(d->baskiSonucu(SihirbazBaskisi::fis));
    EXPECT_TRUE(d->baskiSonucu(SihirbazBaskisi::deneme));
    d->etiketYaziciSec(QString()); // an empty choice is ignored
    EXPECT_EQ(d->ayarlar().etiketYazici, QStringLiteral("__pdf__"));
}

TEST_F(KurulumDurumuTesti, DenemeBaskisiYalnizcaFisYazicisiyleBasarisizSayilir)
{
    auto d = yap(varsayilanAyarlar().kopyala({.fisYazici = QStringLiteral("__pdf__")}));
    // The label road answers with no value because its printer is empty, yet the receipt is still
    // printed.
    QCoro::waitFor(d->denemeBas());
    const SihirbazBaskiSonucu s = *d->baskiSonucu(SihirbazBaskisi::deneme);
    EXPECT_FALSE(s.basarili);
    EXPECT_EQ(s.metin.section(u'\n', 0, 0),
              QStringLiteral("Etiket yazıcısı seçilmediği için etiket basılmadı (3. adım)."));
    EXPECT_EQ(s.metin.section(u'\n', 1),
              QStringLiteral("Deneme fişi PDF olarak kaydedildi: ") + pdfKlasoruYazisi(pdfKlasoru));
}

// Every print step of the wizard with the PDF printer: nothing went to paper, each result says
// where the file is.
TEST_F(KurulumDurumuTesti, PdfYazicisindaHerAdimKlasoruSoyler)
{
    const QString kaydedildi = QStringLiteral(" PDF olarak kaydedildi: ") + pdfKlasoruYazisi(pdfKlasoru);
    auto d = yap(yaziciProfiliIle(varsayilanAyarlar().kopyala({.fisYazici = QStringLiteral("__pdf__"),
                                                               .etiketYazici = QStringLiteral("__pdf__")}),
                                  varsayilanYaziciProfili.kopyala({.dil = YaziciDili::zpl})));
    QCoro::waitFor(d->hizalamaBas());
    QCoro::waitFor(d->testEtiketiBas());
    QCoro::waitFor(d->testFisiBas());
    QCoro::waitFor(d->denemeBas());
    d->ayarEtiketiAc();
    QCoro::waitFor(d->ayarEtiketleriniGonder());
    // Checked here because the expected text of the language trial below reads the recognised
    // language.
    ASSERT_TRUE(d->tahmin());
    QCoro::waitFor(d->dilDenemesiniBaslat());
    const std::pair<SihirbazBaskisi, QString> satirlar[] = {
        {SihirbazBaskisi::hizalama, QStringLiteral("Hizalama sayfası") + kaydedildi},
        {SihirbazBaskisi::etiket, QStringLiteral("Test etiketi") + kaydedildi},
        {SihirbazBaskisi::fis, QStringLiteral("Test fişi") + kaydedildi},
        {SihirbazBaskisi::deneme,
         QStringLiteral("Deneme etiketi") + kaydedildi + QStringLiteral("\nDeneme fişi") + kaydedildi},
        {SihirbazBaskisi::ayarEtiketi, QStringLiteral("5 etiket") + kaydedildi},
        {SihirbazBaskisi::dilTesti, degerBasligi(dilDenemeSirasi(d->tahmin()->dil).front()) +
                                        QStringLiteral(" ile test etiketi") + kaydedildi},
    };
    // Checks that each result exists before reading it; the number of the print names the failing
    // row.
    for (const auto& [baski, beklenen] : satirlar) {
        ASSERT_TRUE(d->baskiSonucu(baski)) << int(baski);
        EXPECT_EQ(*d->baskiSonucu(baski), (SihirbazBaskiSonucu{beklenen, true})) << int(baski);
    }
}

TEST_F(KurulumDurumuTesti, KaymaSinirlardaDururVeHazirAyarlar)
{
    auto d = yap(yaziciProfiliIle(zebraAyarlari(), varsayilanYaziciProfili.kopyala({.solOfsetMm = 14.8})));
    // 14.8 + 0.5 is 15.3, which is held at the limit of 15.0; the far value on the other side ends
    // at -15.0.
    d->solOfsetAyarla(d->profil().solOfsetMm + 0.5);
    EXPECT_DOUBLE_EQ(sonProfil().solOfsetMm, 15.0);
    d->solOfsetAyarla(-40);
    EXPECT_DOUBLE_EQ(sonProfil().solOfsetMm, -15.0);

    const Ayarlar once = d->ayarlar();
    // The custom choice changes only the stored key and keeps the current size, while a listed
    // size below brings its own width and height.
    d->hazirAyarSec(QStringLiteral("ozel"));
    EXPECT_EQ(k.kaydedilen.back().etiketHazirAyari, QStringLiteral("ozel"));
    EXPECT_EQ(k.kaydedilen.back().etiketGenislikMm, once.etiketGenislikMm);
    const EtiketBoyutu ikinci = etiketBoyutlari().at(1);
    d->hazirAyarSec(ikinci.anahtar);
    EXPECT_EQ(k.kaydedilen.back().etiketHazirAyari, ikinci.anahtar);
    EXPECT_DOUBLE_EQ(k.kaydedilen.back().etiketGenislikMm, ikinci.genislikMm);
    EXPECT_DOUBLE_EQ(k.kaydedilen.back().etiketYukseklikMm, ikinci.yukseklikMm);
}

// An answer for a printer that was changed meanwhile is dropped: only the new one is shown.
TEST_F(KurulumDurumuTesti, EskiYaziciyaGelenTanimaCevabiAtilir)
{
    // Declared before the state, so it is destroyed after it and the waiting recognition never
    // points to a dead gate.
    Kapi eski;
    k.tahminKapilari[QStringLiteral("TSC TTP-244")] = &eski;
    auto d = yap(varsayilanAyarlar().kopyala({.etiketYazici = QStringLiteral("TSC TTP-244")}));
    EXPECT_FALSE(d->tahmin());
    // This printer has no gate, so its answer is there at once, ahead of the older question.
    d->etiketYaziciSec(QStringLiteral("Zebra ZD220"));
    ASSERT_TRUE(d->tahmin());
    EXPECT_EQ(d->tahmin()->dil, TanimaDili::zpl);
    eski.ac();
    // Lets the late answer run through the event loop; otherwise the next check would prove
    // nothing.
    QTest::qWait(10);
    EXPECT_EQ(d->tahmin()->dil, TanimaDili::zpl);
    EXPECT_EQ(k.tahminSorulan,
              (std::vector<QString>{QStringLiteral("TSC TTP-244"), QStringLiteral("Zebra ZD220")}));
}

TEST_F(KurulumDurumuTesti, DilDenemesiHayirlarlaSurucuyeEvetleSecilenDile)
{
    auto d = yap(varsayilanAyarlar().kopyala({.etiketYazici = QStringLiteral("TSC TTP-244 Pro")}));
    ASSERT_EQ(d->tahmin()->dil, TanimaDili::tspl);
    QCoro::waitFor(d->dilDenemesiniBaslat());
    EXPECT_TRUE(d->dilCevabiBekleniyor());
    EXPECT_EQ(d->baskiSonucu(SihirbazBaskisi::dilTesti)->metin,
              QStringLiteral("TSPL (TSC) ile test etiketi gönderildi. Çıktıya bakın."));
    // The first three refusals each print the next language: ZPL, EPL, then the driver. The fourth
    // has nothing left to try and ends the trial.
    for (int i = 0; i < 4; ++i)
        QCoro::waitFor(d->dilCevabi(false));
    EXPECT_EQ(k.dilTestleri, dilDenemeSirasi(TanimaDili::tspl));
    EXPECT_TRUE(d->dilDenemesiBitti());
    EXPECT_FALSE(d->dilCevabiBekleniyor());
    EXPECT_EQ(*d->baskiSonucu(SihirbazBaskisi::dilTesti),
              (SihirbazBaskiSonucu{
                  QStringLiteral("Hiçbir dil düzgün basmadı; Windows sürücüsü yolu seçildi. Yazıcının "
                                 "sürücüsünü ve bağlantısını kontrol edin."),
                  false}));
    ASSERT_EQ(k.kaydedilen.size(), 1u) << "only the end of the trial saves";
    EXPECT_EQ(sonProfil().dil, YaziciDili::surucu);

    // A failed trial label asks nothing and saves nothing; "Yeniden dene" sends the same language.
    k.dilTestleri.clear();
    // Only the first label of this trial fails; the list is then empty and later labels succeed.
    k.dilCevaplari = {false};
    QCoro::waitFor(d->dilDenemesiniBaslat());
    EXPECT_FALSE(d->dilCevabiBekleniyor());
    EXPECT_EQ(
        d->baskiSonucu(SihirbazBaskisi::dilTesti)->metin,
        QStringLiteral(
            "Test etiketi gönderilemedi. Yazıcının açık ve bağlı olduğunu kontrol edip yeniden deneyin."));
    // Even a yes has to be ignored here, or a language whose label never came out would be saved.
    QCoro::waitFor(d->dilCevabi(true)); // no question was asked
    EXPECT_EQ(k.kaydedilen.size(), 1u);
    QCoro::waitFor(d->dilDenemesiCalistir());
    QCoro::waitFor(d->dilCevabi(false));
    QCoro::waitFor(d->dilCevabi(true));
    // TSPL stands twice, for the failed label and its retry; the refusal then leads to ZPL, which
    // is accepted.
    EXPECT_EQ(k.dilTestleri, (std::vector<YaziciDili>{YaziciDili::tspl, YaziciDili::tspl, YaziciDili::zpl}));
    EXPECT_EQ(d->baskiSonucu(SihirbazBaskisi::dilTesti)->metin,
              QStringLiteral("ZPL (Zebra) yazıcı dili olarak kaydedildi."));
    EXPECT_EQ(sonProfil().dil, YaziciDili::zpl);

    // Another printer returns the trial to idle.
    d->etiketYaziciSec(QStringLiteral("Zebra ZD220"));
    EXPECT_TRUE(d->dilSirasi().empty());
    EXPECT_FALSE(d->baskiSonucu(SihirbazBaskisi::dilTesti));
}

// Label C fails: the run stops at 2 of 5, "Yeniden dene" prints C, D and E, and the chosen letter
// uses the base taken when the calibration was opened, even after the control moved.
TEST_F(KurulumDurumuTesti, AyarEtiketiHataliHarfteDururVeOradanSurer)
{
    auto d = yap(zebraAyarlari(10));
    d->ayarEtiketiAc();
    EXPECT_EQ(d->ayarAsamasi(), AyarAsamasi::onay);
    // Opening the calibration fixes the base, here 10, so the labels run 0, 15, 30, 45 and 60.
    EXPECT_EQ(d->ayarKoyulugu(), 10);
    // Key 3 is the third print call, which is letter C with darkness 30.
    k.ayarHatalari[3] = QStringLiteral("Yazıcı kapağı açık.");
    QCoro::waitFor(d->ayarEtiketleriniGonder());
    // The run stays in the sending stage with two labels counted, and that count tells the retry
    // where to go on.
    EXPECT_EQ(d->ayarAsamasi(), AyarAsamasi::gonder);
    EXPECT_EQ(d->gonderilenAyarEtiketi(), 2);
    EXPECT_EQ(
        *d->baskiSonucu(SihirbazBaskisi::ayarEtiketi),
        (SihirbazBaskiSonucu{QStringLiteral("Etiket C (3 / 5) gönderilemedi: Yazıcı kapağı açık."), false}));
    QCoro::waitFor(d->ayarEtiketleriniGonder());
    // Six calls for five labels: 30 appears twice because the failed attempt at C is recorded too.
    EXPECT_EQ(k.ayarKoyuluklari, (std::vector<int>{0, 15, 30, 30, 45, 60}));
    EXPECT_EQ(d->ayarAsamasi(), AyarAsamasi::secim);
    EXPECT_EQ(d->baskiSonucu(SihirbazBaskisi::ayarEtiketi)->metin,
              QStringLiteral("5 etiket gönderildi. Çıktıya bakın."));

    // Moves the stored darkness away from the base while the letters on paper still belong to base
    // 10.
    d->koyulukSec(80);
    EXPECT_EQ(sonProfil().koyuluk, 80);
    // A letter outside the scale changes nothing, and the choice stays open.
    d->harfSec(QStringLiteral("Z"));
    EXPECT_EQ(d->ayarAsamasi(), AyarAsamasi::secim);
    d->harfSec(QStringLiteral("b"));
    EXPECT_FALSE(d->ayarAsamasi());
    // On the scale from base 10, A is 0 and B is 15, the value label B was printed with; the 80
    // set above must not shift it.
    EXPECT_EQ(sonProfil().koyuluk, 15);
    EXPECT_EQ(d->baskiSonucu(SihirbazBaskisi::ayarEtiketi)->metin,
              QStringLiteral("Etiket B seçildi; koyuluk 15 olarak kaydedildi."));

    // "Hiçbiri / tekrar bas" goes back to the question; "Vazgeç" closes and forgets the result.
    d->ayarEtiketiAc();
    // A newly opened calibration takes the darkness just saved as its base, not the earlier 10.
    EXPECT_EQ(d->ayarKoyulugu(), 15);
    QCoro::waitFor(d->ayarEtiketleriniGonder());
    d->ayarEtiketiTekrar();
    EXPECT_EQ(d->ayarAsamasi(), AyarAsamasi::onay);
    // The count must return to 0, or the next run would go on after the labels already sent
    // instead of starting at A.
    EXPECT_EQ(d->gonderilenAyarEtiketi(), 0);
    EXPECT_FALSE(d->baskiSonucu(SihirbazBaskisi::ayarEtiketi));
    d->ayarEtiketiKapat();
    EXPECT_FALSE(d->ayarAsamasi());
}

} // namespace
} // namespace nuvelo::test

#include "kurulum_sihirbazi_durumu_test.moc"
