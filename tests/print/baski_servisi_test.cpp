// The print service with a recording spooler and document print service: which road a label job
// takes, its log line, the job counter, the driver's page, and the PDF file road.
#include "ortak/baski_yardimci.h"

#include "core/aktif_baski.h"
#include "labels/etiket_ayarlari.h"
#include "labels/scene/rasterlestirici.h"
#include "ortak/dolu_disk.h"
#include "ortak/sahte_biriktirici.h"
#include "ortak/salt_okunur_disk.h"
#include "printkit/deneme_gonderisi.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <set>

using namespace nuvelo;

namespace {

// Runs the real service against a recording spooler and document printer. The test keeps shared
// pointers to both, so it can set their answers before a job and read what reached them
// afterwards.
class BaskiServisiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::yaziTipleriHazirla();
        // Saved PDFs go into a temporary folder instead of the user's documents.
        servis.belgelerKlasoruBulucuAyarla([this] { return belgeler.path(); });
        // The lambda is no coroutine itself: it notes the path during the call and returns the
        // task of bos(), so no viewer is started.
        servis.dosyaAciciAyarla([this](QString yol) -> QCoro::Task<> {
            acilanlar << yol;
            return bos();
        });
        // The driver road finds only these names. "Zebra" is missing on purpose, because direct
        // jobs go to the spooler without this list.
        belgeYazdirma->yazicilar = {{"Ofis Lazer", true}, {"Etiket Sürücü", false}};
        // The job counter and the log belong to the whole process and carry over from earlier
        // tests, so their starting values are noted and only differences are judged.
        baslangicSayaci = aktifBaskiSayisi();
        oncekiSatir = test::baskiSatirlari().size();
    }
    // Checked after each test, so a job that fails or throws must have taken back its own count
    // too.
    void TearDown() override { EXPECT_EQ(aktifBaskiSayisi(), baslangicSayaci); }

    static QCoro::Task<> bos() { co_return; }

    // Everything except the label printer and its profile keeps the default value.
    Ayarlar etiketAyarlari(const QString& yazici, YaziciProfili profil) const
    {
        return yaziciProfiliIle(varsayilanAyarlar().kopyala({.etiketYazici = yazici}), profil);
    }

    // Runs the job to its end. No value means that no printer is chosen, false that the job was
    // not printed; exceptions from the job reach the test.
    std::optional<bool> etiketBas(const Ayarlar& a, const Gonderi& g)
    {
        return test::bekle(servis.etiketBas(g, a, yaziTipleriniYukle()));
    }

    // The starting point stays fixed during a test, so after several jobs this is the line of the
    // latest one; it is empty if none was logged.
    QString sonSatir()
    {
        const QStringList yeni = test::yeniBaskiSatirlari(oncekiSatir);
        return yeni.isEmpty() ? QString() : yeni.last();
    }

    // Members are built in the order of declaration, so both fakes must stand above servis, which
    // receives them in its constructor.
    std::shared_ptr<test::SahteBiriktirici> biriktirici = std::make_shared<test::SahteBiriktirici>();
    std::shared_ptr<test::SahteBelgeYazdirma> belgeYazdirma = std::make_shared<test::SahteBelgeYazdirma>();
    BaskiServisi servis{std::nullopt, biriktirici, belgeYazdirma};
    QTemporaryDir belgeler;
    QStringList acilanlar;
    int baslangicSayaci = 0;
    qsizetype oncekiSatir = 0;
};

// With these two settings a label may go out as printer commands; without komutlaBas it goes as a
// picture, still straight to the spooler.
const YaziciProfili zplProfili =
    varsayilanYaziciProfili.kopyala({.dil = YaziciDili::zpl, .komutlaBas = true});
// This one sends the label through the document printer as a PDF.
const YaziciProfili suruculuProfil = varsayilanYaziciProfili.kopyala({.dil = YaziciDili::surucu});

TEST_F(BaskiServisiTest, YeniServisBosBaslar)
{
    // A logo folder that does not exist is no error: loading finishes and leaves the collection
    // empty.
    BaskiServisi yeni(QStringLiteral("/yok"), biriktirici, belgeYazdirma);
    EXPECT_TRUE(yeni.logolar().bosMu());
    EXPECT_FALSE(yeni.sonSurucuSayfasi().has_value());
    test::bekle(yeni.logolariYukle());
    EXPECT_TRUE(yeni.logolar().bosMu());
}

TEST_F(BaskiServisiTest, DogrudanYaziciKomutVeyaResimYolunuSecer)
{
    // The false passed below keeps the shipment from being treated as a sample, which is what
    // opens the command road; the default call further down goes as a picture.
    const Ayarlar a = etiketAyarlari(QStringLiteral("Zebra"), zplProfili);
    EXPECT_EQ(etiketBas(a, denemeGonderisiYap(QStringLiteral("ŞUBE"), false)), true);
    // ~SD is the ZPL command for darkness, so the data must begin with printer commands.
    EXPECT_TRUE(QByteArray::fromStdString(biriktirici->yazilanVeri).startsWith("~SD"))
        << biriktirici->yazilanVeri.substr(0, 40);
    // Graphics (^GFA) are allowed in a command job as long as there is a barcode command (^BC)
    // too; a picture alone would mean the wrong road.
    EXPECT_FALSE(QByteArray::fromStdString(biriktirici->yazilanVeri).contains("^GFA") &&
                 !QByteArray::fromStdString(biriktirici->yazilanVeri).contains("^BC"));
    EXPECT_EQ(biriktirici->belgeAdi, "Nuvelo etiket");
    EXPECT_TRUE(sonSatir().contains(QStringLiteral("sonuc=basari yol=komut motor=mevcut sablon=klasik")))
        << sonSatir().toStdString();
    EXPECT_TRUE(QByteArray::fromStdString(biriktirici->yazilanVeri).contains("^BC")); // native barcode

    // The sample shipment always goes as a raster job, watermark included.
    biriktirici->yazilanVeri.clear();
    EXPECT_EQ(etiketBas(a, denemeGonderisiYap()), true);
    // In a raster job the barcode is part of the picture, so its command must be gone.
    EXPECT_FALSE(QByteArray::fromStdString(biriktirici->yazilanVeri).contains("^BC"));
    EXPECT_TRUE(sonSatir().contains(QStringLiteral("sonuc=basari yol=resim"))) << sonSatir().toStdString();
    // Only a job through the driver sets this page; direct jobs leave it without a value.
    EXPECT_FALSE(servis.sonSurucuSayfasi().has_value());
}

TEST_F(BaskiServisiTest, GunlukSatiriAlanlari)
{
    // The driver's name, the port and the resolution in the log line come from this answer of the
    // spooler.
    biriktirici->bilgi = platform::HamYaziciBilgisi{"ZDesigner GK420d", "USB001", 203};
    // The quotes in the name show that it enters the log as it stands. Without komutlaBas even a
    // shipment that is no sample takes the picture road.
    const Ayarlar a =
        etiketAyarlari(QStringLiteral("Zebra \"Depo\""), zplProfili.kopyala({.komutlaBas = false}));
    EXPECT_EQ(etiketBas(a, denemeGonderisiYap(QStringLiteral("ŞUBE"), false)), true);
    // Only the duration is left open, as it differs from run to run. The $ at the end makes sure
    // that no further field follows.
    const QRegularExpression bicim(QStringLiteral(
        R"(\[BILGI\] \[baski\] tur=etiket yazici="Zebra "Depo"" surucu="ZDesigner GK420d" port="USB001" dil=zpl dpi=203 )"
        R"(koyuluk=50 hiz=normal etiket=104\.0x101\.6mm parca=1 netresim=yok sure=\d+ms sonuc=basari yol=resim )"
        R"(motor=mevcut sablon=klasik$)"));
    EXPECT_TRUE(bicim.match(sonSatir()).hasMatch()) << sonSatir().toStdString();
}

TEST_F(BaskiServisiTest, BiriktiriciHatasiTurkceMesajlaGelirSayacGeriDoner)
{
    // The spooler's first step fails with this code, and the service turns it into a message that
    // names the printer.
    biriktirici->basarisizlar[QStringLiteral("OpenPrinter")] = 1801;
    const Ayarlar a = etiketAyarlari(QStringLiteral("Zebra"), zplProfili);
    // Declared outside the try, so if nothing is thrown it stays empty and the check below fails.
    QString mesaj;
    try {
        etiketBas(a, denemeGonderisiYap());
    } catch (const EtiketBaskiHatasi& e) {
        mesaj = e.mesaj();
    }
    EXPECT_TRUE(mesaj.startsWith(QStringLiteral("Yazıcı bulunamadı: \"Zebra\"."))) << mesaj.toStdString();
    // The log line is written although the exception goes on to the caller; it carries the
    // exception's type in brackets and the road that was tried.
    EXPECT_TRUE(sonSatir().contains(QStringLiteral("sonuc=hata(EtiketBaskiHatasi) yol=resim")))
        << sonSatir().toStdString();
    EXPECT_EQ(aktifBaskiSayisi(), baslangicSayaci);
}

TEST_F(BaskiServisiTest, YazicisizEtiketHicBirSeyYapmazBoslukluAdBiriktiriciyeGider)
{
    // An empty name means that no printer is chosen: no result, no error and no log line.
    EXPECT_EQ(etiketBas(etiketAyarlari(QString(), zplProfili), denemeGonderisiYap()), std::nullopt);
    EXPECT_TRUE(test::yeniBaskiSatirlari(oncekiSatir).isEmpty());
    QString mesaj;
    try {
        // A single blank is not empty and is not trimmed into it, so the job goes ahead and ends
        // in an error instead of returning no value.
        etiketBas(etiketAyarlari(QStringLiteral(" "), zplProfili), denemeGonderisiYap());
    } catch (const EtiketBaskiHatasi& e) {
        mesaj = e.mesaj();
    }
    EXPECT_EQ(mesaj, QStringLiteral("Etiket yazıcısı seçilmemiş."));
}

TEST_F(BaskiServisiTest, SurucuYoluNetResimCozunurlugu)
{
    struct Durum
    {
        std::optional<int> bildirilen;
        int profilDpi;
        bool acik;
        const char* beklenen;
    };
    // A reported 203 wins over the profile's 300, while a reported 120, or none, leaves the
    // profile's 300. A reported 600 gives no picture although the profile says 203, and in the
    // last row the setting itself is off.
    const Durum durumlar[] = {
        {600, 203, true, "netresim=yok"},    {120, 300, true, "netresim=300dpi"},
        {203, 300, true, "netresim=203dpi"}, {std::nullopt, 300, true, "netresim=300dpi"},
        {203, 203, false, "netresim=yok"},
    };
    for (const Durum& d : durumlar) {
        biriktirici->bilgi = platform::HamYaziciBilgisi{"Sürücü", "USB002", d.bildirilen};
        const Ayarlar a =
            etiketAyarlari(QStringLiteral("Etiket Sürücü"),
                           suruculuProfil.kopyala({.dpi = d.profilDpi, .surucudeNetResim = d.acik}));
        EXPECT_EQ(etiketBas(a, denemeGonderisiYap()), true);
        EXPECT_TRUE(sonSatir().contains(QString::fromLatin1(d.beklenen))) << sonSatir().toStdString();
        // Only direct jobs log a road. The leading blank keeps the search from matching the end of
        // a longer field name.
        EXPECT_FALSE(sonSatir().contains(QStringLiteral(" yol="))) << sonSatir().toStdString();
    }
}

TEST_F(BaskiServisiTest, SurucuYoluSayfayiBildirirKendiKagidiniAyaraGoreKullanir)
{
    // Width and height in points, then the margins: 288 x 432 is 4 x 6 inches at 72 points each.
    belgeYazdirma->surucuSayfasi = platform::SayfaOlcusu{288, 432, 0, 0, 0, 0};
    Ayarlar a =
        etiketAyarlari(QStringLiteral("Etiket Sürücü"), suruculuProfil.kopyala({.surucudeNetResim = false}));
    EXPECT_EQ(etiketBas(a, denemeGonderisiYap()), true);
    ASSERT_TRUE(servis.sonSurucuSayfasi().has_value());
    EXPECT_EQ(sayfaBoyutuPt(*servis.sonSurucuSayfasi()), QSizeF(288, 432));
    // The default settings leave the choice of paper to the driver, so the job is sent with the
    // printer's own settings, and the PDF is made to the page it reported.
    EXPECT_EQ(belgeYazdirma->sonYaziciAyarlari, true);
    EXPECT_EQ(belgeYazdirma->sonIsAdi, "nuvelo");
    EXPECT_TRUE(test::pdfBilgisi(QByteArray::fromStdString(belgeYazdirma->sonPdf))
                    .contains(QStringLiteral("288 x 432")));

    // Without the flag the driver gets the default page (A4 with 20 mm margins).
    a = a.kopyala({.etiketSurucuAyari = false});
    EXPECT_EQ(etiketBas(a, denemeGonderisiYap()), true);
    EXPECT_EQ(belgeYazdirma->sonYaziciAyarlari, false);
    // 297 mm / 25.4 x 72 = 841.89 points, the height of A4. The page is reported here too,
    // although the driver did not choose it.
    EXPECT_NEAR(sayfaBoyutuPt(*servis.sonSurucuSayfasi()).height(), 841.89, 0.01);

    // A raster job clears what the driver last chose.
    EXPECT_EQ(etiketBas(etiketAyarlari(QStringLiteral("Zebra"), zplProfili), denemeGonderisiYap()), true);
    EXPECT_FALSE(servis.sonSurucuSayfasi().has_value());
}

TEST_F(BaskiServisiTest, BelgeIsiYaziciAyarlariniKullanmazNetResimTekSayfaResimdir)
{
    // The producer is given the final page and must make its PDF to that size. The word it writes
    // serves as a marker: it can be read back only while the page is text.
    const auto uret = [](QPageLayout sayfa) -> QCoro::Task<QByteArray> {
        co_return sahneSayfasiYaz(
            EtiketSahnesi(
                50, 30,
                {SahneYazisi{
                    .x = 2, .y = 2, .genislik = 40, .yukseklik = 10, .metin = QStringLiteral("FİŞ")}}),
            yaziTipleriniYukle(), sayfaBoyutuPt(sayfa), QPointF());
    };
    EXPECT_TRUE(
        test::bekle(servis.pdfBas(QStringLiteral("Ofis Lazer"), belgeSayfasi(), varsayilanAyarlar(), uret)));
    EXPECT_EQ(belgeYazdirma->sonYaziciAyarlari, false);
    EXPECT_TRUE(
        test::pdfMetni(QByteArray::fromStdString(belgeYazdirma->sonPdf)).contains(QStringLiteral("FİŞ")));

    // The same producer runs again, now with a resolution, so any difference in the PDF comes from
    // the service turning the page into a picture.
    EXPECT_TRUE(
        test::bekle(servis.pdfBas(QStringLiteral("Ofis Lazer"), etiketSayfaBicimi(varsayilanAyarlar()),
                                  varsayilanAyarlar(), uret, {.netResimDpi = 203, .ozelKagit = true})));
    const QByteArray net = QByteArray::fromStdString(belgeYazdirma->sonPdf);
    EXPECT_TRUE(test::pdfMetni(net).trimmed().isEmpty()); // an image, no text
    EXPECT_TRUE(test::pdfBilgisi(net).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

TEST_F(BaskiServisiTest, KuruluOlmayanYaziciYanlisDoner)
{
    // Counts the calls of the producer, to show that the printer is looked up before any work is
    // spent on a document.
    int uretilen = 0;
    // A coroutine lambda reaches its captures through the lambda object, so uret has to live until
    // the job is finished; bekle returns only then.
    const auto uret = [&uretilen](QPageLayout) -> QCoro::Task<QByteArray> {
        ++uretilen;
        co_return QByteArray("%PDF");
    };
    // Letter case counts: "ofis lazer" is not "Ofis Lazer".
    EXPECT_FALSE(
        test::bekle(servis.pdfBas(QStringLiteral("ofis lazer"), belgeSayfasi(), varsayilanAyarlar(), uret)));
    EXPECT_EQ(uretilen, 0);
    EXPECT_EQ(belgeYazdirma->yazdirmaSayisi, 0);

    // A printer missing from the list gives false on the driver road, while the direct road
    // reports a missing printer with an exception.
    EXPECT_EQ(
        etiketBas(etiketAyarlari(QStringLiteral("Silinmiş Sürücü"), suruculuProfil), denemeGonderisiYap()),
        false);
    // A plain refusal has no exception type after "hata", which sets it apart from a job that
    // threw.
    EXPECT_TRUE(sonSatir().contains(QStringLiteral("sonuc=hata motor="))) << sonSatir().toStdString();

    // The printer is found this time but refuses the document; the caller gets the same false.
    belgeYazdirma->yazdirmaSonucu = false;
    EXPECT_FALSE(
        test::bekle(servis.pdfBas(QStringLiteral("Ofis Lazer"), belgeSayfasi(), varsayilanAyarlar(), uret)));
}

// The reason the document printer names for a failed job (the PDF module would not load, say)
// reaches the log, where support looks; a refusal without a reason adds no line of its own.
TEST_F(BaskiServisiTest, BelgeYazicisininBasarisizlikNedeniGunlugeGider)
{
    const auto uret = [](QPageLayout) -> QCoro::Task<QByteArray> { co_return QByteArray("%PDF"); };
    belgeYazdirma->yazdirmaSonucu = false;
    // Noting the number of lines before each job limits the search to what that job wrote.
    qsizetype once = test::gunlukSatirlari().size();
    EXPECT_FALSE(
        test::bekle(servis.pdfBas(QStringLiteral("Ofis Lazer"), belgeSayfasi(), varsayilanAyarlar(), uret)));
    EXPECT_FALSE(
        test::gunlukSatirlari().mid(once).join(u'\n').contains(QStringLiteral("Belge yazdırılamadı")));

    // The same refusal again, now with a reason set, so the extra line can only come from the
    // reason.
    belgeYazdirma->basarisizlikNedeni = "PDF modülü yüklenemedi: libnuvelo_pdf.so yok";
    once = test::gunlukSatirlari().size();
    EXPECT_FALSE(
        test::bekle(servis.pdfBas(QStringLiteral("Ofis Lazer"), belgeSayfasi(), varsayilanAyarlar(), uret)));
    const QString yeni = test::gunlukSatirlari().mid(once).join(u'\n');
    // The warning and the reason are looked for separately, so they need not stand side by side in
    // the log.
    EXPECT_TRUE(yeni.contains(QStringLiteral("[UYARI] [baski] Belge yazdırılamadı")) &&
                yeni.contains(QStringLiteral("PDF modülü yüklenemedi: libnuvelo_pdf.so yok")))
        << yeni.toStdString();
}

TEST_F(BaskiServisiTest, YaziciListesiHatasiCagiranaGecer)
{
    // A list that cannot be read is not the same as a printer that is not in it: the first throws,
    // the second returns false.
    belgeYazdirma->listeHatasi = true;
    const auto uret = [](QPageLayout) -> QCoro::Task<QByteArray> { co_return QByteArray("%PDF"); };
    EXPECT_THROW(
        test::bekle(servis.pdfBas(QStringLiteral("Ofis Lazer"), belgeSayfasi(), varsayilanAyarlar(), uret)),
        platform::BelgeYazdirmaHatasi);
    EXPECT_THROW(
        etiketBas(etiketAyarlari(QStringLiteral("Etiket Sürücü"), suruculuProfil), denemeGonderisiYap()),
        platform::BelgeYazdirmaHatasi);
    // The driver road logs the failed job before the exception leaves it, just as the direct road
    // does.
    EXPECT_TRUE(sonSatir().contains(QStringLiteral("sonuc=hata(BelgeYazdirmaHatasi) motor=")))
        << sonSatir().toStdString();
}

TEST_F(BaskiServisiTest, PdfYazicisiEtiketiDosyayaKaydederAcar)
{
    const Gonderi g = denemeGonderisiYap();
    // The PDF printer's name decides the road before the profile does: although the profile asks
    // for ZPL commands, nothing reaches the spooler.
    EXPECT_EQ(etiketBas(etiketAyarlari(pdfYazicisi, zplProfili), g), true);
    EXPECT_TRUE(sonSatir().contains(QStringLiteral("netresim=yok"))) << sonSatir().toStdString();
    EXPECT_FALSE(sonSatir().contains(QStringLiteral(" yol=")));
    EXPECT_EQ(biriktirici->yazilanVeri, "");

    // The test does not create these folders; the service has to make them below the documents
    // folder.
    const QDir klasor(belgeler.filePath(QStringLiteral("Nuvelo/PDF Çıktıları")));
    const QStringList dosyalar = klasor.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(dosyalar.size(), 1);
    // Here the name is the prefix and exactly thirteen digits; the next test uses a wider pattern,
    // because its saves may fall into the same millisecond.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^nuvelo_\\d{13}\\.pdf$")).match(dosyalar[0]).hasMatch())
        << dosyalar[0].toStdString();
    // The viewer is asked once, with the full path of the file just written.
    ASSERT_EQ(acilanlar, QStringList{klasor.filePath(dosyalar[0])});
    QFile dosya(acilanlar[0]);
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    const QByteArray pdf = dosya.readAll();
    EXPECT_TRUE(test::pdfBilgisi(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    // The number can be read as text, so the saved label was not turned into a picture.
    EXPECT_TRUE(test::pdfMetni(pdf).contains(QStringLiteral("TR 0000 0000 0000")));
    test::pdfPngYap(pdf, QStringLiteral("baski_pdf_yazicisi"));
}

TEST_F(BaskiServisiTest, AyniMilisaniyedekiKayitlarBirbiriniEzmez)
{
    // Saves in quick succession are likely to share a millisecond. Each has its own content, so a
    // file that overwrote another would leave fewer than 40 different contents in the set.
    constexpr int adet = 40;
    for (int i = 0; i < adet; ++i)
        ASSERT_TRUE(test::bekle(servis.pdfDosyayaKaydet(QByteArray("%PDF-") + QByteArray::number(i))));
    const QDir klasor(belgeler.filePath(QStringLiteral("Nuvelo/PDF Çıktıları")));
    std::set<QByteArray> icerikler;
    for (const QString& ad : klasor.entryList({QStringLiteral("nuvelo_*.pdf")}, QDir::Files)) {
        QFile f(klasor.filePath(ad));
        f.open(QIODevice::ReadOnly);
        icerikler.insert(f.readAll());
    }
    EXPECT_EQ(icerikler.size(), std::size_t(adet));
}

TEST_F(BaskiServisiTest, GoruntuleyiciAcilamasaDaKayitBasarilidir)
{
    // Without a co_return this lambda is a plain function and throws during the call itself,
    // before there is a task to wait for. The service must catch it there as well.
    servis.dosyaAciciAyarla([](QString) -> QCoro::Task<> { throw std::runtime_error("xdg-open yok"); });
    const qsizetype once = test::gunlukSatirlari().size();
    // The file is already written when the viewer fails, so the answer stays true and the log gets
    // only a warning.
    EXPECT_TRUE(test::bekle(servis.pdfDosyayaKaydet(QByteArray("%PDF-1.4"))));
    const QStringList yeni = test::gunlukSatirlari().mid(once);
    ASSERT_FALSE(yeni.isEmpty());
    EXPECT_TRUE(yeni.last().contains(QStringLiteral("[UYARI] [baski] PDF kaydedildi ama açılamadı")));

    // No Documents folder, or one that cannot be created: false, nothing thrown.
    servis.belgelerKlasoruBulucuAyarla([] { return QString(); });
    EXPECT_FALSE(test::bekle(servis.pdfDosyayaKaydet(QByteArray("%PDF"))));
    // /proc accepts no new folders, whoever runs the test, so creating the path has to fail.
    servis.belgelerKlasoruBulucuAyarla([] { return QStringLiteral("/proc/nuvelo-olamaz"); });
    EXPECT_FALSE(test::bekle(servis.pdfDosyayaKaydet(QByteArray("%PDF"))));
}

TEST_F(BaskiServisiTest, UretimHatasiSayaciIndirirCagiranaGecer)
{
    // The co_return that is never reached makes this lambda a coroutine, so the exception is kept
    // in the task and comes out only when the service awaits it.
    const auto bozuk = [](QPageLayout) -> QCoro::Task<QByteArray> {
        throw std::runtime_error("yapılamadı");
        co_return QByteArray();
    };
    EXPECT_THROW(test::bekle(servis.pdfBas(pdfYazicisi, belgeSayfasi(), varsayilanAyarlar(), bozuk)),
                 std::runtime_error);
    // The count must be back as soon as the exception has reached the caller.
    EXPECT_EQ(aktifBaskiSayisi(), baslangicSayaci);
}

} // namespace

namespace {

TEST_F(BaskiServisiTest, FisBelgeYazicisineYaDaDosyayaGider)
{
    const Gonderi g = denemeGonderisiYap(QStringLiteral("MERKEZ ŞUBE"), false);
    // As with labels, an empty printer name means that there is nothing to do, and the document
    // printer is not called.
    EXPECT_EQ(test::bekle(servis.fisBas(g, varsayilanAyarlar().kopyala({.fisYazici = QString()}),
                                        yaziTipleriniYukle())),
              std::nullopt);
    EXPECT_EQ(belgeYazdirma->yazdirmaSayisi, 0);

    // The driver's paper is switched on here to show that it has no effect on a receipt.
    const Ayarlar a = varsayilanAyarlar().kopyala(
        {.fisYazici = QStringLiteral("Ofis Lazer"), .fisKopya = 2, .etiketSurucuAyari = true});
    EXPECT_EQ(test::bekle(servis.fisBas(g, a, yaziTipleriniYukle())), true);
    EXPECT_EQ(belgeYazdirma->sonYazici, "Ofis Lazer");
    EXPECT_EQ(belgeYazdirma->sonYaziciAyarlari, false); // a document never takes the driver's paper
    const QString bilgi = test::pdfBilgisi(QByteArray::fromStdString(belgeYazdirma->sonPdf));
    // Two copies are two pages of a single PDF, not two jobs.
    EXPECT_TRUE(bilgi.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << bilgi.toStdString();
    // The width of A4 and half its height: 841.89 / 2 is about 421 points, so a page beginning 42
    // fits and a full A4 does not.
    EXPECT_TRUE(bilgi.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 42\\d"))))
        << bilgi.toStdString();

    EXPECT_EQ(test::bekle(servis.fisBas(g, a.kopyala({.fisYazici = pdfYazicisi}), yaziTipleriniYukle())),
              true);
    // Exactly one file was opened, so the job sent to the office printer before it saved none.
    ASSERT_EQ(acilanlar.size(), 1);
    QFile dosya(acilanlar[0]);
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    const QByteArray pdf = dosya.readAll();
    EXPECT_TRUE(test::pdfMetni(pdf).contains(QStringLiteral("MERKEZ"))) << test::pdfMetni(pdf).toStdString();
    test::pdfPngYap(pdf, QStringLiteral("baski_fis_dosyasi"), 72);
}

// A receipt or label saved as a PDF answers only false: the log line is where the reason is read.
TEST_F(BaskiServisiTest, PdfKaydedilemeyinceGunlukNedeniYazar)
{
    test::SaltOkunurDisk saltOkunur;
    test::DoluDisk dolu;
    SALT_OKUNUR_DISK_GEREK(saltOkunur);
    DOLU_DISK_GEREK(dolu);
    // The full disk still has room for the folders, not for the file.
    ASSERT_TRUE(QDir().mkpath(dolu.yol(QStringLiteral("Nuvelo/PDF Çıktıları"))));
    struct Durum
    {
        QString belgeler;
        QString neden;
    };
    // Each row pairs a documents folder with the reason its save must log; the empty path stands
    // for a folder that was not found.
    const Durum durumlar[] = {
        {saltOkunur.yol(QString()), QStringLiteral("disk salt okunur, yazılamaz")},
        {dolu.yol(QString()), QStringLiteral("diskte yer kalmadı")},
        {QString(), QStringLiteral("Belgeler klasörü bulunamadı")},
    };
    const Gonderi g = denemeGonderisiYap(QStringLiteral("MERKEZ ŞUBE"), false);
    for (const Durum& d : durumlar) {
        // The lambda refers to the row instead of copying it, so it may be called only while the
        // table exists.
        servis.belgelerKlasoruBulucuAyarla([&d] { return d.belgeler; });
        // Receipts and labels reach the save by different roads, so both are tried with each
        // folder.
        for (const bool fis : {true, false}) {
            // Counted anew for each job; otherwise the line of the receipt could satisfy the check
            // for the label with the same reason.
            const qsizetype once = test::gunlukSatirlari().size();
            const std::optional<bool> sonuc =
                fis ? test::bekle(servis.fisBas(g, varsayilanAyarlar().kopyala({.fisYazici = pdfYazicisi}),
                                                yaziTipleriniYukle()))
                    : etiketBas(etiketAyarlari(pdfYazicisi, suruculuProfil), g);
            // A failed save is answered with false: neither an exception nor the empty result that
            // means no printer is chosen.
            EXPECT_EQ(sonuc, false) << qPrintable(d.neden);
            const QStringList yeni = test::gunlukSatirlari().mid(once);
            // The error and its reason must stand in one line, though other lines may come before
            // or after it.
            const bool yazildi = std::any_of(yeni.begin(), yeni.end(), [&](const QString& satir) {
                return satir.contains(QStringLiteral("[HATA] [baski] PDF kaydedilemedi")) &&
                       satir.contains(d.neden);
            });
            EXPECT_TRUE(yazildi) << (fis ? "fiş: " : "etiket: ") << qPrintable(d.neden) << "\n"
                                 << qPrintable(yeni.join(u'\n'));
        }
    }
    // Nothing was saved in any round, so no viewer may have been asked to open a file.
    EXPECT_TRUE(acilanlar.isEmpty());
}

} // namespace
