// The new-shipment page under a clerk's hands: the wheel over the list drop-down, the last-price
// hint's look, the suggestions under a phone field, the "Oluştur" icon, the centred preview, and a
// save while another program holds the database: the window stays alive and the message is Turkish.
#include "contacts/kisi_deposu.h"
#include "core/aktif_baski.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "core/gunluk_servisi.h"
#include "lists/teslim_listesi_deposu.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/tekerlek.h"
#include "ortak/test_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "shipments/ekran/kisi_blogu.h"
#include "shipments/ekran/liste_secici.h"
#include "shipments/ekran/onizleme_paneli.h"
#include "shipments/ekran/yeni_gonderi_ekrani.h"
#include "shipments/gonderi_deposu.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace nuvelo {
namespace {

QCoro::Task<std::optional<bool>> hemenBasildi(Gonderi)
{
    co_return true;
}

// The page as the shell holds it: inside the scroll area of the window.
class SayfaDenetimleri : public ::testing::Test
{
protected:
    test::GeciciVeritabani gecici;
    VeritabaniServisi* vt = nullptr;
    std::unique_ptr<QScrollArea> kaydirma;
    YeniGonderiEkrani* ekran = nullptr;
    std::vector<YeniGonderiMesaji> mesajlar;

    void SetUp() override
    {
        test::ekranOrtaminiHazirla();
        vt = &gecici.ac();
    }

    void ac(int genislik = 1100, int yukseklik = 700)
    {
        const Ayarlar ayarlar = Ayarlar{}.kopyala({.duzenleyen = u"AYŞE"_qs,
                                                   .fisYazici = u"Ofis Lazer"_qs,
                                                   .etiketYazici = u"Zebra GK420"_qs,
                                                   .subeTelefon = u"0212 000 00 00"_qs,
                                                   .teslimListesi = true});
        kaydirma = std::make_unique<QScrollArea>();
        kaydirma->setWidgetResizable(true);
        ekran = new YeniGonderiEkrani(*vt, ayarlar, yaziTipleriniYukle(), u"İSTANBUL OTOGAR"_qs,
                                      YeniGonderiYazicilari{hemenBasildi, hemenBasildi},
                                      SubeKimligi{u"0212 000 00 00"_qs, {}, {}, {}});
        QObject::connect(&ekran->durum(), &YeniGonderiEkraniDurumu::mesaj,
                         [this](const YeniGonderiMesaji& m) { mesajlar.push_back(m); });
        kaydirma->setWidget(ekran);
        tema::uygula(kaydirma.get());
        kaydirma->resize(genislik, yukseklik);
        kaydirma->show();
        kaydirma->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(kaydirma.get()));
    }

    void doldur()
    {
        ekran->gonderenBlogu()->adAlani()->setText(u"ÖZEL KARGO"_qs);
        ekran->gonderenBlogu()->telefonAlani()->setText(u"5321112233"_qs);
        ekran->aliciBlogu()->adAlani()->setText(u"ŞAHİN GIDA"_qs);
        ekran->aliciBlogu()->adresAlani()->setPlainText(u"KONYA"_qs);
    }

    qint64 gonderiSayisi()
    {
        return test::tekDeger(vt->veritabani(), u"SELECT COUNT(*) FROM gonderiler"_qs).toLongLong();
    }
};

// How many pixels of an image lie within `tolerans` of a colour in every channel.
int renkliPiksel(const QImage& resim, const QColor& renk, int tolerans = 12)
{
    int sayi = 0;
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x) {
            const QColor c = resim.pixelColor(x, y);
            if (std::abs(c.red() - renk.red()) <= tolerans &&
                std::abs(c.green() - renk.green()) <= tolerans &&
                std::abs(c.blue() - renk.blue()) <= tolerans)
                ++sayi;
        }
    return sayi;
}

TEST_F(SayfaDenetimleri, TekerlekListeSeciciyiDegistirmezSayfayiKaydirir)
{
    const TeslimListesi dun = TeslimListesiDeposu(*vt).listeOlustur(u"ANKARA"_qs);
    const TeslimListesi bugun = TeslimListesiDeposu(*vt).listeOlustur(u"KONYA"_qs);
    ac(1100, 420);
    QCoro::waitFor(ekran->listeSecici()->yenidenYukle());
    ekran->durum().seciliListeAyarla(bugun.id);
    ekran->listeSecici()->seciliAyarla(bugun.id);
    QComboBox* liste = ekran->listeSecici()->acilirListe();
    QScrollBar* cubuk = kaydirma->verticalScrollBar();
    for (const int adim : {-1, 1, 1, -1, -1, -1}) {
        kaydirma->ensureWidgetVisible(liste, 0, 100);
        if (QWidget* odak = QApplication::focusWidget())
            odak->clearFocus();
        const int konum = cubuk->value();
        const int sira = liste->currentIndex();
        test::tekerlekCevir(liste, liste->rect().center(), adim);
        EXPECT_EQ(liste->currentIndex(), sira);
        EXPECT_EQ(ekran->durum().seciliListeId(), std::optional<qint64>(bugun.id));
        EXPECT_FALSE(ekran->listeSecici()->yeniListeModu());
        EXPECT_TRUE(adim < 0 ? cubuk->value() > konum || konum == cubuk->maximum()
                             : cubuk->value() < konum || konum == 0)
            << adim << " " << konum << " " << cubuk->value();
    }
    (void)dun;
    // Reached with Tab, the drop-down is the clerk's: the wheel then chooses.
    liste->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(liste->hasFocus());
    const int sira = liste->currentIndex();
    test::tekerlekCevir(liste, liste->rect().center(), sira > 0 ? 1 : -1);
    EXPECT_NE(liste->currentIndex(), sira);
}

TEST_F(SayfaDenetimleri, SonUcretIpucuDolguluDugmeGibiDegilYesilYazi)
{
    ac();
    Gonderi g = test::ornekGonderi();
    g.alici.adres = u"KONYA"_qs;
    g.ucret = 150;
    GonderiDeposu(*vt).gonderiKaydet(g, std::nullopt);
    ekran->aliciBlogu()->adresAlani()->setPlainText(u"KONYA"_qs);
    QTRY_VERIFY(ekran->sonUcretDugmesi()->isVisible());
    QPushButton* ipucu = ekran->sonUcretDugmesi();
    EXPECT_EQ(ipucu->text(), u"Son: 150 ₺"_qs);
    // As it stands on the card: a grab of the button alone would leave its see-through ground black.
    const QImage sayfa = ekran->grab().toImage().convertToFormat(QImage::Format_RGB32);
    sayfa.save(test::ciktiDizini() + u"/son_ucret_ipucu_sayfa.png"_qs);
    const QImage resim = sayfa.copy(QRect(ipucu->mapTo(ekran, QPoint(0, 0)), ipucu->size()));
    resim.save(test::ciktiDizini() + u"/son_ucret_ipucu.png"_qs);
    // No accent fill behind the text; the text itself in green on the card's white.
    EXPECT_LT(renkliPiksel(resim, tema::birincil, 6), resim.width() * resim.height() / 20);
    EXPECT_GT(renkliPiksel(resim, Qt::white, 4), resim.width() * resim.height() / 2);
    EXPECT_GT(renkliPiksel(resim, QColor(0x2E, 0x7D, 0x32), 40), 10);
}

TEST_F(SayfaDenetimleri, TelefonAltindakiOnerilerYatayCubuksuzAdVeTelefon)
{
    for (int i = 0; i < 3; ++i)
        KisiDeposu(*vt).kisiEkle(
            Kisi{u"ŞAHİNLER ULUSLARARASI NAKLİYAT VE TİCARET LİMİTED ŞİRKETİ "_qs + QString::number(i),
                 u"Sincan / Ankara"_qs,
                 u"0312 111 22 3"_qs + QString::number(i),
                 {}},
            KisiRolu::alici);
    ac();
    QLineEdit* telefon = ekran->aliciBlogu()->telefonAlani();
    telefon->setFocus();
    QTRY_VERIFY(telefon->hasFocus());
    QTest::keyClicks(telefon, u"0312"_qs);
    QTRY_VERIFY(ekran->aliciBlogu()->kisiListesi() != nullptr);
    QListWidget* liste = ekran->aliciBlogu()->kisiListesi();
    QTRY_COMPARE(liste->count(), 3);
    EXPECT_GE(liste->width(), 300);
    EXPECT_FALSE(liste->horizontalScrollBar()->isVisible());
    // Each row whole inside the list: its phone line is not under anything.
    for (int i = 0; i < liste->count(); ++i) {
        const QRect satir = liste->visualItemRect(liste->item(i));
        EXPECT_TRUE(liste->viewport()->rect().contains(satir) ||
                    satir.top() >= liste->viewport()->height() - 1)
            << i << " " << satir.bottom() << " " << liste->viewport()->height();
        EXPECT_LE(satir.width(), liste->viewport()->width());
    }
    kaydirma->window()->grab().save(test::ciktiDizini() + u"/telefon_onerileri.png"_qs);
    liste->grab().save(test::ciktiDizini() + u"/telefon_onerileri_liste.png"_qs);
}

TEST_F(SayfaDenetimleri, OlusturSimgesiGorunurOnizlemeAltAltaOrtada)
{
    ac(600, 900);
    // "+ Yeni liste…" opens the row with "Oluştur": its check icon stands out from the button.
    ListeSecici* secici = ekran->listeSecici();
    QComboBox* liste = secici->acilirListe();
    const int yeni = liste->findData(QVariant::fromValue(qint64(-1)));
    ASSERT_GE(yeni, 0);
    liste->setCurrentIndex(yeni);
    Q_EMIT liste->activated(yeni);
    QTRY_VERIFY(secici->olusturDugmesi()->isVisible());
    QPushButton* olustur = secici->olusturDugmesi();
    const QImage resim = olustur->grab().toImage().convertToFormat(QImage::Format_RGB32);
    resim.save(test::ciktiDizini() + u"/liste_olustur_dugmesi.png"_qs);
    const QSize simge = olustur->iconSize();
    const QRect simgeAlani(0, (resim.height() - simge.height()) / 2, resim.width() / 3, simge.height());
    const QColor zemin = resim.pixelColor(resim.width() / 2, 2);
    int ayri = 0;
    for (int y = simgeAlani.top(); y <= simgeAlani.bottom(); ++y)
        for (int x = simgeAlani.left(); x <= simgeAlani.right(); ++x) {
            const QColor c = resim.pixelColor(x, y);
            if (std::abs(c.lightness() - zemin.lightness()) > 60)
                ++ayri;
        }
    EXPECT_GT(ayri, 20);

    // Below 700 wide the side column stands under the form, wider than the picture: centred.
    QWidget* yan = ekran->findChild<QWidget*>(u"yanSutun"_qs);
    ASSERT_NE(yan, nullptr);
    QTRY_VERIFY(yan->width() > GonderiOnizlemePaneli::enFazlaGenislik + 40);
    GonderiOnizlemePaneli* panel = ekran->onizlemePaneli();
    QWidget* sayfaResmi = nullptr;
    for (QWidget* w : panel->findChildren<QWidget*>())
        if (w->objectName().startsWith(u"onizleme-resim-"_qs))
            sayfaResmi = w;
    ASSERT_NE(sayfaResmi, nullptr);
    QTRY_VERIFY(sayfaResmi->width() > 0);
    const int sol = sayfaResmi->x();
    const int sag = panel->width() - sayfaResmi->geometry().right() - 1;
    EXPECT_NEAR(sol, sag, 2) << sol << " " << sag << " " << panel->width();
    kaydirma->ensureWidgetVisible(panel);
    kaydirma->grab().save(test::ciktiDizini() + u"/onizleme_alt_alta.png"_qs);
}

// Another program holds the write lock (as a second Nuvelo or a database tool would) while F9 is
// pressed: the window keeps turning its event loop and the spinner, and the refusal is Turkish.
TEST_F(SayfaDenetimleri, KilitliVeritabanindaPencereDonmazMesajTurkce)
{
    ac();
    const int baslangic = aktifBaskiSayisi();
    sqlite3* baska = nullptr;
    ASSERT_EQ(sqlite3_open(gecici.yol.toUtf8().constData(), &baska), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(baska, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    doldur();
    QElapsedTimer saat;
    saat.start();
    qint64 son = 0;
    qint64 enUzunAra = 0;
    int tik = 0;
    bool donduGoruldu = false;
    QTimer nabiz;
    nabiz.setInterval(20);
    QObject::connect(&nabiz, &QTimer::timeout, [&] {
        ++tik;
        enUzunAra = std::max(enUzunAra, saat.elapsed() - son);
        son = saat.elapsed();
        donduGoruldu = donduGoruldu || ekran->anaDonencesi()->donuyor();
    });
    nabiz.start();
    QTest::keyClick(ekran->gonderenBlogu()->adAlani(), Qt::Key_F9);
    const qint64 basildi = saat.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(!mesajlar.empty() && !ekran->durum().yazdiriliyor(), 20000);
    nabiz.stop();
    // SQLite waits out the lock for its busy time-out (5 s); the window turns all along. A window
    // waiting with SQLite stops for the whole time-out; a stop shorter than half of it is the
    // machine's other work, not the lock.
    constexpr qint64 kilitBeklemesiYarisi = 5000 / 2;
    EXPECT_LT(basildi, kilitBeklemesiYarisi);
    EXPECT_LT(enUzunAra, kilitBeklemesiYarisi);
    EXPECT_GT(tik, saat.elapsed() / 20 / 4) << enUzunAra;
    EXPECT_TRUE(donduGoruldu);
    ASSERT_EQ(mesajlar.size(), 1u);
    const QString metin = mesajlar.front().metin;
    EXPECT_TRUE(metin.startsWith(u"Kaydedilemedi: "_qs)) << metin.toStdString();
    EXPECT_TRUE(metin.contains(u"başka bir program tarafından kullanılıyor"_qs)) << metin.toStdString();
    EXPECT_FALSE(metin.contains(u"locked"_qs)) << metin.toStdString();
    EXPECT_FALSE(metin.contains(u"sqlite"_qs, Qt::CaseInsensitive)) << metin.toStdString();
    // The failure is logged with SQLite's own words, without the customer's name.
    // Read where the process's log service writes: an earlier test may have started it elsewhere.
    GunlukServisi::ornek().hemenBosalt();
    const std::optional<QString> gunlukKlasoru = GunlukServisi::ornek().klasor();
    ASSERT_TRUE(gunlukKlasoru.has_value());
    const QString gunluk = test::gunlukMetni(QFileInfo(*gunlukKlasoru).path());
    EXPECT_TRUE(gunluk.contains(u"database is locked"_qs)) << gunluk.right(600).toStdString();
    EXPECT_FALSE(gunluk.contains(u"ŞAHİN GIDA"_qs));
    EXPECT_EQ(aktifBaskiSayisi(), baslangic);

    // The lock goes: the same form saves, once.
    sqlite3_exec(baska, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(baska);
    EXPECT_EQ(gonderiSayisi(), 0);
    EXPECT_EQ(ekran->aliciBlogu()->adAlani()->text(), u"ŞAHİN GIDA"_qs);
    QTest::keyClick(ekran->gonderenBlogu()->adAlani(), Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(gonderiSayisi() == 1 && !ekran->durum().yazdiriliyor(), 20000);
    EXPECT_EQ(aktifBaskiSayisi(), baslangic);
}

} // namespace
} // namespace nuvelo
