// The party block as the clerk uses it: suggestions while typing, picks that fill and link, the
// unlink that takes a pick's texts away again, the phone match and the destination list.
#include "contacts/kisi_deposu.h"
#include "ortak/test_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "shipments/ekran/kisi_blogu.h"
#include "shipments/gonderi_deposu.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace nuvelo {
namespace {

using Alan = KisiBloguDurumu::Alan;

class TarafBlogu : public ::testing::Test
{
protected:
    test::GeciciVeritabani gecici;
    VeritabaniServisi* vt = nullptr;
    std::unique_ptr<QWidget> pencere;
    KisiBlogu* blok = nullptr;

    void SetUp() override
    {
        vt = &gecici.ac();
        KisiDeposu(*vt).kisiEkle(Kisi{u"ŞAHİN GIDA"_qs, u"KAHRAMANMARAŞ"_qs, u"5554445566"_qs, {}},
                                 KisiRolu::alici);
        KisiDeposu(*vt).kisiEkle(
            Kisi{u"ŞAHİNLER NAKLİYAT"_qs, u"Sincan / Ankara"_qs, u"0312 111 22 33"_qs, {}}, KisiRolu::alici);
        KisiDeposu(*vt).kisiEkle(Kisi{u"MEHMET ÖZ"_qs, u""_qs, u"0532 999 88 77"_qs, {}}, KisiRolu::alici);
    }

    void blokKur()
    {
        pencere = std::make_unique<QWidget>();
        pencere->resize(560, 380);
        auto* duzen = new QVBoxLayout(pencere.get());
        blok = new KisiBlogu(*vt, KisiRolu::alici, u"Varış Yeri / Adres"_qs, true);
        duzen->addWidget(blok);
        duzen->addStretch();
        pencere->show();
        pencere->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pencere.get()));
    }

    void odakla(QWidget* alan)
    {
        alan->setFocus();
        QTRY_VERIFY(alan->hasFocus());
    }

    void resimKaydet(const QString& ad)
    {
        QCoreApplication::processEvents();
        ASSERT_TRUE(pencere->grab().save(test::ciktiDizini() + u"/"_qs + ad));
    }
};

TEST_F(TarafBlogu, IkiHarftenSonraOneriSecimDolduruyorVeAdDegisinceGeriAliyor)
{
    blokKur();
    odakla(blok->adAlani());
    // Typed letter by letter (QTest cannot synthesise "ş" as a key).
    blok->adAlani()->insert(u"ş"_qs);
    EXPECT_EQ(blok->kisiListesi(), nullptr);
    blok->adAlani()->insert(u"a"_qs);
    QTRY_VERIFY(blok->kisiListesi() != nullptr);
    QListWidget* liste = blok->kisiListesi();
    ASSERT_EQ(liste->count(), 2);
    const QList<QListWidgetItem*> bulunan = liste->findItems(u"ŞAHİN GIDA"_qs, Qt::MatchExactly);
    ASSERT_EQ(bulunan.size(), 1);
    // Under the name field its right edge meets the field's right edge, at least 300 wide.
    const QPoint alanSagAlt = blok->adAlani()->mapTo(pencere.get(), blok->adAlani()->rect().bottomRight());
    EXPECT_EQ(liste->geometry().right(), alanSagAlt.x());
    EXPECT_GE(liste->width(), 300);
    resimKaydet(u"taraf_blogu_kisi_onerileri.png"_qs);

    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(bulunan.first()).center());
    EXPECT_EQ(blok->adAlani()->text(), u"ŞAHİN GIDA"_qs);
    EXPECT_EQ(blok->telefonAlani()->text(), u"5554445566"_qs);
    EXPECT_EQ(blok->adresAlani()->toPlainText(), u"KAHRAMANMARAŞ"_qs);
    ASSERT_TRUE(blok->durum().bagliKisi().has_value());
    EXPECT_EQ(blok->kisiListesi(), nullptr);
    // The pick's own text changes start no new search.
    EXPECT_TRUE(blok->durum().kisiSecildi());
    QTRY_VERIFY(!blok->durum().kisiSecildi());

    // The clerk turns the name into another party: the pick's phone and destination go away.
    QTest::keyClick(blok->adAlani(), Qt::Key_Backspace);
    EXPECT_FALSE(blok->durum().bagliKisi().has_value());
    EXPECT_EQ(blok->telefonAlani()->text(), u""_qs);
    EXPECT_EQ(blok->adresAlani()->toPlainText(), u""_qs);
    EXPECT_EQ(blok->adAlani()->text(), u"ŞAHİN GID"_qs);
}

TEST_F(TarafBlogu, KendiYazdigiVarisKalir)
{
    blokKur();
    odakla(blok->adAlani());
    QTest::keyClicks(blok->adAlani(), u"meh"_qs);
    QTRY_VERIFY(blok->kisiListesi() != nullptr);
    QListWidget* liste = blok->kisiListesi();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
    ASSERT_TRUE(blok->durum().bagliKisi().has_value());
    blok->adresAlani()->setPlainText(u"Konya"_qs);
    // The phone changes to another number: the name goes, the destination he typed stays.
    odakla(blok->telefonAlani());
    QTest::keyClick(blok->telefonAlani(), Qt::Key_Backspace);
    EXPECT_FALSE(blok->durum().bagliKisi().has_value());
    EXPECT_EQ(blok->adAlani()->text(), u""_qs);
    EXPECT_EQ(blok->adresAlani()->toPlainText(), u"Konya"_qs);
}

TEST_F(TarafBlogu, TekKisininTelefonuBosAlanlariDoldurur)
{
    struct Durum
    {
        QString yazilanAd;
        QString telefon;
        QString beklenenAd;
        bool bagli;
    };
    const Durum durumlar[] = {
        {u""_qs, u"05554445566"_qs, u"ŞAHİN GIDA"_qs, true}, // stored without the 0
        {u""_qs, u"+90 555 444 55 66"_qs, u"ŞAHİN GIDA"_qs, true},
        {u"AHMET"_qs, u"5554445566"_qs, u"AHMET"_qs, false}, // a typed name is never overwritten
    };
    for (const Durum& d : durumlar) {
        blokKur();
        blok->adAlani()->setText(d.yazilanAd);
        odakla(blok->telefonAlani());
        QTest::keyClicks(blok->telefonAlani(), d.telefon);
        // The search runs on a worker: the fill comes when its answer does.
        QTRY_VERIFY(blok->adresAlani()->toPlainText() == u"KAHRAMANMARAŞ"_qs);
        EXPECT_EQ(blok->adAlani()->text(), d.beklenenAd) << d.telefon.toStdString();
        EXPECT_EQ(blok->durum().bagliKisi().has_value(), d.bagli);
        EXPECT_EQ(blok->kisiListesi(), nullptr);
        // Leaving the field writes the phone in display form without unlinking.
        odakla(blok->adAlani());
        EXPECT_EQ(blok->telefonAlani()->text(), u"0555 444 55 66"_qs);
        EXPECT_EQ(blok->durum().bagliKisi().has_value(), d.bagli);
    }
}

TEST_F(TarafBlogu, VarisAlaniEnCokKullanilanlariVeEslesenleriSunar)
{
    for (const char* yer : {"KONYA", "KONYA", "KONYA", "Sincan Ankara", "Sincan Ankara", "ANKARA", "İzmir"}) {
        Gonderi g = test::ornekGonderi();
        g.alici.adres = QString::fromUtf8(yer);
        GonderiDeposu(*vt).gonderiKaydet(g, std::nullopt);
    }
    blokKur();
    odakla(blok->adresAlani());
    QTRY_VERIFY(blok->varisListesi() != nullptr);
    EXPECT_EQ(blok->durum().varisOnerileri(), (QStringList{u"KONYA"_qs, u"Sincan Ankara"_qs, u"İzmir"_qs,
                                                           u"ANKARA"_qs})); // ties: newer first
    QTest::keyClicks(blok->adresAlani(), u"ank"_qs);
    EXPECT_EQ(blok->durum().varisOnerileri(),
              (QStringList{u"ANKARA"_qs, u"Sincan Ankara"_qs, u"ANKARA AŞTİ"_qs, u"ÇANKIRI"_qs}));
    resimKaydet(u"taraf_blogu_varis_onerileri.png"_qs);
    QListWidget* liste = blok->varisListesi();
    ASSERT_NE(liste, nullptr);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(2)).center());
    EXPECT_EQ(blok->adresAlani()->toPlainText(), u"ANKARA AŞTİ"_qs);
    EXPECT_EQ(blok->varisListesi(), nullptr);
    QTRY_VERIFY(!blok->durum().varisSecildi());

    // Typed exactly as its only suggestion: nothing to offer.
    blok->adresAlani()->clear();
    QTest::keyClicks(blok->adresAlani(), u"izmir otogari"_qs);
    EXPECT_EQ(blok->varisListesi(), nullptr);

    // Leaving the field hides the list a moment later.
    blok->adresAlani()->clear();
    QTest::keyClicks(blok->adresAlani(), u"ko"_qs);
    ASSERT_NE(blok->varisListesi(), nullptr);
    odakla(blok->adAlani());
    QTRY_VERIFY(blok->varisListesi() == nullptr);
}

} // namespace
} // namespace nuvelo
