// The contacts page under the clerk's hands: the table with its badges and dashes, the two row
// actions, the dialog's keys (Enter formats the phone and never closes), a blank name kept open,
// the page live and telling why while another program locks the book, and the page drawn to look
// at.
#include "contacts/ekran/kisi_duzenleme_penceresi.h"
#include "contacts/ekran/kisi_tablosu.h"
#include "contacts/ekran/kisiler_ekrani.h"

#include "contacts/kisi_deposu.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/kilitli_defter.h"
#include "ortak/veritabani_yardimci.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace nuvelo {
namespace {

class KisilerEkraniTest : public ::testing::Test
{
protected:
    test::GeciciVeritabani gecici;
    VeritabaniServisi* vt = nullptr;
    int kayitSonrasi = 0;
    QList<KisiKaydi> analizler;
    std::unique_ptr<KisilerEkrani> ekran;

    void SetUp() override
    {
        test::ekranOrtaminiHazirla();
        // As the program's start sets it: dialogs take the screen font from the application.
        QApplication::setFont(tema::yazi(13.5));
        vt = &gecici.ac(test::testKilitBeklemesiMs);
        const qint64 ozel = KisiDeposu(*vt).kisiEkle({QStringLiteral("ÖZEL KARGO"),
                                                      QStringLiteral("Esenler / İstanbul"),
                                                      QStringLiteral("0532 111 22 33"),
                                                      {}},
                                                     KisiRolu::gonderen);
        const qint64 sahin = KisiDeposu(*vt).kisiEkle(
            {QStringLiteral("ŞAHİN GIDA"), QStringLiteral("Kahramanmaraş"), {}, {}}, KisiRolu::gonderen);
        KisiDeposu(*vt).kisiEkle(
            {QStringLiteral("ÇİÇEK EVİ"), QString(), QStringLiteral("0312 000 00 00"), {}},
            KisiRolu::gonderen);
        // ŞAHİN: twice a sender, three times a recipient; ÖZEL: as often one as the other.
        vt->veritabani().calistir(
            QStringLiteral("UPDATE kisiler SET gonderen_sayisi = 2, alici_sayisi = 3 WHERE id = ?"), {sahin});
        vt->veritabani().calistir(
            QStringLiteral("UPDATE kisiler SET gonderen_sayisi = 4, alici_sayisi = 4 WHERE id = ?"), {ozel});
        ekran = std::make_unique<KisilerEkrani>(
            *vt, [this] { ++kayitSonrasi; }, [this](const KisiKaydi& k) { analizler << k; });
        ekran->resize(1100, 700);
        tema::uygula(ekran.get());
        ekran->show();
    }

    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<KisiDuzenlemePenceresi*>(w))
                delete w;
    }

    KisiDuzenlemePenceresi* acikPencere() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<KisiDuzenlemePenceresi*>(w); p && p->isVisible())
                return p;
        return nullptr;
    }

    QPoint hucreMerkezi(int satir, int sutun) const
    {
        KisiTablosu* t = ekran->tablo();
        return t->visualRect(t->model()->index(satir, sutun)).center();
    }
};

TEST_F(KisilerEkraniTest, TabloRozetleriVeBosAlanlariGosterir)
{
    KisiTablosu* t = ekran->tablo();
    BEKLE_DOGRU(t->isVisible());
    auto* alt = ekran->findChild<QLabel*>(QStringLiteral("sayfaAltBasligi"));
    ASSERT_NE(alt, nullptr);
    EXPECT_EQ(alt->text(), QStringLiteral("3 kayıt"));
    auto metin = [&](int satir, int sutun) { return t->model()->index(satir, sutun).data().toString(); };
    // name key order: cicek, ozel, sahin
    EXPECT_EQ(metin(0, KisiTablosuModeli::ad), QStringLiteral("ÇİÇEK EVİ"));
    EXPECT_EQ(metin(0, KisiTablosuModeli::adres), QStringLiteral("—"));
    EXPECT_EQ(metin(1, KisiTablosuModeli::tip), QStringLiteral("Gönderici")) << "eşit sayılar Gönderici";
    EXPECT_EQ(metin(2, KisiTablosuModeli::tip), QStringLiteral("Alıcı"));
    EXPECT_EQ(metin(2, KisiTablosuModeli::telefon), QStringLiteral("—"));
    EXPECT_EQ(t->height(), t->horizontalHeader()->height() + 3 * KisiSatiriCizici::satirYuksekligi);

    ekran->grab().save(test::ciktiDizini() + QStringLiteral("/kisiler_ekrani.png"));

    // The badges in their colours: "Alıcı" #B8710F on #FDF3E7, "Gönderici" deep accent on the tint.
    const QImage resim = t->viewport()->grab().toImage();
    const auto renkVar = [&](int satir, const QColor& renk) {
        const QRect hucre = t->visualRect(t->model()->index(satir, KisiTablosuModeli::tip));
        for (int x = hucre.left(); x <= hucre.right(); ++x)
            for (int y = hucre.top(); y <= hucre.bottom(); ++y)
                if (resim.pixelColor(int(x * resim.devicePixelRatio()), int(y * resim.devicePixelRatio())) ==
                    renk)
                    return true;
        return false;
    };
    EXPECT_TRUE(renkVar(2, QColor(0xFD, 0xF3, 0xE7)));
    EXPECT_TRUE(renkVar(2, QColor(0xB8, 0x71, 0x0F)));
    EXPECT_FALSE(renkVar(2, QColor(0xFF, 0xF4, 0xE0)));
    EXPECT_TRUE(renkVar(1, tema::acikBirincil));

    // The pointer over the name lights the whole row, the badge's cell too.
    // The first synthetic move of a freshly shown offscreen window can land on stale window
    // coordinates, so the pointer comes from the row above like a real one would.
    QTest::mouseMove(t->viewport(), hucreMerkezi(0, KisiTablosuModeli::ad));
    BEKLE_DOGRU(t->fareSatiri() >= 0);
    QTest::mouseMove(t->viewport(), hucreMerkezi(1, KisiTablosuModeli::ad));
    BEKLE_DOGRU(t->fareSatiri() == 1);
    const QImage uzerinde = t->viewport()->grab().toImage();
    const QRect adres = t->visualRect(t->model()->index(1, KisiTablosuModeli::adres));
    const qreal oran = uzerinde.devicePixelRatio();
    EXPECT_EQ(uzerinde.pixelColor(int((adres.right() - 2) * oran), int((adres.top() + 3) * oran)),
              tema::fareUstu);
    const QRect baska = t->visualRect(t->model()->index(0, KisiTablosuModeli::adres));
    EXPECT_EQ(uzerinde.pixelColor(int((baska.right() - 2) * oran), int((baska.top() + 3) * oran)),
              tema::yuzey);
}

// Loaded, the page rests: the spinner of the loading state stays behind in the hidden page of the
// stack and must not wake the program there.
TEST_F(KisilerEkraniTest, YukleninceBostaZamanlayiciOlayiAlmaz)
{
    BEKLE_DOGRU(ekran->tablo()->isVisible());
    auto* donen = qobject_cast<Donen*>(ekran->findChild<QWidget*>(QStringLiteral("yukleniyorGostergesi")));
    ASSERT_TRUE(donen);
    EXPECT_FALSE(donen->isVisible());
    EXPECT_FALSE(donen->donuyor());
    // The freshly filled table lays itself out once more; what is measured is the page at rest
    // after that. The caret of the focused search box blinks, as every text field's does.
    test::zamanlayiciOlaylari(500, ekran.get());
    EXPECT_EQ(
        test::zamanlayiciOlaylari(1000, ekran.get(), {QStringLiteral("QWidgetLineControl")}).toStdString(),
        "");
}

TEST_F(KisilerEkraniTest, AramaSonucsuzKalincaBosDurumGosterilir)
{
    QTest::keyClicks(ekran->aramaKutusu(), QStringLiteral("yokboyle"));
    BEKLE_DOGRU(ekran->findChild<QLabel*>(QStringLiteral("bosDurumMetni")) != nullptr &&
                ekran->findChild<QLabel*>(QStringLiteral("bosDurumMetni"))->isVisible());
    EXPECT_EQ(ekran->findChild<QLabel*>(QStringLiteral("bosDurumMetni"))->text(),
              QStringLiteral("Kayıt bulunamadı"));
    EXPECT_EQ(ekran->findChild<QLabel*>(QStringLiteral("sayfaAltBasligi"))->text(),
              QStringLiteral("0 kayıt"));
    ekran->grab().save(test::ciktiDizini() + QStringLiteral("/kisiler_ekrani_bos.png"));
}

TEST_F(KisilerEkraniTest, AnalizSimgesiGeriCagirirSatirinGeriKalaniDuzenlemeyiAcar)
{
    KisiTablosu* t = ekran->tablo();
    BEKLE_DOGRU(t->isVisible());
    const QRect eylemler = t->visualRect(t->model()->index(2, KisiTablosuModeli::eylemler));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                      KisiSatiriCizici::eylemAlani(eylemler, KisiSatiriCizici::Eylem::analiz).center());
    ASSERT_EQ(analizler.size(), 1);
    EXPECT_EQ(analizler.first().kisi.unvan, QStringLiteral("ŞAHİN GIDA"));
    EXPECT_EQ(acikPencere(), nullptr);

    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, hucreMerkezi(2, KisiTablosuModeli::adres));
    BEKLE_DOGRU(acikPencere() != nullptr);
    KisiDuzenlemePenceresi* p = acikPencere();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Kişiyi Düzenle"));
    EXPECT_EQ(p->findChild<QLineEdit*>(QStringLiteral("kisiAd"))->text(), QStringLiteral("ŞAHİN GIDA"));
    EXPECT_EQ(p->rol(), KisiRolu::alici) << "daha çok alıcı olan kişi Alıcı ile açılır";
    EXPECT_EQ(analizler.size(), 1);
}

TEST_F(KisilerEkraniTest, PencereEnterIleKapanmazTelefonuBicimlerBosAdlaKalir)
{
    QTest::mouseClick(ekran->findChild<QPushButton*>(QStringLiteral("yeniKisi")), Qt::LeftButton);
    BEKLE_DOGRU(acikPencere() != nullptr);
    KisiDuzenlemePenceresi* p = acikPencere();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Yeni Kişi"));
    EXPECT_EQ(p->rol(), KisiRolu::gonderen);
    auto* ad = p->findChild<QLineEdit*>(QStringLiteral("kisiAd"));
    auto* telefon = p->findChild<QLineEdit*>(QStringLiteral("kisiTelefon"));
    BEKLE_DOGRU(ad->hasFocus());

    QTest::keyClicks(ad, QStringLiteral("   "));
    QTest::keyClick(ad, Qt::Key_Return);
    EXPECT_TRUE(p->isVisible()) << "Enter hiçbir düğmeye basmaz";
    QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("kaydet")), Qt::LeftButton);
    EXPECT_TRUE(p->isVisible()) << "boş adla Kaydet pencereyi açık tutar";

    ad->setText(QStringLiteral("Yeni Alıcı"));
    QTest::keyClicks(telefon, QStringLiteral("05321234567"));
    QTest::keyClick(telefon, Qt::Key_Return);
    EXPECT_EQ(telefon->text(), QStringLiteral("0532 123 45 67"));
    EXPECT_TRUE(p->isVisible());
    p->findChild<QPlainTextEdit*>(QStringLiteral("kisiAdres"))->setPlainText(QStringLiteral("Kızılay"));
    QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("rolAlici")), Qt::LeftButton);
    p->grab().save(test::ciktiDizini() + QStringLiteral("/kisi_duzenleme_penceresi.png"));
    QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("kaydet")), Qt::LeftButton);

    BEKLE_DOGRU(kayitSonrasi == 1);
    BEKLE_DOGRU(ekran->tablo()->model()->rowCount() == 4);
    const auto kayitlar = KisiDeposu(*vt).kisileriListele(QStringLiteral("yeni alıcı"));
    ASSERT_EQ(kayitlar.size(), 1);
    EXPECT_EQ(kayitlar.first().kisi.telefon, QStringLiteral("0532 123 45 67"));
    EXPECT_EQ(kayitlar.first().kisi.adres, QStringLiteral("Kızılay"));
    EXPECT_EQ(kayitlar.first().aliciSayisi, 1);
    EXPECT_EQ(kayitlar.first().gonderenSayisi, 0);
}

TEST_F(KisilerEkraniTest, KilitliDefterdeSayfaCanliKalirVeNedeniniSoyler)
{
    BEKLE_DOGRU(!ekran->durum().yukleniyor());
    const KisiKaydi sahin = ekran->durum().satirlar().at(2);
    ASSERT_EQ(sahin.kisi.unvan, QStringLiteral("ŞAHİN GIDA"));
    auto kaydet = [&](const QString& ad) {
        BEKLE_DOGRU(acikPencere() != nullptr);
        KisiDuzenlemePenceresi* p = acikPencere();
        p->findChild<QLineEdit*>(QStringLiteral("kisiAd"))->setText(ad);
        QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("kaydet")), Qt::LeftButton);
    };
    struct Durum
    {
        const char* ad;
        std::function<void()> eylem;
        QString beklenen;
    };
    const QList<Durum> durumlar{
        {"arama", [&] { ekran->aramaKutusu()->setText(QStringLiteral("şah")); },
         QStringLiteral("Kişiler yüklenemedi: ")},
        {"yeni",
         [&] {
             QTest::mouseClick(ekran->findChild<QPushButton*>(QStringLiteral("yeniKisi")), Qt::LeftButton);
             kaydet(QStringLiteral("YENİ FİRMA"));
         },
         QStringLiteral("Kişi kaydedilemedi: ")},
        {"düzenle",
         [&] {
             QTest::mouseClick(ekran->tablo()->viewport(), Qt::LeftButton, {},
                               hucreMerkezi(2, KisiTablosuModeli::ad));
             kaydet(QStringLiteral("ŞAHİN GIDA LTD"));
         },
         QStringLiteral("Kişi kaydedilemedi: ")},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QStringList bildirimler;
        const QMetaObject::Connection baglanti =
            QObject::connect(&ekran->durum(), &KisilerEkraniDurumu::bildirim,
                             [&](const QString& metin) { bildirimler << metin; });
        {
            test::KilitliDefter kilit(gecici.yol);
            test::CanlilikOlcer olcer;
            d.eylem();
            BEKLE_DOGRU(!bildirimler.isEmpty());
            EXPECT_TRUE(bildirimler.first().startsWith(d.beklenen + test::kilitliDefterMetni));
            EXPECT_LT(olcer.enUzunAraMs(), test::enUzunIzinliAraMs);
            BEKLE_DOGRU(gosterilenMesaj(ekran.get()));
            EXPECT_FALSE(test::sqliteMetniGorunuyor());
            if (QByteArray(d.ad) == "yeni")
                ekran->window()->grab().save(test::ciktiDizini() + QStringLiteral("/kisiler_kilitli.png"));
        }
        QObject::disconnect(baglanti);
        // The dialog whose contact was not written stays open with it; closed here for the next.
        if (KisiDuzenlemePenceresi* p = acikPencere()) {
            BEKLE_DOGRU(!p->kaydediliyor());
            p->reject();
        }
        // Nothing was written and no save was reported: the three contacts stand as they were.
        EXPECT_EQ(kayitSonrasi, 0);
        EXPECT_EQ(test::tekDeger(vt->veritabani(), QStringLiteral("SELECT COUNT(*) FROM kisiler")).toInt(),
                  3);
        EXPECT_EQ(KisiDeposu(*vt).kisiGetir(sahin.id)->kisi.unvan, QStringLiteral("ŞAHİN GIDA"));
        // With the lock gone the page loads again.
        ekran->aramaKutusu()->clear();
        BEKLE_DOGRU(!ekran->durum().yukleniyor() && ekran->durum().satirlar().size() == 3);
    }
}

// "Kaydet" while another program holds the book: the dialog stays open and refuses the clerk's
// keys in sight (read-only fields, Esc and "Vazgeç" refused) until the write answers; the refused
// write leaves the typed contact for another try and says why inside the dialog, clear of its
// buttons, and the next "Kaydet" writes it and closes.
TEST_F(KisilerEkraniTest, KaydedilirkenPencereYaziyiReddederYazilamayaniTutar)
{
    BEKLE_DOGRU(!ekran->durum().yukleniyor());
    QTest::mouseClick(ekran->findChild<QPushButton*>(QStringLiteral("yeniKisi")), Qt::LeftButton);
    BEKLE_DOGRU(acikPencere() != nullptr);
    QPointer<KisiDuzenlemePenceresi> p = acikPencere();
    auto* ad = p->findChild<QLineEdit*>(QStringLiteral("kisiAd"));
    auto* kaydet = p->findChild<QPushButton*>(QStringLiteral("kaydet"));
    ad->setText(QStringLiteral("YENİ FİRMA"));
    {
        test::KilitliDefter kilit(gecici.yol);
        QTest::mouseClick(kaydet, Qt::LeftButton);
        ASSERT_EQ(acikPencere(), p.data()) << "yazılırken pencere açık kalır";
        QTest::keyClicks(ad, QStringLiteral(" LTD"));
        QTest::keyClick(p, Qt::Key_Escape);
        EXPECT_EQ(acikPencere(), p.data()) << "Esc yazılan kaydı gizlice bırakmaz";
        EXPECT_EQ(ad->text(), QStringLiteral("YENİ FİRMA"));
        EXPECT_TRUE(ad->isReadOnly());
        EXPECT_FALSE(p->findChild<QPushButton*>(QStringLiteral("vazgec"))->isEnabled());
        EXPECT_FALSE(kaydet->isEnabled());
        QCoreApplication::processEvents(); // the spinner's room in the button is laid out
        p->grab().save(test::ciktiDizini() + QStringLiteral("/kisi_penceresi_kaydediliyor.png"));
        BEKLE_DOGRU(!p->kaydediliyor());
    }
    ASSERT_EQ(acikPencere(), p.data()) << "yazılamayan kişi pencerede kalır";
    EXPECT_EQ(ad->text(), QStringLiteral("YENİ FİRMA"));
    EXPECT_FALSE(ad->isReadOnly());
    BEKLE_DOGRU(gosterilenMesaj(p.data()) != nullptr);
    // Said inside the dialog, over none of its buttons.
    QCoreApplication::processEvents();
    EXPECT_EQ(test::icindeDugmelereBinmeden(p.data(), gosterilenMesaj(p.data())).toStdString(), "");
    EXPECT_TRUE(test::cubukMetni(gosterilenMesaj(p.data())).contains(test::kilitliDefterMetni));
    test::pencereResmiKaydet(p.data(), ekran.get(), 760, 480, QStringLiteral("kisi_penceresi_ret_760"));
    test::pencereResmiKaydet(p.data(), ekran.get(), 1400, 900, QStringLiteral("kisi_penceresi_ret_1400"));
    EXPECT_EQ(test::tekDeger(vt->veritabani(), QStringLiteral("SELECT COUNT(*) FROM kisiler")).toInt(), 3);

    QTest::keyClicks(ad, QStringLiteral(" LTD"));
    QTest::mouseClick(kaydet, Qt::LeftButton);
    BEKLE_DOGRU(acikPencere() == nullptr);
    const auto kayitlar = KisiDeposu(*vt).kisileriListele(QStringLiteral("yeni firma"));
    ASSERT_EQ(kayitlar.size(), 1);
    EXPECT_EQ(kayitlar.first().kisi.unvan, QStringLiteral("YENİ FİRMA LTD"));
    EXPECT_EQ(kayitSonrasi, 1);
}

} // namespace
} // namespace nuvelo
