// The delivery-list choice: entries of open lists, a list cut elsewhere, creating a list inline,
// and a book locked by another program that holds neither the drop-down nor the window.
#include "core/ekran/mesaj.h"
#include "core/ekran/mesgul_kilidi.h"
#include "core/iso_tarih.h"
#include "lists/teslim_listesi_deposu.h"
#include "ortak/kilitli_defter.h"
#include "ortak/test_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "shipments/ekran/liste_secici.h"
#include "shipments/gonderi_deposu.h"

#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace nuvelo {
namespace {

class ListeSeciciTest : public ::testing::Test
{
protected:
    test::GeciciVeritabani gecici;
    VeritabaniServisi* vt = nullptr;
    std::unique_ptr<QWidget> pencere;
    ListeSecici* secici = nullptr;
    QList<std::optional<qint64>> bildirilen;

    void SetUp() override { vt = &gecici.ac(test::testKilitBeklemesiMs); }

    void acilisAyarla(qint64 id, const QDateTime& an)
    {
        vt->veritabani().calistir(u"UPDATE teslim_listeleri SET acilis = ? WHERE id = ?"_qs,
                                  {isoTarihYaz(an), QVariant::fromValue(id)});
    }

    void kur(std::optional<qint64> secili)
    {
        pencere = std::make_unique<QWidget>();
        pencere->resize(520, 200);
        auto* duzen = new QVBoxLayout(pencere.get());
        secici = new ListeSecici(*vt, secili, [this](std::optional<qint64> id) { bildirilen << id; });
        duzen->addWidget(secici);
        duzen->addStretch();
        pencere->show();
        pencere->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pencere.get()));
        QCoro::waitFor(secici->yenidenYukle());
    }

    QStringList metinler() const
    {
        QStringList sonuc;
        for (int i = 0; i < secici->acilirListe()->count(); ++i)
            sonuc << secici->acilirListe()->itemText(i);
        return sonuc;
    }

    // The refusal under the creation row, when one shows.
    QLabel* ret() const
    {
        auto* l = secici->findChild<QLabel*>(u"liste-yeni-ret"_qs);
        return l && l->isVisible() ? l : nullptr;
    }

    void resimKaydet(const QString& ad)
    {
        QCoreApplication::processEvents();
        ASSERT_TRUE(pencere->grab().save(test::ciktiDizini() + u"/"_qs + ad));
    }
};

TEST_F(ListeSeciciTest, DunAcilanListeUyariVeTarihleBugunkuSaatleGorunur)
{
    const TeslimListesi eski = TeslimListesiDeposu(*vt).listeOlustur(u"ANKARA"_qs);
    const QDateTime dun(QDate::currentDate().addDays(-1), QTime(9, 30));
    acilisAyarla(eski.id, dun);
    const TeslimListesi yeni = TeslimListesiDeposu(*vt).listeOlustur(u"KONYA"_qs);
    Gonderi g = test::ornekGonderi();
    GonderiDeposu(*vt).gonderiKaydet(g, yeni.id);
    GonderiDeposu(*vt).gonderiKaydet(g, yeni.id);

    kur(yeni.id);
    EXPECT_EQ(
        metinler(),
        (QStringList{u"— Listesiz —"_qs, u"⚠ ANKARA · 0 gönderi · "_qs + dun.toString(u"dd.MM HH:mm"_qs),
                     u"KONYA · 2 gönderi · "_qs + yeni.acilis.toString(u"HH:mm"_qs), u"+ Yeni liste…"_qs}));
    EXPECT_EQ(secici->acilirListe()->currentIndex(), 2);
    EXPECT_EQ(secici->acilirListe()->objectName(), u"liste-secici-%1-%2:0,%1:2"_qs.arg(yeni.id).arg(eski.id));
    resimKaydet(u"liste_secici_acilir.png"_qs);
    EXPECT_TRUE(bildirilen.isEmpty());

    // Another screen cuts the chosen list: the next reload makes the form forget it.
    vt->veritabani().calistir(u"UPDATE teslim_listeleri SET kesilis = ? WHERE id = ?"_qs,
                              {isoTarihYaz(QDateTime::currentDateTime()), QVariant::fromValue(yeni.id)});
    QCoro::waitFor(secici->yenidenYukle());
    ASSERT_EQ(bildirilen.size(), 1);
    EXPECT_EQ(bildirilen.first(), std::nullopt);
    EXPECT_EQ(secici->acilirListe()->currentIndex(), 0);
}

TEST_F(ListeSeciciTest, YeniListeSecenegiFormaBildirilmezSatiriAcar)
{
    kur(std::nullopt);
    QComboBox* konbo = secici->acilirListe();
    ASSERT_EQ(konbo->count(), 2);
    konbo->activated(1);
    EXPECT_TRUE(bildirilen.isEmpty());
    EXPECT_TRUE(secici->yeniListeModu());
    QTRY_VERIFY(secici->yeniAdAlani()->hasFocus());

    // Turkish upper case as typed.
    QTest::keyClicks(secici->yeniAdAlani(), u"izmir bat"_qs);
    QTest::sendKeyEvent(QTest::Click, secici->yeniAdAlani(), Qt::Key_unknown, u"ı"_qs, Qt::NoModifier);
    EXPECT_EQ(secici->yeniAdAlani()->text(), u"İZMİR BATI"_qs);
    resimKaydet(u"liste_secici_yeni_satir.png"_qs);
    // Esc gives up: the row closes and forgets the name.
    QTest::keyClick(secici->yeniAdAlani(), Qt::Key_Escape);
    EXPECT_FALSE(secici->yeniListeModu());
    EXPECT_TRUE(TeslimListesiDeposu(*vt).acikListeleriGetir().isEmpty());

    konbo->activated(1);
    EXPECT_EQ(secici->yeniAdAlani()->text(), u""_qs);
    // Only blanks: nothing happens.
    QTest::keyClicks(secici->yeniAdAlani(), u"   "_qs);
    QTest::keyClick(secici->yeniAdAlani(), Qt::Key_Return);
    EXPECT_TRUE(secici->yeniListeModu());
    EXPECT_TRUE(TeslimListesiDeposu(*vt).acikListeleriGetir().isEmpty());

    secici->yeniAdAlani()->clear();
    QTest::keyClicks(secici->yeniAdAlani(), u"sivas"_qs);
    // Enter twice quickly: one list.
    QTest::keyClick(secici->yeniAdAlani(), Qt::Key_Return);
    QTest::keyClick(secici->yeniAdAlani(), Qt::Key_Return);
    QTRY_VERIFY(!secici->yeniListeModu());
    const QList<TeslimListesi> listeler = TeslimListesiDeposu(*vt).acikListeleriGetir();
    ASSERT_EQ(listeler.size(), 1);
    EXPECT_EQ(listeler.first().ad, u"SİVAS"_qs);
    ASSERT_EQ(bildirilen.size(), 1);
    EXPECT_EQ(bildirilen.first(), std::optional<qint64>(listeler.first().id));
    EXPECT_FALSE(secici->yeniListeModu());
    EXPECT_EQ(konbo->currentText().left(8), u"SİVAS · "_qs);

    // Choosing a list and then none reports both.
    konbo->activated(0);
    EXPECT_EQ(bildirilen.last(), std::nullopt);
}

// The form around the selector is being saved (a lock over it) while the new-list row is open:
// Enter, which a read-only field still passes on, neither writes nor chooses a list.
TEST_F(ListeSeciciTest, KaydedilenFormdaYeniListeSatirindaEnterListeAcmaz)
{
    kur(std::nullopt);
    secici->acilirListe()->activated(1);
    QTRY_VERIFY(secici->yeniAdAlani()->hasFocus());
    QTest::keyClicks(secici->yeniAdAlani(), u"sivas"_qs);
    {
        MesgulKilidi kilit(QList<QWidget*>{pencere.get()});
        QTest::keyClick(secici->yeniAdAlani(), Qt::Key_Return);
    }
    // A write begun would still hold the row under its own lock.
    EXPECT_FALSE(mesgulMu(secici->yeniAdAlani()));
    QTRY_VERIFY(!mesgulMu(secici->yeniAdAlani()));
    EXPECT_TRUE(secici->yeniListeModu());
    EXPECT_EQ(secici->yeniAdAlani()->text(), u"SİVAS"_qs);
    EXPECT_TRUE(TeslimListesiDeposu(*vt).acikListeleriGetir().isEmpty());
    EXPECT_TRUE(bildirilen.isEmpty());
}

TEST_F(ListeSeciciTest, KilitliDefterdeSecimCanliKalirOlusturulamayanListeSatiriVeAdiKorur)
{
    const TeslimListesi ankara = TeslimListesiDeposu(*vt).listeOlustur(u"ANKARA"_qs);
    kur(ankara.id);
    secici->acilirListe()->activated(2);
    QTest::keyClicks(secici->yeniAdAlani(), u"bursa"_qs);
    {
        test::KilitliDefter kilit(gecici.yol);
        test::CanlilikOlcer olcer;
        // A reload waits the lock out on a worker and keeps what it showed.
        auto yukleme = secici->yenidenYukle();
        QTest::mouseClick(secici->olusturDugmesi(), Qt::LeftButton);
        EXPECT_FALSE(secici->olusturDugmesi()->isEnabled()) << "bir liste yazılırken ikincisi başlamaz";
        QTRY_VERIFY_WITH_TIMEOUT(ret() != nullptr, 5000);
        QCoro::waitFor(std::move(yukleme));
        EXPECT_LT(olcer.enUzunAraMs(), test::enUzunIzinliAraMs);
        // Where the clerk typed: right under the name field, over none of the row's buttons, and
        // not in a bar at the window's foot.
        QLabel* etiket = ret();
        EXPECT_TRUE(etiket->text().startsWith(u"Liste oluşturulamadı: "_qs + test::kilitliDefterMetni));
        EXPECT_TRUE(secici->isAncestorOf(etiket));
        const auto yeri = [this](const QWidget* w) {
            return QRect(w->mapTo(secici, QPoint(0, 0)), w->size());
        };
        EXPECT_GE(yeri(etiket).top(), yeri(secici->yeniAdAlani()).bottom());
        for (const QPushButton* d : secici->findChildren<QPushButton*>()) {
            if (d->isVisible()) {
                EXPECT_FALSE(yeri(etiket).intersects(yeri(d))) << d->text().toStdString();
            }
        }
        EXPECT_EQ(gosterilenMesaj(secici), nullptr);
        EXPECT_FALSE(test::sqliteMetniGorunuyor());
        for (const QSize boyut : {QSize(760, 480), QSize(1400, 480)}) {
            pencere->resize(boyut);
            resimKaydet(u"liste_secici_kilitli_%1.png"_qs.arg(boyut.width()));
        }
    }
    // Nothing lost: the row with the typed name, the chosen list still shown and still the form's.
    EXPECT_TRUE(secici->yeniListeModu());
    EXPECT_EQ(secici->yeniAdAlani()->text(), u"BURSA"_qs);
    EXPECT_TRUE(secici->olusturDugmesi()->isEnabled());
    EXPECT_TRUE(bildirilen.isEmpty());
    EXPECT_EQ(secici->durum().acikListeler().size(), 1);
    EXPECT_EQ(secici->acilirListe()->currentIndex(), 1);
    EXPECT_EQ(TeslimListesiDeposu(*vt).acikListeleriGetir().size(), 1);
    // With the lock gone the same row creates the list.
    QTest::mouseClick(secici->olusturDugmesi(), Qt::LeftButton);
    QTRY_COMPARE(bildirilen.size(), 1);
    EXPECT_EQ(TeslimListesiDeposu(*vt).acikListeleriGetir().size(), 2);
}

// While the new list is being written the row refuses the clerk in sight: the name cannot change
// under the write, and Esc cannot close a row whose list would then be chosen anyway. Refused by
// the book, the row comes back as it was; once the book is free the same row creates the list.
TEST_F(ListeSeciciTest, OlusturulurkenSatirAdiVeEsciReddeder)
{
    kur(std::nullopt);
    secici->acilirListe()->activated(1);
    QTRY_VERIFY(secici->yeniAdAlani()->hasFocus());
    QTest::keyClicks(secici->yeniAdAlani(), u"bursa"_qs);
    {
        test::KilitliDefter kilit(gecici.yol);
        QTest::keyClick(secici->yeniAdAlani(), Qt::Key_Return);
        QTest::keyClicks(secici->yeniAdAlani(), u"x"_qs);
        QTest::keyClick(secici->yeniAdAlani(), Qt::Key_Escape);
        EXPECT_TRUE(secici->yeniListeModu());
        EXPECT_EQ(secici->yeniAdAlani()->text(), u"BURSA"_qs);
        EXPECT_TRUE(secici->yeniAdAlani()->isReadOnly());
        EXPECT_TRUE(secici->yeniAdAlani()->hasFocus());
        EXPECT_FALSE(secici->olusturDugmesi()->isEnabled());
        resimKaydet(u"liste_secici_olusturuluyor.png"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(ret() != nullptr, 10000);
    }
    EXPECT_TRUE(secici->yeniListeModu());
    EXPECT_EQ(secici->yeniAdAlani()->text(), u"BURSA"_qs);
    EXPECT_FALSE(secici->yeniAdAlani()->isReadOnly());
    EXPECT_TRUE(secici->yeniAdAlani()->hasFocus());
    EXPECT_TRUE(secici->olusturDugmesi()->isEnabled());
    // Typing again takes the refusal away.
    QTest::keyClick(secici->yeniAdAlani(), Qt::Key_Backspace);
    QTest::keyClicks(secici->yeniAdAlani(), u"a"_qs);
    EXPECT_EQ(ret(), nullptr);
    EXPECT_EQ(secici->yeniAdAlani()->text(), u"BURSA"_qs);
    QTest::keyClick(secici->yeniAdAlani(), Qt::Key_Return);
    QTRY_COMPARE(bildirilen.size(), 1);
    const QList<TeslimListesi> listeler = TeslimListesiDeposu(*vt).acikListeleriGetir();
    ASSERT_EQ(listeler.size(), 1);
    EXPECT_EQ(listeler.first().ad, u"BURSA"_qs);
    EXPECT_EQ(bildirilen.first(), std::optional<qint64>(listeler.first().id));
    EXPECT_FALSE(secici->yeniListeModu());
}

} // namespace
} // namespace nuvelo
