// The home shell: menu entries and badge, page switch, the design-page guard, settings taken
// back from pages, and a settings table that cannot be read.
#include "core/ayarlar.h"
#include "core/ekran/birakilan_oge.h"
#include "core/ekran/gonderi_tablosu.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "core/isci_gorevi.h"
#include "core/veritabani_hata_metni.h"
#include "core/veritabani_servisi.h"
#include "lists/ekran/teslim_listeleri_ekrani.h"
#include "lists/teslim_listesi_deposu.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/isci_havuzu.h"
#include "ortak/kilitli_defter.h"
#include "print/baski_servisi.h"
#include "records/ekran/gonderi_kayitlari_ekrani.h"
#include "shell/ekran/ana_ekran.h"
#include "shell/ekran/yan_menu.h"
#include "shipments/ekran/kisi_blogu.h"
#include "shipments/ekran/yeni_gonderi_ekrani.h"
#include "shipments/gonderi_deposu.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QTest>

namespace nuvelo::test {
namespace {

class AnaEkranTesti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ekranOrtaminiHazirla();
        vt = veritabaniniAc(dizin.filePath(QStringLiteral("nuvelo.db")));
        // These tests are about the menu view: setup is complete (the wizard has its own tests).
        ayarYaz(QStringLiteral("kurulum_tamam"), QStringLiteral("1"));
        katalog.emplace(yaziTipleriniYukle());
    }

    // A page the shell left is deleted later and may still await a read; it goes while the state
    // it reads from is alive, before the shell does.
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ekran.reset();
    }

    void ayarYaz(const QString& anahtar, const QString& deger)
    {
        nuvelo::ayarYaz(vt->veritabani(), anahtar, deger);
    }

    AnaEkran& ac(int genislik = 1360)
    {
        ekran = std::make_unique<AnaEkran>(*vt, *katalog, baski, QStringLiteral("Merkez"));
        ekran->resize(genislik, 800);
        ekran->show();
        [&] { BEKLE_DOGRU(ekran->durum().ayarlarYuklendi() && ekran->menu()->isVisible()); }();
        return *ekran;
    }

    QStringList menuBasliklari() const
    {
        QStringList b;
        for (MenuGirdisi* g : ekran->menu()->girdiler())
            b << g->baslik();
        return b;
    }

    // A delivery list opened `gunOnce` days ago, cut or not.
    void listeEkle(int gunOnce, bool kesilmis)
    {
        const TeslimListesi l =
            TeslimListesiDeposu(*vt).listeOlustur(QStringLiteral("Liste %1").arg(gunOnce));
        const QDateTime acilis = QDateTime::currentDateTime().addDays(-gunOnce);
        vt->veritabani().calistir(
            QStringLiteral("UPDATE teslim_listeleri SET acilis = ?, kesilis = ? WHERE id = ?"),
            {acilis.toString(Qt::ISODateWithMs),
             kesilmis ? QVariant(QDateTime::currentDateTime().toString(Qt::ISODateWithMs)) : QVariant(),
             l.id});
    }

    QTemporaryDir dizin;
    std::unique_ptr<VeritabaniServisi> vt;
    std::optional<YaziTipiKatalogu> katalog;
    BaskiServisi baski{std::nullopt};
    std::unique_ptr<AnaEkran> ekran;
};

TEST_F(AnaEkranTesti, MenuIrsaliyelerYalnizcaListelerAcikkenGorunur)
{
    ac();
    const QStringList yedi{QStringLiteral("Yeni Gönderi"),    QStringLiteral("Gönderi Kayıtları"),
                           QStringLiteral("Kişiler"),         QStringLiteral("Analiz"),
                           QStringLiteral("Gün Sonu Raporu"), QStringLiteral("Tasarım"),
                           QStringLiteral("Ayarlar")};
    EXPECT_EQ(menuBasliklari(), yedi);
    EXPECT_EQ(ekran->durum().seciliSayfa(), QStringLiteral("Yeni Gönderi"));
    EXPECT_TRUE(ekran->menu()->girdi(QStringLiteral("Yeni Gönderi"))->secili());

    ekran->durum().ayarlarDegisti(ekran->durum().ayarlar().kopyala({.teslimListesi = true}));
    QStringList sekiz = yedi;
    sekiz.insert(2, QStringLiteral("İrsaliyeler"));
    EXPECT_EQ(menuBasliklari(), sekiz);
}

TEST_F(AnaEkranTesti, RozetYalnizcaOncekiGunlerdenAcikKalanListeleriSayar)
{
    ayarYaz(QStringLiteral("teslim_listesi"), QStringLiteral("1"));
    listeEkle(1, false); // yesterday, open: counts
    listeEkle(3, false); // three days ago, open: counts
    listeEkle(0, false); // today: never counts
    listeEkle(2, true);  // cut: never counts
    ac();
    const QString rozetAdi = QStringLiteral("menu-rozet-İrsaliyeler");
    BEKLE_DOGRU(ekran->findChild<QLabel*>(rozetAdi));
    EXPECT_EQ(ekran->findChild<QLabel*>(rozetAdi)->text(), QStringLiteral("2"));
    EXPECT_EQ(ekran->durum().acikListeSayisi(), 2);

    // Turning lists off (as the settings page does) clears the badge and the entry.
    ekran->durum().ayarlarDegisti(ekran->durum().ayarlar().kopyala({.teslimListesi = false}));
    BEKLE_DOGRU(ekran->durum().acikListeSayisi() == 0);
    EXPECT_FALSE(ekran->findChild<QLabel*>(rozetAdi));
    EXPECT_FALSE(menuBasliklari().contains(QStringLiteral("İrsaliyeler")));
}

TEST_F(AnaEkranTesti, IrsaliyelerSayfasiListeleriGosterirVeRozetiYeniletir)
{
    ayarYaz(QStringLiteral("teslim_listesi"), QStringLiteral("1"));
    listeEkle(1, false);
    ac();
    const QString rozetAdi = QStringLiteral("menu-rozet-İrsaliyeler");
    BEKLE_DOGRU(ekran->findChild<QLabel*>(rozetAdi));
    ekran->menu()->girdi(QStringLiteral("İrsaliyeler"))->click();
    BEKLE_DOGRU(qobject_cast<TeslimListeleriEkrani*>(ekran->sayfa()));
    auto* sayfa = qobject_cast<TeslimListeleriEkrani*>(ekran->sayfa());
    BEKLE_DOGRU(sayfa->durum().acikListeler().size() == 1);
    // The list leaves the open ones elsewhere; the page's refresh recounts the shell's badge.
    ekran->durum().veritabani().veritabani().calistir(QStringLiteral("DELETE FROM teslim_listeleri"), {});
    sayfa->durum().yenile();
    BEKLE_DOGRU(ekran->durum().acikListeSayisi() == 0);
    BEKLE_DOGRU(sayfa->durum().acikListeler().isEmpty());
}

TEST_F(AnaEkranTesti, RozetSifirkenYok)
{
    ayarYaz(QStringLiteral("teslim_listesi"), QStringLiteral("1"));
    listeEkle(0, false);
    ac();
    EXPECT_TRUE(menuBasliklari().contains(QStringLiteral("İrsaliyeler")));
    EXPECT_FALSE(ekran->findChild<QLabel*>(QStringLiteral("menu-rozet-İrsaliyeler")));
}

TEST_F(AnaEkranTesti, MenuGirdisiSayfayiDegistirirSeciliGirdiTiklamayiYokSayar)
{
    ac();
    QWidget* ilkSayfa = ekran->sayfa();
    ekran->menu()->girdi(QStringLiteral("Kişiler"))->click();
    BEKLE_DOGRU(ekran->durum().seciliSayfa() == QStringLiteral("Kişiler"));
    BEKLE_DOGRU(ekran->sayfa() && ekran->sayfa() != ilkSayfa);
    EXPECT_EQ(ekran->sayfa()->findChild<QLabel*>(QStringLiteral("sayfaBasligiMetni"))->text(),
              QStringLiteral("Kişiler"));
    EXPECT_TRUE(ekran->menu()->girdi(QStringLiteral("Kişiler"))->secili());
    EXPECT_FALSE(ekran->menu()->girdi(QStringLiteral("Yeni Gönderi"))->secili());

    QWidget* kisilerSayfasi = ekran->sayfa();
    int sinyal = 0;
    QObject::connect(ekran->menu(), &YanMenu::secildi, [&] { ++sinyal; });
    ekran->menu()->girdi(QStringLiteral("Kişiler"))->click();
    EXPECT_EQ(sinyal, 0);
    EXPECT_EQ(ekran->sayfa(), kisilerSayfasi);
    // A rebuild with new settings keeps the page on show.
    ekran->durum().ayarlarDegisti(ekran->durum().ayarlar().kopyala({.fisKopya = 2}));
    EXPECT_EQ(ekran->sayfa(), kisilerSayfasi);
}

TEST_F(AnaEkranTesti, TasarimSayfasindanCikisKorumayaSorulur)
{
    ac();
    AnaEkranDurumu& d = ekran->durum();
    QCoro::waitFor(d.sayfaSec(QStringLiteral("Tasarım")));
    ASSERT_EQ(d.seciliSayfa(), QStringLiteral("Tasarım"));

    int soru = 0;
    bool cevap = false;
    d.tasarimCikisDenetiminiKur([&]() -> QCoro::Task<bool> {
        ++soru;
        co_return cevap;
    });
    QCoro::waitFor(d.sayfaSec(QStringLiteral("Analiz")));
    EXPECT_EQ(soru, 1);
    EXPECT_EQ(d.seciliSayfa(), QStringLiteral("Tasarım"));

    // Selecting the design page itself does not ask.
    QCoro::waitFor(d.sayfaSec(QStringLiteral("Tasarım")));
    EXPECT_EQ(soru, 1);

    cevap = true;
    QCoro::waitFor(d.sayfaSec(QStringLiteral("Analiz")));
    EXPECT_EQ(soru, 2);
    EXPECT_EQ(d.seciliSayfa(), QStringLiteral("Analiz"));

    // Leaving another page never asks.
    QCoro::waitFor(d.sayfaSec(QStringLiteral("Kişiler")));
    EXPECT_EQ(soru, 2);
}

// A menu entry reached with Tab holds the focus when the window turns compact and the menu is
// built anew: the focus is parked on the window, not left with nothing.
TEST_F(AnaEkranTesti, DaralanPenceredeMenuOdagiPencereyeKalir)
{
    ac();
    ekran->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ekran.get()));
    MenuGirdisi* girdi = ekran->menu()->girdi(sayfa::gonderiKayitlari);
    ASSERT_NE(girdi, nullptr);
    girdi->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(girdi->hasFocus());
    const int genis = ekran->menu()->width();
    ekran->resize(AnaEkran::kompaktSiniri - 100, 800);
    QTRY_VERIFY(ekran->menu()->width() < genis);
    EXPECT_EQ(QApplication::focusWidget(), ekran.get());
}

// F9's save waits on a book another program holds and the clerk picks another page: the
// new-shipment page stays and says why; the save then refused, the form is still there as typed.
TEST_F(AnaEkranTesti, KaydedilirkenYeniGonderiSayfasindanCikilmaz)
{
    ayarYaz(QStringLiteral("fis_yazici"), QStringLiteral("Ofis Lazer"));
    ayarYaz(QStringLiteral("etiket_yazici"), QStringLiteral("Zebra GK420"));
    ac();
    AnaEkranDurumu& d = ekran->durum();
    auto* yeni = qobject_cast<YeniGonderiEkrani*>(ekran->sayfa());
    ASSERT_NE(yeni, nullptr);
    yeni->gonderenBlogu()->adAlani()->setText(QStringLiteral("ÖZEL KARGO"));
    yeni->aliciBlogu()->adAlani()->setText(QStringLiteral("ŞAHİN GIDA"));
    yeni->adetAlani()->setText(QStringLiteral("3"));
    yeni->adetAlani()->setFocus();
    {
        KilitliDefter kilit(dizin.filePath(QStringLiteral("nuvelo.db")));
        QTest::keyClick(yeni->adetAlani(), Qt::Key_F9);
        ASSERT_TRUE(yeni->durum().formKilitli());
        QCoro::waitFor(d.sayfaSec(sayfa::gonderiKayitlari));
        EXPECT_EQ(d.seciliSayfa(), sayfa::yeniGonderi);
        EXPECT_EQ(ekran->sayfa(), yeni);
        QWidget* cubuk = gosterilenMesaj(yeni);
        ASSERT_NE(cubuk, nullptr);
        EXPECT_EQ(
            cubuk->findChild<QLabel*>(QStringLiteral("mesajMetni"))->text(),
            QStringLiteral("Gönderi kaydedilip basılıyor; başka sayfaya geçmek için bitmesini bekleyin"));
        QTRY_VERIFY_WITH_TIMEOUT(!yeni->durum().formKilitli(), 20000);
    }
    EXPECT_EQ(yeni->aliciBlogu()->adAlani()->text(), QStringLiteral("ŞAHİN GIDA"));
    EXPECT_EQ(yeni->adetAlani()->text(), QStringLiteral("3"));
    // The save answered: the page may be left.
    QCoro::waitFor(d.sayfaSec(sayfa::gonderiKayitlari));
    EXPECT_EQ(d.seciliSayfa(), sayfa::gonderiKayitlari);
}

TEST_F(AnaEkranTesti, KorumaHatasiSayfayiDegistirmezVeGunlugeYazilir)
{
    ac();
    AnaEkranDurumu& d = ekran->durum();
    QCoro::waitFor(d.sayfaSec(QStringLiteral("Tasarım")));
    d.tasarimCikisDenetiminiKur([]() -> QCoro::Task<bool> {
        throw std::runtime_error("tasarım kaydedilemedi");
        co_return true;
    });
    QCoro::waitFor(d.sayfaSec(QStringLiteral("Ayarlar")));
    EXPECT_EQ(d.seciliSayfa(), QStringLiteral("Tasarım"));
    EXPECT_TRUE(gunlukMetni().contains(QStringLiteral("Yakalanmayan hata | hata: tasarım kaydedilemedi")));
}

TEST_F(AnaEkranTesti, DarPenceredeMenuKompakt)
{
    struct Durum
    {
        int genislik;
        bool kompakt;
        int menuGenisligi;
    };
    for (const Durum& d : {Durum{1099, true, 76}, Durum{1100, false, 236}}) {
        SCOPED_TRACE(d.genislik);
        ac(d.genislik);
        BEKLE_DOGRU(ekran->menu()->kompakt() == d.kompakt);
        EXPECT_EQ(ekran->menu()->width(), d.menuGenisligi);
        if (d.kompakt) {
            EXPECT_EQ(ekran->menu()->girdi(QStringLiteral("Analiz"))->toolTip(), QStringLiteral("Analiz"));
        }
        ekran->grab().save(ciktiDizini() + QStringLiteral("/ana-ekran-%1.png").arg(d.genislik));
    }
    // Narrowing a full-width shell makes the menu compact.
    ekran->resize(900, 800);
    BEKLE_DOGRU(ekran->menu()->kompakt());
}

// Every page sits in the page margins of the window's width: 20 at the sides below 1100 px, 32
// from there, 24 on top; a wide window centres a page of at most 1240 px.
TEST_F(AnaEkranTesti, SayfaKenarBosluklariPencereGenisliginden)
{
    struct Durum
    {
        int genislik;
        int sol; // from the menu's right edge
    };
    ac(1400);
    tema::uygula(ekran.get());
    QCoro::waitFor(ekran->durum().sayfaSec(QStringLiteral("Gönderi Kayıtları")));
    // Only the records page is left in the page area.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : ekran->findChild<QWidget*>(QStringLiteral("sayfaAlani"))
                          ->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(w == ekran->sayfa() || !w->isVisible()) << w->objectName().toStdString();
    for (const Durum& d :
         {Durum{1400, 32}, Durum{1000, 20}, Durum{1099, 20}, Durum{1100, 32}, Durum{1920, 32}}) {
        SCOPED_TRACE(d.genislik);
        ekran->resize(d.genislik, 800);
        BEKLE_DOGRU(ekran->menu()->kompakt() == (d.genislik < AnaEkran::kompaktSiniri));
        QApplication::processEvents();
        const QRect sayfa(ekran->sayfa()->mapTo(ekran.get(), QPoint(0, 0)), ekran->sayfa()->size());
        const int menuSagi = ekran->menu()->geometry().right() + 1;
        const int alan = d.genislik - menuSagi;
        EXPECT_EQ(sayfa.top(), 24);
        EXPECT_EQ(sayfa.width(), std::min(AnaEkran::sayfaEnGenis, alan - 2 * d.sol));
        EXPECT_NEAR(sayfa.left() - menuSagi, (alan - sayfa.width()) / 2, 1);
        if (d.genislik <= 1400) {
            EXPECT_EQ(sayfa.left() - menuSagi, d.sol);
        }
        QTest::qWait(250); // the menu's selection fades over 200 ms
        ekran->grab().save(ciktiDizini() + QStringLiteral("/ana-ekran-kenar-%1.png").arg(d.genislik));
    }
}

// The counter page keeps to the same margins as the others: its title sits where the records
// page's does and its first card lines up under it, at a narrow and at a wide window.
TEST_F(AnaEkranTesti, YeniGonderiSayfasiDigerSayfalarlaAyniKenarda)
{
    ac(1400);
    tema::uygula(ekran.get());
    const auto yer = [&](QWidget* w) { return w->mapTo(ekran.get(), QPoint(0, 0)); };
    const auto baslikYeri = [&](const QString& sayfa) {
        QCoro::waitFor(ekran->durum().sayfaSec(sayfa));
        QApplication::processEvents();
        auto* baslik = ekran->sayfa()->findChild<SayfaBasligi*>();
        return baslik ? yer(baslik) : QPoint(-1, -1);
    };
    for (const int genislik : {1000, 1400}) {
        SCOPED_TRACE(genislik);
        ekran->resize(genislik, 800);
        BEKLE_DOGRU(ekran->menu()->kompakt() == (genislik < AnaEkran::kompaktSiniri));
        const QPoint kayitlar = baslikYeri(QStringLiteral("Gönderi Kayıtları"));
        const QPoint yeni = baslikYeri(QStringLiteral("Yeni Gönderi"));
        EXPECT_EQ(yeni, kayitlar);
        auto* ilkKart = ekran->sayfa()->findChild<BaslikliKart*>();
        ASSERT_TRUE(ilkKart);
        EXPECT_EQ(yer(ilkKart).x(), kayitlar.x());
        ekran->grab().save(ciktiDizini() + QStringLiteral("/yeni-gonderi-kenar-%1.png").arg(genislik));
    }
}

TEST_F(AnaEkranTesti, AyarlarKaydedilinceAlinirYazilamayincaDegismez)
{
    ac();
    AnaEkranDurumu& d = ekran->durum();
    const Ayarlar yeni = d.ayarlar().kopyala({.duzenleyen = QStringLiteral("AYŞE"), .teslimListesi = true});
    QCoro::waitFor(d.ayarlariKaydet(yeni));
    EXPECT_EQ(d.ayarlar(), yeni);
    EXPECT_EQ(ayarlariOku(vt->veritabani()).duzenleyen, QStringLiteral("AYŞE"));
    EXPECT_TRUE(menuBasliklari().contains(QStringLiteral("İrsaliyeler")));

    // A write that fails reaches the caller and leaves the shell's settings as they were.
    vt->veritabani().calistir(
        "CREATE TRIGGER ayar_yasak BEFORE INSERT ON ayarlar BEGIN SELECT RAISE(ABORT, 'salt okunur'); END;");
    const Ayarlar reddedilen = yeni.kopyala({.duzenleyen = QStringLiteral("MEHMET")});
    EXPECT_TRUE(hataTuruMu<std::exception>(hatasiniBekle(d.ayarlariKaydet(reddedilen))));
    EXPECT_EQ(d.ayarlar(), yeni);
}

TEST_F(AnaEkranTesti, OkunamayanAyarlarUzerineVarsayilanYazilmaz)
{
    ayarYaz(QStringLiteral("duzenleyen"), QStringLiteral("AYŞE"));
    ayarYaz(QStringLiteral("kurulum_tamam"), QStringLiteral("0"));
    vt->veritabani().calistir("ALTER TABLE ayarlar RENAME TO ayarlar_gizli;");
    AnaEkran& e = ac();
    AnaEkranDurumu& d = e.durum();
    EXPECT_TRUE(d.ayarlarOkunamadi());
    // Setup counts as complete: the wizard would write its defaults over the stored settings.
    EXPECT_TRUE(d.ayarlar().kurulumTamam);
    EXPECT_FALSE(d.kurulumGerekli());
    BEKLE_DOGRU(gosterilenMesaj(&e));
    EXPECT_TRUE(gosterilenMesaj(&e)->findChild<QLabel*>()->text().startsWith(
        QStringLiteral("Kayıtlı ayarlar okunamadı")));
    EXPECT_TRUE(gosterilenMesaj(&e)->property("turuncu").toBool()) << "a failure wears the warning colour";
    e.grab().save(ciktiDizini() + QStringLiteral("/ayarlar-okunamadi.png"));
    EXPECT_TRUE(hataTuruMu<AyarlarOkunamadiHatasi>(hatasiniBekle(d.ayarlariKaydet(d.ayarlar()))));

    // Once the table can be read again (next page switch), the stored settings come back.
    vt->veritabani().calistir("ALTER TABLE ayarlar_gizli RENAME TO ayarlar;");
    QCoro::waitFor(d.sayfaSec(QStringLiteral("Kişiler")));
    EXPECT_FALSE(d.ayarlarOkunamadi());
    EXPECT_EQ(d.ayarlar().duzenleyen, QStringLiteral("AYŞE"));
    EXPECT_FALSE(hatasiniBekle(d.ayarlariKaydet(d.ayarlar())));
}

// Another program holds the book from the start: the shell opens on the defaults and says so in
// Turkish; a menu click reads again on a worker while the window stays live; once the book is
// free the stored settings come back, and a save refused by a new lock leaves them as they were.
TEST_F(AnaEkranTesti, KilitliDefterdeAyarlarIsciyleOkunurVeYazilir)
{
    ayarYaz(QStringLiteral("duzenleyen"), QStringLiteral("AYŞE"));
    const QString yol = dizin.filePath(QStringLiteral("nuvelo.db"));
    vt.reset();
    vt = veritabaniniAc(yol, testKilitBeklemesiMs);
    std::optional<KilitliDefter> kilit(std::in_place, yol);
    ekran = std::make_unique<AnaEkran>(*vt, *katalog, baski, QStringLiteral("Merkez"));
    ekran->resize(1360, 800);
    ekran->show();
    AnaEkranDurumu& d = ekran->durum();
    BEKLE_DOGRU(d.ayarlarYuklendi() && ekran->menu()->isVisible());
    EXPECT_TRUE(d.ayarlarOkunamadi());
    BEKLE_DOGRU(gosterilenMesaj(ekran.get()));
    EXPECT_TRUE(gosterilenMesaj(ekran.get())
                    ->findChild<QLabel*>()
                    ->text()
                    .startsWith(QStringLiteral("Kayıtlı ayarlar okunamadı")));
    EXPECT_TRUE(gosterilenMesaj(ekran.get())->property("turuncu").toBool());
    EXPECT_FALSE(sqliteMetniGorunuyor());

    {
        // The page on show chosen again: only the second read is measured.
        CanlilikOlcer olcer;
        auto secim = d.sayfaSec(sayfa::yeniGonderi);
        QCoro::waitFor(std::move(secim));
        EXPECT_LT(olcer.enUzunAraMs(), enUzunIzinliAraMs);
        EXPECT_TRUE(d.ayarlarOkunamadi());
    }
    kilit.reset();
    QCoro::waitFor(d.sayfaSec(sayfa::yeniGonderi));
    EXPECT_FALSE(d.ayarlarOkunamadi());
    EXPECT_EQ(d.ayarlar().duzenleyen, QStringLiteral("AYŞE"));

    const Ayarlar kayitli = d.ayarlar();
    kilit.emplace(yol);
    CanlilikOlcer olcer;
    const std::exception_ptr hata =
        hatasiniBekle(d.ayarlariKaydet(kayitli.kopyala({.duzenleyen = QStringLiteral("MEHMET")})));
    EXPECT_LT(olcer.enUzunAraMs(), enUzunIzinliAraMs);
    ASSERT_TRUE(hata);
    try {
        std::rethrow_exception(hata);
    } catch (const std::exception& e) {
        EXPECT_TRUE(veritabaniHataMetni(e).startsWith(kilitliDefterMetni));
    }
    EXPECT_EQ(d.ayarlar(), kayitli);
    kilit.reset();
    EXPECT_EQ(ayarlariOku(vt->veritabani()).duzenleyen, QStringLiteral("AYŞE"));
}

TEST_F(AnaEkranTesti, KisiAnalizi)
{
    ac();
    AnaEkranDurumu& d = ekran->durum();
    KisiKaydi kisi;
    kisi.id = 7;
    kisi.kisi.unvan = QStringLiteral("ŞAHİN GIDA");
    d.kisiGonderileriniGoster(kisi);
    EXPECT_EQ(d.seciliSayfa(), QStringLiteral("Analiz"));
    ASSERT_TRUE(d.filtre().kisi());
    EXPECT_EQ(d.filtre().kisi()->id, 7);
    EXPECT_FALSE(d.filtre().rol());
    EXPECT_TRUE(ekran->menu()->girdi(QStringLiteral("Analiz"))->secili());
}

// Every page is left while its load still waits for a worker, then the window holding the shell
// closes before the event loop comes round, the shell let go first as the program replaces it, or
// not: no page of it outlives it, and the loads that answer afterwards touch nothing of it (the
// analysis and records pages read the shell's shared filter when they show what they loaded).
TEST_F(AnaEkranTesti, KabukBirakilincaYuklenenSayfalariOnunlaGider)
{
    for (const bool birakilir : {false, true}) {
        SCOPED_TRACE(birakilir ? "kabuk bırakılır" : "kabuk pencereyle gider");
        auto pencere = std::make_unique<QWidget>();
        auto* kabuk = new AnaEkran(*vt, *katalog, baski, QStringLiteral("Merkez"), pencere.get());
        pencere->resize(1360, 800);
        pencere->show();
        BEKLE_DOGRU(kabuk->durum().ayarlarYuklendi() && kabuk->menu()->isVisible());
        std::vector<QPointer<QWidget>> sayfalar;
        {
            IsciHavuzunuTut tut;
            for (const MenuOgesi& oge : tumMenuOgeleri()) {
                auto secim = kabuk->durum().sayfaSec(oge.baslik);
                QCoro::waitFor(std::move(secim));
                ASSERT_EQ(kabuk->durum().seciliSayfa(), oge.baslik);
                sayfalar.emplace_back(kabuk->sayfa());
            }
            QPointer<AnaEkran> eski(kabuk);
            if (birakilir)
                ogeyiBirak(kabuk);
            pencere.reset();
            EXPECT_FALSE(eski);
            for (std::size_t i = 0; i < sayfalar.size(); ++i)
                EXPECT_FALSE(sayfalar[i]) << tumMenuOgeleri()[i].baslik.toStdString();
        }
        // The held reads answer now; each answer resumes its load on this thread.
        for (int tur = 0; tur < 8; ++tur) {
            isciHavuzu().waitForDone();
            yazmaHavuzu().waitForDone();
            QCoreApplication::sendPostedEvents();
        }
    }
}

TEST_F(AnaEkranTesti, KurulumuAcKurulumAnahtariniAyarDegisikligindeArtirir)
{
    vt->veritabani().calistir("DELETE FROM ayarlar WHERE anahtar = 'kurulum_tamam';");
    ekran = std::make_unique<AnaEkran>(*vt, *katalog, baski, QStringLiteral("Merkez"));
    ekran->show();
    BEKLE_DOGRU(ekran->durum().ayarlarYuklendi());
    AnaEkranDurumu& d = ekran->durum();
    EXPECT_TRUE(d.kurulumGerekli()); // a fresh database has no completed setup
    const int anahtar = d.kurulumAnahtari();
    d.ayarlarDegisti(d.ayarlar());
    EXPECT_EQ(d.kurulumAnahtari(), anahtar + 1);
    d.kurulumBitti();
    d.ayarlarDegisti(d.ayarlar());
    EXPECT_EQ(d.kurulumAnahtari(), anahtar + 1);
    d.kurulumuAc();
    EXPECT_TRUE(d.kurulumGerekli());
}

} // namespace
} // namespace nuvelo::test

namespace nuvelo::test {
namespace {

// At the smallest window the records table shows each receipt number and date whole; the names
// give way.
TEST_F(AnaEkranTesti, EnKucukPenceredeFisNoVeTarihKesilmez)
{
    for (int i = 0; i < 3; ++i) {
        Gonderi g;
        g.tarih = QDateTime(QDate(2026, 12, 17), QTime(23, 58));
        g.gonderen.unvan = QStringLiteral("ÇİÇEKÇİ İLKNUR ŞAHİNOĞLU TEKSTİL SANAYİ");
        g.alici.unvan = QStringLiteral("GÜNEŞLİ MOBİLYA DEKORASYON");
        g.ucret = 12500;
        GonderiDeposu(*vt).gonderiKaydet(g, std::nullopt);
    }
    // A receipt number of six nines, the widest there is.
    vt->veritabani().calistir(QStringLiteral("UPDATE gonderiler SET id = 999999 WHERE id = 3"), {});
    ekran = std::make_unique<AnaEkran>(*vt, *katalog, baski, QStringLiteral("Merkez"));
    ekran->resize(760, 480);
    ekran->show();
    BEKLE_DOGRU(ekran->durum().ayarlarYuklendi() && ekran->menu()->isVisible());
    ekran->menu()->girdi(QStringLiteral("Gönderi Kayıtları"))->click();
    BEKLE_DOGRU(qobject_cast<GonderiKayitlariEkrani*>(ekran->sayfa()));
    auto* sayfa = qobject_cast<GonderiKayitlariEkrani*>(ekran->sayfa());
    BEKLE_DOGRU(sayfa->tablo()->modeli()->gonderiler().size() == 3 && sayfa->tablo()->isVisible());
    GonderiTablosu* tablo = sayfa->tablo();
    QCoreApplication::sendPostedEvents();
    ekran->grab().save(ciktiDizini() + QStringLiteral("/kayitlar-760x480.png"));
    struct Sutun
    {
        int sutun;
        QFont yazi;
        int kenarlar; // the text area's margins in the cell
    };
    const int kenar = GonderiSatiriCizici::kenar;
    for (const Sutun& s : {Sutun{GonderiTablosuModeli::fisNo, tema::yazi(13, 700), kenar + 6},
                           Sutun{GonderiTablosuModeli::tarih, tema::yazi(13, 500), 6 + kenar}}) {
        SCOPED_TRACE(s.sutun);
        for (int satir = 0; satir < 3; ++satir) {
            const QString metin = tablo->modeli()->index(satir, s.sutun).data().toString();
            EXPECT_GE(tablo->columnWidth(s.sutun), QFontMetrics(s.yazi).horizontalAdvance(metin) + s.kenarlar)
                << metin.toStdString();
        }
    }
    EXPECT_EQ(tablo->modeli()->index(0, GonderiTablosuModeli::fisNo).data().toString(),
              QStringLiteral("F-2026-999999"));
    // The headings stay whole as well.
    QFont baslik = tema::yazi(11.5, 800);
    baslik.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    int toplam = 0;
    for (int i = 0; i < tablo->modeli()->columnCount(); ++i) {
        EXPECT_GE(tablo->columnWidth(i), QFontMetrics(baslik).horizontalAdvance(
                                             tablo->modeli()->headerData(i, Qt::Horizontal).toString()) +
                                             12)
            << i;
        toplam += tablo->columnWidth(i);
    }
    EXPECT_EQ(toplam, tablo->viewport()->width()) << "the other columns give way, nothing runs off";
}

} // namespace
} // namespace nuvelo::test
