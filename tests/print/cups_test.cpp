// The spooler against a real CUPS scheduler: a raw queue whose socket:// device is a listener on
// 127.0.0.1 stands in for a network label printer.
#include "ortak/cups_kuyrugu.h"
#include "print/ham_baski_gonderici.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

using namespace nuvelo;

namespace {

using test::DinleyiciYazici;
using test::GeciciKuyruk;
using test::hamGonderimSonucu;
using test::yonetimKomutu;

TEST(CupsKuyrugu, IsBaytlariYaziciyaAynenGider)
{
    CUPS_GEREK();
    DinleyiciYazici yazici;
    ASSERT_NE(yazici.port(), 0);
    GeciciKuyruk kuyruk(yazici.port());
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();

    // Every byte value, including NUL, CR, LF and 0xFF as in inverted bitmap rows, and large enough
    // to cross the client's and the scheduler's buffers.
    QByteArray is("~SD15\n^XA\n^PW799\n");
    for (int i = 0; i < 300000; ++i)
        is.append(char(i * 7 % 256));
    is.append("^XZ\n");

    QString hata;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            co_await HamBaskiGonderici().gonder(kuyruk.ad(), is, QStringLiteral("Nuvelo etiket"));
        } catch (const EtiketBaskiHatasi& e) {
            hata = e.mesaj();
        }
    }());
    ASSERT_TRUE(hata.isEmpty()) << hata.toStdString();

    QTRY_VERIFY_WITH_TIMEOUT(yazici.kapananBaglanti() > 0, 30000);
    EXPECT_EQ(yazici.alinan().size(), is.size());
    EXPECT_TRUE(yazici.alinan() == is);
}

TEST(CupsKuyrugu, OlmayanKuyrukBulunamadiMesajiVerir)
{
    CUPS_GEREK();
    const QString ad = QStringLiteral("nuvelo_olmayan_%1").arg(QRandomGenerator::global()->generate());
    EXPECT_EQ(hamGonderimSonucu(ad, "^XA^XZ\n"),
              QStringLiteral("Yazıcı bulunamadı: \"%1\". Yazıcının adı değişmiş ya da silinmiş olabilir; "
                             "Ayarlar'dan yeniden seçin. (OpenPrinter, Win32 hata 1801)")
                  .arg(ad));
    EXPECT_FALSE(HamBaskiGonderici().yaziciBilgisiAlBekleyerek(ad).has_value());
}

TEST(CupsKuyrugu, DurdurulmusKuyrukIsiAlmaz)
{
    CUPS_GEREK();
    DinleyiciYazici yazici;
    GeciciKuyruk kuyruk(yazici.port());
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();
    const QString durdurma = yonetimKomutu(QStringLiteral("cupsdisable"), {kuyruk.ad()});
    ASSERT_TRUE(durdurma.isEmpty()) << durdurma.toStdString();

    EXPECT_EQ(
        hamGonderimSonucu(kuyruk.ad(), "^XA^XZ\n"),
        QStringLiteral("Yazıcıya ulaşılamadı: \"%1\". Yazıcının açık ve bağlı olduğunu, Windows yazdırma "
                       "hizmetinin çalıştığını kontrol edin. (StartDocPrinter, Win32 hata 21)")
            .arg(kuyruk.ad()));

    // Nothing may wait in the stopped queue to come out later.
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {"-o", kuyruk.ad()});
    ASSERT_TRUE(lpstat.waitForFinished(30000));
    EXPECT_TRUE(lpstat.readAllStandardOutput().trimmed().isEmpty());
}

TEST(CupsKuyrugu, YaziciBilgisiModelAygitVeCozunurluk)
{
    CUPS_GEREK();
    DinleyiciYazici yazici;
    {
        GeciciKuyruk ham(yazici.port());
        ASSERT_TRUE(ham.hata().isEmpty()) << ham.hata().toStdString();
        const auto bilgi = QCoro::waitFor(HamBaskiGonderici().yaziciBilgisiAl(ham.ad()));
        ASSERT_TRUE(bilgi.has_value());
        EXPECT_EQ(bilgi->surucuAdi, QStringLiteral("Local Raw Printer"));
        EXPECT_EQ(bilgi->port, QStringLiteral("socket://127.0.0.1:%1").arg(yazici.port()));
        EXPECT_FALSE(bilgi->dpi.has_value());
    }
    {
        // CUPS' own sample ZPL driver declares 203 dpi.
        GeciciKuyruk zebra(yazici.port(), QStringLiteral("drv:///sample.drv/zebra.ppd"));
        ASSERT_TRUE(zebra.hata().isEmpty()) << zebra.hata().toStdString();
        const auto bilgi = HamBaskiGonderici().yaziciBilgisiAlBekleyerek(zebra.ad());
        ASSERT_TRUE(bilgi.has_value());
        EXPECT_EQ(bilgi->surucuAdi, QStringLiteral("Zebra ZPL Label Printer"));
        EXPECT_EQ(bilgi->dpi, 203);
    }
}

} // namespace

namespace {

// A job thrown away after part of it was written never reaches the printer, not even in part.
TEST(CupsKuyrugu, IptalEdilenIsinHicbirBaytiGitmez)
{
    CUPS_GEREK();
    DinleyiciYazici yazici;
    GeciciKuyruk kuyruk(yazici.port());
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();

    auto b = platform::yerelBiriktiriciOlustur();
    platform::YaziciTutamaci t = nullptr;
    ASSERT_TRUE(b->yaziciAc(kuyruk.ad().toStdString(), t));
    ASSERT_TRUE(b->belgeBaslat(t, "Nuvelo etiket"));
    ASSERT_TRUE(b->sayfaBaslat(t));
    const std::string yarim = "^XA\n^FO0,0^GFA,119900,119900,100,FFFF";
    std::size_t yazilan = 0;
    ASSERT_TRUE(b->yaz(t, yarim.data(), yarim.size(), yazilan));
    EXPECT_EQ(yazilan, yarim.size());
    EXPECT_TRUE(b->belgeIptal(t));
    EXPECT_TRUE(b->yaziciKapat(t));

    // A good job after it is the only thing the printer gets.
    HamBaskiGonderici().gonderBekleyerek(kuyruk.ad(), "^XA^XZ\n");
    QTRY_VERIFY_WITH_TIMEOUT(yazici.kapananBaglanti() > 0, 30000);
    QTest::qWait(500);
    EXPECT_EQ(yazici.alinan(), QByteArray("^XA^XZ\n"));
}

} // namespace

namespace {

// No scheduler to talk to: the clerk is told the printer service cannot be reached.
TEST(CupsKuyrugu, ZamanlayiciYoksaUlasilamadiMesaji)
{
    // libcups keeps the server per thread; the sender runs here, on this thread.
    cupsSetServer("/nonexistent/nuvelo-cups.sock");
    const QString mesaj = hamGonderimSonucu(QStringLiteral("Zebra"), "^XA^XZ\n");
    const bool bilgiYok = !HamBaskiGonderici().yaziciBilgisiAlBekleyerek(QStringLiteral("Zebra")).has_value();
    cupsSetServer(nullptr);
    EXPECT_EQ(mesaj,
              QStringLiteral("Yazıcıya ulaşılamadı: \"Zebra\". Yazıcının açık ve bağlı olduğunu, Windows "
                             "yazdırma hizmetinin çalıştığını kontrol edin. (OpenPrinter, Win32 hata 1722)"));
    EXPECT_TRUE(bilgiYok);
}

} // namespace
