// The Windows layer under Wine against the same CUPS scheduler as the Linux layer: raw queues whose
// socket:// device is a listener on 127.0.0.1. The Windows side is windows/wine_surucusu.cpp, built
// with mingw-w64 and run under wine64 in a private prefix; these cases give it printers, label
// bytes and argument lists, and compare what arrives with what the Linux layer delivers.
#include "ortak/baski_yardimci.h"

#include "labels/etiket_ayarlari.h"
#include "print/ham_is_gonderimi.h"
#include "printkit/deneme_gonderisi.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace nuvelo;

namespace {

using test::DinleyiciYazici;
using test::GeciciKuyruk;
using test::yonetimKomutu;

// The cases share one Wine prefix and one wineserver, made once for the suite.
class Wine : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        hazirlik = std::make_unique<Hazirlik>();
        hazirlik->kur();
    }

    static void TearDownTestSuite()
    {
        if (hazirlik)
            hazirlik->kaldir();
        hazirlik.reset();
    }

    void SetUp() override
    {
        if (!hazirlik->eksik.isEmpty()) {
            // CI installs wine through scripts/deps: there a missing wine is a failure, never a skip.
            if (!qEnvironmentVariableIsEmpty("CI"))
                FAIL() << hazirlik->eksik.toStdString();
            GTEST_SKIP() << hazirlik->eksik.toStdString();
        }
        CUPS_GEREK();
    }

    using Cikti = QMap<QString, QString>;

    // Runs the Windows program with `argumanlar` and answers its "key=value" lines.
    static Cikti calistir(const QStringList& argumanlar, const QProcessEnvironment& ek = {})
    {
        QProcess p;
        QProcessEnvironment ortam = hazirlik->ortam;
        for (const QString& ad : ek.keys())
            ortam.insert(ad, ek.value(ad));
        p.setProcessEnvironment(ortam);
        p.start(hazirlik->wine, QStringList{surucu()} + argumanlar);
        // The listeners of the test live on this thread's event loop; it keeps turning meanwhile.
        QElapsedTimer sure;
        sure.start();
        while (!p.waitForFinished(20) && p.state() != QProcess::NotRunning && sure.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        Cikti cikti;
        const QString metin = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& satir : metin.split(u'\n', Qt::SkipEmptyParts)) {
            const qsizetype esit = satir.indexOf(u'=');
            cikti.insert(satir.left(esit), satir.mid(esit + 1));
        }
        cikti.insert(QStringLiteral("(çıkış)"),
                     p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit
                         ? QString::number(p.exitCode())
                         : QStringLiteral("çöktü ya da bitmedi"));
        return cikti;
    }

    // A path of this machine as the Windows program sees it (Wine's drive Z: is the root).
    static QString windowsYolu(const QString& yol)
    {
        return QStringLiteral("Z:") + QString(yol).replace(u'/', u'\\');
    }

    static QString dosyaYaz(const QString& ad, const QByteArray& icerik)
    {
        const QString yol = hazirlik->klasor.filePath(ad);
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(icerik);
        return yol;
    }

    static QString surucu() { return QStringLiteral(NUVELO_WINE_SURUCUSU); }

    struct Hazirlik
    {
        QTemporaryDir klasor;
        QString wine;
        QString wineserver;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        QString eksik;

        void kur()
        {
            wine = QStandardPaths::findExecutable(QStringLiteral("wine64"));
            if (wine.isEmpty() && QFileInfo(QStringLiteral("/usr/lib/wine/wine64")).isExecutable())
                wine = QStringLiteral("/usr/lib/wine/wine64");
            if (wine.isEmpty()) {
                eksik = QStringLiteral("wine64 yok: scripts/deps ile kurun");
                return;
            }
            wineserver = QFileInfo(wine).absolutePath() + QStringLiteral("/wineserver");
            if (!QFileInfo(wineserver).isExecutable())
                wineserver = QStandardPaths::findExecutable(QStringLiteral("wineserver"));
            if (!QFileInfo::exists(surucu())) {
                eksik = QStringLiteral("Windows test programı derlenmemiş (mingw-w64 yok mu?): ") + surucu();
                return;
            }
            // A prefix and a home of their own: Wine links the Windows Documents folder to the
            // home folder, and nothing of the tests may land in the real one.
            QDir(klasor.path()).mkpath(QStringLiteral("ev"));
            ortam.insert(QStringLiteral("WINEPREFIX"), klasor.filePath(QStringLiteral("onek")));
            ortam.insert(QStringLiteral("HOME"), klasor.filePath(QStringLiteral("ev")));
            ortam.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
            // No Mono or Gecko installer in a prefix that only prints.
            ortam.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
            ortam.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
            ortam.remove(QStringLiteral("DISPLAY"));
            ortam.remove(QStringLiteral("WAYLAND_DISPLAY"));
            ortam.remove(QStringLiteral("XDG_CONFIG_HOME"));
            ortam.remove(QStringLiteral("XDG_DATA_HOME"));

            // One wineserver for all runs, started first so that the prefix is made under it: each
            // run then starts in well under a second. It ends itself a minute after the last run
            // should the suite never reach its end.
            QProcess sunucu;
            sunucu.setProcessEnvironment(ortam);
            sunucu.start(wineserver, {QStringLiteral("-p60")});
            sunucu.waitForFinished(30000);

            QProcess p;
            p.setProcessEnvironment(ortam);
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(wine, {QStringLiteral("wineboot"), QStringLiteral("-i")});
            if (!p.waitForFinished(300000) || p.exitCode() != 0) {
                eksik = QStringLiteral("Wine öneki kurulamadı: ") + QString::fromLocal8Bit(p.readAll());
                return;
            }
            // Windows without a display (Wine's null driver: one 1024 × 768 monitor), at 150 %
            // scaling. Both are read when the wineserver starts, so it starts again.
            for (const QStringList& ayar :
                 {QStringList{QStringLiteral("HKCU\\Software\\Wine\\Drivers"), QStringLiteral("/v"),
                              QStringLiteral("Graphics"), QStringLiteral("/d"), QStringLiteral("null"),
                              QStringLiteral("/f")},
                  QStringList{QStringLiteral("HKCU\\Control Panel\\Desktop"), QStringLiteral("/v"),
                              QStringLiteral("LogPixels"), QStringLiteral("/t"), QStringLiteral("REG_DWORD"),
                              QStringLiteral("/d"), QStringLiteral("144"), QStringLiteral("/f")}}) {
                QProcess r;
                r.setProcessEnvironment(ortam);
                r.start(wine, QStringList{QStringLiteral("reg"), QStringLiteral("add")} + ayar);
                r.waitForFinished(60000);
            }
            for (const char* secenek : {"-k", "-w"}) {
                QProcess k;
                k.setProcessEnvironment(ortam);
                k.start(wineserver, {QString::fromLatin1(secenek)});
                k.waitForFinished(30000);
            }
            QProcess yeniden;
            yeniden.setProcessEnvironment(ortam);
            yeniden.start(wineserver, {QStringLiteral("-p60")});
            yeniden.waitForFinished(30000);
        }

        void kaldir()
        {
            if (wineserver.isEmpty())
                return;
            QProcess p;
            p.setProcessEnvironment(ortam);
            p.start(wineserver, {QStringLiteral("-k")});
            p.waitForFinished(30000);
            QProcess w;
            w.setProcessEnvironment(ortam);
            w.start(wineserver, {QStringLiteral("-w")});
            w.waitForFinished(30000);
        }
    };

    static inline std::unique_ptr<Hazirlik> hazirlik;
};

// The label of the sample shipment in each printer language, by the printer's own commands and
// as one picture, through the Linux road; then the same bytes through winspool under Wine.
TEST_F(Wine, EtiketIsleriLinuxKatmaniylaBaytBaytAyni)
{
    test::yaziTipleriHazirla();
    BaskiServisi servis{std::nullopt};
    servis.dosyaAciciAyarla([](QString) -> QCoro::Task<> { co_return; });
    const Gonderi g = denemeGonderisiYap(QStringLiteral("MERKEZ ŞUBE"), false);
    for (const YaziciDili dil : {YaziciDili::zpl, YaziciDili::tspl, YaziciDili::epl}) {
        for (const bool komut : {true, false}) {
            SCOPED_TRACE(depoAnahtari(dil).toStdString() + (komut ? " komut" : " resim"));
            DinleyiciYazici linuxYazicisi, wineYazicisi;
            GeciciKuyruk linuxKuyrugu(linuxYazicisi.port()), wineKuyrugu(wineYazicisi.port());
            ASSERT_TRUE(linuxKuyrugu.hata().isEmpty()) << linuxKuyrugu.hata().toStdString();
            ASSERT_TRUE(wineKuyrugu.hata().isEmpty()) << wineKuyrugu.hata().toStdString();

            const Ayarlar a =
                yaziciProfiliIle(varsayilanAyarlar().kopyala({.etiketYazici = linuxKuyrugu.ad()}),
                                 varsayilanYaziciProfili.kopyala({.dil = dil, .komutlaBas = komut}));
            ASSERT_EQ(test::bekle(servis.etiketBas(g, a, yaziTipleriniYukle())), std::optional<bool>(true));
            QTRY_VERIFY_WITH_TIMEOUT(linuxYazicisi.kapananBaglanti() > 0, 30000);
            const QByteArray linuxBaytlari = linuxYazicisi.alinan();
            ASSERT_GT(linuxBaytlari.size(), 100);

            const QString dosya = dosyaYaz(QStringLiteral("etiket.bin"), linuxBaytlari);
            const Cikti c = calistir({QStringLiteral("gonder"), wineKuyrugu.ad(), windowsYolu(dosya)});
            ASSERT_EQ(c.value(QStringLiteral("sonuc")), QStringLiteral("tamam"))
                << c.value(QStringLiteral("(çıkış)")).toStdString();
            QTRY_VERIFY_WITH_TIMEOUT(wineYazicisi.kapananBaglanti() > 0, 30000);
            EXPECT_EQ(wineYazicisi.alinan().size(), linuxBaytlari.size());
            EXPECT_TRUE(wineYazicisi.alinan() == linuxBaytlari);
        }
    }
}

// Driver, port and resolution: each layer reports what its spooler knows, and the two know
// different things about the same raw queue.
TEST_F(Wine, YaziciBilgisi)
{
    DinleyiciYazici yazici;
    GeciciKuyruk kuyruk(yazici.port());
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();

    const auto linux = HamBaskiGonderici().yaziciBilgisiAlBekleyerek(kuyruk.ad());
    ASSERT_TRUE(linux.has_value());
    EXPECT_EQ(linux->surucuAdi, QStringLiteral("Local Raw Printer"));
    EXPECT_EQ(linux->port, QStringLiteral("socket://127.0.0.1:%1").arg(yazici.port()));
    EXPECT_FALSE(linux->dpi.has_value());

    // Wine installs every CUPS queue with its own PostScript driver under the queue's name, on a
    // port named after the queue, and GDI answers with that driver's default resolution.
    const Cikti wine = calistir({QStringLiteral("bilgi"), kuyruk.ad()});
    EXPECT_EQ(wine.value(QStringLiteral("surucu")), kuyruk.ad());
    EXPECT_EQ(wine.value(QStringLiteral("port")), QStringLiteral("CUPS:") + kuyruk.ad());
    EXPECT_EQ(wine.value(QStringLiteral("dpi")), QStringLiteral("300"));

    const QString olmayan = QStringLiteral("nuvelo_olmayan_%1").arg(QCoreApplication::applicationPid());
    EXPECT_EQ(calistir({QStringLiteral("bilgi"), olmayan}).value(QStringLiteral("bilgi")),
              QStringLiteral("yok"));
    EXPECT_EQ(calistir({QStringLiteral("bilgi"), QString()}).value(QStringLiteral("bilgi")),
              QStringLiteral("yok"));
    EXPECT_FALSE(HamBaskiGonderici().yaziciBilgisiAlBekleyerek(olmayan).has_value());
}

const QString bulunamadi =
    QStringLiteral("Yazıcı bulunamadı: \"%1\". Yazıcının adı değişmiş ya da silinmiş olabilir; "
                   "Ayarlar'dan yeniden seçin. (OpenPrinter, Win32 hata 1801)");

// Names that reach no printer: the same code from both spoolers and the same message for the clerk.
TEST_F(Wine, BulunamayanYaziciAyniKodVeMesaj)
{
    const QString olmayan = QStringLiteral("nuvelo_olmayan_%1").arg(QCoreApplication::applicationPid());
    for (const QString& ad : {olmayan, QStringLiteral("Etiket Yazıcısı Ş"), QString()}) {
        SCOPED_TRACE(ad.toStdString());
        auto b = platform::yerelBiriktiriciOlustur();
        platform::YaziciTutamaci t = nullptr;
        ASSERT_FALSE(b->yaziciAc(ad.toStdString(), t));
        const std::uint32_t linuxKodu = b->sonHataKodu();
        EXPECT_EQ(linuxKodu, platform::win32_kod::gecersizYaziciAdi);

        const Cikti wine = calistir({QStringLiteral("ac"), ad});
        EXPECT_EQ(wine.value(QStringLiteral("kod")), QString::number(linuxKodu));
        EXPECT_EQ(wine.value(QStringLiteral("mesaj")), bulunamadi.arg(ad));
        EXPECT_EQ(QString::fromStdString(ham_is::hataMesaji("OpenPrinter", linuxKodu, ad.toStdString())),
                  bulunamadi.arg(ad));

        // The whole road: a blank name stops before the spooler, on both sides alike.
        const QString dosya = dosyaYaz(QStringLiteral("kucuk.bin"), "^XA^XZ\n");
        const QString beklenen =
            ad.isEmpty() ? QStringLiteral("Etiket yazıcısı seçilmemiş.") : bulunamadi.arg(ad);
        EXPECT_EQ(calistir({QStringLiteral("gonder"), ad, windowsYolu(dosya)}).value(QStringLiteral("sonuc")),
                  beklenen);
        EXPECT_EQ(test::hamGonderimSonucu(ad, "^XA^XZ\n"), beklenen);
    }
}

// A queue whose name has Turkish letters: the name goes through UTF-16 on Windows and through
// Wine's own naming of CUPS queues, and the job still finds its printer on both sides.
TEST_F(Wine, TurkceHarfliKuyrugaIsGider)
{
    const QByteArray is = "^XA\n^FO20,20^FDŞUBE ÇIKIŞI^FS\n^XZ\n";
    DinleyiciYazici linuxYazicisi, wineYazicisi;
    GeciciKuyruk linuxKuyrugu(linuxYazicisi.port(), QStringLiteral("raw"),
                              QStringLiteral("Etiket_Yazıcısı_Ş"));
    GeciciKuyruk wineKuyrugu(wineYazicisi.port(), QStringLiteral("raw"), QStringLiteral("Etiket_Yazıcısı_Ş"));
    ASSERT_TRUE(linuxKuyrugu.hata().isEmpty()) << linuxKuyrugu.hata().toStdString();
    ASSERT_TRUE(wineKuyrugu.hata().isEmpty()) << wineKuyrugu.hata().toStdString();

    EXPECT_EQ(test::hamGonderimSonucu(linuxKuyrugu.ad(), is), QStringLiteral("(başarılı)"));
    const Cikti wine = calistir(
        {QStringLiteral("gonder"), wineKuyrugu.ad(), windowsYolu(dosyaYaz(QStringLiteral("t.bin"), is))});
    EXPECT_EQ(wine.value(QStringLiteral("sonuc")), QStringLiteral("tamam"));
    QTRY_VERIFY_WITH_TIMEOUT(linuxYazicisi.kapananBaglanti() > 0 && wineYazicisi.kapananBaglanti() > 0,
                             30000);
    EXPECT_EQ(linuxYazicisi.alinan(), is);
    EXPECT_EQ(wineYazicisi.alinan(), is);
    EXPECT_EQ(calistir({QStringLiteral("bilgi"), wineKuyrugu.ad()}).value(QStringLiteral("port")),
              QStringLiteral("CUPS:") + wineKuyrugu.ad());
}

const QString ulasilamadi =
    QStringLiteral("Yazıcıya ulaşılamadı: \"%1\". Yazıcının açık ve bağlı olduğunu, Windows "
                   "yazdırma hizmetinin çalıştığını kontrol edin. (StartDocPrinter, Win32 hata 21)");

// A stopped queue. The Linux layer refuses it before the job is made; Wine's winspool does not
// know the state of a CUPS queue (it reports every printer ready) and hands the job to CUPS, which
// keeps it until the queue is started again.
TEST_F(Wine, DurdurulmusKuyruk)
{
    DinleyiciYazici yazici;
    GeciciKuyruk kuyruk(yazici.port());
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();
    const QString durdurma = yonetimKomutu(QStringLiteral("cupsdisable"), {kuyruk.ad()});
    ASSERT_TRUE(durdurma.isEmpty()) << durdurma.toStdString();

    const QByteArray is = "^XA\n^FO20,20^FDDURDURULMUS^FS\n^XZ\n";
    EXPECT_EQ(test::hamGonderimSonucu(kuyruk.ad(), is), ulasilamadi.arg(kuyruk.ad()));
    const Cikti wine =
        calistir({QStringLiteral("gonder"), kuyruk.ad(), windowsYolu(dosyaYaz(QStringLiteral("d.bin"), is))});
    EXPECT_EQ(wine.value(QStringLiteral("sonuc")), QStringLiteral("tamam"));
    QTest::qWait(500);
    EXPECT_TRUE(yazici.alinan().isEmpty());

    // What Wine handed over is whole: it comes out unchanged once the queue runs again.
    ASSERT_TRUE(yonetimKomutu(QStringLiteral("cupsenable"), {kuyruk.ad()}).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(yazici.kapananBaglanti() > 0, 30000);
    EXPECT_EQ(yazici.alinan(), is);
}

// A queue that takes no jobs: both layers fail and nothing reaches the printer, but at different
// calls. Wine learns of the refusal only when it hands the spool file to CUPS at EndDocPrinter and
// reports it as an invalid handle, which the table has no special text for.
TEST_F(Wine, IsKabulEtmeyenKuyruk)
{
    DinleyiciYazici yazici;
    GeciciKuyruk kuyruk(yazici.port());
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();
    ASSERT_TRUE(yonetimKomutu(QStringLiteral("cupsreject"), {kuyruk.ad()}).isEmpty());

    const QByteArray is = "^XA\n^FO20,20^FDREDDEDILDI^FS\n^XZ\n";
    EXPECT_EQ(test::hamGonderimSonucu(kuyruk.ad(), is), ulasilamadi.arg(kuyruk.ad()));
    const Cikti wine =
        calistir({QStringLiteral("gonder"), kuyruk.ad(), windowsYolu(dosyaYaz(QStringLiteral("r.bin"), is))});
    EXPECT_EQ(
        wine.value(QStringLiteral("sonuc")),
        QStringLiteral("Yazıcıya gönderilemedi: \"%1\". (EndDocPrinter, Win32 hata 6)").arg(kuyruk.ad()));
    QTest::qWait(500);
    EXPECT_TRUE(yazici.alinan().isEmpty());
}

// A document thrown away after its bytes were written. On Linux not a byte of it reaches the
// printer (CupsKuyrugu.IptalEdilenIsinHicbirBaytiGitmez). Wine's AbortPrinter is a stub that
// answers success and discards nothing, and its ClosePrinter ends the open document, so under
// Wine the bytes do arrive; on Windows AbortPrinter deletes the spool file. The case holds Wine
// to what it does today, so that a Wine that learns to abort shows up here.
TEST_F(Wine, IptalEdilenBelge)
{
    const QByteArray yarim = "^XA\n^FO0,0^GFA,119900,119900,100,FFFF";
    DinleyiciYazici yazici;
    GeciciKuyruk kuyruk(yazici.port());
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();
    const Cikti wine = calistir(
        {QStringLiteral("iptal"), kuyruk.ad(), windowsYolu(dosyaYaz(QStringLiteral("y.bin"), yarim))});
    EXPECT_EQ(wine.value(QStringLiteral("yazilan")), QString::number(yarim.size()));
    EXPECT_EQ(wine.value(QStringLiteral("iptal")), QStringLiteral("tamam"));
    EXPECT_EQ(wine.value(QStringLiteral("kapat")), QStringLiteral("tamam"));
    QTRY_VERIFY_WITH_TIMEOUT(yazici.kapananBaglanti() > 0, 30000);
    EXPECT_EQ(yazici.alinan(), yarim) << "Wine iptal edilen belgeyi artık göndermiyor: beklentiyi boş yapın";
}

// The data folder and the Documents folder of the Windows layer: known folders of the prefix,
// written through with Turkish names and text, landing in the prefix and the private home.
TEST_F(Wine, VeriVeBelgelerKlasorleri)
{
    const Cikti c = calistir({QStringLiteral("klasorler")});
    ASSERT_EQ(c.value(QStringLiteral("(çıkış)")), QStringLiteral("0"))
        << c.value(QStringLiteral("beklenmeyen")).toStdString();
    const QString veri = c.value(QStringLiteral("uygulama_verisi"));
    ASSERT_TRUE(veri.startsWith(QStringLiteral("C:\\users\\"))) << veri.toStdString();
    ASSERT_TRUE(veri.endsWith(QStringLiteral("\\AppData\\Roaming"))) << veri.toStdString();
    const QString kullanici = veri.section(u'\\', 2, 2);
    EXPECT_EQ(c.value(QStringLiteral("belgeler")), QStringLiteral("C:\\users\\%1\\Documents").arg(kullanici));

    const QByteArray icerik = "Nuvelo ŞĞÜİÖÇ ığüşöç\n";
    const QString kullaniciKlasoru =
        hazirlik->klasor.filePath(QStringLiteral("onek/drive_c/users/") + kullanici);
    QFile veriDosyasi(kullaniciKlasoru + QStringLiteral("/AppData/Roaming/Derava/Nuvelo/deneme.txt"));
    ASSERT_TRUE(veriDosyasi.open(QIODevice::ReadOnly)) << veriDosyasi.fileName().toStdString();
    EXPECT_EQ(veriDosyasi.readAll(), icerik);

    // Wine links Documents to the home folder, here the private one of the suite.
    const QString belgeler = QFileInfo(kullaniciKlasoru + QStringLiteral("/Documents")).canonicalFilePath();
    EXPECT_TRUE(belgeler.startsWith(QFileInfo(hazirlik->klasor.path()).canonicalFilePath()))
        << belgeler.toStdString();
    QFile pdfDosyasi(belgeler + QStringLiteral("/Nuvelo/PDF Çıktıları/deneme.txt"));
    ASSERT_TRUE(pdfDosyasi.open(QIODevice::ReadOnly)) << pdfDosyasi.fileName().toStdString();
    EXPECT_EQ(pdfDosyasi.readAll(), icerik);
}

// The folder of the running code, where the engine looks for its PDF module: in this static
// program the program's own folder, as Windows names it.
TEST_F(Wine, KodunKlasoru)
{
    const Cikti c = calistir({QStringLiteral("konum")});
    EXPECT_EQ(c.value(QStringLiteral("klasor")).toLower(),
              windowsYolu(QFileInfo(surucu()).absolutePath()).toLower())
        << c.value(QStringLiteral("beklenmeyen")).toStdString();
}

// Arguments that a command line can lose: blanks, quotes, backslashes before a quote and at the
// end, an empty one, Turkish letters, a tab.
const QStringList zorArgumanlar = {QStringLiteral("C:\\Program Files\\Kla sör\\"),
                                   QStringLiteral("a \"b\" c"),
                                   QString(),
                                   QStringLiteral("Şube Çıktıları"),
                                   QStringLiteral("sonunda\\\\"),
                                   QStringLiteral("sekme\tile"),
                                   QStringLiteral("\\\\sunucu\\paylaşım\\\"")};

QByteArray nulAyrik(const QStringList& argumanlar)
{
    QByteArray sonuc;
    for (const QString& a : argumanlar)
        sonuc += a.toUtf8() + '\0';
    return sonuc;
}

// Opening a folder: the program is run with the folder as one argument among others and awaited.
// The file manager itself cannot be watched under Wine (without a display its window never
// opens and the process never ends), so the program that receives the list is this test's echo.
TEST_F(Wine, ProgramArgumanListesiyleCalisirVeBeklenir)
{
    const QString yanki = hazirlik->klasor.filePath(QStringLiteral("yanki_calistir.bin"));
    const QString argumanDosyasi =
        dosyaYaz(QStringLiteral("argumanlar.bin"),
                 nulAyrik(QStringList{QStringLiteral("yanki"), windowsYolu(yanki)} + zorArgumanlar));
    // By name: the search finds the program beside the one that starts it.
    const QString ad = QFileInfo(surucu()).completeBaseName();
    const Cikti c = calistir({QStringLiteral("calistir"), ad, windowsYolu(argumanDosyasi)});
    EXPECT_EQ(c.value(QStringLiteral("cikis")), QString::number(40 + zorArgumanlar.size()))
        << c.value(QStringLiteral("hata")).toStdString();
    QFile f(yanki);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), nulAyrik(zorArgumanlar));

    // A program that does not exist: the Windows error, ERROR_FILE_NOT_FOUND.
    const Cikti yok = calistir(
        {QStringLiteral("calistir"), QStringLiteral("nuvelo_olmayan_program"), windowsYolu(argumanDosyasi)});
    EXPECT_EQ(yok.value(QStringLiteral("hata")), QStringLiteral("2"));
}

// A detached start: the starter ends at once, the started program goes on and finishes later.
TEST_F(Wine, AyrikBaslatilanProgramBaslatandanSonraBiter)
{
    const QString yanki = hazirlik->klasor.filePath(QStringLiteral("yanki_ayrik.bin"));
    const QString argumanDosyasi =
        dosyaYaz(QStringLiteral("ayrik_argumanlar.bin"),
                 nulAyrik(QStringList{QStringLiteral("yanki"), windowsYolu(yanki)} + zorArgumanlar));
    QProcessEnvironment bekleme;
    bekleme.insert(QStringLiteral("NUVELO_YANKI_BEKLE_MS"), QStringLiteral("3000"));
    const Cikti c =
        calistir({QStringLiteral("ayrik"), windowsYolu(surucu()), windowsYolu(argumanDosyasi)}, bekleme);
    EXPECT_GT(c.value(QStringLiteral("kimlik")).toLongLong(), 0)
        << c.value(QStringLiteral("hata")).toStdString();
    EXPECT_EQ(c.value(QStringLiteral("(çıkış)")), QStringLiteral("0"));
    EXPECT_FALSE(QFileInfo::exists(yanki));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(yanki), 30000);
    QFile f(yanki);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), nulAyrik(zorArgumanlar));
}

// The main window's Win32 behaviours, run on a plain Win32 window under Wine's null display
// (1024 × 768 physical pixels at 144 dpi) by the functions the Qt runner's native filter calls.
TEST_F(Wine, AnaPencereninWin32Davranislari)
{
    const Cikti c = calistir({QStringLiteral("pencere")});
    ASSERT_EQ(c.value(QStringLiteral("pencere")), QStringLiteral("var"))
        << c.value(QStringLiteral("(çıkış)")).toStdString();
    EXPECT_EQ(c.value(QStringLiteral("dpi")), QStringLiteral("144"));
    // 1024 × 768 at 150 % is 682 × 512 logical pixels, below 1400 × 900: 90 % of it, centred, maximized.
    EXPECT_EQ(c.value(QStringLiteral("geometri")), QStringLiteral("34,26,613,460,1"));
    // 760 × 480 scaled to 1140 × 720; the width is held to the monitor's 1024.
    EXPECT_EQ(c.value(QStringLiteral("enkucuk")), QStringLiteral("1024,720"));
    EXPECT_EQ(c.value(QStringLiteral("simge_sayisi")), QStringLiteral("7"));
    EXPECT_EQ(c.value(QStringLiteral("simge16")), QStringLiteral("16"));
    EXPECT_EQ(c.value(QStringLiteral("simge256")), QStringLiteral("256"));
    // The title bar follows the theme messages sent to the window: each line is the darkness DWM
    // was last given and how many times it was given one for that message. The switch between
    // light and dark apps (the setting "ImmersiveColorSet", the name Windows sends) and the
    // colourisation change re-read the theme; another setting, a look-alike name among them, does
    // not; a missing value leaves the title bar as it is. Neither message is swallowed: the
    // system and the toolkit see it too.
    const std::pair<const char*, const char*> tema[] = {
        {"tema_koyu_ayar", "1 1"},     {"tema_yakin_ad", "1 0"},  {"tema_baska_ayar", "1 0"},
        {"tema_adsiz_ayar", "1 0"},    {"tema_acik_renk", "0 1"}, {"tema_koyu_renk", "1 1"},
        {"tema_degersiz_ayar", "1 0"}, {"tema_yutulan", "0"},
    };
    for (const auto& [anahtar, beklenen] : tema)
        EXPECT_EQ(c.value(QLatin1String(anahtar)).toStdString(), beklenen) << anahtar;
}

} // namespace
