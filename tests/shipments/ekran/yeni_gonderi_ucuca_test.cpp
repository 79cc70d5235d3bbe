// The new-shipment page with real printing behind it: typed on the keyboard, F9, the receipt saved
// as a PDF file, the label sent as ZPL through a CUPS queue to a listener standing in for the
// printer; then a stopped queue, its failure message and "TEKRAR BAS" for the label alone.
#include "core/aktif_baski.h"
#include "labels/etiket_ayarlari.h"
#include "ortak/cups_kuyrugu.h"
#include "ortak/test_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "print/baski_servisi.h"
#include "shipments/ekran/kisi_blogu.h"
#include "shipments/ekran/onizleme_paneli.h"
#include "shipments/ekran/yeni_gonderi_ekrani.h"
#include "shipments/yeni_gonderi_durumu.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace nuvelo {
namespace {

// What gets typed for one side of the shipment; an empty adres means the address field is never
// touched.
struct Taraf
{
    QString ad;
    QString telefon;
    QString adres;
};

// Key by key as a keyboard sends it; QTest::keyClicks only knows ASCII letters, the Turkish ones
// go as key events of their own code and text.
void tusla(QWidget* alan, const QString& metin)
{
    // The upper-cased code serves as the key and the character itself as the text, so "ş" goes as
    // key U+015E with text "ş" and case survives. This works one UTF-16 unit at a time, so
    // characters outside the basic plane would be split in two.
    for (const QChar c : metin)
        QTest::sendKeyEvent(QTest::Click, alan, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Types at whatever the fields already hold and clears nothing, so the caller must start from an
// empty form.
void yaz(KisiBlogu* blok, const Taraf& t)
{
    tusla(blok->adAlani(), t.ad);
    tusla(blok->telefonAlani(), t.telefon);
    if (!t.adres.isEmpty())
        tusla(blok->adresAlani(), t.adres);
}

QStringList pdfDosyalari(const QString& belgeler)
{
    // A folder that does not exist yet gives an empty list, which lets the tests poll this before
    // the first receipt is written.
    return QDir(QDir(belgeler).filePath(u"Nuvelo/PDF Çıktıları"_qs))
        .entryList({u"*.pdf"_qs}, QDir::Files, QDir::Name);
}

QString pdfBilgisi(const QString& yol)
{
    QProcess p;
    p.start(u"pdfinfo"_qs, {yol});
    // If pdfinfo cannot start or runs over 30 seconds, the result is empty and the page checks on
    // it fail.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The gonderen or alici contact of a saved shipment as "unvan|telefon digits".
QString kisiSatiri(VeritabaniServisi& vt, qint64 gonderiId, const QString& taraf)
{
    // Any taraf other than "gonderen" selects the recipient. A column name cannot be a bound
    // parameter, so it is joined into the SQL from these two literals while the id is bound.
    const QString sutun = taraf == u"gonderen"_qs ? u"gonderen_id"_qs : u"alici_id"_qs;
    return test::tekDeger(
               vt.veritabani(),
               u"SELECT k.unvan || '|' || k.telefon_rakam FROM gonderiler g JOIN kisiler k ON k.id = g."_qs +
                   sutun + u" WHERE g.id = ?"_qs,
               {gonderiId})
        .toString();
}

QString mesajMetni(QWidget* mesaj)
{
    QStringList metinler;
    for (const QLabel* l : mesaj->findChildren<QLabel*>())
        metinler << l->text();
    return metinler.join(u'\n');
}

TEST(YeniGonderiUcuca, KlavyedenKayitFisPdfZplEtiketDurmusKuyrukTekrarBas)
{
    CUPS_GEREK();
    // Baseline for the last check, which compares against it rather than against zero.
    const int baslangic = aktifBaskiSayisi();

    // Declared before the queue because the queue needs its port; destruction runs in reverse, so
    // the listener outlives the queue that points to it.
    test::DinleyiciYazici etiketYazicisi;
    test::GeciciKuyruk kuyruk(etiketYazicisi.port());
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();

    test::GeciciVeritabani gecici;
    VeritabaniServisi& vt = gecici.ac();
    QTemporaryDir veri, belgeler;
    ASSERT_TRUE(veri.isValid() && belgeler.isValid());
    yaziTipiDiziniAyarla(QDir(test::veriDizini()).filePath(u"fonts"_qs));
    const YaziTipiKatalogu katalog = yaziTipleriniYukle();

    BaskiServisi servis(veri.path());
    const QString belgelerYolu = belgeler.path();
    // Receipts land under the temporary directory, so the PDF count starts at zero and the user's
    // own documents stay out of it.
    servis.belgelerKlasoruBulucuAyarla([belgelerYolu] { return belgelerYolu; });
    // The replacement opener finishes at once, so no PDF viewer starts during the test.
    servis.dosyaAciciAyarla([](QString) -> QCoro::Task<> { co_return; });

    const Ayarlar ayarlar =
        yaziciProfiliIle(varsayilanAyarlar().kopyala({.duzenleyen = u"AYŞE"_qs,
                                                      .fisYazici = pdfYazicisi,
                                                      .etiketYazici = kuyruk.ad(),
                                                      .subeTelefon = u"0212 000 00 00"_qs}),
                         varsayilanYaziciProfili.kopyala({.dil = YaziciDili::zpl}));
    ASSERT_EQ(yaziciProfiliOku(ayarlar).dil, YaziciDili::zpl);

    YeniGonderiEkrani ekran(vt, ayarlar, katalog, u"İSTANBUL OTOGAR"_qs,
                            baskiServisiYazicilari(servis, ayarlar, katalog),
                            SubeKimligi{u"0212 000 00 00"_qs, {}, {}, {}});
    ekran.resize(1100, 900);
    ekran.show();
    ekran.activateWindow();
    // Qt delivers focus and window shortcuts according to the active window, so typing waits for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ekran));

    const auto gonderiSayisi = [&vt] {
        return test::tekDeger(vt.veritabani(), u"SELECT COUNT(*) FROM gonderiler"_qs).toLongLong();
    };
    // Not printing is also true before F9 has been handled, hence the second condition. Once a
    // first shipment is saved that condition stays met, so later steps must also wait for
    // something new: the message in part 2, the emptied form in part 3.
    const auto bitti = [&ekran] {
        return !ekran.durum().yazdiriliyor() && ekran.durum().sonKayit().has_value();
    };

    // ---- 1: everything prints ----
    yaz(ekran.gonderenBlogu(), {u"ÖZEL KARGO"_qs, u"05321112233"_qs, {}});
    yaz(ekran.aliciBlogu(), {u"ŞAHİN GIDA"_qs, u"05554445566"_qs, u"KONYA"_qs});
    QTest::keyClick(ekran.aliciBlogu()->adresAlani(), Qt::Key_F9);
    // The emptied recipient name shows the form was reset, which part 2 relies on when it types
    // into the same fields.
    QTRY_VERIFY_WITH_TIMEOUT(bitti() && ekran.aliciBlogu()->adAlani()->text().isEmpty(), 20000);
    ASSERT_EQ(gonderiSayisi(), 1);
    const qint64 ilkId = *ekran.durum().sonKayit()->id;
    EXPECT_EQ(kisiSatiri(vt, ilkId, u"gonderen"_qs), u"ÖZEL KARGO|05321112233"_qs);
    EXPECT_EQ(kisiSatiri(vt, ilkId, u"alici"_qs), u"ŞAHİN GIDA|05554445566"_qs);
    EXPECT_EQ(test::tekDeger(vt.veritabani(), u"SELECT alici_adres FROM gonderiler WHERE id = ?"_qs, {ilkId})
                  .toString(),
              u"KONYA"_qs);

    // Waiting for exactly one file also makes the first() below valid.
    QTRY_COMPARE_WITH_TIMEOUT(pdfDosyalari(belgelerYolu).size(), 1, 20000);
    const QString bilgi = pdfBilgisi(
        QDir(belgelerYolu).filePath(u"Nuvelo/PDF Çıktıları/"_qs + pdfDosyalari(belgelerYolu).first()));
    // The newline after the 1 keeps counts such as 10 or 12 from matching.
    EXPECT_TRUE(bilgi.contains(QRegularExpression(u"Pages:\\s+1\\n"_qs))) << bilgi.toStdString();
    // A5 landscape: 210 x 148 mm.
    EXPECT_TRUE(bilgi.contains(QRegularExpression(u"Page size:\\s+595(\\.\\d+)? x (419\\.\\d+|420) pts"_qs)))
        << bilgi.toStdString();

    // A closed connection means the whole label has arrived, so the bytes are read only after
    // this.
    QTRY_COMPARE_WITH_TIMEOUT(etiketYazicisi.kapananBaglanti(), 1, 30000);
    const QByteArray ilkEtiket = etiketYazicisi.alinan();
    EXPECT_TRUE(ilkEtiket.startsWith("~SD")) << ilkEtiket.left(40).toStdString();
    EXPECT_TRUE(ilkEtiket.contains("\n^XA\n"));
    EXPECT_TRUE(ilkEtiket.trimmed().endsWith("^XZ")) << ilkEtiket.right(40).toStdString();

    // ---- 2: the label queue is stopped: the shipment is kept, the label offered again ----
    const QString durdurma = test::yonetimKomutu(u"cupsdisable"_qs, {kuyruk.ad()});
    ASSERT_TRUE(durdurma.isEmpty()) << durdurma.toStdString();
    yaz(ekran.gonderenBlogu(), {u"KARA TİCARET"_qs, u"05327778899"_qs, {}});
    yaz(ekran.aliciBlogu(), {u"ÇELİK YAPI"_qs, u"05551112233"_qs, u"ANKARA"_qs});
    QTest::keyClick(ekran.aliciBlogu()->adAlani(), Qt::Key_F9);
    // Has to come before bitti(), which could still be true from the first shipment.
    QTRY_VERIFY_WITH_TIMEOUT(ekran.tekrarMesaji() != nullptr, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(bitti(), 20000);
    EXPECT_EQ(gonderiSayisi(), 2);
    const qint64 ikinciId = *ekran.durum().sonKayit()->id;
    EXPECT_NE(ikinciId, ilkId);
    EXPECT_EQ(kisiSatiri(vt, ikinciId, u"alici"_qs), u"ÇELİK YAPI|05551112233"_qs);
    EXPECT_EQ(ekran.aliciBlogu()->adAlani()->text(), u"ÇELİK YAPI"_qs); // kept until everything printed
    EXPECT_TRUE(mesajMetni(ekran.tekrarMesaji()).contains(kuyruk.ad()))
        << mesajMetni(ekran.tekrarMesaji()).toStdString();
    // The pointer is clicked in part 3, so the message must stay alive until then.
    auto* tekrar = ekran.tekrarMesaji()->findChild<QPushButton*>();
    ASSERT_NE(tekrar, nullptr);
    EXPECT_EQ(tekrar->text(), u"TEKRAR BAS"_qs);
    EXPECT_TRUE(tekrar->isVisible());
    // The receipt went out before the label failed.
    QTRY_COMPARE_WITH_TIMEOUT(pdfDosyalari(belgelerYolu).size(), 2, 20000);
    // The preview follows the form that is still on screen: its receipt picture is of this input.
    GonderiOnizlemePaneliDurumu& onizleme = ekran.onizlemePaneli()->durum();
    QTRY_VERIFY_WITH_TIMEOUT(!onizleme.bekliyor() && !onizleme.sekme(OnizlemeTuru::fis).hazirlaniyor, 20000);
    EXPECT_EQ(onizleme.girdi().gonderi.alici.unvan, u"ÇELİK YAPI"_qs);
    // Equal keys mean the picture was made from the current input and not from an earlier state of
    // the form.
    EXPECT_EQ(onizleme.sekme(OnizlemeTuru::fis).anahtar,
              GonderiOnizlemePaneliDurumu::degisiklikAnahtari(onizleme.girdi()));
    ekran.grab().save(test::ciktiDizini() + u"/yeni_gonderi_ucuca.png"_qs);

    // ---- 3: the queue is back: "TEKRAR BAS" sends the label only ----
    const QString acma = test::yonetimKomutu(u"cupsenable"_qs, {kuyruk.ad()});
    ASSERT_TRUE(acma.isEmpty()) << acma.toStdString();
    // Taken before the click, so a receipt printed again under a new name would show up as a
    // difference.
    const QStringList fislerOnce = pdfDosyalari(belgelerYolu);
    QTest::mouseClick(tekrar, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(bitti() && ekran.aliciBlogu()->adAlani()->text().isEmpty(), 20000);
    // Counted from the start of the test: one connection for the first label and one for the
    // retry, none from the attempt on the stopped queue.
    QTRY_COMPARE_WITH_TIMEOUT(etiketYazicisi.kapananBaglanti(), 2, 30000);
    // The listener keeps everything it has received, so the first label's length is skipped to
    // leave only the second.
    const QByteArray ikinciEtiket = etiketYazicisi.alinan().mid(ilkEtiket.size());
    EXPECT_TRUE(ikinciEtiket.startsWith("~SD")) << ikinciEtiket.left(40).toStdString();
    EXPECT_TRUE(ikinciEtiket.contains("\n^XA\n"));
    EXPECT_EQ(pdfDosyalari(belgelerYolu), fislerOnce);
    EXPECT_EQ(gonderiSayisi(), 2);
    // Every print job begun here has to be finished, the failed one included.
    EXPECT_EQ(aktifBaskiSayisi(), baslangic);
}

} // namespace
} // namespace nuvelo
