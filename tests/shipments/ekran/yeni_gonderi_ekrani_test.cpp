// The new-shipment page as the clerk uses it: F9 twice saves once, the last-price hint, a failed
// print offered again with "TEKRAR BAS", the page drawn to look at.
#include "core/aktif_baski.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "lists/teslim_listesi_deposu.h"
#include "ortak/kilitli_defter.h"
#include "ortak/test_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "shipments/ekran/kisi_blogu.h"
#include "shipments/ekran/liste_secici.h"
#include "shipments/ekran/yeni_gonderi_ekrani.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

namespace nuvelo {
namespace {

struct Yazici
{
    std::optional<bool> cevap = true;
    int cagri = 0;
    int gecikmeMs = 5;
    std::vector<qint64> idler; // the shipments printed, in order
    std::function<QCoro::Task<std::optional<bool>>(Gonderi)> islev()
    {
        return [this](Gonderi g) -> QCoro::Task<std::optional<bool>> {
            ++cagri;
            idler.push_back(g.id.value_or(-1));
            QTimer t;
            t.setInterval(gecikmeMs);
            t.start();
            co_await t;
            co_return cevap;
        };
    }
};

class YeniGonderiEkraniTest : public ::testing::Test
{
protected:
    test::GeciciVeritabani gecici;
    VeritabaniServisi* vt = nullptr;
    Yazici fis;
    Yazici etiket;
    std::unique_ptr<YeniGonderiEkrani> ekran;

    void SetUp() override { ekranKur(); }

    // `kilitBeklemesiMs`: how long the page's database waits for another program's lock.
    void ekranKur(int kilitBeklemesiMs = 5000)
    {
        ekran.reset();
        gecici.servis.reset();
        vt = &gecici.ac(kilitBeklemesiMs);
        yaziTipiDiziniAyarla(QDir(test::veriDizini()).filePath(u"fonts"_qs));
        const Ayarlar ayarlar = Ayarlar{}.kopyala({.duzenleyen = u"AYŞE"_qs,
                                                   .fisYazici = u"Ofis Lazer"_qs,
                                                   .etiketYazici = u"Zebra GK420"_qs,
                                                   .subeTelefon = u"0212 000 00 00"_qs,
                                                   .teslimListesi = true});
        ekran = std::make_unique<YeniGonderiEkrani>(*vt, ayarlar, yaziTipleriniYukle(), u"İSTANBUL OTOGAR"_qs,
                                                    YeniGonderiYazicilari{fis.islev(), etiket.islev()},
                                                    SubeKimligi{u"0212 000 00 00"_qs, {}, {}, {}});
        ekran->resize(1100, 900);
        ekran->show();
        ekran->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ekran.get()));
    }

    void doldur()
    {
        ekran->gonderenBlogu()->adAlani()->setText(u"ÖZEL KARGO"_qs);
        ekran->gonderenBlogu()->telefonAlani()->setText(u"5321112233"_qs);
        ekran->aliciBlogu()->adAlani()->setText(u"ŞAHİN GIDA"_qs);
        ekran->aliciBlogu()->adresAlani()->setPlainText(u"KONYA"_qs);
        ekran->adetAlani()->setText(u"2"_qs);
    }

    qint64 gonderiSayisi()
    {
        return test::tekDeger(vt->veritabani(), u"SELECT COUNT(*) FROM gonderiler"_qs).toLongLong();
    }
};

TEST_F(YeniGonderiEkraniTest, F9IkiKezTekKayitSonUcretIpucuVeTekrarBas)
{
    const int baslangic = aktifBaskiSayisi();
    QTRY_VERIFY(ekran->gonderenBlogu()->adAlani()->hasFocus());
    doldur();
    ekran->ucretAlani()->setText(u"150"_qs);
    QTest::keyClick(ekran->gonderenBlogu()->adAlani(), Qt::Key_F9);
    QTest::keyClick(ekran->gonderenBlogu()->adAlani(), Qt::Key_F9);
    QTRY_VERIFY(!ekran->durum().yazdiriliyor());
    EXPECT_EQ(gonderiSayisi(), 1);
    EXPECT_EQ(fis.cagri, 1);
    EXPECT_EQ(aktifBaskiSayisi(), baslangic);
    EXPECT_EQ(ekran->aliciBlogu()->adAlani()->text(), u""_qs); // cleared after a full print
    EXPECT_EQ(ekran->adetAlani()->text(), u"1"_qs);

    // The same destination again: the last price is offered and taken with a tap.
    ekran->aliciBlogu()->adresAlani()->setPlainText(u"konya"_qs);
    QTRY_VERIFY(ekran->sonUcretDugmesi()->isVisible());
    EXPECT_EQ(ekran->sonUcretDugmesi()->text(), u"Son: 150 ₺"_qs);
    QTest::mouseClick(ekran->sonUcretDugmesi(), Qt::LeftButton);
    EXPECT_EQ(ekran->ucretAlani()->text(), u"150"_qs);
    EXPECT_FALSE(ekran->sonUcretDugmesi()->isVisible());

    // A failed receipt: the shipment stays saved, "TEKRAR BAS" prints the receipt only.
    doldur();
    fis.cevap = false;
    QTest::mouseClick(ekran->anaDugme(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ekran->tekrarMesaji() != nullptr, 20000);
    QTRY_VERIFY(!ekran->durum().yazdiriliyor());
    EXPECT_EQ(gonderiSayisi(), 2);
    EXPECT_EQ(ekran->aliciBlogu()->adAlani()->text(), u"ŞAHİN GIDA"_qs);
    QTRY_VERIFY(ekran->durum().sonKayit().has_value());
    ekran->grab().save(test::ciktiDizini() + u"/yeni_gonderi_ekrani.png"_qs);
    fis.cevap = true;
    auto* tekrar = ekran->tekrarMesaji()->findChild<QPushButton*>();
    ASSERT_NE(tekrar, nullptr);
    EXPECT_EQ(tekrar->text(), u"TEKRAR BAS"_qs);
    const int etiketOnce = etiket.cagri;
    QTest::mouseClick(tekrar, Qt::LeftButton);
    QTRY_VERIFY(!ekran->durum().yazdiriliyor() && ekran->aliciBlogu()->adAlani()->text().isEmpty());
    EXPECT_EQ(etiket.cagri, etiketOnce);
    EXPECT_EQ(gonderiSayisi(), 2);
    EXPECT_EQ(aktifBaskiSayisi(), baslangic);
}

TEST_F(YeniGonderiEkraniTest, KesilenListeTuruncuMesajSecimSilinir)
{
    const TeslimListesi liste = TeslimListesiDeposu(*vt).listeOlustur(u"ANKARA"_qs);
    QCoro::waitFor(ekran->listeSecici()->yenidenYukle());
    ekran->durum().seciliListeAyarla(liste.id);
    ASSERT_TRUE(TeslimListesiDeposu(*vt).listeSil(liste.id));
    doldur();
    QTest::keyClick(ekran->gonderenBlogu()->adAlani(), Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(ekran->tekrarMesaji() != nullptr, 20000);
    EXPECT_EQ(gonderiSayisi(), 0);
    EXPECT_EQ(ekran->durum().seciliListeId(), std::nullopt);
    auto* tekrar = ekran->tekrarMesaji()->findChild<QPushButton*>();
    ASSERT_NE(tekrar, nullptr);
    EXPECT_FALSE(tekrar->isVisible()); // a refusal, nothing to print again
    QTRY_VERIFY_WITH_TIMEOUT(ekran->tekrarMesaji() == nullptr, 20000);
}

// What the clerk sees around a print: the spinner on the main button while it runs, one message
// bar at a time (the orange one replaces the dark one; a newer dark one stands above the orange
// one, never over it), and the reprint card's buttons under its text on a narrow page.
TEST_F(YeniGonderiEkraniTest, DonenceMesajCubuklariVeDarTekrarKarti)
{
    doldur();
    fis.gecikmeMs = 300;
    QTest::keyClick(ekran->gonderenBlogu()->adAlani(), Qt::Key_F9);
    QTRY_VERIFY(ekran->durum().yazdiriliyor());
    EXPECT_TRUE(ekran->anaDonencesi()->donuyor());
    EXPECT_FALSE(ekran->anaDugme()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!ekran->durum().yazdiriliyor(), 20000);
    EXPECT_FALSE(ekran->anaDonencesi()->donuyor());
    EXPECT_TRUE(ekran->anaDugme()->isEnabled());
    QTRY_VERIFY(gosterilenMesaj(ekran.get()) != nullptr); // "... kaydedildi ve yazdırıldı"

    fis.gecikmeMs = 5;
    etiket.cevap = false;
    doldur();
    QTest::keyClick(ekran->gonderenBlogu()->adAlani(), Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(ekran->tekrarMesaji() != nullptr, 20000);
    EXPECT_EQ(gosterilenMesaj(ekran.get()), nullptr);

    // Names missing: the refusal comes as a dark bar while the orange one still waits.
    ekran->gonderenBlogu()->adAlani()->clear();
    QTest::keyClick(ekran->aliciBlogu()->adAlani(), Qt::Key_F9);
    QWidget* karanlik = gosterilenMesaj(ekran.get());
    ASSERT_NE(karanlik, nullptr);
    ASSERT_NE(ekran->tekrarMesaji(), nullptr);
    const QRect turuncu(ekran->tekrarMesaji()->mapTo(ekran->window(), QPoint(0, 0)),
                        ekran->tekrarMesaji()->size());
    const QRect koyu(karanlik->mapTo(ekran->window(), QPoint(0, 0)), karanlik->size());
    EXPECT_FALSE(turuncu.intersects(koyu))
        << "turuncu " << turuncu.y() << "+" << turuncu.height() << ", koyu " << koyu.y();
    EXPECT_LT(turuncu.bottom(), koyu.top());

    ASSERT_TRUE(ekran->durum().sonKayit().has_value());
    EXPECT_TRUE(ekran->tekrarSatiri()->tekSatirMi());
    ekran->resize(620, 900);
    QTRY_VERIFY(!ekran->tekrarSatiri()->tekSatirMi());
    // Below 700 the side column (print card and preview) stands under the form.
    const QWidget* yan = ekran->findChild<QWidget*>(u"yanSutun"_qs);
    ASSERT_NE(yan, nullptr);
    QTRY_VERIFY(yan->y() > ekran->aliciBlogu()->mapTo(ekran.get(), QPoint(0, 0)).y());
    ekran->grab().save(test::ciktiDizini() + u"/yeni_gonderi_dar.png"_qs);
}

// The keyboard road of the form: Enter in the recipient phone formats it and goes on to the
// destination (one field, not two); Tab goes price → list → vehicle; the last-price hint is no stop.
TEST_F(YeniGonderiEkraniTest, KlavyeSirasiVeTelefondaEnter)
{
    QTRY_VERIFY(ekran->gonderenBlogu()->adAlani()->hasFocus());
    ekran->aliciBlogu()->telefonAlani()->setFocus();
    QTRY_VERIFY(ekran->aliciBlogu()->telefonAlani()->hasFocus());
    QTest::keyClicks(ekran->aliciBlogu()->telefonAlani(), u"5554445566"_qs);
    QTest::keyClick(ekran->aliciBlogu()->telefonAlani(), Qt::Key_Return);
    QTRY_VERIFY(ekran->aliciBlogu()->adresAlani()->hasFocus());
    EXPECT_EQ(ekran->aliciBlogu()->telefonAlani()->text(), u"0555 444 55 66"_qs);

    ekran->ucretAlani()->setFocus();
    QTRY_VERIFY(ekran->ucretAlani()->hasFocus());
    QTest::keyClick(ekran->ucretAlani(), Qt::Key_Tab);
    QTRY_VERIFY(ekran->listeSecici()->acilirListe()->hasFocus());
    QTest::keyClick(ekran->listeSecici()->acilirListe(), Qt::Key_Tab);
    QTRY_VERIFY(ekran->aracAlani()->hasFocus());
    EXPECT_EQ(ekran->sonUcretDugmesi()->focusPolicy(), Qt::NoFocus);
}

// Every failed print keeps its own "TEKRAR BAS": a later shipment that prints well does not take
// it away, and a second failure waits behind the first instead of pushing it aside.
TEST_F(YeniGonderiEkraniTest, HerBasarisizBaskiKendiTekrariniKorur)
{
    qint64 beklenen = gonderiSayisi();
    const auto kaydet = [this, &beklenen](qint64& id) {
        ++beklenen;
        doldur();
        QTest::keyClick(ekran->gonderenBlogu()->adAlani(), Qt::Key_F9);
        QTRY_VERIFY_WITH_TIMEOUT(!ekran->durum().yazdiriliyor() && gonderiSayisi() == beklenen, 20000);
        id = *ekran->durum().sonKayit()->id;
    };
    const auto tekrarDugmesi = [this] {
        return ekran->tekrarMesaji() ? ekran->tekrarMesaji()->findChild<QPushButton*>(u"tekrarBas"_qs)
                                     : nullptr;
    };

    etiket.cevap = false;
    qint64 a = 0, b = 0, c = 0;
    kaydet(a);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(tekrarDugmesi(), nullptr);
    QWidget* aCubugu = ekran->tekrarMesaji();

    etiket.cevap = true;
    kaydet(b); // prints well: its success message stands above A's bar
    EXPECT_EQ(ekran->tekrarMesaji(), aCubugu);

    etiket.cevap = false;
    kaydet(c); // fails too: waits behind A's bar
    EXPECT_EQ(ekran->tekrarMesaji(), aCubugu);

    etiket.cevap = true;
    etiket.idler.clear();
    QTest::mouseClick(tekrarDugmesi(), Qt::LeftButton);
    QTRY_VERIFY(!ekran->durum().yazdiriliyor() && etiket.idler.size() == 1);
    EXPECT_EQ(etiket.idler.front(), a);
    // C's bar comes up now, and repeats C.
    QTRY_VERIFY(tekrarDugmesi() != nullptr);
    EXPECT_NE(ekran->tekrarMesaji(), aCubugu);
    QTest::mouseClick(tekrarDugmesi(), Qt::LeftButton);
    QTRY_VERIFY(!ekran->durum().yazdiriliyor() && etiket.idler.size() == 2);
    EXPECT_EQ(etiket.idler.back(), c);
    EXPECT_NE(b, a);
    EXPECT_EQ(gonderiSayisi(), 3);
}

// Another program holds the book's write lock while the clerk fills the form and presses F9: the
// sender's address and last price are read on a worker, and the save waits there too; the window
// keeps handling events, both failures are told in Turkish, the typed form stays for another try,
// and nothing half-written is left.
TEST_F(YeniGonderiEkraniTest, KilitliDefterdeFormKalirVeNedeniSoylenir)
{
    ekranKur(test::testKilitBeklemesiMs);
    // The dark bar of a notice, or the page's orange one of a failure.
    const auto mesajMetni = [&] {
        if (auto* turuncu = ekran->findChild<QFrame*>(u"tekrarMesaji"_qs); turuncu && turuncu->isVisible())
            return turuncu->findChild<QLabel*>()->text();
        QWidget* cubuk = gosterilenMesaj(ekran.get());
        auto* yazi = cubuk ? cubuk->findChild<QLabel*>(u"mesajMetni"_qs) : nullptr;
        return yazi ? yazi->text() : QString();
    };
    {
        test::KilitliDefter kilit(gecici.yol);
        test::CanlilikOlcer olcer;
        doldur();
        QTRY_VERIFY(mesajMetni().startsWith(u"Gönderenin adresi ve son ücret okunamadı: "_qs +
                                            test::kilitliDefterMetni));
        QTest::keyClick(ekran->gonderenBlogu()->adAlani(), Qt::Key_F9);
        QTRY_VERIFY(mesajMetni().startsWith(u"Kaydedilemedi: "_qs + test::kilitliDefterMetni));
        QTRY_VERIFY(!ekran->durum().yazdiriliyor());
        EXPECT_LT(olcer.enUzunAraMs(), test::enUzunIzinliAraMs);
        EXPECT_FALSE(test::sqliteMetniGorunuyor());
        ekran->grab().save(test::ciktiDizini() + u"/yeni_gonderi_kilitli.png"_qs);
    }
    EXPECT_EQ(ekran->aliciBlogu()->adAlani()->text(), u"ŞAHİN GIDA"_qs);
    EXPECT_EQ(ekran->adetAlani()->text(), u"2"_qs);
    EXPECT_EQ(fis.cagri + etiket.cagri, 0);
    EXPECT_EQ(gonderiSayisi(), 0);
    // The lock gone, the same form saves.
    QTest::keyClick(ekran->gonderenBlogu()->adAlani(), Qt::Key_F9);
    QTRY_VERIFY(gonderiSayisi() == 1 && !ekran->durum().yazdiriliyor());
}

// The clerk types while F9's save waits on a book another program holds: the form refuses every
// key in sight (read-only, greyed), so the stored row and the printed receipt carry what the
// screen showed; once saved the form clears and takes input again.
TEST_F(YeniGonderiEkraniTest, KaydedilirkenFormYaziKabulEtmezKaydedilenEkrandakidir)
{
    QTRY_VERIFY(ekran->gonderenBlogu()->adAlani()->hasFocus());
    doldur();
    ekran->ucretAlani()->setText(u"40,00"_qs);
    ekran->ucretAlani()->setFocus();
    {
        test::KilitliDefter kilit(gecici.yol);
        QTest::keyClick(ekran->ucretAlani(), Qt::Key_F9);
        ASSERT_TRUE(ekran->durum().yazdiriliyor());
        // The fee changed to 45,00 and "XYZ" typed into the vehicle field during the save.
        ekran->ucretAlani()->selectAll();
        QTest::keyClicks(ekran->ucretAlani(), u"45,00"_qs);
        QTest::keyClicks(ekran->aracAlani(), u"XYZ"_qs);
        QTest::keyClicks(ekran->aliciBlogu()->adresAlani(), u" MERKEZ"_qs);
        EXPECT_EQ(ekran->ucretAlani()->text(), u"40,00"_qs);
        EXPECT_EQ(ekran->aracAlani()->text(), u""_qs);
        EXPECT_EQ(ekran->aliciBlogu()->adresAlani()->toPlainText(), u"KONYA"_qs);
        EXPECT_TRUE(ekran->ucretAlani()->isReadOnly());
        EXPECT_TRUE(ekran->ucretAlani()->hasFocus()); // the caret stays where the clerk left it
        ASSERT_NE(ekran->listeSecici(), nullptr);
        EXPECT_FALSE(ekran->listeSecici()->acilirListe()->isEnabled());
        EXPECT_TRUE(ekran->anaDonencesi()->donuyor());
        // The page meanwhile in the window's own style (grey fields), narrow and wide.
        tema::uygula(ekran.get());
        for (const QSize boyut : {QSize(760, 480), QSize(1400, 900)}) {
            ekran->resize(boyut);
            QCoreApplication::processEvents();
            ekran->grab().save(test::ciktiDizini() +
                               u"/yeni_gonderi_kaydediliyor_%1.png"_qs.arg(boyut.width()));
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(!ekran->durum().yazdiriliyor(), 10000);
    ASSERT_EQ(gonderiSayisi(), 1);
    EXPECT_DOUBLE_EQ(test::tekDeger(vt->veritabani(), u"SELECT ucret FROM gonderiler"_qs).toDouble(), 40.0);
    EXPECT_EQ(test::tekDeger(vt->veritabani(), u"SELECT arac_bilgisi FROM gonderiler"_qs).toString(), u""_qs);
    ASSERT_TRUE(ekran->durum().sonKayit().has_value());
    EXPECT_EQ(ekran->durum().sonKayit()->ucret, 40.0); // what the receipt and the label printed
    EXPECT_EQ(fis.cagri, 1);
    // Saved and printed: the form is cleared and takes the next shipment.
    EXPECT_EQ(ekran->ucretAlani()->text(), u""_qs);
    EXPECT_FALSE(ekran->ucretAlani()->isReadOnly());
    EXPECT_FALSE(ekran->aliciBlogu()->adresAlani()->isReadOnly());
    QTest::keyClicks(ekran->aracAlani(), u"34 ABC 12"_qs);
    EXPECT_EQ(ekran->aracAlani()->text(), u"34 ABC 12"_qs);
}

// A print failed and the clerk began the next shipment before "TEKRAR BAS": the repeated print
// succeeds without clearing the new form, which holds nothing that was saved.
TEST_F(YeniGonderiEkraniTest, TekrarBasYeniBaslananFormuSilmez)
{
    QTRY_VERIFY(ekran->gonderenBlogu()->adAlani()->hasFocus());
    doldur();
    fis.cevap = false;
    QTest::keyClick(ekran->gonderenBlogu()->adAlani(), Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(ekran->tekrarMesaji() != nullptr && !ekran->durum().yazdiriliyor(), 20000);
    // The failed shipment's form is still there, editable.
    EXPECT_FALSE(ekran->aliciBlogu()->adAlani()->isReadOnly());
    ekran->aliciBlogu()->adAlani()->selectAll();
    QTest::keyClicks(ekran->aliciBlogu()->adAlani(), u"YENI ALICI"_qs);
    fis.cevap = true;
    auto* tekrar = ekran->tekrarMesaji()->findChild<QPushButton*>(u"tekrarBas"_qs);
    ASSERT_NE(tekrar, nullptr);
    QTest::mouseClick(tekrar, Qt::LeftButton);
    QTRY_VERIFY(fis.cagri == 2 && !ekran->durum().yazdiriliyor());
    EXPECT_EQ(gonderiSayisi(), 1);
    ASSERT_EQ(ekran->aliciBlogu()->adAlani()->text(), u"YENI ALICI"_qs);
    EXPECT_EQ(ekran->gonderenBlogu()->adAlani()->text(), u"ÖZEL KARGO"_qs);

    // Unchanged since the failure, the form is the saved shipment's and is cleared.
    fis.cevap = false;
    ekran->gonderenBlogu()->adAlani()->setFocus(); // the F9 shortcut follows the focus
    QTest::keyClick(ekran->gonderenBlogu()->adAlani(), Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(ekran->tekrarMesaji() != nullptr && !ekran->durum().yazdiriliyor(), 20000);
    fis.cevap = true;
    tekrar = ekran->tekrarMesaji()->findChild<QPushButton*>(u"tekrarBas"_qs);
    ASSERT_NE(tekrar, nullptr);
    QTest::mouseClick(tekrar, Qt::LeftButton);
    QTRY_VERIFY(fis.cagri == 4 && !ekran->durum().yazdiriliyor());
    EXPECT_EQ(gonderiSayisi(), 2);
    EXPECT_EQ(ekran->aliciBlogu()->adAlani()->text(), u""_qs);
}

// Keys as the clerk presses them: to whatever holds the focus (the window when nothing does).
void tus(Qt::Key tus)
{
    QTest::keyClick(static_cast<QWidget*>(nullptr), tus);
}

void yaz(const QString& metin)
{
    QTest::keyClicks(static_cast<QWidget*>(nullptr), metin);
}

QString sonAlici(VeritabaniServisi& vt)
{
    return test::tekDeger(vt.veritabani(), u"SELECT alici_unvan FROM gonderiler ORDER BY id DESC LIMIT 1"_qs)
        .toString();
}

// A print failed, the clerk began the next shipment and then pressed "TEKRAR BAS": the bar goes
// with the button that held the focus, and the focus goes back to the field in use, so that typing,
// F9 and F2 work at once, without a click into a field.
TEST_F(YeniGonderiEkraniTest, TekrarBastanSonraKlavyeFormdaKalir)
{
    QTRY_VERIFY(ekran->gonderenBlogu()->adAlani()->hasFocus());
    doldur();
    fis.cevap = false;
    tus(Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(ekran->tekrarMesaji() != nullptr && !ekran->durum().yazdiriliyor(), 20000);
    // The next shipment begun in the recipient's name.
    ekran->aliciBlogu()->adAlani()->setFocus(Qt::MouseFocusReason);
    ekran->aliciBlogu()->adAlani()->selectAll();
    yaz(u"YENI ALICI"_qs);
    fis.cevap = true;
    auto* tekrar = ekran->tekrarMesaji()->findChild<QPushButton*>(u"tekrarBas"_qs);
    ASSERT_NE(tekrar, nullptr);
    tekrar->setFocus(Qt::TabFocusReason);
    tus(Qt::Key_Space);
    QTRY_VERIFY(fis.cagri == 2 && !ekran->durum().yazdiriliyor());
    EXPECT_EQ(ekran->tekrarMesaji(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), ekran->aliciBlogu()->adAlani())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");

    yaz(u" 2"_qs);
    EXPECT_EQ(ekran->aliciBlogu()->adAlani()->text(), u"YENI ALICI 2"_qs);
    fis.cevap = false; // the form stays after the print, for F2 to clear
    tus(Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(gonderiSayisi() == 2 && !ekran->durum().yazdiriliyor(), 20000);
    EXPECT_EQ(sonAlici(*vt), u"YENI ALICI 2"_qs);
    tus(Qt::Key_F2);
    EXPECT_EQ(ekran->aliciBlogu()->adAlani()->text(), u""_qs);
    EXPECT_EQ(ekran->gonderenBlogu()->adAlani()->text(), u""_qs);
    EXPECT_TRUE(ekran->gonderenBlogu()->adAlani()->hasFocus());
}

// F2 and "YENİ FİŞ" while F9's save waits on a book another program holds: both are refused in
// sight, the save is then refused too, and the form is still as typed for another try.
TEST_F(YeniGonderiEkraniTest, KaydedilirkenYeniFisFormuSilmez)
{
    ekranKur(test::testKilitBeklemesiMs);
    // A first shipment saved, so that the reprint card with its "YENİ FİŞ" shows.
    doldur();
    ekran->gonderenBlogu()->adAlani()->setFocus();
    tus(Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(gonderiSayisi() == 1 && !ekran->durum().yazdiriliyor(), 20000);
    auto* yeniFis = ekran->findChild<QPushButton*>(u"yeniFis"_qs);
    ASSERT_NE(yeniFis, nullptr);
    QTRY_VERIFY(yeniFis->isVisible());

    doldur();
    ekran->aliciBlogu()->adAlani()->setText(u"İKİNCİ ALICI"_qs);
    ekran->adetAlani()->setFocus();
    const auto formuOku = [this] {
        return QStringList{ekran->gonderenBlogu()->adAlani()->text(), ekran->aliciBlogu()->adAlani()->text(),
                           ekran->aliciBlogu()->adresAlani()->toPlainText(), ekran->adetAlani()->text()};
    };
    const QStringList yazilan = formuOku();
    {
        test::KilitliDefter kilit(gecici.yol);
        tus(Qt::Key_F9);
        ASSERT_TRUE(ekran->durum().formKilitli());
        tus(Qt::Key_F2);
        EXPECT_EQ(formuOku(), yazilan);
        QWidget* cubuk = gosterilenMesaj(ekran.get());
        ASSERT_NE(cubuk, nullptr);
        EXPECT_EQ(cubuk->findChild<QLabel*>(u"mesajMetni"_qs)->text(),
                  u"Gönderi kaydedilip basılıyor; yeni fiş için bitmesini bekleyin"_qs);
        QTest::mouseClick(yeniFis, Qt::LeftButton);
        EXPECT_EQ(formuOku(), yazilan);
        QTRY_VERIFY_WITH_TIMEOUT(!ekran->durum().yazdiriliyor(), 10000);
    }
    EXPECT_EQ(gonderiSayisi(), 1);
    ASSERT_NE(ekran->tekrarMesaji(), nullptr);
    EXPECT_TRUE(ekran->tekrarMesaji()->findChild<QLabel*>()->text().startsWith(u"Kaydedilemedi: "_qs));
    EXPECT_EQ(formuOku(), yazilan);
    // The book free again, the same form saves.
    ekran->adetAlani()->setFocus();
    tus(Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(gonderiSayisi() == 2 && !ekran->durum().yazdiriliyor(), 20000);
    EXPECT_EQ(sonAlici(*vt), u"İKİNCİ ALICI"_qs);
}

// The page by keyboard alone: a shipment whose receipt fails, the next one begun, "TEKRAR BAS"
// reached with Tab and pressed with Space, then two more shipments typed and saved with F9. After
// every step the focus is on a field of the form, never nowhere.
TEST_F(YeniGonderiEkraniTest, KlavyeIleBasarisizBaskiTekrarVeIkiGonderi)
{
    tema::uygula(ekran.get());
    QTRY_VERIFY(ekran->gonderenBlogu()->adAlani()->hasFocus());
    const auto sayfadaOdak = [this] {
        QWidget* odak = QApplication::focusWidget();
        return odak && ekran->isAncestorOf(odak);
    };
    // Sender, its phone, recipient, its phone, destination; Tab between them.
    const auto gonderiYaz = [](const QString& gonderen, const QString& alici, const QString& varis) {
        for (const QString& metin : {gonderen, u"5321112233"_qs, alici, u"5554445566"_qs, varis}) {
            yaz(metin);
            tus(Qt::Key_Tab);
        }
    };
    const auto resimler = [this](const QString& ad) {
        const QSize onceki = ekran->size();
        for (const QSize boyut : {QSize(760, 480), QSize(1400, 900)}) {
            ekran->resize(boyut);
            QCoreApplication::processEvents();
            ekran->grab().save(test::ciktiDizini() +
                               u"/yeni_gonderi_%1_%2.png"_qs.arg(ad).arg(boyut.width()));
        }
        ekran->resize(onceki);
        QCoreApplication::processEvents();
    };

    gonderiYaz(u"OZEL KARGO"_qs, u"SAHIN GIDA"_qs, u"KONYA"_qs);
    ASSERT_TRUE(ekran->adetAlani()->hasFocus());
    fis.cevap = false;
    tus(Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(ekran->tekrarMesaji() != nullptr && !ekran->durum().yazdiriliyor(), 20000);
    EXPECT_TRUE(sayfadaOdak());
    resimler(u"turuncu"_qs);

    // Back to the recipient's name (Shift+Tab selects it) and the next shipment begun there.
    for (int i = 0; i < 3; ++i)
        tus(Qt::Key_Backtab);
    ASSERT_TRUE(ekran->aliciBlogu()->adAlani()->hasFocus());
    yaz(u"MERT LOJISTIK"_qs);
    fis.cevap = true;
    auto* tekrar = ekran->tekrarMesaji()->findChild<QPushButton*>(u"tekrarBas"_qs);
    ASSERT_NE(tekrar, nullptr);
    int tablar = 0;
    while (QApplication::focusWidget() != tekrar && tablar < 40) {
        tus(Qt::Key_Tab);
        ++tablar;
    }
    ASSERT_EQ(QApplication::focusWidget(), tekrar) << tablar << " Tab";
    tus(Qt::Key_Space);
    QTRY_VERIFY(fis.cagri == 2 && !ekran->durum().yazdiriliyor());
    EXPECT_EQ(ekran->aliciBlogu()->adAlani()->text(), u"MERT LOJISTIK"_qs); // another shipment: kept
    // The last field the Tabs went through on the way to the bar.
    EXPECT_TRUE(ekran->aracAlani()->hasFocus());
    // The destination's suggestions, opened on the way through, close shortly after.
    QTRY_VERIFY(ekran->aliciBlogu()->varisListesi() == nullptr);
    resimler(u"tekrar_sonrasi"_qs);

    tus(Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(gonderiSayisi() == 2 && !ekran->durum().yazdiriliyor(), 20000);
    EXPECT_EQ(sonAlici(*vt), u"MERT LOJISTIK"_qs);
    EXPECT_EQ(ekran->aliciBlogu()->adAlani()->text(), u""_qs); // saved and printed: cleared
    ASSERT_TRUE(ekran->gonderenBlogu()->adAlani()->hasFocus());

    gonderiYaz(u"ADA TEKSTIL"_qs, u"KAYA INSAAT"_qs, u"SIVAS"_qs);
    tus(Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(gonderiSayisi() == 3 && !ekran->durum().yazdiriliyor(), 20000);
    EXPECT_EQ(sonAlici(*vt), u"KAYA INSAAT"_qs);
    EXPECT_TRUE(ekran->gonderenBlogu()->adAlani()->hasFocus());
    EXPECT_EQ(fis.cagri, 4);
}

} // namespace
} // namespace nuvelo
