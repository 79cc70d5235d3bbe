// The set-up prints as the print road sees them: a recording spooler for direct printers, a
// recording document printing for driver printers, the PDF file road, and the road's log lines
// (job type, the printer values the job went with).
#include "ortak/baski_yardimci.h"
#include "ortak/sahte_biriktirici.h"

#include "core/aktif_baski.h"
#include "labels/etiket_ayarlari.h"
#include "labels/languages/komut_dili.h"
#include "labels/scene/etiket_pdf.h"
#include "print/test_etiketleri.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <functional>

using namespace nuvelo;

namespace {

// Driver printing that keeps every job and answers from a list of results (true once it is empty).
class KayitliBelgeYazdirma final : public platform::BelgeYazdirmaServisi
{
public:
    // The page the driver would choose, in points. Left empty, the requested page is used as it
    // is.
    std::optional<platform::SayfaOlcusu> surucuSayfasi;
    // One answer is taken from the front for each job, so a test lists them in the order the jobs
    // will be sent.
    std::deque<bool> sonuclar;
    // The bytes of each job in sending order, including the jobs that were answered with false.
    // Nothing here clears the list, so counts add up within a test.
    std::vector<QByteArray> pdfler;

    std::vector<platform::KuruluYazici> yazicilariListele() override { return {{"Etiket Sürücü", false}}; }
    platform::SayfaOlcusu sayfaSec(const std::string&, const platform::SayfaOlcusu& istenen,
                                   bool yaziciAyarlari) override
    {
        // The driver's page counts only if the caller asks for the printer's own settings;
        // otherwise the request comes back unchanged, even with a page set.
        return yaziciAyarlari && surucuSayfasi ? *surucuSayfasi : istenen;
    }
    bool pdfYazdir(const std::string&, const std::string&, const std::string& pdf,
                   const platform::SayfaOlcusu&, bool, std::string*) override
    {
        // Kept before the answer is chosen, so a test can look at the contents of a job that
        // failed.
        pdfler.push_back(QByteArray::fromStdString(pdf));
        if (sonuclar.empty())
            return true;
        // The error text is left untouched, so a failure here is a bare false without a reason.
        const bool sonuc = sonuclar.front();
        sonuclar.pop_front();
        return sonuc;
    }
};

// kopyala() changes the named fields and keeps the other defaults, which is why the log checks
// below expect 203 dpi, darkness 50 and normal speed.
const YaziciProfili zplProfili =
    varsayilanYaziciProfili.kopyala({.dil = YaziciDili::zpl, .komutlaBas = true});
// Without the sharp image the driver gets the page as drawn, text included.
const YaziciProfili surucuProfili =
    varsayilanYaziciProfili.kopyala({.dil = YaziciDili::surucu, .surucudeNetResim = false});

// One print service wired to two recorders and a temporary folder, so each of the three roads
// (spooler, driver, PDF file) leaves something a test can inspect and no real printer is touched.
class TestBaskilari : public ::testing::Test
{
protected:
    // Before the fixture is built: its catalogue member loads the fonts.
    static void SetUpTestSuite() { test::yaziTipleriHazirla(); }
    void SetUp() override
    {
        // PDF jobs are written to the temporary folder instead of the user's documents.
        servis.belgelerKlasoruBulucuAyarla([this] { return belgeler.path(); });
        // Opening a file is replaced by noting its path. The lambda is not a coroutine itself: it
        // notes the path at once and returns the finished task of bos(), so its captures are not
        // needed after the call.
        servis.dosyaAciciAyarla([this](QString yol) -> QCoro::Task<> {
            acilanlar << yol;
            return bos();
        });
        // The job counter and the log outlive a single test, so both are remembered here and later
        // compared with this starting point.
        baslangicSayaci = aktifBaskiSayisi();
        oncekiSatir = test::baskiSatirlari().size();
    }
    // Whatever way a job ends (success, a false from the driver, an exception or a refusal), the
    // number of active jobs must return to where it started.
    void TearDown() override { EXPECT_EQ(aktifBaskiSayisi(), baslangicSayaci); }

    // An empty coroutine: the lambda in SetUp has to return a task but has nothing to wait for.
    static QCoro::Task<> bos() { co_return; }

    // Default settings with the given label printer and profile. An empty name stands for no label
    // printer, and pdfYazicisi sends the job down the PDF file road.
    static Ayarlar ayarlar(const QString& yazici, const YaziciProfili& profil)
    {
        return yaziciProfiliIle(varsayilanAyarlar().kopyala({.etiketYazici = yazici}), profil);
    }

    // The log lines since SetUp, so they add up over the jobs of one test; use sonSatir() for the
    // job just sent.
    QStringList yeniSatirlar() const { return test::yeniBaskiSatirlari(oncekiSatir); }
    QString sonSatir() const
    {
        const QStringList s = yeniSatirlar();
        // With no new line an empty string is returned, so a contains() check fails normally where
        // last() on an empty list would be an error.
        return s.isEmpty() ? QString() : s.last();
    }
    // The bytes that reached the recording spooler. Tests clear yazilanVeri between jobs so that a
    // check does not see the bytes of an earlier job.
    QByteArray is() const { return QByteArray::fromStdString(biriktirici->yazilanVeri); }
    // Looks at all three roads: no printer opened, no page given to the driver and no PDF opened.
    bool hicBirSeyGitmedi() const
    {
        return biriktirici->cagrilar.filter(QStringLiteral("OpenPrinter")).isEmpty() &&
               belgeYazdirma->pdfler.empty() && acilanlar.isEmpty();
    }

    YaziTipiKatalogu katalog = yaziTipleriniYukle();
    std::shared_ptr<test::SahteBiriktirici> biriktirici = std::make_shared<test::SahteBiriktirici>();
    std::shared_ptr<KayitliBelgeYazdirma> belgeYazdirma = std::make_shared<KayitliBelgeYazdirma>();
    // Built from the two recorders, so it has to be declared after them; members are initialised
    // in the order of their declaration. The fixture keeps its own pointers to read what the
    // service sent.
    BaskiServisi servis{std::nullopt, biriktirici, belgeYazdirma};
    // The folder and the PDFs in it are removed together with the fixture.
    QTemporaryDir belgeler;
    QStringList acilanlar;
    int baslangicSayaci = 0;
    qsizetype oncekiSatir = 0;
};

int sayisi(const QByteArray& metin, const QByteArray& aranan)
{
    return int(metin.count(aranan));
}

} // namespace

// Without a label printer nothing is built, sent or logged: the alignment page answers none, the
// others false (the calibration label too, even on a driver profile).
TEST_F(TestBaskilari, EtiketYazicisiYoksaHicBirSeyGonderilmez)
{
    for (const YaziciProfili& profil : {zplProfili, surucuProfili}) {
        const Ayarlar a = ayarlar(QString(), profil);
        EXPECT_FALSE(test::bekle(taniEtiketiBas(servis, a, katalog)));
        // With a printer set, the driver profile makes this call throw. Here it must be false, so
        // the missing printer has to be noticed before the method is checked.
        EXPECT_FALSE(test::bekle(ayarEtiketiBas(servis, a, katalog, 65)));
        EXPECT_FALSE(test::bekle(dilTestiBas(servis, a, YaziciDili::tspl, katalog)));
        EXPECT_FALSE(test::bekle(motorKarsilastirmaBas(servis, a, katalog)));
        // The alignment page returns an optional, so having no printer (none) can be told from a
        // failed print (false).
        EXPECT_EQ(test::bekle(hizalamaSayfasiBas(servis, a, katalog)), std::nullopt);
    }
    EXPECT_TRUE(hicBirSeyGitmedi());
    // Stricter than the helper above: the spooler was not called in any way, not even to ask about
    // a printer.
    EXPECT_TRUE(biriktirici->cagrilar.isEmpty());
    EXPECT_TRUE(yeniSatirlar().isEmpty());
}

// The same label on both direct roads: as printer commands and, with command jobs off, as a single
// picture.
TEST_F(TestBaskilari, TaniEtiketiKomutIsindeUcBarkodlaGider)
{
    EXPECT_TRUE(test::bekle(taniEtiketiBas(servis, ayarlar(QStringLiteral("Zebra"), zplProfili), katalog)));
    EXPECT_TRUE(is().startsWith("~SD" + QByteArray::number(koyulukKodu(50, 30)) + "\n^XA"))
        << is().left(40).toStdString();
    EXPECT_EQ(sayisi(is(), "^XA"), 1);
    // The captions contain the same number, but with other text before it, so only the data fields
    // of the three barcodes match.
    EXPECT_EQ(sayisi(is(), "^FDTK0123456^FS"), 3);
    // The module widths of 2, 3 and 4 dots that the scene has at 203 dpi, taken over as whole
    // dots.
    EXPECT_TRUE(is().contains("^BY2,") && is().contains("^BY3,") && is().contains("^BY4,"));
    EXPECT_EQ(biriktirici->belgeAdi, "Nuvelo etiket");
    ASSERT_EQ(yeniSatirlar().size(), 1);
    EXPECT_TRUE(sonSatir().contains(QStringLiteral("tur=tani yazici=\"Zebra\""))) << sonSatir().toStdString();
    EXPECT_TRUE(sonSatir().contains(QStringLiteral("dil=zpl dpi=203 koyuluk=50 hiz=normal")));
    EXPECT_TRUE(sonSatir().contains(QStringLiteral("sonuc=basari yol=komut"))) << sonSatir().toStdString();

    // With command jobs switched off the same label goes as one picture.
    biriktirici->yazilanVeri.clear();
    EXPECT_TRUE(test::bekle(taniEtiketiBas(
        servis, ayarlar(QStringLiteral("Zebra"), zplProfili.kopyala({.komutlaBas = false})), katalog)));
    // In a picture the barcodes are plain dots, so there is graphic data and no barcode command.
    EXPECT_TRUE(is().contains("^GFA"));
    EXPECT_FALSE(is().contains("^BC"));
    EXPECT_TRUE(sonSatir().contains(QStringLiteral("tur=tani")) &&
                sonSatir().contains(QStringLiteral("yol=resim")))
        << sonSatir().toStdString();
}

// Through the driver the diagnostic label is centred on the page the driver chose; the driver's
// own failure is a plain false.
TEST_F(TestBaskilari, TaniEtiketiSurucudeSurucununSayfasinda)
{
    // A page of 4 × 6 inches in points, without unprintable edges. It differs from the 104 × 101.6
    // mm label, so the page size below shows which of the two was used.
    belgeYazdirma->surucuSayfasi = platform::SayfaOlcusu{288, 432, 0, 0, 0, 0};
    const Ayarlar a = ayarlar(QStringLiteral("Etiket Sürücü"), surucuProfili);
    EXPECT_TRUE(test::bekle(taniEtiketiBas(servis, a, katalog)));
    ASSERT_EQ(belgeYazdirma->pdfler.size(), 1u);
    EXPECT_TRUE(test::pdfBilgisi(belgeYazdirma->pdfler[0]).contains(QStringLiteral("288 x 432 pts")));
    // The text can be read back because surucuProfili switches the sharp image off; as a picture
    // the page would hold no text.
    const QString metin = test::pdfMetni(belgeYazdirma->pdfler[0]);
    EXPECT_TRUE(metin.contains(QStringLiteral("TANI ETİKETİ"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Dil: Windows sürücüsü · 203 dpi · Koyuluk: 50 · Hız: 1")))
        << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Yazıcı: Etiket Sürücü"))) << metin.toStdString();
    EXPECT_TRUE(sonSatir().contains(QStringLiteral("tur=tani")) &&
                sonSatir().contains(QStringLiteral("sonuc=basari")));

    // One failure for the next job. It is returned as false and not thrown, and the job still gets
    // its log line, now with an error result.
    belgeYazdirma->sonuclar = {false};
    EXPECT_FALSE(test::bekle(taniEtiketiBas(servis, a, katalog)));
    EXPECT_TRUE(sonSatir().contains(QStringLiteral("tur=tani")) &&
                sonSatir().contains(QStringLiteral("sonuc=hata")))
        << sonSatir().toStdString();
}

// The calibration label's darkness reaches the printer's darkness command; the caller's settings
// keep their own darkness.
TEST_F(TestBaskilari, AyarEtiketiKendiKoyulugunuGonderir)
{
    const Ayarlar a = ayarlar(QStringLiteral("Zebra"), zplProfili);
    struct Satir
    {
        int istenen;
        int gonderilen;
    };
    // A request outside 0..100 is clamped before it is sent: 150 goes as 100 and -3 as 0. The
    // values 65 and 5 are unlike the profile's 50, so sending the profile's darkness by mistake
    // would show.
    for (const Satir& s : std::vector<Satir>{{65, 65}, {5, 5}, {150, 100}, {-3, 0}}) {
        biriktirici->yazilanVeri.clear();
        EXPECT_TRUE(test::bekle(ayarEtiketiBas(servis, a, katalog, s.istenen)));
        // ZPL counts darkness to 30, so 100 becomes 30. The newline after the number stops a short
        // code from matching the start of a longer one.
        EXPECT_TRUE(is().startsWith("~SD" + QByteArray::number(koyulukKodu(s.gonderilen, 30)) + "\n"))
            << s.istenen << ": " << is().left(20).toStdString();
        EXPECT_TRUE(sonSatir().contains(QStringLiteral("tur=ayar-etiketi")));
        // The blanks on both sides keep koyuluk=5 from matching koyuluk=50.
        EXPECT_TRUE(sonSatir().contains(QStringLiteral(" koyuluk=%1 ").arg(s.gonderilen)))
            << sonSatir().toStdString();
    }
    // The darkness was changed on a copy for the job; the settings passed in still read 50 after
    // four prints.
    EXPECT_EQ(yaziciProfiliOku(a).koyuluk, 50);

    // On TSPL the darkness is DENSITY on a scale of 15.
    biriktirici->yazilanVeri.clear();
    EXPECT_TRUE(test::bekle(ayarEtiketiBas(
        servis, ayarlar(QStringLiteral("TSC"), zplProfili.kopyala({.dil = YaziciDili::tspl})), katalog, 80)));
    // 80 of 100 is 12 on the TSPL scale.
    EXPECT_TRUE(is().contains("DENSITY " + QByteArray::number(koyulukKodu(80, 15)) + "\r\n"))
        << is().left(120).toStdString();
}

// Through the driver there is no darkness command to send, so the label could not show what its
// letter claims. The call is refused with a message instead of printing a misleading label.
TEST_F(TestBaskilari, AyarEtiketiSurucudeReddedilirHicBirSeyGitmez)
{
    // Stays empty if nothing is thrown, and the comparison below then fails. An exception of
    // another type is not caught and fails the test as well.
    QString mesaj;
    try {
        test::bekle(
            ayarEtiketiBas(servis, ayarlar(QStringLiteral("Etiket Sürücü"), surucuProfili), katalog, 50));
    } catch (const EtiketBaskiHatasi& e) {
        mesaj = e.mesaj();
    }
    EXPECT_EQ(mesaj, QStringLiteral("Sürücü yönteminde koyuluk ayar etiketiyle seçilemez."));
    EXPECT_TRUE(hicBirSeyGitmedi());
    // The refusal comes before a job exists, so unlike a failed print it leaves no log line.
    EXPECT_TRUE(yeniSatirlar().isEmpty());
}

// The trial switches only the language: dpi, darkness and speed of the profile go along unchanged.
TEST_F(TestBaskilari, DilTestiYalnizDiliDegistirir)
{
    // Three values away from their defaults, so a trial that fell back to the default profile
    // would show in the log line.
    const YaziciProfili profil = zplProfili.kopyala({.dpi = 300, .koyuluk = 70, .hiz = YaziciHizi::hizli});
    const Ayarlar a = ayarlar(QStringLiteral("Depo Yazıcısı"), profil);
    struct Satir
    {
        YaziciDili dil;
        QByteArray baslangic;
        QString dilAnahtari;
    };
    const std::vector<Satir> tablo{
        {YaziciDili::zpl, "~SD" + QByteArray::number(koyulukKodu(70, 30)) + "\n^XA", QStringLiteral("zpl")},
        {YaziciDili::tspl, "SIZE 104 mm,101.6 mm\r\n", QStringLiteral("tspl")},
        {YaziciDili::epl, "\nq1228\n", QStringLiteral("epl")},
    };
    for (const Satir& s : tablo) {
        biriktirici->yazilanVeri.clear();
        EXPECT_TRUE(test::bekle(dilTestiBas(servis, a, s.dil, katalog)));
        EXPECT_TRUE(is().startsWith(s.baslangic))
            << s.dilAnahtari.toStdString() << ": " << is().left(40).toStdString();
        const QString satir = sonSatir();
        EXPECT_TRUE(satir.contains(QStringLiteral("tur=dil-testi yazici=\"Depo Yazıcısı\"")))
            << satir.toStdString();
        EXPECT_TRUE(
            satir.contains(QStringLiteral(" dil=%1 dpi=300 koyuluk=70 hiz=hizli ").arg(s.dilAnahtari)))
            << satir.toStdString();
        EXPECT_TRUE(satir.contains(QStringLiteral("yol=komut"))) << satir.toStdString();
    }
    // The trial must not switch the stored language: the whole profile is compared, not the
    // language alone.
    EXPECT_EQ(yaziciProfiliOku(a), profil);

    // Tried as a driver language, the same printer gets a PDF page through its driver.
    const qsizetype cagriSayisi = biriktirici->cagrilar.filter(QStringLiteral("OpenPrinter")).size();
    // The profile still says ZPL with command jobs on; the language given to the call decides the
    // road.
    EXPECT_TRUE(test::bekle(
        dilTestiBas(servis, ayarlar(QStringLiteral("Etiket Sürücü"), profil), YaziciDili::surucu, katalog)));
    EXPECT_EQ(belgeYazdirma->pdfler.size(), 1u);
    EXPECT_EQ(biriktirici->cagrilar.filter(QStringLiteral("OpenPrinter")).size(), cagriSayisi);
    EXPECT_TRUE(sonSatir().contains(QStringLiteral("tur=dil-testi")) &&
                sonSatir().contains(QStringLiteral(" dil=surucu ")))
        << sonSatir().toStdString();
}

// The alignment page never goes as a command job; through the driver it has the driver's page and
// reports it, with the unprintable edges.
TEST_F(TestBaskilari, HizalamaSayfasiResimVeyaSurucuSayfasi)
{
    // The profile allows command jobs, and the page still goes as a picture. Comparing with true
    // also rules out an empty result.
    EXPECT_EQ(test::bekle(hizalamaSayfasiBas(servis, ayarlar(QStringLiteral("Zebra"), zplProfili), katalog)),
              true);
    EXPECT_TRUE(is().contains("^GFA"));
    EXPECT_FALSE(is().contains("^BC"));
    EXPECT_TRUE(sonSatir().contains(QStringLiteral("tur=hizalama")) &&
                sonSatir().contains(QStringLiteral("yol=resim")))
        << sonSatir().toStdString();

    belgeYazdirma->surucuSayfasi =
        platform::SayfaOlcusu{288, 432, 8.503937007874016, 4.251968503937008, 5.669291338582677, 0};
    EXPECT_EQ(test::bekle(hizalamaSayfasiBas(servis, ayarlar(QStringLiteral("Etiket Sürücü"), surucuProfili),
                                             katalog)),
              true);
    ASSERT_EQ(belgeYazdirma->pdfler.size(), 1u);
    EXPECT_TRUE(test::pdfBilgisi(belgeYazdirma->pdfler[0]).contains(QStringLiteral("288 x 432 pts")));
    const QString metin = test::pdfMetni(belgeYazdirma->pdfler[0]);
    // The driver's 288 × 432 points in millimetres: 288 × 25.4 / 72 = 101.6 and 432 × 25.4 / 72 =
    // 152.4.
    EXPECT_TRUE(metin.contains(QStringLiteral("Sürücü sayfası: 101,6 × 152,4 mm"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Ayardaki etiket: 104,0 × 101,6 mm"))) << metin.toStdString();
    // The bottom edge is zero and is left out of the line.
    EXPECT_TRUE(metin.contains(QStringLiteral("Basılamayan kenar: sol 3,0 · sağ 2,0 · üst 1,5 mm")))
        << metin.toStdString();

    // A failed print is false inside the optional, not an empty one, which would mean that there
    // is no label printer.
    belgeYazdirma->sonuclar = {false};
    EXPECT_EQ(test::bekle(hizalamaSayfasiBas(servis, ayarlar(QStringLiteral("Etiket Sürücü"), surucuProfili),
                                             katalog)),
              false);
}

// Mevcut first, then yeni; each label names its engine in the office field.
TEST_F(TestBaskilari, MotorKarsilastirmasiOnceMevcutSonraYeni)
{
    // The PDF road is used because it leaves two files whose text can be read and whose order is
    // the order of opening.
    EXPECT_TRUE(test::bekle(motorKarsilastirmaBas(servis, ayarlar(pdfYazicisi, zplProfili), katalog)));
    ASSERT_EQ(acilanlar.size(), 2);
    // Both files are read after both jobs have ended, so this also shows that the second job did
    // not overwrite the first.
    QFile ilk(acilanlar[0]), ikinci(acilanlar[1]);
    ASSERT_TRUE(ilk.open(QIODevice::ReadOnly) && ikinci.open(QIODevice::ReadOnly));
    const QString ilkMetin = test::pdfMetni(ilk.readAll());
    const QString ikinciMetin = test::pdfMetni(ikinci.readAll());
    EXPECT_TRUE(ilkMetin.contains(QStringLiteral("MEVCUT MOTOR"))) << ilkMetin.toStdString();
    EXPECT_FALSE(ilkMetin.contains(QStringLiteral("YENİ MOTOR")));
    EXPECT_TRUE(ikinciMetin.contains(QStringLiteral("YENİ MOTOR"))) << ikinciMetin.toStdString();
    // Both engines draw the same sample shipment; otherwise the two labels could not be compared.
    EXPECT_TRUE(ilkMetin.contains(QStringLiteral("ÖRNEK ALICI")) &&
                ikinciMetin.contains(QStringLiteral("ÖRNEK ALICI")));

    const QStringList satirlar = yeniSatirlar();
    // The comparison is two ordinary jobs with a log line for each, and the job type tells them
    // apart.
    ASSERT_EQ(satirlar.size(), 2);
    EXPECT_TRUE(satirlar[0].contains(QStringLiteral("tur=karsilastirma-mevcut")) &&
                satirlar[0].contains(QStringLiteral("motor=mevcut")))
        << satirlar[0].toStdString();
    EXPECT_TRUE(satirlar[1].contains(QStringLiteral("tur=karsilastirma-yeni")) &&
                satirlar[1].contains(QStringLiteral("motor=yeni")))
        << satirlar[1].toStdString();
}

// A false from the driver does not stop the comparison. Both labels are sent, and the overall
// answer is true only if both went through.
TEST_F(TestBaskilari, KarsilastirmadaIlkIsBasarisizsaIkincisiYineGider)
{
    belgeYazdirma->sonuclar = {false, true};
    EXPECT_FALSE(test::bekle(
        motorKarsilastirmaBas(servis, ayarlar(QStringLiteral("Etiket Sürücü"), surucuProfili), katalog)));
    ASSERT_EQ(belgeYazdirma->pdfler.size(), 2u);
    EXPECT_TRUE(test::pdfMetni(belgeYazdirma->pdfler[0]).contains(QStringLiteral("MEVCUT MOTOR")));
    EXPECT_TRUE(test::pdfMetni(belgeYazdirma->pdfler[1]).contains(QStringLiteral("YENİ MOTOR")));

    // The other order: a good first job must not hide the failure of the second.
    belgeYazdirma->sonuclar = {true, false};
    EXPECT_FALSE(test::bekle(
        motorKarsilastirmaBas(servis, ayarlar(QStringLiteral("Etiket Sürücü"), surucuProfili), katalog)));
    // The recorder was not cleared, so these are the two jobs of the first run and the two of this
    // one.
    EXPECT_EQ(belgeYazdirma->pdfler.size(), 4u);
}

// An error of the first job ends the comparison with that error; the second job is never sent.
TEST_F(TestBaskilari, KarsilastirmadaIlkIsHataVerirseIkinciGonderilmez)
{
    // Makes the recording spooler fail at opening the printer with the Windows code for an invalid
    // printer name. On the direct road such a failure is thrown, where the driver road returns
    // false.
    biriktirici->basarisizlar[QStringLiteral("OpenPrinter")] = platform::win32_kod::gecersizYaziciAdi;
    QString mesaj;
    try {
        test::bekle(motorKarsilastirmaBas(servis, ayarlar(QStringLiteral("Zebra"), zplProfili), katalog));
    } catch (const EtiketBaskiHatasi& e) {
        mesaj = e.mesaj();
    }
    EXPECT_TRUE(mesaj.startsWith(QStringLiteral("Yazıcı bulunamadı"))) << mesaj.toStdString();
    // One attempt to open the printer means that the second label was not tried.
    EXPECT_EQ(biriktirici->cagrilar.filter(QStringLiteral("OpenPrinter")).size(), 1);
    const QStringList satirlar = yeniSatirlar();
    // The failed job is logged although it ended with an exception.
    ASSERT_EQ(satirlar.size(), 1);
    EXPECT_TRUE(satirlar[0].contains(QStringLiteral("tur=karsilastirma-mevcut")));
}

// Checks the sample shipment by itself, without the printing fixture. The engine name goes into
// the office field because that field is printed on the label, so the paper tells which engine
// drew it.
TEST(KarsilastirmaGonderisi, OrnekGonderiMotoruAdlandirir)
{
    for (const auto& [motor, sube] :
         std::vector<std::pair<EtiketMotoru, QString>>{{EtiketMotoru::mevcut, QStringLiteral("MEVCUT MOTOR")},
                                                       {EtiketMotoru::yeni, QStringLiteral("YENİ MOTOR")}}) {
        const Gonderi g = karsilastirmaGonderisiYap(motor);
        EXPECT_EQ(g.sube, sube);
        EXPECT_FALSE(g.deneme);
        // The sample has no record number and is not marked as a trial.
        EXPECT_FALSE(g.id.has_value());
        EXPECT_EQ(g.gonderen.unvan, QStringLiteral("ÖRNEK TİCARET"));
        EXPECT_EQ(g.alici.adres, QStringLiteral("KAHRAMANMARAŞ"));
        EXPECT_EQ(g.aracBilgisi, QStringLiteral("08:00 varış izmir otogar"));
        EXPECT_EQ(g.ucret, 1200.0);
        // The expense is absent, which is not the same as an expense of zero.
        EXPECT_FALSE(g.masraf.has_value());
        // The date is the moment of the call. Five seconds of slack in either direction allow for
        // a slow run, where comparing for equality would fail at random.
        EXPECT_LE(std::abs(g.tarih.secsTo(QDateTime::currentDateTime())), 5);
    }
}
