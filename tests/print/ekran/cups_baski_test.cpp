// The print service against a real CUPS scheduler: raw queues whose socket:// device is a listener
// of the test stand in for a network label printer and an office printer.
#include "ortak/baski_yardimci.h"
#include "ortak/pdf_modulsuz.h"

#include "core/aktif_baski.h"
#include "labels/etiket_ayarlari.h"
#include "labels/etiket_sahnesi_girisi.h"
#include "labels/languages/epl_yazici.h"
#include "labels/languages/tspl_yazici.h"
#include "labels/languages/zpl_yazici.h"
#include "labels/scene/etiket_bitmapi.h"
#include "labels/scene/rasterlestirici.h"
#include "printkit/deneme_gonderisi.h"

#include "platform/ekran/qt_belge_yazdirma.h"

#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

// Drives the print service, and in the last two tests the toolkit's printer, against temporary
// queues whose device is a listener, then compares what the listener received with what was built.
// Each queue is made from its listener's port, so the listener has to exist first. The tests share
// the service and a count of active prints: SetUp records it and TearDown requires the same value,
// so a print that ends without giving its count back fails the test even when its bytes were
// right.
class CupsBaski : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::yaziTipleriHazirla();
        // The replacement ignores its path and completes at once, so a road that hands a file to
        // the opener starts no program on the test machine.
        servis.dosyaAciciAyarla([](QString) -> QCoro::Task<> { co_return; });
        baslangicSayaci = aktifBaskiSayisi();
    }
    // Runs after a failed ASSERT as well, so roads that stop early are checked too.
    void TearDown() override { EXPECT_EQ(aktifBaskiSayisi(), baslangicSayaci); }

    Ayarlar etiketAyarlari(const QString& yazici, const YaziciProfili& profil) const
    {
        return yaziciProfiliIle(varsayilanAyarlar().kopyala({.etiketYazici = yazici}), profil);
    }

    // The label road's message, or "(başarılı)"/"(yanlış)".
    QString etiketSonucu(const Ayarlar& a, const Gonderi& g)
    {
        // Three outcomes stay apart as text: true, any other result, and the message of an
        // EtiketBaskiHatasi. Any other exception leaves the helper and fails the test.
        try {
            const auto sonuc = test::bekle(servis.etiketBas(g, a, yaziTipleriniYukle()));
            return sonuc == true ? QStringLiteral("(başarılı)") : QStringLiteral("(yanlış)");
        } catch (const EtiketBaskiHatasi& e) {
            return e.mesaj();
        }
    }

    BaskiServisi servis{std::nullopt};
    int baslangicSayaci = 0;
};

// A small document page; keeps a copy of the bytes it built.
QCoro::Task<QByteArray> belgeYap(QPageLayout sayfa, QByteArray* yapilan)
{
    // The text is searched for again in the received PDF, so both places must change together. The
    // pointer has to stay valid until the coroutine has finished.
    const QByteArray pdf = sahneSayfasiYaz(
        EtiketSahnesi(
            100, 50,
            {SahneYazisi{
                .x = 5, .y = 5, .genislik = 90, .yukseklik = 10, .metin = QStringLiteral("TESLİM FİŞİ")}}),
        yaziTipleriniYukle(), sayfaBoyutuPt(sayfa), QPointF());
    // A copy of our own: g++ 12 moved out of a dereferenced pointer that was co_returned.
    *yapilan = pdf;
    co_return QByteArray(pdf);
}

// The two profiles differ only in dil, which is what sends a label down the raw road or the driver
// road.
const YaziciProfili zplProfili = varsayilanYaziciProfili.kopyala({.dil = YaziciDili::zpl});
const YaziciProfili suruculuProfil = varsayilanYaziciProfili.kopyala({.dil = YaziciDili::surucu});

TEST_F(CupsBaski, BelgePdfiIkinciKuyrugaAynenGider)
{
    CUPS_GEREK();
    // The second listener shows misrouting: it must stay empty while the document goes to the
    // other queue. Locals are destroyed in reverse, so the queues go before the listeners they
    // point at.
    test::DinleyiciYazici etiketYazicisi, ofisYazicisi;
    test::GeciciKuyruk etiketKuyrugu(etiketYazicisi.port()), ofisKuyrugu(ofisYazicisi.port());
    ASSERT_TRUE(ofisKuyrugu.hata().isEmpty()) << ofisKuyrugu.hata().toStdString();

    const auto yazicilar = test::bekle(servis.yazicilariListele());
    EXPECT_TRUE(std::any_of(yazicilar.begin(), yazicilar.end(),
                            [&](const KuruluYazici& y) { return y.ad == ofisKuyrugu.ad(); }));

    QByteArray yapilan;
    // The service asks for the document through this callback. Comparing with the copy kept here
    // avoids building a second PDF, which need not have identical bytes.
    const auto uret = [&yapilan](QPageLayout sayfa) { return belgeYap(sayfa, &yapilan); };
    EXPECT_TRUE(test::bekle(servis.pdfBas(ofisKuyrugu.ad(), belgeSayfasi(), varsayilanAyarlar(), uret)));
    // Success from pdfBas means the job was taken, not that it has arrived. The closed connection
    // marks the end of the transfer, so the bytes are compared only after it.
    QTRY_VERIFY_WITH_TIMEOUT(ofisYazicisi.kapananBaglanti() > 0, 30000);
    EXPECT_TRUE(ofisYazicisi.alinan() == yapilan) << ofisYazicisi.alinan().size() << " / " << yapilan.size();
    EXPECT_TRUE(test::pdfMetni(ofisYazicisi.alinan()).contains(QStringLiteral("TESLİM FİŞİ")));
    EXPECT_TRUE(etiketYazicisi.alinan().isEmpty());
}

TEST_F(CupsBaski, OlmayanVeDurdurulmusKuyrukBasariSayilmaz)
{
    CUPS_GEREK();
    const Gonderi g = denemeGonderisiYap();
    const QString olmayan = QStringLiteral("nuvelo_olmayan_%1").arg(QCoreApplication::applicationPid());
    // Marks where the print log stands now, so that the checks below look at lines added later.
    qsizetype once = test::baskiSatirlari().size();
    EXPECT_EQ(etiketSonucu(etiketAyarlari(olmayan, zplProfili), g),
              QStringLiteral(
                  "Yazıcı bulunamadı: \"%1\". Yazıcının adı değişmiş ya da silinmiş olabilir; Ayarlar'dan "
                  "yeniden seçin. (OpenPrinter, Win32 hata 1801)")
                  .arg(olmayan));
    // Guards the last() calls below, which need a list that is not empty.
    ASSERT_FALSE(test::yeniBaskiSatirlari(once).isEmpty());
    EXPECT_TRUE(test::yeniBaskiSatirlari(once).last().contains(QStringLiteral("surucu=\"?\" port=\"?\"")));
    EXPECT_TRUE(test::yeniBaskiSatirlari(once).last().contains(
        QStringLiteral("sonuc=hata(EtiketBaskiHatasi) yol=resim")));
    // The driver road reports the same missing queue as a plain result, without an exception or a
    // message.
    EXPECT_EQ(etiketSonucu(etiketAyarlari(olmayan, suruculuProfil), g), QStringLiteral("(yanlış)"));

    test::DinleyiciYazici yazici;
    test::GeciciKuyruk kuyruk(yazici.port());
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();
    const QString durdurma = test::yonetimKomutu(QStringLiteral("cupsdisable"), {kuyruk.ad()});
    ASSERT_TRUE(durdurma.isEmpty()) << durdurma.toStdString();
    once = test::baskiSatirlari().size();
    // A stopped queue can still be opened and refuses only the document, hence StartDocPrinter
    // here and OpenPrinter for the missing queue.
    EXPECT_EQ(
        etiketSonucu(etiketAyarlari(kuyruk.ad(), zplProfili), g),
        QStringLiteral("Yazıcıya ulaşılamadı: \"%1\". Yazıcının açık ve bağlı olduğunu, Windows yazdırma "
                       "hizmetinin çalıştığını kontrol edin. (StartDocPrinter, Win32 hata 21)")
            .arg(kuyruk.ad()));
    EXPECT_TRUE(test::yeniBaskiSatirlari(once).last().contains(
        QStringLiteral("sonuc=hata(EtiketBaskiHatasi) yol=resim")));
    // The driver road: a stopped queue takes no document either.
    EXPECT_EQ(etiketSonucu(etiketAyarlari(kuyruk.ad(), suruculuProfil), g), QStringLiteral("(yanlış)"));
    EXPECT_TRUE(test::yeniBaskiSatirlari(once).last().contains(QStringLiteral("sonuc=hata motor=")))
        << test::yeniBaskiSatirlari(once).last().toStdString();
    // Nothing signals that bytes will not come, so a late job gets a short time to show itself.
    QTest::qWait(200);
    EXPECT_TRUE(yazici.alinan().isEmpty());
}

// What the writers make of the sample label, without the print service.
QByteArray beklenenIs(const BaskiServisi& servis, const Gonderi& g, const Ayarlar& a, bool komut)
{
    // Language, resolution and darkness are read back from the same settings the service was
    // given, so both sides work from equal values.
    const YaziciProfili p = yaziciProfiliOku(a);
    if (komut) {
        const auto sahneler = etiketSahneleriOlustur(std::nullopt, g, a, yaziTipleriniYukle());
        switch (p.dil) {
        case YaziciDili::zpl:
            return komutProgramiOlustur(ZplYazici(), sahneler, p.dpi, 1, p.koyuluk, etiketBitmapiOlustur);
        case YaziciDili::tspl:
            return komutProgramiOlustur(TsplYazici(), sahneler, p.dpi, 1, p.koyuluk, etiketBitmapiOlustur);
        default:
            return komutProgramiOlustur(EplYazici(), sahneler, p.dpi, 1, p.koyuluk, etiketBitmapiOlustur);
        }
    }
    // The picture road goes from label PDF to raster at the printer's resolution, then to the
    // label's exact size in dots. At 203 dpi a width of 100 mm is 100 / 25.4 * 203, about 799
    // dots.
    const QByteArray pdf =
        test::bekle(surucuEtiketPdfOlustur(servis, g, a, yaziTipleriniYukle(), std::nullopt));
    const EtiketResmi resim =
        pdfSayfasiRasterle(pdf, p.dpi)
            .boyutla(nokta(p.dpi, a.etiketGenislikMm), nokta(p.dpi, a.etiketYukseklikMm));
    return resimliHamIsOlustur(p.dil, {resim}, p.dpi, 1, p.koyuluk, a.etiketGenislikMm, a.etiketYukseklikMm);
}

TEST_F(CupsBaski, OrnekEtiketYaziciyaBaytBaytGider)
{
    CUPS_GEREK();
    const Gonderi g = denemeGonderisiYap(QStringLiteral("MERKEZ ŞUBE"), false);
    // Three languages by two roads make six runs. Each has its own listener and queue, so no bytes
    // of an earlier run can mix in.
    for (const YaziciDili dil : {YaziciDili::zpl, YaziciDili::tspl, YaziciDili::epl}) {
        for (const bool komut : {true, false}) {
            SCOPED_TRACE(depoAnahtari(dil).toStdString() + (komut ? " komut" : " resim"));
            test::DinleyiciYazici yazici;
            test::GeciciKuyruk kuyruk(yazici.port());
            ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();
            const Ayarlar a = etiketAyarlari(
                kuyruk.ad(), varsayilanYaziciProfili.kopyala({.dil = dil, .komutlaBas = komut}));
            // Stops the whole test on failure, as a refused job would leave the wait below to run
            // out.
            ASSERT_EQ(etiketSonucu(a, g), QStringLiteral("(başarılı)"));
            QTRY_VERIFY_WITH_TIMEOUT(yazici.kapananBaglanti() > 0, 30000);
            // The expected bytes come from the same writers the label code uses, so this checks
            // that the service picks the right road and settings and delivers unchanged, not that
            // the label language itself is correct.
            const QByteArray beklenen = beklenenIs(servis, g, a, komut);
            EXPECT_EQ(yazici.alinan().size(), beklenen.size());
            EXPECT_TRUE(yazici.alinan() == beklenen);
        }
    }
}

} // namespace

namespace {

// The toolkit's printer (the Windows document road) against the same kind of queue: the pages
// arrive as a PDF of their pictures.
TEST_F(CupsBaski, AracTakimiYazicisiSayfalariResimOlarakGonderir)
{
    CUPS_GEREK();
    test::DinleyiciYazici yazici;
    test::GeciciKuyruk kuyruk(yazici.port());
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();
    const auto qtServisi = platform::qtBelgeYazdirmaOlustur();
    const auto liste = qtServisi->yazicilariListele();
    EXPECT_TRUE(std::any_of(liste.begin(), liste.end(),
                            [&](const auto& y) { return y.ad == kuyruk.ad().toStdString(); }));

    QByteArray pdf;
    test::bekle(belgeYap(belgeSayfasi(), &pdf));
    // A5 landscape in points: 210 mm / 25.4 * 72 = 595.28 and 148 mm / 25.4 * 72 = 419.53.
    const platform::SayfaOlcusu a5{595.2755905511812, 419.5275590551181, 0, 0, 0, 0};
    EXPECT_EQ(qtServisi->sayfaSec(kuyruk.ad().toStdString(), a5, false), a5);
    EXPECT_TRUE(qtServisi->pdfYazdir(kuyruk.ad().toStdString(), "nuvelo", pdf.toStdString(), a5, false));
    QTRY_VERIFY_WITH_TIMEOUT(yazici.kapananBaglanti() > 0, 30000);
    // The pages are drawn anew, so the bytes differ from the source PDF and only the header and
    // page count can be checked.
    EXPECT_TRUE(yazici.alinan().startsWith("%PDF")) << yazici.alinan().left(20).toStdString();
    // The line break after the 1 keeps counts such as 10 from matching.
    EXPECT_TRUE(
        test::pdfBilgisi(yazici.alinan()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    test::pdfPngYap(yazici.alinan(), QStringLiteral("baski_arac_takimi_yazicisi"), 72);

    EXPECT_FALSE(qtServisi->pdfYazdir("nuvelo_olmayan_yazici", "nuvelo", pdf.toStdString(), a5, false));
}

// Without the PDF module the toolkit's printer takes no job: it fails as a refused job does.
TEST_F(CupsBaski, AracTakimiYazicisiPdfModuluYoksaIsAcmaz)
{
    // The steps below run only in a process without the module; elsewhere the test hands over to
    // the helper and ends.
    if (!test::pdfModulsuzSurecMi())
        return test::pdfModulsuzCalistir();
    CUPS_GEREK();
    test::DinleyiciYazici yazici;
    test::GeciciKuyruk kuyruk(yazici.port());
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();
    QByteArray pdf;
    // The source PDF is still built here, so the refusal below comes from the toolkit's printer
    // and not from missing input.
    test::bekle(belgeYap(belgeSayfasi(), &pdf));
    const platform::SayfaOlcusu a5{595.2755905511812, 419.5275590551181, 0, 0, 0, 0};
    EXPECT_FALSE(platform::qtBelgeYazdirmaOlustur()->pdfYazdir(kuyruk.ad().toStdString(), "nuvelo",
                                                               pdf.toStdString(), a5, false));
    EXPECT_EQ(yazici.kapananBaglanti(), 0);
    EXPECT_TRUE(yazici.alinan().isEmpty());
}

} // namespace
