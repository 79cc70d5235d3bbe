// The label design editor's engine: samples, preset order, readability and fit checks, and the
// save, engine switch, guard, test print and import of the editor's state.
#include "designs/etiket_tasarim_durumu.h"
#include "designs/tasarim_dosyasi.h"
#include "labels/designed/hazir_etiket_ayari.h"
#include "labels/etiket_ayarlari.h"
#include "print/baski_basari_metni.h"
#include "print/etiket_baski_hatasi.h"
#include "tasarim_yardimci.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

#include <cmath>
#include <limits>

using namespace nuvelo;
using test::HazirCevaplar;

namespace {

const QString sube = QStringLiteral("KIRIKKALE ŞUBE");

// Without a design the settings keep the one varsayilanAyarlar() brings; with one, it is stored
// through the same function the production code uses. The engine is set explicitly because it
// decides whether a save asks a question first.
Ayarlar ayarlarIle(EtiketMotoru motor, const std::optional<EtiketTasarimi>& tasarim = std::nullopt,
                   const QString& yazici = {})
{
    Ayarlar a = varsayilanAyarlar().kopyala({.etiketYazici = yazici, .etiketMotoru = motor});
    return tasarim ? etiketTasarimiYeniIle(a, *tasarim) : a;
}

// The id must belong to an existing preset, since the lookup result is dereferenced without a
// check.
const EtiketTasarimi& hazir(const char* id)
{
    return hazirAyarBul(QString::fromLatin1(id))->tasarim;
}

// One editor state with its surroundings replaced by recorders and prepared answers. The callbacks
// point back into this object, so it has to stay where it was built. The state is declared last
// and therefore destroyed first, while everything its callbacks use still exists.
struct Duzen
{
    test::AyarKaydi kayit;
    test::MesajKaydi mesaj;
    // Answers are filled in before the call that will ask; soruldu counts how often the question
    // came. An empty optional is the answer of somebody who closed the question without choosing.
    HazirCevaplar<std::optional<bool>> motor;
    HazirCevaplar<std::optional<CikisCevabi>> cikis;
    // Counted when a print starts, before its pause, so a print that fails later is counted too.
    int basilan = 0;
    std::optional<QString> baskiHatasi;
    std::unique_ptr<EtiketTasarimSayfasiDurumu> durum;

    explicit Duzen(const Ayarlar& ayarlar)
    {
        EtiketTasarimSorulari s;
        s.yeniMotor = motor.fonksiyon();
        s.cikis = cikis.fonksiyon();
        s.mesaj = mesaj.fonksiyon();
        // The arguments are taken by value because a coroutine that pauses would be left with
        // dangling references. The captured this is read again after the pause, so the closure
        // must still exist then.
        s.testBas = [this](Ayarlar, EtiketTasarimi, Gonderi) -> QCoro::Task<bool> {
            ++basilan;
            // A real print takes a while: a second tap arrives while it runs.
            co_await QCoro::sleepFor(std::chrono::milliseconds(30));
            if (baskiHatasi)
                throw EtiketBaskiHatasi(*baskiHatasi);
            co_return true;
        };
        // A fixed folder, so the text of the PDF message can be compared exactly.
        s.pdfKlasoru = [] { return QStringLiteral("/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları"); };
        durum = std::make_unique<EtiketTasarimSayfasiDurumu>(ayarlar, test::tasarimKatalogu(), sube,
                                                             std::nullopt, kayit.islemler(), s);
    }
};

} // namespace

TEST(EtiketTasarimOrnekleri, OrnekGonderilerinUzunluklari)
{
    const Gonderi kisa = ornekGonderiYap(EtiketOrnegi::kisa, sube);
    EXPECT_EQ(kisa.sube, sube);
    EXPECT_FALSE(kisa.deneme);
    // Expected text lengths for one sample. They are counted in UTF-16 units, in which Turkish
    // letters such as İ and Ş are one each. An adres of -1 means that the address is compared with
    // a fixed text instead of by length.
    struct Satir
    {
        EtiketOrnegi ornek;
        int duzenleyen, gonderen, alici, adres, adet;
    };
    for (const Satir& s :
         {Satir{EtiketOrnegi::uzun, 11, 28, 25, -1, 3}, Satir{EtiketOrnegi::cokUzun, 15, 54, 47, 42, 12}}) {
        const Gonderi g = ornekGonderiYap(s.ornek, sube);
        EXPECT_EQ(g.duzenleyen.size(), s.duzenleyen);
        EXPECT_EQ(g.gonderen.unvan.size(), s.gonderen);
        EXPECT_EQ(g.alici.unvan.size(), s.alici);
        if (s.adres > 0)
            EXPECT_EQ(g.alici.adres.size(), s.adres);
        else
            EXPECT_EQ(g.alici.adres, QStringLiteral("KAHRAMANMARAŞ MERKEZ"));
        EXPECT_EQ(g.adet, s.adet);
        EXPECT_EQ(g.gonderen.adres, QStringLiteral("İSTANBUL OTOGARI"));
        EXPECT_EQ(g.kargoCinsi, QStringLiteral("KOLİ"));
        EXPECT_EQ(g.kg, QStringLiteral("12"));
        // Only the day is compared; the time of day may differ between two samples built one after
        // the other.
        EXPECT_EQ(g.tarih.date(), kisa.tarih.date());
        EXPECT_FALSE(g.id.has_value());
        EXPECT_FALSE(g.deneme);
    }
}

TEST(EtiketTasarimOrnekleri, OneCikmayanHazirAyarlarSonda)
{
    const auto& secenekler = hazirAyarSecenekleri();
    // Equal sizes show that the presets moved to the end are reordered and none is dropped.
    ASSERT_EQ(secenekler.size(), hazirAyarlar().size());
    QStringList son3;
    // Needs at least three entries: the subtraction is unsigned and would wrap around with fewer.
    for (std::size_t i = secenekler.size() - 3; i < secenekler.size(); ++i)
        son3 << secenekler[i].id;
    EXPECT_EQ(son3, (QStringList{QStringLiteral("y-klasik"), QStringLiteral("y-tablo-iki"),
                                 QStringLiteral("y-tablo-dort")}));
    // An id that isn't offered gives an empty result, not some other preset in its place.
    EXPECT_FALSE(hazirAyarSecenegiBul(QStringLiteral("klasik")).has_value());
    EXPECT_EQ(hazirAyarSecenegiBul(QStringLiteral("y-rota"))->tasarim, hazir("y-rota"));
}

TEST(EtiketTasarimOrnekleri, GeceOkunurluguEnKucukYaziyiOlcer)
{
    // Cap height = size × 0.7 × 25.4 / 72: 36.29 pt gives 8.96 mm, 36.20 pt gives 8.94 mm.
    const auto yazi = [](const char* rol, double punto, double y = 0) {
        return SahneYazisi{
            .y = y, .genislik = 10, .yukseklik = 5, .punto = punto, .rol = QString::fromLatin1(rol)};
    };
    // The scene has two varis texts, one fixed at 50 pt and one given by the caller, and the
    // smaller one decides the row. The 4 pt baslik has no row in the result, so small text in that
    // role fails nothing.
    const auto olc = [&](double varisPuntosu) {
        return geceOkunurlugunuOlc(
            EtiketSahnesi(104, 101.6,
                          {yazi("adet", 40), yazi("varis", 50), yazi("varis", varisPuntosu),
                           yazi("aliciTel", 30), yazi("baslik", 4)}));
    };
    const std::vector<OkunurlukOlcutu> gecen = olc(36.29);
    ASSERT_EQ(gecen.size(), 3u); // in the table's order, rows without text left out
    // Adet comes first in the scene but last in the result, which shows that the order does not
    // follow the scene.
    EXPECT_EQ(gecen[0].ad, QStringLiteral("Varış"));
    EXPECT_NEAR(gecen[0].olculenMm, 36.29 * 0.7 * 25.4 / 72, 1e-9);
    EXPECT_TRUE(gecen[0].geciyor());
    EXPECT_EQ(gecen[1].ad, QStringLiteral("Alıcı telefonu"));
    EXPECT_EQ(gecen[2].ad, QStringLiteral("Adet"));
    // The limit lies between the two sizes: 8.96 mm passes and 8.94 mm does not. Index 0 is the
    // Varış row, as checked above.
    EXPECT_FALSE(olc(36.20)[0].geciyor());
    EXPECT_TRUE(geceOkunurlugunuOlc(EtiketSahnesi(104, 101.6, {})).empty());
}

TEST(EtiketTasarimOrnekleri, SigmaDenetimi)
{
    struct Satir
    {
        const char* aciklama;
        SahneOgesi oge;
        bool sigar;
    };
    // Every ordered comparison with NaN is false. A check written as "fails when the bottom is
    // past the limit" would let it through; the bottom has to be proven within the limit.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // On a label 100 mm high the lowest allowed edge is 99 mm, and touching it still fits. The box
    // at 50 + 49 = 99 passes and 50 + 49.01 does not. A horizontal line adds its thickness, 98.5 +
    // 0.6 = 99.1, while a vertical one adds its length, 60 + 41 = 101.
    const std::vector<Satir> tablo{
        {"kutu tam 1 mm yukarida", SahneKutusu{.y = 50, .genislik = 10, .yukseklik = 49}, true},
        {"kutu 0.01 mm asagida", SahneKutusu{.y = 50, .genislik = 10, .yukseklik = 49.01}, false},
        {"yatay cizgi kalinligiyla", SahneCizgisi{.y = 98.5, .uzunluk = 50, .kalinlik = 0.6, .yatay = true},
         false},
        {"yatay ince cizgi", SahneCizgisi{.y = 98.5, .uzunluk = 50, .kalinlik = 0.5, .yatay = true}, true},
        {"dikey cizgi boyuyla", SahneCizgisi{.y = 60, .uzunluk = 41, .kalinlik = 0.5, .yatay = false}, false},
        {"barkod", SahneBarkodu{.y = 90, .genislik = 40, .yukseklik = 9, .veri = QStringLiteral("1")}, true},
        {"yazi", SahneYazisi{.y = 95, .genislik = 40, .yukseklik = 6}, false},
        {"NaN konum", SahneKutusu{.y = nan, .genislik = 10, .yukseklik = 1}, false},
    };
    for (const Satir& s : tablo)
        EXPECT_EQ(sigiyorMu(EtiketSahnesi(100, 100, {s.oge})), s.sigar) << s.aciklama;
    EXPECT_TRUE(sigiyorMu(EtiketSahnesi(100, 100, {})));
}

// Written as every size on screen is: a decimal comma, whole millimetres without one.
TEST(EtiketTasarimOrnekleri, BoyutMetni)
{
    struct Satir
    {
        double genislik;
        double yukseklik;
        const char* metin;
    };
    for (const Satir& s : {Satir{104, 101.6, "104 × 101,6 mm"}, Satir{100, 60, "100 × 60 mm"},
                           Satir{104.5, 60, "104,5 × 60 mm"}}) {
        // The expected text is decoded as UTF-8 because × takes more than one byte in the literal.
        EXPECT_EQ(etiketBoyutuMetni(varsayilanAyarlar().kopyala(
                      {.etiketGenislikMm = s.genislik, .etiketYukseklikMm = s.yukseklik})),
                  QString::fromUtf8(s.metin));
    }
}

TEST(EtiketTasarimDurumu, HazirAyarAdlamayanTasarimIlkHazirAyarlaAcilir)
{
    // This design matches no preset, so the editor puts the first preset in the draft instead.
    Duzen d(ayarlarIle(EtiketMotoru::yeni, varsayilanEtiketTasarimi));
    EXPECT_EQ(d.durum->taslak(), hazirAyarlar().front().tasarim);
    // The replacement also counts as the starting point. Otherwise the page would open as changed
    // and ask on leaving although nobody had touched it.
    EXPECT_FALSE(d.durum->degisti());
    EXPECT_TRUE(test::bekle(d.durum->cikisaIzinVer()));
    EXPECT_EQ(d.cikis.soruldu, 0);
}

TEST(EtiketTasarimDurumu, MotorSorusununUcCevabi)
{
    struct Satir
    {
        const char* aciklama;
        std::optional<bool> cevap;
        bool sonuc;
        std::optional<EtiketMotoru> yazilanMotor;
    };
    // Closing the question cancels the save. "Hayır" is not a cancel: the design is still written,
    // only the engine stays mevcut.
    const std::vector<Satir> tablo{
        {"vazgec", std::nullopt, false, std::nullopt},
        {"evet", true, true, EtiketMotoru::yeni},
        {"hayir", false, true, EtiketMotoru::mevcut},
    };
    for (const Satir& s : tablo) {
        // A new setup for each row, so the counters and the written settings start from nothing.
        Duzen d(ayarlarIle(EtiketMotoru::mevcut, hazir("y-rota")));
        const EtiketTasarimi taslak = hazir("y-rota").kopyala({.yaziOlcegi = 1.25});
        d.durum->taslagiDegistir(taslak);
        d.motor.cevaplar = {s.cevap};
        EXPECT_EQ(test::bekle(d.durum->tasarimiKaydet()), s.sonuc) << s.aciklama;
        EXPECT_EQ(d.motor.soruldu, 1) << s.aciklama;
        if (!s.yazilanMotor) {
            EXPECT_TRUE(d.kayit.yazilan.empty()) << s.aciklama;
            EXPECT_TRUE(d.durum->degisti()) << s.aciklama;
            continue;
        }
        // Stops the test here when nothing was written, since the next lines read element 0.
        ASSERT_EQ(d.kayit.yazilan.size(), 1u) << s.aciklama;
        EXPECT_EQ(d.kayit.yazilan[0].etiketMotoru, *s.yazilanMotor) << s.aciklama;
        EXPECT_EQ(etiketTasarimiYeniOku(d.kayit.yazilan[0]), taslak) << s.aciklama;
        // One write is followed by one notification to the rest of the program.
        EXPECT_EQ(d.kayit.bildirilen.size(), 1u) << s.aciklama;
        EXPECT_FALSE(d.durum->degisti()) << s.aciklama;
        EXPECT_EQ(d.durum->yeniMotorAcik(), *s.yazilanMotor == EtiketMotoru::yeni) << s.aciklama;
        EXPECT_EQ(d.mesaj.son(), QStringLiteral("Tasarım kaydedildi")) << s.aciklama;
    }
    // With the engine already yeni nothing is asked.
    Duzen d(ayarlarIle(EtiketMotoru::yeni, hazir("y-rota")));
    d.durum->taslagiDegistir(hazir("y-kurumsal"));
    EXPECT_TRUE(test::bekle(d.durum->tasarimiKaydet()));
    EXPECT_EQ(d.motor.soruldu, 0);
}

TEST(EtiketTasarimDurumu, YazilamayanKayitTaslagiKaydedilmemisBirakir)
{
    Duzen d(ayarlarIle(EtiketMotoru::yeni, hazir("y-rota")));
    d.durum->taslagiDegistir(hazir("y-kurumsal"));
    d.kayit.yazmaHatasi = QStringLiteral("disk dolu");
    EXPECT_FALSE(test::bekle(d.durum->tasarimiKaydet()));
    EXPECT_TRUE(d.durum->degisti());
    // Others are told of new settings only after the write has succeeded, so they never work with
    // values that are not on disk.
    EXPECT_TRUE(d.kayit.bildirilen.empty());
    ASSERT_FALSE(d.mesaj.mesajlar.empty());
    // The second value of the pair is true for a failure message and false for an ordinary one.
    EXPECT_EQ(d.mesaj.mesajlar.back(),
              std::make_pair(QStringLiteral("Tasarım kaydedilemedi: disk dolu"), true));
    // The guard still asks, and "Kaydet" that fails again keeps the page.
    d.cikis.cevaplar = {CikisCevabi::kaydet};
    EXPECT_FALSE(test::bekle(d.durum->cikisaIzinVer()));
    EXPECT_EQ(d.cikis.soruldu, 1);
}

TEST(EtiketTasarimDurumu, YeniMotorYalnizcaYazildiktanSonraAcikGorunur)
{
    Duzen d(ayarlarIle(EtiketMotoru::mevcut, hazir("y-rota")));
    d.durum->taslagiDegistir(hazir("y-kurumsal"));
    d.kayit.yazmaHatasi = QStringLiteral("kilitli");
    test::sonunuBekle(d.durum->yeniMotoruAc());
    // The switch follows the stored settings, not the tap, so after a failed write it still shows
    // the old engine.
    EXPECT_FALSE(d.durum->yeniMotorAcik());
    EXPECT_EQ(d.mesaj.mesajlar.back(), std::make_pair(QStringLiteral("Yeni motor açılamadı: kilitli"), true));
    d.kayit.yazmaHatasi.reset();
    test::sonunuBekle(d.durum->yeniMotoruAc());
    EXPECT_TRUE(d.durum->yeniMotorAcik());
    // The failed attempt leaves no entry, so the single one comes from the second call.
    ASSERT_EQ(d.kayit.yazilan.size(), 1u);
    EXPECT_EQ(d.kayit.yazilan[0].etiketMotoru, EtiketMotoru::yeni);
    // The draft is not saved by switching the engine.
    EXPECT_EQ(etiketTasarimiYeniOku(d.kayit.yazilan[0]), hazir("y-rota"));
    EXPECT_TRUE(d.durum->degisti());
}

TEST(EtiketTasarimDurumu, CikisKorumasi)
{
    struct Satir
    {
        const char* aciklama;
        std::optional<CikisCevabi> cevap;
        bool izin;
        std::size_t yazilan;
    };
    // Closing the question and "Vazgeç" both keep the page. Leaving without saving writes nothing,
    // and saving writes once before the page may be left.
    const std::vector<Satir> tablo{
        {"disariya dokunma", std::nullopt, false, 0},
        {"vazgec", CikisCevabi::vazgec, false, 0},
        {"kaydetmeden", CikisCevabi::kaydetmeden, true, 0},
        {"kaydet", CikisCevabi::kaydet, true, 1},
    };
    for (const Satir& s : tablo) {
        // The engine is already yeni, so the save behind "Kaydet" runs without the engine
        // question.
        Duzen d(ayarlarIle(EtiketMotoru::yeni, hazir("y-rota")));
        // An unchanged draft may be left without a question. The count of one further down covers
        // this call as well.
        EXPECT_TRUE(test::bekle(d.durum->cikisaIzinVer()));
        d.durum->taslagiDegistir(hazir("y-rota").kopyala({.barkodGoster = true}));
        d.cikis.cevaplar = {s.cevap};
        EXPECT_EQ(test::bekle(d.durum->cikisaIzinVer()), s.izin) << s.aciklama;
        EXPECT_EQ(d.cikis.soruldu, 1) << s.aciklama;
        EXPECT_EQ(d.kayit.yazilan.size(), s.yazilan) << s.aciklama;
    }
}

TEST(EtiketTasarimDurumu, CikistaKaydetMotorSorusundaVazgecilinceKalir)
{
    // Two questions follow each other here: leaving asks whether to save, and saving asks about
    // the engine. Cancelling the second makes the save return false, and the guard has to pass
    // that on, or the draft would be lost.
    Duzen d(ayarlarIle(EtiketMotoru::mevcut, hazir("y-rota")));
    d.durum->taslagiDegistir(hazir("y-kurumsal"));
    d.cikis.cevaplar = {CikisCevabi::kaydet};
    d.motor.cevaplar = {std::nullopt};
    EXPECT_FALSE(test::bekle(d.durum->cikisaIzinVer()));
    EXPECT_TRUE(d.durum->degisti());
    EXPECT_TRUE(d.kayit.yazilan.empty());
}

TEST(EtiketTasarimDurumu, VazgecVeHazirAyaraDon)
{
    Duzen d(ayarlarIle(EtiketMotoru::yeni, hazir("y-rota")));
    d.durum->taslagiDegistir(hazir("y-rota").kopyala({.altYazi = QStringLiteral("KIRILIR")}));
    EXPECT_TRUE(d.durum->hazirAyarDegisti());
    d.durum->hazirAyaraDon();
    EXPECT_FALSE(d.durum->hazirAyarDegisti());
    // The saved design is the preset itself, so going back to the preset also leaves nothing to
    // save. With another saved design the two checks could differ.
    EXPECT_FALSE(d.durum->degisti());
    d.durum->taslagiDegistir(varsayilanEtiketTasarimi);
    EXPECT_FALSE(d.durum->seciliHazirAyar().has_value());
    // Without a selected preset there is nothing to compare the draft with, so it does not count
    // as a changed preset.
    EXPECT_FALSE(d.durum->hazirAyarDegisti());
    // Returns to the saved design, whichever preset the draft was on before.
    d.durum->vazgec();
    EXPECT_EQ(d.durum->taslak(), hazir("y-rota"));
}

TEST(EtiketTasarimDurumu, KartSahneleriOrnegeGoreOnbellekte)
{
    Duzen d(ayarlarIle(EtiketMotoru::yeni));
    const HazirAyarSecenegi& secenek = hazirAyarSecenekleri().front();
    // Kept as a copy, so later sample changes cannot alter the value compared at the end.
    const EtiketSahnesi kisa = d.durum->kartSahnesi(secenek);
    d.durum->ornekSec(EtiketOrnegi::cokUzun);
    const EtiketSahnesi uzun = d.durum->kartSahnesi(secenek);
    // A cache keyed by the preset alone would hand back the short sample's scene here.
    EXPECT_FALSE(kisa == uzun);
    d.durum->ornekSec(EtiketOrnegi::kisa);
    EXPECT_TRUE(d.durum->kartSahnesi(secenek) == kisa);
}

TEST(EtiketTasarimDurumu, TestBaskisiIkiKezBasilincaBirKezBasar)
{
    Duzen d(ayarlarIle(EtiketMotoru::yeni, std::nullopt, QStringLiteral("etiket")));
    // The task starts running at the call and stops at the print's pause, so the busy flag is
    // already set on the next line. Holding the task keeps the first print open while the second
    // tap arrives.
    auto ilk = d.durum->testBaskisiAl();
    EXPECT_TRUE(d.durum->testBasiliyor());
    // The second call ends while the first is still waiting, and it prints nothing.
    test::sonunuBekle(d.durum->testBaskisiAl());
    // Moved because a task has a single owner and cannot be copied.
    test::sonunuBekle(std::move(ilk));
    EXPECT_EQ(d.basilan, 1);
    EXPECT_FALSE(d.durum->testBasiliyor());
    EXPECT_EQ(d.mesaj.son(), QStringLiteral("Test etiketi yazıcıya gönderildi (kaydedilmedi)"));
    // The earlier print has cleared the busy flag, so this one gets through and fails after its
    // pause. The text of the exception ends up in the message.
    d.baskiHatasi = QStringLiteral("Yazıcı bulunamadı");
    test::sonunuBekle(d.durum->testBaskisiAl());
    EXPECT_EQ(d.mesaj.son(), QStringLiteral("Test etiketi gönderilemedi: Yazıcı bulunamadı"));
    EXPECT_TRUE(d.kayit.yazilan.empty());

    // The PDF printer sends nothing: the clerk reads where the file went.
    Duzen pdf(ayarlarIle(EtiketMotoru::yeni, std::nullopt, QStringLiteral("__pdf__")));
    test::sonunuBekle(pdf.durum->testBaskisiAl());
    // The folder passes through pdfKlasoruYazisi on the expected side too, so this test does not
    // fix how a path is shortened or written.
    EXPECT_EQ(pdf.mesaj.son(),
              QStringLiteral("Test etiketi PDF olarak kaydedildi: ") +
                  pdfKlasoruYazisi(QStringLiteral("/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları")));
}

TEST(EtiketTasarimDurumu, IceVeDisariAktarma)
{
    test::AyarKaydi kayit;
    test::MesajKaydi mesaj;
    // Empty means that the file picker was cancelled. These variables are declared before the
    // state because the callbacks hold references to them.
    std::optional<QByteArray> acilacak;
    QString yazilanAd, yazilanMetin;
    std::vector<QString> hatalar;
    std::optional<EtiketTasarimi> sorulan;
    std::optional<QString> yazmaHatasi;
    TasarimIslemleri islemler = kayit.islemler();
    islemler.dosyaAc = [&]() -> QCoro::Task<std::optional<QByteArray>> { co_return acilacak; };
    islemler.dosyaKaydet = [&](QString ad, QString metin) -> QCoro::Task<std::optional<QString>> {
        // Thrown before the name and text are stored, so a failed export leaves the values of the
        // last good one. The import at the end relies on that.
        if (yazmaHatasi)
            throw std::runtime_error(yazmaHatasi->toStdString());
        yazilanAd = ad;
        yazilanMetin = metin;
        co_return QStringLiteral("/tmp/") + ad;
    };
    EtiketTasarimSorulari sorular;
    sorular.mesaj = mesaj.fonksiyon();
    sorular.yuklemeHatasi = [&](QString m) -> QCoro::Task<> {
        hatalar.push_back(m);
        co_return;
    };
    // Accepts the design as it was read. sorulan shows whether the import got as far as the
    // comparison dialog.
    sorular.yukle = [&](EtiketTasarimi t) -> QCoro::Task<std::optional<EtiketTasarimi>> {
        sorulan = t;
        co_return t;
    };
    const EtiketTasarimi taslak = hazir("y-kurumsal").kopyala({.altYazi = QStringLiteral("BU YANI YUKARI")});
    EtiketTasarimSayfasiDurumu durum(ayarlarIle(EtiketMotoru::yeni, hazir("y-rota")), test::tasarimKatalogu(),
                                     sube, std::nullopt, islemler, sorular);
    durum.taslagiDegistir(taslak);
    test::sonunuBekle(durum.disariAktar());
    // The file name carries the preset's id without its y- prefix: y-kurumsal becomes
    // etiket-kurumsal-. What follows is left open.
    EXPECT_TRUE(yazilanAd.startsWith(QStringLiteral("etiket-kurumsal-")));
    EXPECT_EQ(mesaj.mesajlar.back(),
              std::make_pair(QStringLiteral("Tasarım dosyaya kaydedildi: /tmp/") + yazilanAd, false));
    // A save that failed is told in the orange of every other failure.
    yazmaHatasi = QStringLiteral("Disk dolu");
    test::sonunuBekle(durum.disariAktar());
    EXPECT_EQ(mesaj.mesajlar.back(),
              std::make_pair(QStringLiteral("Tasarım dosyası kaydedilemedi: Disk dolu"), true));
    yazmaHatasi.reset();

    // Cancelled: nothing happens.
    durum.vazgec();
    // The draft is back at y-rota by now, so the match with taslak at the end can only come from
    // the import.
    test::sonunuBekle(durum.iceAktar());
    EXPECT_FALSE(sorulan.has_value());
    // A document file: the refusal dialog, the draft unchanged.
    acilacak = belgeTasarimDosyasiYaz(QStringLiteral("fis"), BelgeTasarimi{}).toUtf8();
    test::sonunuBekle(durum.iceAktar());
    // The refusal is told in its own dialog and comes exactly once.
    ASSERT_EQ(hatalar.size(), 1u);
    EXPECT_EQ(hatalar[0], tasarim_dosyasi_mesaji::belgeDosyasi);
    EXPECT_EQ(durum.taslak(), hazir("y-rota"));
    // The exported file comes back as the same draft, not saved.
    acilacak = yazilanMetin.toUtf8();
    test::sonunuBekle(durum.iceAktar());
    // Equality over the whole design shows that writing and reading the file lose no field that
    // differs here, the footer text included.
    EXPECT_EQ(durum.taslak(), taslak);
    EXPECT_TRUE(durum.degisti());
    EXPECT_TRUE(kayit.yazilan.empty());
    EXPECT_EQ(mesaj.son(), QStringLiteral("Tasarım taslağa alındı. Test baskısı alıp Kaydet’e basın."));
}
