// The document design editor's engine and the design page's guard: debounced previews and their
// generations, saving (stored first, shown as saved after), test print messages, import refusals,
// and the tab change with the document variant of the unsaved-changes question.
#include "designs/belge_ornekleri.h"
#include "designs/belge_tasarim_durumu.h"
#include "designs/tasarim_dosyasi.h"
#include "designs/tasarim_ekrani_durumu.h"
#include "print/baski_basari_metni.h"
#include "tasarim_yardimci.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

using namespace nuvelo;

namespace {

BelgeTasarimi sablonlu(const char* id)
{
    BelgeTasarimi t;
    t.sablon = QString::fromLatin1(id);
    return t;
}

struct Duzen
{
    test::AyarKaydi kayit;
    test::MesajKaydi mesaj;
    std::vector<bool> degisiklikler;
    std::vector<QString> hatalar;
    std::optional<QByteArray> acilacak;
    int pdfSayisi = 0;
    std::atomic<int> rasterSayisi = 0;
    std::atomic<int> rasterBeklemeMs = 0;
    std::optional<bool> baskiSonucu = true;
    std::optional<Ayarlar> basilanAyarlar;
    std::unique_ptr<BelgeTasarimSayfasiDurumu> durum;

    explicit Duzen(BelgeTuru tur, const Ayarlar& ayarlar = varsayilanAyarlar())
    {
        TasarimIslemleri islemler = kayit.islemler();
        islemler.dosyaAc = [this]() -> QCoro::Task<std::optional<QByteArray>> { co_return acilacak; };
        BelgeTasarimSorulari s;
        // The preview "PDF" names the template and the sample, so the picture shows what was drawn.
        s.onizlemePdfi = [this](const BelgeTasarimi& t, int ornek, const Ayarlar&) {
            ++pdfSayisi;
            return (t.sablon + QLatin1Char('/') + QString::number(ornek)).toUtf8();
        };
        s.rasterlestir = [this](const QByteArray& pdf, int dpi) {
            ++rasterSayisi;
            QThread::msleep(rasterBeklemeMs);
            if (pdf.startsWith("bozuk"))
                throw std::runtime_error("sayfa yok");
            return pdf + "@" + QByteArray::number(dpi);
        };
        s.testBas = [this](Ayarlar a, int) -> QCoro::Task<std::optional<bool>> {
            basilanAyarlar = a;
            co_return baskiSonucu;
        };
        s.yuklemeHatasi = [this](QString m) -> QCoro::Task<> {
            hatalar.push_back(m);
            co_return;
        };
        s.mesaj = mesaj.fonksiyon();
        s.pdfKlasoru = [] { return QStringLiteral("/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları"); };
        durum = std::make_unique<BelgeTasarimSayfasiDurumu>(tur, ayarlar, islemler, s,
                                                            [this](bool d) { degisiklikler.push_back(d); });
    }
};

} // namespace

TEST(BelgeTasarimDurumu, UcHizliDegisiklikBirOnizlemeVerir)
{
    Duzen d(BelgeTuru::fis);
    test::sonunuBekle(d.durum->onizlemeyiYenile());
    EXPECT_EQ(d.durum->onizlemeResmi(), QByteArray("klasik/0@110"));
    const int once = d.pdfSayisi;
    QElapsedTimer saat;
    saat.start();
    for (const char* id : {"rota", "sade", "fatura"}) {
        d.durum->taslagiDegistir(sablonlu(id));
        QTest::qWait(30);
    }
    ASSERT_LT(saat.elapsed(), 150);
    EXPECT_EQ(d.pdfSayisi, once);
    QTRY_COMPARE(d.durum->onizlemeResmi(), std::optional<QByteArray>("fatura/0@110"));
    QTest::qWait(200);
    EXPECT_EQ(d.pdfSayisi, once + 1);
    EXPECT_EQ(d.degisiklikler, (std::vector<bool>{true, true, true}));
}

// On a dense screen the page is drawn with as many device pixels as the frame at most 720 wide
// shows: 1440 across an A5 page of 8.27 inches.
TEST(BelgeTasarimDurumu, YogunEkrandaOnizlemeCerceveninCihazPikseliyleCizilir)
{
    Duzen d(BelgeTuru::fis);
    d.durum->cihazOraniAyarla(1.25);
    EXPECT_EQ(d.durum->onizlemeCozunurlugu(), 110);
    d.durum->cihazOraniAyarla(2);
    test::sonunuBekle(d.durum->onizlemeyiYenile());
    EXPECT_EQ(d.durum->onizlemeResmi(), QByteArray("klasik/0@175"));
}

TEST(BelgeTasarimDurumu, EskiOnizlemeAtilirHataEskiResmiKorur)
{
    Duzen d(BelgeTuru::liste);
    d.rasterBeklemeMs = 150;
    auto eski = d.durum->onizlemeyiYenile();
    d.rasterBeklemeMs = 0;
    d.durum->ornekSec(2); // starts at once, without the pause
    QTRY_VERIFY(d.durum->onizlemeResmi().has_value());
    test::sonunuBekle(std::move(eski));
    EXPECT_EQ(d.durum->onizlemeResmi(), QByteArray("klasik/2@110"));
    EXPECT_FALSE(d.durum->onizlemeHazirlaniyor());

    d.durum->taslagiDegistir(sablonlu("bozuk"));
    EXPECT_EQ(d.durum->taslak().sablon, QStringLiteral("bozuk")); // the reader, not the editor, checks ids
    test::sonunuBekle(d.durum->onizlemeyiYenile());
    EXPECT_EQ(d.durum->onizlemeHatasi(), QStringLiteral("sayfa yok"));
    EXPECT_EQ(d.durum->onizlemeResmi(), QByteArray("klasik/2@110"));
}

TEST(BelgeTasarimDurumu, KapaninceBekleyenOnizlemeDuser)
{
    Duzen d(BelgeTuru::fis);
    d.durum->taslagiDegistir(sablonlu("rota"));
    EXPECT_TRUE(d.durum->onizlemeBekliyor());
    d.durum->kapat();
    EXPECT_FALSE(d.durum->onizlemeBekliyor());
    QTest::qWait(200);
    EXPECT_EQ(d.pdfSayisi, 0);
}

TEST(BelgeTasarimDurumu, YoluOlmayanTurHataGosterir)
{
    test::MesajKaydi mesaj;
    BelgeTasarimSorulari sorular;
    sorular.mesaj = mesaj.fonksiyon();
    BelgeTasarimSayfasiDurumu durum(BelgeTuru::liste, varsayilanAyarlar(), {}, sorular, {});
    test::sonunuBekle(durum.onizlemeyiYenile());
    ASSERT_TRUE(durum.onizlemeHatasi().has_value());
    EXPECT_FALSE(durum.onizlemeHazirlaniyor());
    // Without a print road the button says so instead of doing nothing.
    test::sonunuBekle(durum.testBaskisiAl());
    EXPECT_EQ(mesaj.mesajlar.back(),
              std::make_pair(QStringLiteral("Bu belgenin test baskısı bu sürümde alınamıyor."), true));
}

TEST(BelgeTasarimDurumu, KayitYazildiktanSonraKaydedilmisSayilir)
{
    Duzen d(BelgeTuru::liste);
    d.durum->taslagiDegistir(sablonlu("sade"));
    d.kayit.yazmaHatasi = QStringLiteral("salt okunur");
    EXPECT_FALSE(test::bekle(d.durum->tasarimiKaydet()));
    EXPECT_TRUE(d.durum->degisti());
    EXPECT_EQ(d.degisiklikler.back(), true);
    EXPECT_EQ(d.mesaj.mesajlar.back(),
              std::make_pair(QStringLiteral("Tasarım kaydedilemedi: salt okunur"), true));
    EXPECT_TRUE(d.kayit.bildirilen.empty());

    d.kayit.yazmaHatasi.reset();
    EXPECT_TRUE(test::bekle(d.durum->tasarimiKaydet()));
    EXPECT_FALSE(d.durum->degisti());
    EXPECT_EQ(d.degisiklikler.back(), false);
    ASSERT_EQ(d.kayit.yazilan.size(), 1u);
    EXPECT_EQ(listeTasarimi(d.kayit.yazilan[0]).sablon, QStringLiteral("sade"));
    EXPECT_EQ(fisTasarimi(d.kayit.yazilan[0]), fisTasarimi(varsayilanAyarlar()));
    EXPECT_EQ(d.kayit.bildirilen.size(), 1u);

    // Back to the saved template by hand: unchanged again.
    d.durum->taslagiDegistir(sablonlu("klasik"));
    d.durum->taslagiDegistir(sablonlu("sade"));
    EXPECT_EQ(d.degisiklikler.back(), false);
}

TEST(BelgeTasarimDurumu, TestBaskisiMesajlariVeAyarlari)
{
    struct Satir
    {
        BelgeTuru tur;
        std::optional<bool> sonuc;
        QString mesaj;
        bool turuncu;
        QString yazici = QStringLiteral("HP LaserJet");
    };
    const std::vector<Satir> tablo{
        {BelgeTuru::fis, std::nullopt, QStringLiteral("Önce Ayarlar'dan fiş yazıcısı seçin"), true},
        {BelgeTuru::liste, std::nullopt, QStringLiteral("Önce Ayarlar'dan fiş yazıcısı seçin"), true},
        {BelgeTuru::fis, true, QStringLiteral("Test baskısı gönderildi"), false},
        // The PDF printer sends nothing: the clerk reads where the file went.
        {BelgeTuru::fis, true,
         QStringLiteral("Test baskısı PDF olarak kaydedildi: ") +
             pdfKlasoruYazisi(QStringLiteral("/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları")),
         false, QStringLiteral("__pdf__")},
        {BelgeTuru::liste, true,
         QStringLiteral("Test baskısı PDF olarak kaydedildi: ") +
             pdfKlasoruYazisi(QStringLiteral("/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları")),
         false, QStringLiteral("__pdf__")},
        {BelgeTuru::fis, false,
         QStringLiteral("Test baskısı başarısız oldu; yazıcı bağlantısını kontrol edin"), true},
    };
    for (const Satir& s : tablo) {
        Duzen d(s.tur, varsayilanAyarlar().kopyala(
                           {.fisYazici = s.yazici, .fisKopya = 3, .masrafModu = MasrafModu::kapali}));
        d.baskiSonucu = s.sonuc;
        d.durum->taslagiDegistir(sablonlu("sade"));
        test::sonunuBekle(d.durum->testBaskisiAl());
        EXPECT_EQ(d.mesaj.mesajlar.back(), std::make_pair(s.mesaj, s.turuncu));
        ASSERT_TRUE(d.basilanAyarlar.has_value());
        if (s.tur == BelgeTuru::fis) {
            EXPECT_EQ(d.basilanAyarlar->fisKopya, 1);
            EXPECT_EQ(fisTasarimi(*d.basilanAyarlar).sablon, QStringLiteral("sade"));
        } else {
            EXPECT_EQ(d.basilanAyarlar->masrafModu, MasrafModu::kargo);
            EXPECT_EQ(listeTasarimi(*d.basilanAyarlar).sablon, QStringLiteral("sade"));
        }
        EXPECT_TRUE(d.kayit.yazilan.empty());
    }
}

TEST(BelgeTasarimDurumu, YuklemeRedleri)
{
    Duzen d(BelgeTuru::liste);
    d.acilacak = QByteArray(R"({"tur":"nuvelo-tasarim","surum":1,"motor":"yeni","tasarim":{}})");
    test::sonunuBekle(d.durum->iceAktar());
    d.acilacak = belgeTasarimDosyasiYaz(QStringLiteral("fis"), sablonlu("rota")).toUtf8();
    test::sonunuBekle(d.durum->iceAktar());
    d.acilacak =
        QByteArray(R"({"tur":"nuvelo-tasarim","surum":1,"belge":"liste","tasarim":{"sablon":"yok-boyle"}})");
    test::sonunuBekle(d.durum->iceAktar());
    EXPECT_EQ(d.hatalar, (std::vector<QString>{
                             tasarim_dosyasi_mesaji::etiketDosyasi,
                             QStringLiteral("Bu dosya bir teslim fişi tasarımı; bu sayfa irsaliye içindir."),
                             tasarim_dosyasi_mesaji::sablonYok}));
    EXPECT_FALSE(d.durum->degisti());
    d.acilacak = belgeTasarimDosyasiYaz(QStringLiteral("liste"), sablonlu("sade")).toUtf8();
    test::sonunuBekle(d.durum->iceAktar());
    EXPECT_EQ(d.durum->taslak().sablon, QStringLiteral("sade"));
    EXPECT_EQ(d.mesaj.son(), QStringLiteral("Tasarım taslağa alındı. Önizleyip Kaydet’e basın."));
    EXPECT_TRUE(d.kayit.yazilan.empty());
}

TEST(BelgeOrnekleri, OrnekListeSatirlari)
{
    const TeslimListesi liste = ornekListeYap(12);
    EXPECT_EQ(liste.gonderiSayisi, 12);
    int toplam = 0;
    for (int j = 0; j < 12; ++j)
        toplam += j % 4 + 1;
    EXPECT_EQ(liste.toplamAdet, toplam);
    EXPECT_EQ(liste.kalemler[0].fisNo, QStringLiteral("000031"));
    EXPECT_EQ(liste.kalemler[4].varis, QStringLiteral("NEVŞEHİR"));
    EXPECT_EQ(ornekFisGonderisiYap(QStringLiteral("X"), true).adet, 12);
    EXPECT_GT(ornekFisGonderisiYap(QStringLiteral("X"), true).gonderen.unvan.size(), 50);
}

TEST(TasarimEkraniDurumu, SekmeDegisimiBelgeSorusunuSorar)
{
    test::HazirCevaplar<std::optional<CikisCevabi>> soru;
    TasarimEkraniDurumu ekran(soru.fonksiyon());
    int degisim = 0;
    QObject::connect(&ekran, &TasarimEkraniDurumu::sekmeDegisti, [&] { ++degisim; });
    test::sonunuBekle(ekran.sekmeDegistir(TasarimSekmesi::etiket));
    EXPECT_EQ(degisim, 0);
    test::sonunuBekle(ekran.sekmeDegistir(TasarimSekmesi::fis));
    EXPECT_EQ(ekran.sekme(), TasarimSekmesi::fis);
    EXPECT_EQ(soru.soruldu, 0);

    Duzen belge(BelgeTuru::fis);
    ekran.belgeDurumuAyarla(belge.durum.get());
    ekran.belgeDegistiAyarla(true);
    belge.durum->taslagiDegistir(sablonlu("rota"));
    soru.cevaplar = {std::nullopt, CikisCevabi::vazgec};
    test::sonunuBekle(ekran.sekmeDegistir(TasarimSekmesi::liste));
    test::sonunuBekle(ekran.sekmeDegistir(TasarimSekmesi::liste));
    EXPECT_EQ(ekran.sekme(), TasarimSekmesi::fis);
    EXPECT_TRUE(ekran.belgeDegisti());

    // "Kaydet" whose write fails keeps the tab; then it succeeds and the tab changes.
    belge.kayit.yazmaHatasi = QStringLiteral("kilitli");
    soru.cevaplar = {CikisCevabi::kaydet};
    test::sonunuBekle(ekran.sekmeDegistir(TasarimSekmesi::liste));
    EXPECT_EQ(ekran.sekme(), TasarimSekmesi::fis);
    belge.kayit.yazmaHatasi.reset();
    soru.cevaplar = {CikisCevabi::kaydet};
    test::sonunuBekle(ekran.sekmeDegistir(TasarimSekmesi::liste));
    EXPECT_EQ(ekran.sekme(), TasarimSekmesi::liste);
    EXPECT_FALSE(ekran.belgeDegisti());
    ASSERT_EQ(belge.kayit.yazilan.size(), 1u);
    EXPECT_EQ(fisTasarimi(belge.kayit.yazilan[0]).sablon, QStringLiteral("rota"));
    EXPECT_EQ(soru.soruldu, 4);

    ekran.belgeDegistiAyarla(true);
    soru.cevaplar = {CikisCevabi::kaydetmeden};
    EXPECT_TRUE(test::bekle(ekran.cikisaIzinVer()));
    EXPECT_EQ(degisim, 2);
}
