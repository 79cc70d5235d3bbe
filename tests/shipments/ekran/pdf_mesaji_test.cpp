// The new-shipment page's success with the PDF printer: the bar names the folder, and a long
// folder wraps at its folders inside the bar at every window size instead of running out of it.
#include "core/ekran/mesaj.h"
#include "ortak/test_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "print/baski_basari_metni.h"
#include "shipments/ekran/kisi_blogu.h"
#include "shipments/ekran/yeni_gonderi_ekrani.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace nuvelo {
namespace {

QCoro::Task<std::optional<bool>> basildi(Gonderi)
{
    co_return true;
}

TEST(PdfMesaji, UzunKlasorCubuktaSigarakSarilir)
{
    // A Windows folder: a label breaks a line after a slash but not after a backslash, so without
    // help the path is one word wider than the bar.
    const QString klasor =
        u"C:\\Users\\istanbul.esenler.otogari.kargo.gisesi.ayse.yilmaz\\OneDrive\\Belgeler\\Nuvelo\\PDF Çıktıları"_qs;
    for (const QSize boyut : {QSize(760, 480), QSize(1400, 900)}) {
        test::GeciciVeritabani gecici;
        VeritabaniServisi& vt = gecici.ac();
        yaziTipiDiziniAyarla(QDir(test::veriDizini()).filePath(u"fonts"_qs));
        const Ayarlar ayarlar = Ayarlar{}.kopyala(
            {.duzenleyen = u"AYŞE"_qs, .fisYazici = u"__pdf__"_qs, .etiketYazici = u"__pdf__"_qs});
        YeniGonderiEkrani ekran(vt, ayarlar, yaziTipleriniYukle(), u"İSTANBUL OTOGAR"_qs,
                                YeniGonderiYazicilari{basildi, basildi, [klasor] { return klasor; }},
                                SubeKimligi{u"0212 000 00 00"_qs, {}, {}, {}});
        ekran.resize(boyut);
        ekran.show();
        ekran.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ekran));
        QTRY_VERIFY(ekran.gonderenBlogu()->adAlani()->hasFocus());
        ekran.gonderenBlogu()->adAlani()->setText(u"ÖZEL KARGO"_qs);
        ekran.gonderenBlogu()->telefonAlani()->setText(u"5321112233"_qs);
        ekran.aliciBlogu()->adAlani()->setText(u"ŞAHİN GIDA"_qs);
        ekran.aliciBlogu()->adresAlani()->setPlainText(u"KONYA"_qs);
        QTest::keyClick(ekran.gonderenBlogu()->adAlani(), Qt::Key_F9);
        QTRY_VERIFY_WITH_TIMEOUT(gosterilenMesaj(&ekran) != nullptr && !ekran.durum().yazdiriliyor(), 20000);
        QWidget* cubuk = gosterilenMesaj(&ekran);
        auto* yazi = cubuk->findChild<QLabel*>(u"mesajMetni"_qs);
        ASSERT_NE(yazi, nullptr);
        EXPECT_TRUE(yazi->text().endsWith(u"kaydedildi ve fiş ile etiket PDF olarak kaydedildi: "_qs +
                                          pdfKlasoruYazisi(klasor)))
            << yazi->text().toStdString();
        // Whole: the text's narrowest width and its height at the bar's width fit in the label,
        // and the bar stays inside the window.
        EXPECT_LE(yazi->minimumSizeHint().width(), yazi->width()) << boyut.width();
        EXPECT_LE(yazi->heightForWidth(yazi->width()), yazi->height()) << boyut.width();
        EXPECT_TRUE(QRect(QPoint(0, 0), ekran.size()).contains(QRect(cubuk->pos(), cubuk->size())))
            << boyut.width();
        ekran.grab().save(test::ciktiDizini() +
                          QStringLiteral("/yeni_gonderi_pdf_mesaji_%1.png").arg(boyut.width()));
    }
}

} // namespace
} // namespace nuvelo
