// The settings page's state without widgets: ruler computation, steppers, printer drop-down texts,
// the driver page box, the save road (at once, database, shell, failures, a page closed mid-write),
// the printer listing and the test prints.
#include "core/veritabani_servisi.h"
#include "labels/etiket_ayarlari.h"
#include "ortak/ortam_yardimci.h"
#include "print/baski_basari_metni.h"
#include "settings/ayarlar_ekrani_durumu.h"

#include <QTimer>
#include <qcoro/qcorotimer.h>

#include <cmath>
#include <memory>

namespace nuvelo::test {
namespace {

// Default settings with another label size and printer language. The profile is read from those
// settings and only its language replaced, so the remaining profile fields stay as
// yaziciProfiliOku gives them.
Ayarlar dilIle(YaziciDili dil, double genislik = 104.0, double yukseklik = 101.6)
{
    const Ayarlar a =
        varsayilanAyarlar().kopyala({.etiketGenislikMm = genislik, .etiketYukseklikMm = yukseklik});
    return yaziciProfiliIle(a, yaziciProfiliOku(a).kopyala({.dil = dil}));
}

// ---- ruler ----

struct CetvelDurumu
{
    const char* ad;
    QString sol, sag;
    // The width in millimetres whose middle the readings are measured against; empty when no such
    // width is known, which makes a result impossible.
    std::optional<double> referans;
    std::optional<double> beklenen;
};

TEST(Cetvel, KaymaIkiKenarinOrtasindanHesaplanir)
{
    // The offset is the middle of the two edges minus half the reference, rounded to half a
    // millimetre and limited to 15 either way. For 2,3 and 104,9 the middle is 53.6, minus 52
    // gives 1.6, hence 1.5; for 0 and 140 on 100 it is 70 - 50 = 20, hence 15. Comma, dot and
    // surrounding spaces are accepted. The left reading must be smaller than the right, and "inf"
    // is refused although it can be parsed as a number.
    const CetvelDurumu durumlar[] = {
        {"tam_sayilar", "3", "105", 104.0, 2.0},
        {"virgullu_yarima_yuvarlanir", "2,3", "104,9", 104.0, 1.5},
        {"noktali_ve_bosluklu", " 2.3 ", "104.9", 104.0, 1.5},
        {"ustten_sinirlanir", "0", "140", 100.0, 15.0},
        {"alttan_sinirlanir", "-40", "10", 100.0, -15.0},
        {"sola_kayma", "0", "103", 104.0, -0.5},
        {"yarim_sifirdan_uzaga", "0", "104.5", 104.0, 0.5}, // 0.25 -> 0.5
        {"esit_okumalar", "50", "50", 104.0, std::nullopt},
        {"sol_buyuk", "105", "3", 104.0, std::nullopt},
        {"sol_bos", "", "105", 104.0, std::nullopt},
        {"sayi_degil", "abc", "105", 104.0, std::nullopt},
        {"sonsuz", "inf", "105", 104.0, std::nullopt},
        {"referans_yok", "3", "105", std::nullopt, std::nullopt},
    };
    for (const CetvelDurumu& d : durumlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_EQ(cetveldenKaymaHesapla(d.sol, d.sag, d.referans), d.beklenen);
    }
}

TEST(Adimlayicilar, BoyutVeKaymaSinirlardaKalir)
{
    // The step is added first and the sum limited afterwards: 200 + 0.5 gives 200.5 and returns to
    // 200. Sizes run from 20 to 200 and offsets from -15 to 15. The results are multiples of a
    // half, which a double holds exactly, so plain equality is enough.
    EXPECT_EQ(boyutAdimla(200.0, +0.5), 200.0);
    EXPECT_EQ(boyutAdimla(20.0, -0.5), 20.0);
    EXPECT_EQ(boyutAdimla(104.0, -0.5), 103.5);
    EXPECT_EQ(boyutAdimla(250.0, -0.5), 200.0); // an imported size beyond the range comes back in
    EXPECT_EQ(kaymaAdimla(15.0, +0.5), 15.0);
    EXPECT_EQ(kaymaAdimla(-15.0, -0.5), -15.0);
    EXPECT_EQ(kaymaAdimla(1.5, -0.5), 1.0);
}

// ---- printer drop-downs ----

TEST(YaziciSecimi, SeceneklerSecimVeIpucu)
{
    const std::vector<KuruluYazici> kurulu{{QStringLiteral("Zebra ZD220"), false},
                                           {QStringLiteral("HP LaserJet"), true}};
    const YaziciSecimi s = yaziciSecimi(kurulu, QStringLiteral("Zebra ZD220"));
    // The PDF option comes first, then the printers in the order of the listing. The default
    // printer is marked in the label only; the value that gets stored remains the bare name.
    const std::vector<YaziciSecenegi> beklenen{
        {QStringLiteral("__pdf__"), QStringLiteral("PDF olarak kaydet (test, yazıcı gerekmez)")},
        {QStringLiteral("Zebra ZD220"), QStringLiteral("Zebra ZD220")},
        {QStringLiteral("HP LaserJet"), QStringLiteral("HP LaserJet  (varsayılan)")}};
    EXPECT_EQ(s.secenekler, beklenen);
    EXPECT_EQ(s.secili, QStringLiteral("Zebra ZD220"));

    struct Durum
    {
        QString kayitli;
        std::optional<QString> secili;
        QString ipucu;
    };
    // A stored printer that is no longer installed leaves nothing selected and is named in the
    // hint, so no other printer quietly takes its place. An empty name gives the invitation to
    // choose, and the hint is empty as long as something is selected.
    const Durum durumlar[] = {
        {QStringLiteral("__pdf__"), QStringLiteral("__pdf__"), {}},
        {QStringLiteral("Eski Zebra"), std::nullopt, QStringLiteral("Eski Zebra (bulunamadı)")},
        {QString(), std::nullopt, QStringLiteral("Yazıcı seçin")},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.kayitli.toStdString());
        const YaziciSecimi y = yaziciSecimi(kurulu, d.kayitli);
        EXPECT_EQ(y.secili, d.secili);
        EXPECT_EQ(y.ipucu, d.ipucu);
    }
    // With the listing failed only the PDF option is left; "__pdf__" is still selectable.
    EXPECT_EQ(yaziciSecimi({}, QStringLiteral("__pdf__")).secili, QStringLiteral("__pdf__"));
    EXPECT_EQ(yaziciSecimi({}, QStringLiteral("Zebra ZD220")).ipucu,
              QStringLiteral("Zebra ZD220 (bulunamadı)"));

    // For use within messages the labels are shorter than in the drop-down: no remark on the PDF
    // option and no default mark. A name that is not installed comes back unchanged.
    EXPECT_EQ(yaziciAdiGoster(kurulu, QStringLiteral("__pdf__")), QStringLiteral("PDF olarak kaydet"));
    EXPECT_EQ(yaziciAdiGoster(kurulu, QStringLiteral("HP LaserJet")), QStringLiteral("HP LaserJet"));
    EXPECT_EQ(yaziciAdiGoster(kurulu, QStringLiteral("Yok")), QStringLiteral("Yok"));
}

// ---- driver page box ----

TEST(SurucuSayfaKutusu, YesilTuruncuVeGizli)
{
    const Ayarlar surucu = dilIle(YaziciDili::surucu);
    // Page sizes are in points, 72 to the inch: 296.22 * 25.4 / 72 is 104.5 mm and 288 is 101.6
    // mm. The width is half a millimetre off the 104 mm label, which still counts as the same
    // size.
    const auto yakin = surucuSayfaKutusu(surucu, SurucuSayfasi{296.22, 288.0});
    ASSERT_TRUE(yakin);
    EXPECT_FALSE(yakin->farkli);
    EXPECT_EQ(yakin->metin, QStringLiteral("Yazıcı sürücüsünün bastığı sayfa: 104,5 × 101,6 mm"));

    // 283.46 by 425.2 points is 100 by 150 mm, well away from the label, so the box turns to its
    // warning form.
    const auto uzak = surucuSayfaKutusu(surucu, SurucuSayfasi{283.46, 425.2});
    ASSERT_TRUE(uzak);
    EXPECT_TRUE(uzak->farkli);
    EXPECT_TRUE(uzak->metin.startsWith(
        QStringLiteral("Yazıcı sürücüsünün bastığı sayfa: 100 × 150 mm\nEtiket ayarından "
                       "(104 × 101,6 mm) farklı: sürücü kendi kâğıt ayarını kullanıyor.")))
        << uzak->metin.toStdString();
    EXPECT_TRUE(
        uzak->metin.endsWith(QStringLiteral("Uygulama yine de etiketi bu sayfanın ortasına yerleştirir.")));

    // There is no box without a known driver page, and none for ZPL even with one, since the
    // driver's paper plays no part in that language.
    EXPECT_FALSE(surucuSayfaKutusu(surucu, std::nullopt));
    EXPECT_FALSE(surucuSayfaKutusu(dilIle(YaziciDili::zpl), SurucuSayfasi{283.46, 425.2}));
}

// ---- the state with a real database and recorded print roads ----

class AyarlarDurumuTesti : public ::testing::Test
{
protected:
    // Opens a real database in a temporary folder and fills the operations with recorded ones. The
    // lambdas reach the switches through the fixture each time they run, so a test may change a
    // switch after the state has been built.
    void SetUp() override
    {
        ortamiHazirla();
        vt = veritabaniniAc(dizin.filePath(QStringLiteral("nuvelo.db")));
        islemler.yazicilariListele = [this]() -> QCoro::Task<std::vector<KuruluYazici>> {
            if (listeHatasi)
                throw std::runtime_error("CUPS çalışmıyor");
            std::vector<KuruluYazici> liste = kurulu;
            co_return liste;
        };
        islemler.etiketBas = [this](Gonderi g, Ayarlar a) { return kaydet(g, a, QStringLiteral("etiket")); };
        islemler.fisBas = [this](Gonderi g, Ayarlar a) { return kaydet(g, a, QStringLiteral("fis")); };
        islemler.hizalamaSayfasiBas = [this](Ayarlar a) {
            return kaydet(Gonderi{}, a, QStringLiteral("hizalama"));
        };
        islemler.sonSurucuSayfasi = [this] { return surucuSayfasi; };
        // This lambda is a coroutine: the settings live in its frame, but the captured fixture
        // pointer lives in the lambda object, which therefore has to outlast a write that is still
        // waiting.
        islemler.ayarlariYaz = [this](Ayarlar a) -> QCoro::Task<> {
            // A delay keeps the write in flight while a test looks at the state. With 0 the lambda
            // does not suspend at all and the write is done within the call.
            if (yazmaGecikmesiMs > 0) {
                QTimer t;
                t.setSingleShot(true);
                t.start(yazmaGecikmesiMs);
                co_await t;
            }
            // Thrown before the database is touched, so a failed write leaves the stored settings
            // as they were.
            if (yazmaHatasi)
                throw std::runtime_error("database is locked");
            nuvelo::ayarlariKaydet(vt->veritabani(), a);
        };
    }

    // The recorded print road behind all three print operations. The arguments are taken by value
    // because a reference could dangle once the coroutine has suspended.
    QCoro::Task<std::optional<bool>> kaydet(Gonderi g, Ayarlar a, QString tur)
    {
        // Recorded before the delay and before a possible failure, so basilanlar counts attempts,
        // not successes.
        basilanlar.push_back({tur, g, a});
        if (baskiGecikmesiMs > 0) {
            QTimer t;
            t.setSingleShot(true);
            t.start(baskiGecikmesiMs);
            co_await t;
        }
        if (baskiHatasi)
            throw std::runtime_error("Yazıcı kapalı");
        co_return baskiSonucu;
    }

    // Builds the state with the current operations and wires both outputs to the fixture: the
    // shell callback fills kabuk and the notifications fill bildirimler. The connection ends with
    // the state, while the lists stay for the test to read.
    std::unique_ptr<AyarlarEkraniDurumu> olustur(Ayarlar a = varsayilanAyarlar())
    {
        auto d = std::make_unique<AyarlarEkraniDurumu>(a, QStringLiteral("Merkez Şube"), islemler,
                                                       [this](const Ayarlar& y) { kabuk.push_back(y); });
        QObject::connect(d.get(), &AyarlarEkraniDurumu::bildirim,
                         [this](const AyarBildirimi& b) { bildirimler.push_back(b); });
        return d;
    }

    // Reads the database anew on each call, so it tells what was stored, while the state's
    // ayarlar() tells what the page shows.
    Ayarlar kayitli() { return ayarlariOku(vt->veritabani()); }

    struct Baski
    {
        QString tur;
        Gonderi gonderi;
        Ayarlar ayarlar;
    };

    // Declared before vt and so destroyed after it: the database is closed before its folder is
    // removed.
    QTemporaryDir dizin;
    std::unique_ptr<VeritabaniServisi> vt;
    AyarlarEkraniIslemleri islemler;
    std::vector<KuruluYazici> kurulu{{QStringLiteral("Zebra ZD220"), true}};
    bool listeHatasi = false;
    bool yazmaHatasi = false;
    int yazmaGecikmesiMs = 0;
    int baskiGecikmesiMs = 0;
    bool baskiHatasi = false;
    // Three answers are possible: true for sent, false for failed and empty for no answer. The
    // state has to cope with each of them.
    std::optional<bool> baskiSonucu = true;
    std::optional<SurucuSayfasi> surucuSayfasi;
    std::vector<Baski> basilanlar;
    std::vector<Ayarlar> kabuk;
    std::vector<AyarBildirimi> bildirimler;
};

TEST_F(AyarlarDurumuTesti, KayitHemenGorunurVeritabaninaYazilirKabugaUlasir)
{
    // Long enough that the checks right after kaydet run while the write is still waiting.
    yazmaGecikmesiMs = 30;
    auto d = olustur();
    int cizim = 0;
    QObject::connect(d.get(), &AyarlarEkraniDurumu::degisti, [&] { ++cizim; });
    const Ayarlar yeni = d->ayarlar().kopyala({.masrafModu = MasrafModu::liste, .teslimListesi = true});
    d->kaydet(yeni);
    // Shown before the write has finished.
    EXPECT_EQ(d->ayarlar(), yeni);
    EXPECT_EQ(cizim, 1);
    EXPECT_TRUE(kabuk.empty());
    // The shell hears of a change only after the write, so once this holds the database can be
    // read without further waiting.
    BEKLE_DOGRU(kabuk.size() == 1);
    EXPECT_EQ(kabuk.front(), yeni);
    EXPECT_TRUE(kayitli().teslimListesi);
    EXPECT_EQ(kayitli().masrafModu, MasrafModu::liste);
}

TEST_F(AyarlarDurumuTesti, AyarDegistirEnYeniKopyayaUygulanir)
{
    yazmaGecikmesiMs = 30;
    auto d = olustur();
    // This write is still waiting when the next change arrives. That change must build on the copy
    // with the new printer; built on the stored settings it would put the old printer back.
    d->kaydet(d->ayarlar().kopyala({.fisYazici = QStringLiteral("__pdf__")}));
    // A card built with the old copy changes only its own field.
    d->ayarDegistir(
        [](const Ayarlar& a) { return a.kopyala({.subeTelefon = QStringLiteral("0212 000 00 00")}); });
    BEKLE_DOGRU(kabuk.size() == 2);
    EXPECT_EQ(kayitli().fisYazici, QStringLiteral("__pdf__"));
    EXPECT_EQ(kayitli().subeTelefon, QStringLiteral("0212 000 00 00"));
}

TEST_F(AyarlarDurumuTesti, SayfaKapanirkenSurenKayitYinedeYazilirVeKabugaBildirilir)
{
    yazmaGecikmesiMs = 50;
    auto d = olustur();
    int bildirimSayisi = 0;
    QObject::connect(d.get(), &AyarlarEkraniDurumu::bildirim, [&] { ++bildirimSayisi; });
    d->kaydet(d->ayarlar().kopyala({.etiketYazici = QStringLiteral("__pdf__")}));
    // Destroys the state while the write sits in its 50 ms delay. The shell callback and the
    // database belong to the fixture and outlive it, so the write can finish and be reported.
    d.reset();
    BEKLE_DOGRU(kabuk.size() == 1);
    EXPECT_EQ(kabuk.front().etiketYazici, QStringLiteral("__pdf__"));
    EXPECT_EQ(kayitli().etiketYazici, QStringLiteral("__pdf__"));
    // The shell is told even though the page is gone, but no message goes to a page that no longer
    // exists.
    EXPECT_EQ(bildirimSayisi, 0);
}

TEST_F(AyarlarDurumuTesti, YazilamayanKayitGeriAlinirVeSoylenir)
{
    auto d = olustur();
    const Ayarlar once = d->ayarlar();
    yazmaHatasi = true;
    d->kaydet(once.kopyala({.teslimListesi = true}));
    // The screen must not go on showing a value that was never stored.
    BEKLE_DOGRU(!bildirimler.empty());
    // kaydet showed the new value at once, so the failure has to bring back the settings from
    // before the call.
    EXPECT_EQ(d->ayarlar(), once);
    EXPECT_TRUE(kabuk.empty());
    EXPECT_EQ(bildirimler.back().metin, QStringLiteral("Ayarlar kaydedilemedi: database is locked"));
    EXPECT_FALSE(kayitli().teslimListesi);
    // The office card catches the error of the save road itself.
    EXPECT_TRUE(
        hataTuruMu<std::runtime_error>(hatasiniBekle(d->ayarlariKaydet(once.kopyala({.fisKopya = 2})))));
}

TEST_F(AyarlarDurumuTesti, OkunamayanAyarlarinUzerineYazilmaz)
{
    BaskiServisi baski{std::nullopt};
    const YaziTipiKatalogu katalog = yaziTipleriniYukle();
    bool okunamadi = true;
    // The real operations are used here, not the recorded ones. The guard is asked at each write,
    // so changing okunamadi later opens the same object for writing.
    AyarlarEkraniIslemleri gercek = ayarlarEkraniIslemleri(baski, *vt, katalog, [&] { return okunamadi; });
    EXPECT_TRUE(hataTuruMu<std::runtime_error>(hatasiniBekle(gercek.ayarlariYaz(varsayilanAyarlar()))));
    // Looks for the row itself: the refused write carried default values, so the settings read
    // back could not tell whether it had gone through.
    EXPECT_TRUE(vt->veritabani()
                    .sorgula(QStringLiteral("SELECT * FROM ayarlar WHERE anahtar = 'fis_yazici'"), {})
                    .empty());
    okunamadi = false;
    EXPECT_FALSE(hatasiniBekle(
        gercek.ayarlariYaz(varsayilanAyarlar().kopyala({.fisYazici = QStringLiteral("__pdf__")}))));
    EXPECT_EQ(kayitli().fisYazici, QStringLiteral("__pdf__"));
}

TEST_F(AyarlarDurumuTesti, YaziciListesiVeHatasi)
{
    auto d = olustur();
    // The state counts as loading from its construction on, before the first listing, so an empty
    // list at that point does not mean that there are no printers.
    EXPECT_TRUE(d->yazicilarYukleniyor());
    QCoro::waitFor(d->yazicilariYenile());
    EXPECT_FALSE(d->yazicilarYukleniyor());
    EXPECT_FALSE(d->yaziciHatasi());
    EXPECT_EQ(d->yazicilar(), kurulu);
    EXPECT_EQ(d->yaziciAdiGoster(QStringLiteral("Zebra ZD220")), QStringLiteral("Zebra ZD220"));

    listeHatasi = true;
    QCoro::waitFor(d->yazicilariYenile());
    EXPECT_FALSE(d->yazicilarYukleniyor());
    EXPECT_EQ(d->yaziciHatasi(), QStringLiteral("CUPS çalışmıyor"));
    // A failed refresh drops the earlier list as well; the printers found the first time are not
    // offered any longer.
    EXPECT_TRUE(d->yazicilar().empty());
}

TEST_F(AyarlarDurumuTesti, TestBaskisiSonuclari)
{
    struct Durum
    {
        const char* ad;
        std::optional<bool> sonuc;
        bool hata;
        QString metin;
        bool turuncu;
    };
    // An empty answer is told in the same words as a failed print. In the last row the result is
    // true but has no effect, since the exception comes first and its text goes into the message.
    const Durum durumlar[] = {
        {"gonderildi", true, false, QStringLiteral("Test baskısı gönderildi"), false},
        {"basarisiz", false, false,
         QStringLiteral("Test baskısı gönderilemedi. Yazıcı bağlantısını kontrol edin."), true},
        {"yazici_yok_cevabi", std::nullopt, false,
         QStringLiteral("Test baskısı gönderilemedi. Yazıcı bağlantısını kontrol edin."), true},
        {"hata", true, true, QStringLiteral("Hata: Yazıcı kapalı"), true},
    };
    for (const Durum& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        // The lists belong to the fixture and would otherwise grow from row to row, which would
        // upset the counts below.
        bildirimler.clear();
        basilanlar.clear();
        baskiSonucu = durum.sonuc;
        baskiHatasi = durum.hata;
        auto d = olustur(varsayilanAyarlar().kopyala({.fisYazici = QStringLiteral("HP")}));
        // false prints the receipt and true the label.
        QCoro::waitFor(d->testBaskisiAl(false));
        ASSERT_EQ(basilanlar.size(), 1u);
        EXPECT_EQ(basilanlar[0].tur, QStringLiteral("fis"));
        // The sample shipment of the office, marked as a test.
        EXPECT_EQ(basilanlar[0].gonderi.sube, QStringLiteral("Merkez Şube"));
        EXPECT_TRUE(basilanlar[0].gonderi.deneme);
        ASSERT_EQ(bildirimler.size(), 1u);
        EXPECT_EQ(bildirimler[0].metin, durum.metin);
        EXPECT_EQ(bildirimler[0].turuncu, durum.turuncu);
        // The busy mark is gone after each outcome, including the exception; if it stayed, the
        // button would remain blocked.
        EXPECT_FALSE(d->basiliyor(BasilanIs::fis));
    }
    // A print never changes the settings.
    EXPECT_TRUE(kabuk.empty());
}

TEST_F(AyarlarDurumuTesti, YaziciSecilmedenBasilmaz)
{
    // The default settings name no printer, so all three requests are refused before an operation
    // is called, and nothing is recorded.
    auto d = olustur();
    QCoro::waitFor(d->testBaskisiAl(false));
    QCoro::waitFor(d->testBaskisiAl(true));
    QCoro::waitFor(d->hizalamaTestiBas());
    EXPECT_TRUE(basilanlar.empty());
    ASSERT_EQ(bildirimler.size(), 3u);
    EXPECT_EQ(bildirimler[0].metin, QStringLiteral("Önce bir yazıcı seçin"));
    EXPECT_EQ(bildirimler[1].metin, QStringLiteral("Önce bir yazıcı seçin"));
    EXPECT_EQ(bildirimler[2].metin, QStringLiteral("Önce bir etiket yazıcısı seçin"));
    for (const auto& b : bildirimler)
        EXPECT_TRUE(b.turuncu) << "a refusal is told in orange: " << b.metin.toStdString();
    EXPECT_FALSE(d->basiliyor(BasilanIs::fis));
}

TEST_F(AyarlarDurumuTesti, EtiketTestiSurerkenFisTestiBasilabilir)
{
    baskiGecikmesiMs = 60;
    auto d = olustur(varsayilanAyarlar().kopyala(
        {.fisYazici = QStringLiteral("HP"), .etiketYazici = QStringLiteral("Zebra")}));
    // The task is not awaited: it runs up to its first suspension inside the call, so the busy
    // mark is already set on the next line and the print waits out its 60 ms in the background.
    d->testBaskisiAl(true);
    EXPECT_TRUE(d->basiliyor(BasilanIs::etiket));
    EXPECT_FALSE(d->basiliyor(BasilanIs::fis));
    d->testBaskisiAl(false);
    EXPECT_TRUE(d->basiliyor(BasilanIs::fis));
    // A second press on a running card's button does not print twice.
    d->testBaskisiAl(true);
    BEKLE_DOGRU(!d->basiliyor(BasilanIs::etiket) && !d->basiliyor(BasilanIs::fis));
    // Three presses but two prints: the label and the receipt have separate busy marks, and the
    // third press met the label's.
    ASSERT_EQ(basilanlar.size(), 2u);
    EXPECT_EQ(basilanlar[0].tur, QStringLiteral("etiket"));
    EXPECT_EQ(basilanlar[1].tur, QStringLiteral("fis"));
}

TEST_F(AyarlarDurumuTesti, HizalamaSayfasiMesajlari)
{
    auto d = olustur(varsayilanAyarlar().kopyala({.etiketYazici = QStringLiteral("Zebra")}));
    QCoro::waitFor(d->hizalamaTestiBas());
    // The same state is used again with a changed answer, which shows that an earlier success
    // leaves nothing behind.
    baskiSonucu = false;
    QCoro::waitFor(d->hizalamaTestiBas());
    ASSERT_EQ(bildirimler.size(), 2u);
    EXPECT_EQ(bildirimler[0].metin, QStringLiteral("Hizalama sayfası gönderildi"));
    EXPECT_EQ(bildirimler[1].metin,
              QStringLiteral("Hizalama sayfası gönderilemedi. Yazıcı bağlantısını kontrol edin."));
    EXPECT_FALSE(bildirimler[0].turuncu);
    EXPECT_TRUE(bildirimler[1].turuncu) << "a failure is told in orange, as the test print's";
    EXPECT_EQ(basilanlar[0].ayarlar.etiketYazici, QStringLiteral("Zebra"));
}

// The PDF pseudo printer sends nothing anywhere: the clerk reads that a PDF was saved, and where.
TEST_F(AyarlarDurumuTesti, PdfYazicisindaKaydedilenYerSoylenir)
{
    islemler.pdfKlasoru = [] { return QStringLiteral("/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları"); };
    auto d = olustur(varsayilanAyarlar().kopyala({.fisYazici = pdfYazicisi, .etiketYazici = pdfYazicisi}));
    QCoro::waitFor(d->hizalamaTestiBas());
    QCoro::waitFor(d->testBaskisiAl(false));
    // Replaced before the second state is built. Without a folder the message ends after
    // "kaydedildi", with no colon and no place.
    islemler.pdfKlasoru = [] { return QString(); };
    auto klasorsuz = olustur(varsayilanAyarlar().kopyala({.etiketYazici = pdfYazicisi}));
    QCoro::waitFor(klasorsuz->hizalamaTestiBas());
    QStringList metinler;
    for (const auto& b : bildirimler)
        metinler << b.metin;
    // Each call was awaited before the next, so the messages stand in the order of the calls:
    // alignment page, receipt test, then the alignment page without a folder.
    EXPECT_EQ(metinler, (QStringList{
                            QStringLiteral("Hizalama sayfası PDF olarak kaydedildi: ") +
                                pdfKlasoruYazisi(QStringLiteral("/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları")),
                            QStringLiteral("Test baskısı PDF olarak kaydedildi: ") +
                                pdfKlasoruYazisi(QStringLiteral("/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları")),
                            QStringLiteral("Hizalama sayfası PDF olarak kaydedildi"),
                        }));
}

TEST_F(AyarlarDurumuTesti, CetvelUygulaKaydederVeSoyler)
{
    auto d = olustur(dilIle(YaziciDili::zpl));
    d->solKenar = QStringLiteral("3");
    d->sagKenar = QStringLiteral("105");
    d->cetveldenKaymaUygula();
    BEKLE_DOGRU(kabuk.size() == 1);
    // In ZPL the reference is the 104 mm label width: (3 + 105) / 2 - 52 = 2. The value is read
    // back from the database, so it was stored and not merely shown.
    EXPECT_EQ(yaziciProfiliOku(kayitli()).solOfsetMm, 2.0);
    EXPECT_EQ(bildirimler.back().metin,
              QStringLiteral("Kayma 2 mm olarak ayarlandı. Test baskısıyla kontrol edin."));
    // The readings stay for another try.
    EXPECT_EQ(d->solKenar, QStringLiteral("3"));

    d->solKenar = QStringLiteral("105");
    d->sagKenar = QStringLiteral("3");
    d->cetveldenKaymaUygula();
    // Gives the event loop time to deliver a save that should not exist; without the pause the
    // unchanged count would prove little.
    QTest::qWait(20);
    EXPECT_EQ(kabuk.size(), 1u);
    EXPECT_EQ(bildirimler.back().metin, QStringLiteral("Önce hizalama testi basın, sonra iki kenar değerini "
                                                       "girin (sağ kenar sol kenardan büyük olmalı)"));
    EXPECT_TRUE(bildirimler.back().turuncu);
}

TEST_F(AyarlarDurumuTesti, SurucuDilindeCetvelSurucuSayfasinaGoreHesaplanir)
{
    // With the driver language the reference is the width of the page the driver printed last, not
    // the label width from the settings, so the same readings give another offset than in ZPL.
    auto d = olustur(dilIle(YaziciDili::surucu));
    d->solKenar = QStringLiteral("3");
    d->sagKenar = QStringLiteral("105");
    // No label through the driver yet: the hint, whatever the readings.
    d->cetveldenKaymaUygula();
    EXPECT_EQ(bildirimler.back().metin, QStringLiteral("Önce hizalama testi basın, sonra iki kenar değerini "
                                                       "girin (sağ kenar sol kenardan büyük olmalı)"));
    EXPECT_FALSE(d->surucuKutusu());
    QTest::qWait(20);
    EXPECT_TRUE(kabuk.empty());

    // A 100 mm driver page: (3 + 105) / 2 - 50 = 4.
    surucuSayfasi = SurucuSayfasi{283.46456692913387, 425.2};
    d->cetveldenKaymaUygula();
    BEKLE_DOGRU(kabuk.size() == 1);
    EXPECT_EQ(yaziciProfiliOku(kayitli()).solOfsetMm, 4.0);
    ASSERT_TRUE(d->surucuKutusu());
    // The page is 100 by 150 mm against a label of 104 by 101.6 mm, so the same page that served
    // as the reference is also reported as different.
    EXPECT_TRUE(d->surucuKutusu()->farkli);
}

TEST_F(AyarlarDurumuTesti, BoyutVeKaymaAdimlariKaydedilir)
{
    auto d = olustur(varsayilanAyarlar().kopyala(
        {.etiketGenislikMm = 199.5, .etiketHazirAyari = QStringLiteral("100x100")}));
    d->genislikAdimla(+0.5);
    // The first step reached 200 and this one changes nothing, yet it is saved too; that is why
    // five saves are awaited below.
    d->genislikAdimla(+0.5);
    d->yukseklikAdimla(-0.5);
    // Setting an offset directly is limited as well: 15.5 is stored as 15.
    d->solKaymaAyarla(15.5);
    d->ustKaymaAyarla(-2.5);
    BEKLE_DOGRU(kabuk.size() == 5);
    const Ayarlar k = kayitli();
    EXPECT_EQ(k.etiketGenislikMm, 200.0);
    EXPECT_EQ(k.etiketYukseklikMm, 101.1);
    EXPECT_EQ(k.etiketHazirAyari, QStringLiteral("100x100")); // the key is kept; the picker shows what fits
    EXPECT_EQ(yaziciProfiliOku(k).solOfsetMm, 15.0);
    EXPECT_EQ(yaziciProfiliOku(k).ustOfsetMm, -2.5);

    // A preset sets both dimensions but keeps the offset, since that belongs to the printer and
    // not to the label size.
    d->hazirAyarSec(QStringLiteral("100x150"));
    BEKLE_DOGRU(kabuk.size() == 6);
    EXPECT_EQ(kayitli().etiketGenislikMm, 100.0);
    EXPECT_EQ(kayitli().etiketYukseklikMm, 150.0);
    EXPECT_EQ(yaziciProfiliOku(kayitli()).solOfsetMm, 15.0);
    // Choosing "ozel" changes the key alone and keeps the 100 by 150 mm of the preset before it as
    // a starting point.
    d->hazirAyarSec(QStringLiteral("ozel"));
    BEKLE_DOGRU(kabuk.size() == 7);
    EXPECT_EQ(kayitli().etiketHazirAyari, QStringLiteral("ozel"));
    EXPECT_EQ(kayitli().etiketYukseklikMm, 150.0);
}

} // namespace
} // namespace nuvelo::test
