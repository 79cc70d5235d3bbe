// The settings page in the home shell, offscreen: choosing printers, the İRSALİYE switch reaching
// the menu, the printer-list error box, the card layout at two widths, steppers, test print
// without a printer and the engine card; pictures of the page go to the artefact folder.
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/veritabani_servisi.h"
#include "labels/etiket_ayarlari.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/kilitli_defter.h"
#include "ortak/tekerlek.h"
#include "platform/belge_yazdirma.h"
#include "platform/ekran/dosya_sec.h"
#include "platform/ekran/kayit_yeri_sec.h"
#include "platform/platform_islevleri.h"
#include "platform/yazdirma_biriktiricisi.h"
#include "print/baski_basari_metni.h"
#include "settings/ekran/adimlayici.h"
#include "settings/ekran/ayar_dosyasi_karti.h"
#include "settings/ekran/ayar_ogeleri.h"
#include "settings/ekran/ayarlar_ekrani.h"
#include "settings/ekran/buro_bilgileri_karti.h"
#include "settings/ekran/destek_bilgileri_karti.h"
#include "settings/ekran/etiket_motoru_karti.h"
#include "settings/ekran/yazici_karti.h"
#include "shell/ekran/ana_ekran.h"
#include "shell/ekran/yan_menu.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

namespace nuvelo::test {
namespace {

// The platform's printer list as the test needs it; nothing is printed through it.
class SahteYaziciListesi final : public platform::BelgeYazdirmaServisi
{
public:
    std::vector<platform::KuruluYazici> yazicilar;
    std::optional<std::string> hata;

    std::vector<platform::KuruluYazici> yazicilariListele() override
    {
        if (hata)
            throw platform::BelgeYazdirmaHatasi(*hata);
        return yazicilar;
    }
    platform::SayfaOlcusu sayfaSec(const std::string&, const platform::SayfaOlcusu& istenen, bool) override
    {
        return istenen;
    }
    bool pdfYazdir(const std::string&, const std::string&, const std::string&, const platform::SayfaOlcusu&,
                   bool, std::string*) override
    {
        return false;
    }
};

class AyarlarEkraniTesti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ekranOrtaminiHazirla();
        vt = veritabaniniAc(dizin.filePath(QStringLiteral("nuvelo.db")));
        katalog.emplace(yaziTipleriniYukle());
        liste->yazicilar = {{"Zebra ZD220", false}, {"HP LaserJet", true}};
    }

    void TearDown() override { ekran.reset(); }

    void ayarYaz(const Ayarlar& a) { nuvelo::ayarlariKaydet(vt->veritabani(), a); }

    // The home shell with the settings page chosen and the printer listing over.
    AyarlarEkrani& ac(int genislik = 1280, int yukseklik = 860)
    {
        // The page is reached from the menu view, so setup counts as complete.
        nuvelo::ayarYaz(vt->veritabani(), QStringLiteral("kurulum_tamam"), QStringLiteral("1"));
        baski = std::make_unique<BaskiServisi>(dizin.path(), platform::yerelBiriktiriciOlustur(), liste);
        ekran = std::make_unique<AnaEkran>(*vt, *katalog, *baski, QStringLiteral("Merkez"));
        tema::uygula(ekran.get());
        ekran->resize(genislik, yukseklik);
        ekran->show();
        [&] { BEKLE_DOGRU(ekran->durum().ayarlarYuklendi() && ekran->menu()->isVisible()); }();
        ekran->durum().sayfaSec(QStringLiteral("Ayarlar"));
        [&] {
            BEKLE_DOGRU(qobject_cast<AyarlarEkrani*>(ekran->sayfa()) &&
                        !sayfa().durum().yazicilarYukleniyor());
        }();
        // The page settles its layout over a few turns of the event loop after the listing; a
        // click before that can meet a button that has no height yet and miss it.
        [&] { BEKLE_DOGRU(dugmelerYerlesti()); }();
        return sayfa();
    }

    bool dugmelerYerlesti() const
    {
        for (const QAbstractButton* d : sayfa().findChildren<QAbstractButton*>())
            if (d->isVisible() && (d->width() <= 0 || d->height() <= 0))
                return false;
        return true;
    }

    AyarlarEkrani& sayfa() const { return *qobject_cast<AyarlarEkrani*>(ekran->sayfa()); }
    // Every stored settings row, to see that nothing at all was written.
    QString ayarDokumu()
    {
        QString dokum;
        for (const sqlite::Satir& r :
             vt->veritabani().sorgula(QStringLiteral("SELECT anahtar, deger FROM ayarlar ORDER BY anahtar")))
            dokum += r.deger(QStringLiteral("anahtar")).toString() + QLatin1Char('=') +
                     r.deger(QStringLiteral("deger")).toString() + QLatin1Char('\n');
        return dokum;
    }
    QScrollBar* sayfaCubugu() const
    {
        return ekran->findChild<QScrollArea*>(QStringLiteral("sayfaKaydirma"))->verticalScrollBar();
    }
    Ayarlar kayitli() { return ayarlariOku(vt->veritabani()); }

    QStringList menuBasliklari() const
    {
        QStringList b;
        for (MenuGirdisi* g : ekran->menu()->girdiler())
            b << g->baslik();
        return b;
    }

    void sec(QComboBox* kutu, const QString& deger)
    {
        const int i = kutu->findData(deger);
        ASSERT_GE(i, 0) << deger.toStdString();
        kutu->setCurrentIndex(i);
        Q_EMIT kutu->activated(i);
    }

    QString bildirimMetni() const
    {
        QWidget* b = sayfa().gosterilenBildirim();
        return b ? b->findChild<QLabel*>()->text() : QString();
    }

    // The whole page, also the part scrolled out of view.
    void resimKaydet(const QString& ad)
    {
        // Late layout changes (the printer recognition's proposal) settle first.
        QTest::qWait(150);
        const QString yol = ciktiDizini() + QLatin1Char('/') + ad;
        ASSERT_TRUE(sayfa().grab().save(yol)) << yol.toStdString();
        ASSERT_TRUE(ekran->grab().save(ciktiDizini() + QStringLiteral("/pencere_") + ad));
    }

    QTemporaryDir dizin;
    std::unique_ptr<VeritabaniServisi> vt;
    std::optional<YaziTipiKatalogu> katalog;
    std::shared_ptr<SahteYaziciListesi> liste = std::make_shared<SahteYaziciListesi>();
    std::unique_ptr<BaskiServisi> baski;
    std::unique_ptr<AnaEkran> ekran;
};

TEST_F(AyarlarEkraniTesti, IkiKarttaPdfSecilinceVeritabaninaYazilir)
{
    ayarYaz(varsayilanAyarlar().kopyala({.kurulumTamam = true}));
    AyarlarEkrani& s = ac();
    QComboBox* etiket = s.etiketKarti()->yaziciKutusu();
    QComboBox* fis = s.fisKarti()->yaziciKutusu();
    EXPECT_TRUE(etiket->isVisible());
    EXPECT_EQ(etiket->count(), 3);
    EXPECT_EQ(etiket->itemText(0), QStringLiteral("PDF olarak kaydet (test, yazıcı gerekmez)"));
    EXPECT_EQ(etiket->itemText(2), QStringLiteral("HP LaserJet  (varsayılan)"));
    EXPECT_EQ(etiket->currentIndex(), -1);
    EXPECT_EQ(etiket->placeholderText(), QStringLiteral("Yazıcı seçin"));

    sec(etiket, QStringLiteral("__pdf__"));
    sec(fis, QStringLiteral("__pdf__"));
    BEKLE_DOGRU(kayitli().fisYazici == QStringLiteral("__pdf__") &&
                kayitli().etiketYazici == QStringLiteral("__pdf__"));
    // The shell takes the settings once the write has come back from the writer thread.
    BEKLE_DOGRU(ekran->durum().ayarlar().fisYazici == QStringLiteral("__pdf__") &&
                ekran->durum().ayarlar().etiketYazici == QStringLiteral("__pdf__"));
    EXPECT_EQ(etiket->currentText(), QStringLiteral("PDF olarak kaydet (test, yazıcı gerekmez)"));
    EXPECT_EQ(fis->currentText(), QStringLiteral("PDF olarak kaydet (test, yazıcı gerekmez)"));
    // Other settings are written back unchanged.
    EXPECT_TRUE(kayitli().kurulumTamam);
    // With a label printer the comparison print can be pressed.
    EXPECT_TRUE(s.motorKarti()->karsilastirmaDugmesi()->isEnabled() ||
                !s.durum().islemler().motorKarsilastirmaBas);
}

TEST_F(AyarlarEkraniTesti, IrsaliyeAnahtariMenuyeVeVeritabaninaUlasir)
{
    AyarlarEkrani& s = ac();
    EXPECT_FALSE(menuBasliklari().contains(QStringLiteral("İrsaliyeler")));
    QTest::mouseClick(s.teslimListesi()->dugme(), Qt::LeftButton);
    BEKLE_DOGRU(menuBasliklari().contains(QStringLiteral("İrsaliyeler")));
    EXPECT_TRUE(kayitli().teslimListesi);
    EXPECT_TRUE(s.teslimListesi()->acik());

    QTest::mouseClick(s.masrafModu()->segment(QStringLiteral("liste")), Qt::LeftButton);
    BEKLE_DOGRU(kayitli().masrafModu == MasrafModu::liste);
    EXPECT_EQ(s.masrafModu()->secili(), QStringLiteral("liste"));
    // The page stays: the shell took the settings without building it again.
    EXPECT_EQ(&sayfa(), &s);
}

TEST_F(AyarlarEkraniTesti, SayfaDegisinceBuroKartininBekleyenKaydiYazilir)
{
    AyarlarEkrani& s = ac();
    ASSERT_TRUE(s.buroKarti());
    auto* sorumlu = s.buroKarti()->findChild<QLineEdit*>(QStringLiteral("sorumlu"));
    ASSERT_TRUE(sorumlu);
    QTest::keyClicks(sorumlu, QStringLiteral("Ayse Yilmaz"));
    ASSERT_TRUE(s.buroKarti()->kayitBekliyor());
    // The clerk leaves the page before the delayed save was due.
    QPointer<AyarlarEkrani> eski(&s);
    ekran->durum().sayfaSec(QStringLiteral("Yeni Gönderi"));
    BEKLE_DOGRU(!eski);
    // The page is gone; its save still reaches the book and then the shell.
    BEKLE_DOGRU(kayitli().duzenleyen == QStringLiteral("Ayse Yilmaz"));
    BEKLE_DOGRU(ekran->durum().ayarlar().duzenleyen == QStringLiteral("Ayse Yilmaz"));
}

// Another program holds the book: every control's save waits on the writer thread, the page
// stays live, says in Turkish why nothing changed and shows the stored value again; the shell
// keeps the stored settings and nothing is written.
TEST_F(AyarlarEkraniTesti, KilitliDefterdeSayfaCanliKalirVeNedeniniSoyler)
{
    vt.reset();
    vt = veritabaniniAc(dizin.filePath(QStringLiteral("nuvelo.db")), testKilitBeklemesiMs);
    AyarlarEkrani& s = ac();
    struct Durum
    {
        const char* ad;
        std::function<void()> eylem;
        std::function<bool()> sayfaKayitliyiGosteriyor;
    };
    const QList<Durum> durumlar{
        {"irsaliye", [&] { QTest::mouseClick(s.teslimListesi()->dugme(), Qt::LeftButton); },
         [&] { return !s.teslimListesi()->acik(); }},
        {"masraf",
         [&] { QTest::mouseClick(s.masrafModu()->segment(QStringLiteral("liste")), Qt::LeftButton); },
         [&] { return s.masrafModu()->secili() == QStringLiteral("kapali"); }},
        {"etiket yazıcısı", [&] { sec(s.etiketKarti()->yaziciKutusu(), QStringLiteral("__pdf__")); },
         [&] { return s.etiketKarti()->yaziciKutusu()->currentIndex() == -1; }},
    };
    const QString once = ayarDokumu();
    const Ayarlar kabuktaki = ekran->durum().ayarlar();
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QStringList bildirimler;
        const QMetaObject::Connection baglanti =
            QObject::connect(&s.durum(), &AyarlarEkraniDurumu::bildirim,
                             [&](const AyarBildirimi& b) { bildirimler << b.metin; });
        {
            KilitliDefter kilit(dizin.filePath(QStringLiteral("nuvelo.db")));
            CanlilikOlcer olcer;
            d.eylem();
            BEKLE_DOGRU(!bildirimler.isEmpty());
            EXPECT_TRUE(bildirimler.first().startsWith(QStringLiteral("Ayarlar kaydedilemedi: ") +
                                                       kilitliDefterMetni))
                << bildirimler.first().toStdString();
            EXPECT_LT(olcer.enUzunAraMs(), enUzunIzinliAraMs);
            BEKLE_DOGRU(bildirimMetni().startsWith(QStringLiteral("Ayarlar kaydedilemedi: ")));
            EXPECT_TRUE(d.sayfaKayitliyiGosteriyor());
            EXPECT_FALSE(sqliteMetniGorunuyor());
        }
        QObject::disconnect(baglanti);
        EXPECT_EQ(ayarDokumu(), once);
        EXPECT_EQ(ekran->durum().ayarlar(), kabuktaki);
        EXPECT_FALSE(menuBasliklari().contains(QStringLiteral("İrsaliyeler")));
        EXPECT_EQ(&sayfa(), &s);
    }
}

TEST_F(AyarlarEkraniTesti, YaziciListesiAlinamazsaKirmiziKutuVeBulunamadi)
{
    liste->hata = "Yazdırma hizmeti çalışmıyor";
    ayarYaz(varsayilanAyarlar().kopyala({.etiketYazici = QStringLiteral("Zebra ZD220")}));
    AyarlarEkrani& s = ac();
    EXPECT_TRUE(s.hataKutusu()->isVisible());
    EXPECT_EQ(s.hataKutusu()->findChild<QLabel*>(QStringLiteral("yazici-hata-metni"))->text(),
              QStringLiteral("Yazıcılar listelenemedi: Yazdırma hizmeti çalışmıyor"));
    QComboBox* etiket = s.etiketKarti()->yaziciKutusu();
    EXPECT_EQ(etiket->count(), 1);
    EXPECT_EQ(etiket->currentIndex(), -1);
    EXPECT_EQ(etiket->placeholderText(), QStringLiteral("Zebra ZD220 (bulunamadı)"));
    resimKaydet(QStringLiteral("ayarlar_yazici_hatasi.png"));

    // "Yazıcıları yenile" lists again; the box goes once the service answers.
    liste->hata.reset();
    QTest::mouseClick(s.yenileDugmesi(), Qt::LeftButton);
    BEKLE_DOGRU(!s.durum().yazicilarYukleniyor() && !s.hataKutusu()->isVisible());
    EXPECT_EQ(etiket->currentText(), QStringLiteral("Zebra ZD220"));
}

TEST_F(AyarlarEkraniTesti, YaziciKartlariGenisteYanYanaDarAltAlta)
{
    ayarYaz(varsayilanAyarlar().kopyala(
        {.fisYazici = QStringLiteral("__pdf__"), .etiketYazici = QStringLiteral("Zebra ZD220")}));
    AyarlarEkrani& s = ac(1280);
    BEKLE_DOGRU(s.width() >= AyarlarEkrani::yanYanaSiniri);
    EXPECT_TRUE(s.yaziciKartlariYanYana());
    EXPECT_EQ(s.etiketKarti()->y(), s.fisKarti()->y());
    EXPECT_LT(s.etiketKarti()->x(), s.fisKarti()->x());
    resimKaydet(QStringLiteral("ayarlar_1280.png"));

    ekran->resize(760, 860);
    BEKLE_DOGRU(!s.yaziciKartlariYanYana());
    BEKLE_DOGRU(s.fisKarti()->y() > s.etiketKarti()->y() + s.etiketKarti()->height() - 1);
    resimKaydet(QStringLiteral("ayarlar_760.png"));
}

TEST_F(AyarlarEkraniTesti, AdimlayicilarSinirdaDururSifirlaYalnizcaSifirDegilkenGorunur)
{
    const Ayarlar a =
        varsayilanAyarlar().kopyala({.etiketGenislikMm = 200.0, .etiketHazirAyari = QStringLiteral("ozel")});
    ayarYaz(yaziciProfiliIle(a, yaziciProfiliOku(a).kopyala({.dil = YaziciDili::zpl, .solOfsetMm = 15.0})));
    AyarlarEkrani& s = ac();
    Adimlayici* genislik = s.boyutBolumu()->genislik();
    EXPECT_EQ(genislik->deger()->text(), QStringLiteral("200 mm"));
    EXPECT_EQ(s.boyutBolumu()->hazirAyar()->currentData().toString(), QStringLiteral("ozel"));
    QTest::mouseClick(genislik->artir(), Qt::LeftButton);
    QTest::mouseClick(genislik->azalt(), Qt::LeftButton);
    BEKLE_DOGRU(kayitli().etiketGenislikMm == 199.5);
    EXPECT_EQ(genislik->deger()->text(), QStringLiteral("199,5 mm"));

    Adimlayici* sol = s.kaymaBolumu()->solSag();
    EXPECT_EQ(sol->deger()->text(), QStringLiteral("15 mm"));
    EXPECT_TRUE(sol->sifirla()->isVisible());
    EXPECT_FALSE(s.kaymaBolumu()->yukariAsagi()->sifirla()->isVisible());
    QTest::mouseClick(sol->artir(), Qt::LeftButton);
    EXPECT_EQ(sol->deger()->text(), QStringLiteral("15 mm"));
    QTest::mouseClick(sol->sifirla(), Qt::LeftButton);
    BEKLE_DOGRU(yaziciProfiliOku(kayitli()).solOfsetMm == 0.0);
    EXPECT_FALSE(sol->sifirla()->isVisible());
    // Not the driver language: no driver switch.
    EXPECT_FALSE(s.kaymaBolumu()->surucuAnahtari()->isVisible());

    // Choosing a preset applies its size; the picker's element name carries the key.
    s.boyutBolumu()->hazirAyar()->setCurrentIndex(2);
    Q_EMIT s.boyutBolumu()->hazirAyar()->activated(2);
    BEKLE_DOGRU(kayitli().etiketYukseklikMm == 150.0);
    EXPECT_EQ(s.boyutBolumu()->hazirAyar()->objectName(), QStringLiteral("hazir-ayar-100x150"));
    EXPECT_EQ(s.etiketKarti()->altBaslik()->text(), QStringLiteral("100×150mm · 203dpi · Termal"));
}

TEST_F(AyarlarEkraniTesti, CetvelAlanlariUygulaIleKaymayiKaydeder)
{
    const Ayarlar a = varsayilanAyarlar();
    ayarYaz(yaziciProfiliIle(a, yaziciProfiliOku(a).kopyala({.dil = YaziciDili::tspl})));
    AyarlarEkrani& s = ac();
    QTest::keyClicks(s.kaymaBolumu()->solKenar(), QStringLiteral("2,3"));
    QTest::keyClicks(s.kaymaBolumu()->sagKenar(), QStringLiteral("104,9"));
    // The page may still be settling its layout after the printer recognition came back (the
    // button then has no height yet, and a click at its centre would miss it).
    BEKLE_DOGRU(s.kaymaBolumu()->uygula()->height() > 0);
    QTest::mouseClick(s.kaymaBolumu()->uygula(), Qt::LeftButton);
    BEKLE_DOGRU(yaziciProfiliOku(kayitli()).solOfsetMm == 1.5);
    EXPECT_EQ(bildirimMetni(),
              QStringLiteral("Kayma 1,5 mm olarak ayarlandı. Test baskısıyla kontrol edin."));
    EXPECT_EQ(s.kaymaBolumu()->solSag()->deger()->text(), QStringLiteral("1,5 mm"));
    EXPECT_EQ(s.kaymaBolumu()->solKenar()->text(), QStringLiteral("2,3"));
}

TEST_F(AyarlarEkraniTesti, YaziciYokkenTestBaskisiUyarir)
{
    AyarlarEkrani& s = ac();
    // A message of another part of the window stays its time; the page's own follows it.
    mesajGoster(&s, QStringLiteral("Kayıtlı ayarlar okunamadı"), 300);
    QTest::mouseClick(s.fisKarti()->testDugmesi(), Qt::LeftButton);
    EXPECT_FALSE(s.gosterilenBildirim());
    EXPECT_EQ(gosterilenMesaj(&s)->findChild<QLabel*>()->text(), QStringLiteral("Kayıtlı ayarlar okunamadı"));
    BEKLE_DOGRU(s.gosterilenBildirim());
    EXPECT_EQ(gosterilenMesaj(&s), s.gosterilenBildirim());
    EXPECT_EQ(bildirimMetni(), QStringLiteral("Önce bir yazıcı seçin"));
    EXPECT_FALSE(s.fisKarti()->testDonuyor());
    EXPECT_TRUE(s.fisKarti()->testDugmesi()->isEnabled());
    // A second message waits for the first instead of replacing it.
    QTest::mouseClick(s.etiketKarti()->testDugmesi(), Qt::LeftButton);
    QWidget* ilk = s.gosterilenBildirim();
    QTest::qWait(50);
    EXPECT_EQ(s.gosterilenBildirim(), ilk);
}

TEST_F(AyarlarEkraniTesti, MotorKartiYaziciYokkenKarsilastirmaKapaliSecimKaydedilir)
{
    AyarlarEkrani& s = ac();
    EtiketMotoruKarti* motor = s.motorKarti();
    EXPECT_FALSE(motor->karsilastirmaDugmesi()->isEnabled());
    EXPECT_TRUE(motor->aciklama()->text().startsWith(QStringLiteral("Mevcut motor (önerilen)")));
    QTest::mouseClick(motor->motor()->segment(QStringLiteral("yeni")), Qt::LeftButton);
    BEKLE_DOGRU(kayitli().etiketMotoru == EtiketMotoru::yeni);
    EXPECT_TRUE(motor->aciklama()->text().startsWith(QStringLiteral("Yeni motor açık")));
    EXPECT_EQ(motor->motor()->secili(), QStringLiteral("yeni"));
}

// A wheel notch over a drop-down or slider that the clerk is not using scrolls the page and
// changes nothing: not the control, not the working copy, not the database.
TEST_F(AyarlarEkraniTesti, TekerlekKullanilmayanDenetimiDegistirmezSayfayiKaydirir)
{
    ayarYaz(varsayilanAyarlar().kopyala({.fisYazici = QStringLiteral("HP LaserJet"),
                                         .etiketYazici = QStringLiteral("Zebra ZD220"),
                                         .kurulumTamam = true}));
    AyarlarEkrani& s = ac(1280, 700);
    ekran->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ekran.get()));
    auto* kaydirma = ekran->findChild<QScrollArea*>(QStringLiteral("sayfaKaydirma"));
    const Ayarlar calisma = s.durum().ayarlar();
    const QString dokum = ayarDokumu();
    QList<QWidget*> denetimler;
    for (QComboBox* k : s.findChildren<QComboBox*>())
        denetimler << k;
    for (QSlider* k : s.findChildren<QSlider*>())
        denetimler << k;
    int denenen = 0;
    for (QWidget* d : denetimler) {
        if (!d->isVisible() || !d->isEnabled())
            continue;
        SCOPED_TRACE(d->objectName().toStdString() + " " + d->metaObject()->className());
        ++denenen;
        kaydirma->ensureWidgetVisible(d, 0, 150);
        if (QWidget* odak = QApplication::focusWidget())
            odak->clearFocus();
        const auto deger = [d] {
            if (auto* k = qobject_cast<QComboBox*>(d))
                return k->currentIndex();
            return qobject_cast<QSlider*>(d)->value();
        };
        const int once = deger();
        const int konum = sayfaCubugu()->value();
        tekerlekCevir(d, d->rect().center(), -1);
        EXPECT_EQ(deger(), once);
        EXPECT_TRUE(sayfaCubugu()->value() > konum || konum == sayfaCubugu()->maximum());
        kaydirma->ensureWidgetVisible(d, 0, 150);
        tekerlekCevir(d, d->rect().center(), 1);
        EXPECT_EQ(deger(), once);
        EXPECT_FALSE(d->hasFocus());
    }
    EXPECT_GE(denenen, 3); // the two printers and the preset at least
    EXPECT_EQ(s.durum().ayarlar(), calisma);
    EXPECT_EQ(ayarDokumu(), dokum);

    // Tried as a new user would: the page wheeled from top to bottom at three places across it.
    for (const double x : {0.2, 0.5, 0.8}) {
        sayfaCubugu()->setValue(0);
        QWidget* alan = kaydirma->viewport();
        const QPoint yer(int(alan->width() * x), alan->height() / 2);
        for (int i = 0; i < 200 && sayfaCubugu()->value() < sayfaCubugu()->maximum(); ++i)
            tekerlekCevir(alan, yer, -1);
        EXPECT_EQ(sayfaCubugu()->value(), sayfaCubugu()->maximum()) << x;
    }
    EXPECT_EQ(s.durum().ayarlar(), calisma);
    EXPECT_EQ(ayarDokumu(), dokum);
}

// Prints of the page that wait until the test lets them finish.
bool baskilarBitsin = false;
QCoro::Task<> baskiBitinceyeKadar()
{
    while (!baskilarBitsin)
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
}

// The settings page in a scroll area of its own, with both printers set and every print of the
// page ending only when `bekle` ends.
AyarlarEkrani* bekleyenBaskiliSayfa(QScrollArea& kaydirma, QCoro::Task<> (*bekle)())
{
    AyarlarEkraniIslemleri islemler;
    islemler.fisBas = [bekle](Gonderi, Ayarlar) -> QCoro::Task<std::optional<bool>> {
        co_await bekle();
        co_return true;
    };
    islemler.etiketBas = islemler.fisBas;
    islemler.hizalamaSayfasiBas = [bekle](Ayarlar) -> QCoro::Task<std::optional<bool>> {
        co_await bekle();
        co_return true;
    };
    islemler.taniEtiketiBas = [bekle](Ayarlar) -> QCoro::Task<bool> {
        co_await bekle();
        co_return true;
    };
    islemler.ayarlariYaz = [](Ayarlar) -> QCoro::Task<> { co_return; };
    const Ayarlar a = varsayilanAyarlar().kopyala(
        {.fisYazici = QStringLiteral("HP LaserJet"), .etiketYazici = QStringLiteral("Zebra ZD220")});
    kaydirma.setWidgetResizable(true);
    auto* sayfa = new AyarlarEkrani(
        {a, QStringLiteral("Merkez"), islemler, {}, std::nullopt, {}, nullptr, nullptr, {}});
    kaydirma.setWidget(sayfa);
    return sayfa;
}

// Pressing a print button (or the settings export) of the page keeps the page where it is while the
// job runs, and the focus comes back to the button afterwards.
TEST(AyarlarSayfasiTesti, TestBaskisindaSayfaYerindeOdakDugmeyeDoner)
{
    ekranOrtaminiHazirla();
    QScrollArea kaydirma;
    AyarlarEkrani* sayfa = bekleyenBaskiliSayfa(kaydirma, baskiBitinceyeKadar);
    // "Dışa Aktar" is out of use while its save dialog is open: held here like a print job.
    sayfa->ayarDosyasiKarti()->islemleriAyarla(
        {.kayitYeriSec = [](QString) -> QCoro::Task<std::optional<QString>> {
             co_await baskiBitinceyeKadar();
             co_return std::nullopt;
         },
         .dosyaSec = {},
         .eksikYaziciSor = {}});
    tema::uygula(&kaydirma);
    kaydirma.resize(1000, 560);
    kaydirma.show();
    kaydirma.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kaydirma));
    QScrollBar* cubuk = kaydirma.verticalScrollBar();
    for (const char* ad : {"fis-test-baskisi", "etiket-test-baskisi", "hizalama-testi", "tani-etiketi-bas",
                           "ayar-disa-aktar"}) {
        SCOPED_TRACE(ad);
        auto* dugme = sayfa->findChild<QPushButton*>(QString::fromLatin1(ad));
        ASSERT_NE(dugme, nullptr);
        kaydirma.ensureWidgetVisible(dugme, 0, 200);
        BEKLE_DOGRU(dugme->isVisible() && dugme->isEnabled() && dugme->height() > 0);
        const int konum = cubuk->value();
        baskilarBitsin = false;
        QTest::mouseClick(dugme, Qt::LeftButton);
        BEKLE_DOGRU(!dugme->isEnabled() || !dugme->isVisible());
        QCoreApplication::processEvents();
        EXPECT_EQ(cubuk->value(), konum);
        QWidget* odak = QApplication::focusWidget();
        EXPECT_TRUE(odak == nullptr || odak == &kaydirma || odak == dugme)
            << (odak ? odak->objectName().toStdString() : "");
        if (std::string(ad) == "fis-test-baskisi")
            kaydirma.grab().save(ciktiDizini() + QStringLiteral("/ayarlar_test_baskisi_suruyor.png"));
        baskilarBitsin = true;
        BEKLE_DOGRU(dugme->isEnabled() && dugme->isVisible());
        BEKLE_DOGRU(dugme->hasFocus());
        EXPECT_EQ(cubuk->value(), konum);
    }
    kaydirma.grab().save(ciktiDizini() + QStringLiteral("/ayarlar_test_baskisi_sonra.png"));
}

// The window loses and regains activation while a button of the page is out of use (a file
// dialog the clerk cancels, another window coming up during a print): the page stays where it was
// and the focus comes back to the button, not to the first control of the page.
QPointer<QDialog> araPencere;

QCoro::Task<> araPencereKapanincayaKadar()
{
    araPencere = new QDialog;
    araPencere->setWindowModality(Qt::ApplicationModal);
    araPencere->resize(300, 200);
    araPencere->open();
    co_await qCoro(araPencere.data(), &QDialog::finished);
    araPencere->deleteLater();
}

TEST(AyarlarSayfasiTesti, AraPencereKapanincaSayfaYerindeOdakDugmeyeDoner)
{
    ekranOrtaminiHazirla();
    QScrollArea kaydirma;
    AyarlarEkrani* sayfa = bekleyenBaskiliSayfa(kaydirma, araPencereKapanincayaKadar);
    // The platform's own file dialogs, which the test cancels.
    sayfa->ayarDosyasiKarti()->islemleriAyarla(
        {.kayitYeriSec =
             [](QString ad) {
                 return kayitYeriSec({{QStringLiteral("Nuvelo ayar dosyası"), {QStringLiteral("nuvelo")}}},
                                     ad, std::nullopt);
             },
         .dosyaSec =
             [] {
                 return dosyaSec({{QStringLiteral("Nuvelo ayar dosyası"), {QStringLiteral("nuvelo")}}},
                                 QStringLiteral("Ayar dosyası seç"));
             },
         .eksikYaziciSor = {}});
    tema::uygula(&kaydirma);
    kaydirma.resize(1000, 560);
    kaydirma.show();
    kaydirma.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kaydirma));
    QScrollBar* cubuk = kaydirma.verticalScrollBar();
    const auto dosyaPenceresi = []() -> QDialog* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                return d;
        return nullptr;
    };
    for (const char* ad :
         {"ayar-disa-aktar", "ayar-ice-aktar", "tani-etiketi-bas", "fis-test-baskisi", "hizalama-testi"}) {
        SCOPED_TRACE(ad);
        auto* dugme = sayfa->findChild<QPushButton*>(QString::fromLatin1(ad));
        ASSERT_NE(dugme, nullptr);
        kaydirma.ensureWidgetVisible(dugme, 0, 200);
        BEKLE_DOGRU(dugme->isVisible() && dugme->isEnabled() && dugme->height() > 0);
        const int konum = cubuk->value();
        QTest::mouseClick(dugme, Qt::LeftButton);
        QDialog* pencere = nullptr;
        BEKLE_DOGRU((pencere = dosyaPenceresi() ? dosyaPenceresi() : araPencere.data()) &&
                    QApplication::activeWindow() == pencere);
        // The system gives the activation back as the window in front goes (a native dialog does
        // so before the program hears its answer).
        pencere->hide();
        kaydirma.activateWindow();
        BEKLE_DOGRU(QApplication::activeWindow() == &kaydirma);
        pencere->reject();
        BEKLE_DOGRU(dugme->isEnabled() && dugme->isVisible());
        EXPECT_EQ(cubuk->value(), konum);
        BEKLE_DOGRU(dugme->hasFocus());
    }
}

TEST(AyarlarSayfasiTesti, SurucuSayfaKutusuYesilVeTuruncu)
{
    ekranOrtaminiHazirla();
    std::optional<SurucuSayfasi> sayfa = SurucuSayfasi{296.22, 288.0};
    AyarlarEkraniIslemleri islemler;
    islemler.sonSurucuSayfasi = [&] { return sayfa; };
    islemler.ayarlariYaz = [](Ayarlar) -> QCoro::Task<> { co_return; };
    const Ayarlar a = varsayilanAyarlar().kopyala({.etiketYazici = QStringLiteral("Zebra")});
    AyarlarEkrani ekran({a, QStringLiteral("Merkez"), islemler, {}, std::nullopt, {}, nullptr, nullptr, {}});
    tema::uygula(&ekran);
    ekran.resize(1000, 900);
    ekran.show();
    QLabel* kutu = ekran.kaymaBolumu()->surucuKutusu();
    BEKLE_DOGRU(kutu->isVisible());
    EXPECT_FALSE(kutu->property("farkli").toBool());
    EXPECT_EQ(kutu->text(), QStringLiteral("Yazıcı sürücüsünün bastığı sayfa: 104,5 × 101,6 mm"));
    EXPECT_TRUE(ekran.kaymaBolumu()->surucuAnahtari()->isVisible());

    // A print through the driver later reports another page; the next redraw shows it.
    sayfa = SurucuSayfasi{283.46, 425.2};
    ekran.durum().kaydet(a.kopyala({.etiketSurucuAyari = false}));
    BEKLE_DOGRU(kutu->property("farkli").toBool());
    EXPECT_TRUE(kutu->text().contains(QStringLiteral("Etiket ayarından (104 × 101,6 mm) farklı")));
    EXPECT_FALSE(ekran.kaymaBolumu()->surucuAnahtari()->acik());
    QTest::qWait(100);
    ekran.kaymaBolumu()->grab().save(ciktiDizini() + QStringLiteral("/ayarlar_surucu_sayfasi.png"));

    // Without a label printed through the driver, or with a command language, there is no box.
    sayfa.reset();
    ekran.durum().kaydet(a);
    BEKLE_DOGRU(!kutu->isVisible());
}

TEST(EtiketMotoruKartiTesti, KarsilastirmaMesajlari)
{
    ekranOrtaminiHazirla();
    struct Durum
    {
        const char* ad;
        bool sonuc;
        bool hata;
        QString mesaj;
        QColor renk;
        QString yazici = QStringLiteral("Zebra");
    };
    const Durum durumlar[] = {
        {"gonderildi", true, false,
         QStringLiteral("İki etiket gönderildi: önce MEVCUT, sonra YENİ motor. Yan yana karşılaştırın."),
         tema::govde},
        // The PDF printer printed nothing: the card says where the two files are.
        {"pdf", true, false,
         QStringLiteral("İki etiket PDF olarak kaydedildi: ") +
             pdfKlasoruYazisi(QStringLiteral("/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları")),
         tema::govde, QStringLiteral("__pdf__")},
        {"gonderilemedi", false, false,
         QStringLiteral("Etiketler gönderilemedi. Yazıcının açık ve bağlı olduğunu kontrol edin."),
         tema::rozet},
        {"hata", false, true, QStringLiteral("Etiketler gönderilemedi: Yazıcı bulunamadı"), tema::rozet},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        int cagri = 0;
        EtiketMotoruKarti kart(varsayilanAyarlar().kopyala({.etiketYazici = d.yazici}), {},
                               [&](Ayarlar a) -> QCoro::Task<bool> {
                                   ++cagri;
                                   EXPECT_EQ(a.etiketYazici, d.yazici);
                                   if (d.hata)
                                       throw std::runtime_error("Yazıcı bulunamadı");
                                   co_return d.sonuc;
                               });
        kart.pdfKlasoruAyarla(QStringLiteral("/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları"));
        EXPECT_TRUE(kart.karsilastirmaDugmesi()->isEnabled());
        QCoro::waitFor(kart.karsilastirmaBas());
        EXPECT_EQ(cagri, 1);
        EXPECT_FALSE(kart.karsilastiriliyor());
        EXPECT_EQ(kart.karsilastirmaMesaji(), d.mesaj);
        EXPECT_EQ(kart.mesajEtiketi()->text(), d.mesaj);
        kart.mesajEtiketi()->ensurePolished();
        EXPECT_EQ(kart.mesajEtiketi()->palette().color(QPalette::WindowText), d.renk)
            << kart.mesajEtiketi()->styleSheet().toStdString();
    }
}

TEST(DestekBilgileriKartiTesti, GunlukKlasoruYapilirVeAcilir)
{
    ekranOrtaminiHazirla();
    QTemporaryDir veri;
    QStringList acilan;
    QStringList mesajlar;
    std::vector<bool> turuncular;
    const auto bildir = [&](const QString& m, bool turuncu) {
        mesajlar << m;
        turuncular.push_back(turuncu);
    };
    DestekBilgileriKarti kart(veri.path(), QStringLiteral("0850 000 00 00"), bildir,
                              [&](QString klasor) -> QCoro::Task<> {
                                  acilan << klasor;
                                  co_return;
                              });
    EXPECT_EQ(kart.findChild<QLabel*>(QStringLiteral("destek-deger-0"))->text(),
              QStringLiteral("Nuvelo 1.5.1"));
    EXPECT_EQ(kart.findChild<QLabel*>(QStringLiteral("destek-deger-2"))->text(),
              QStringLiteral("0850 000 00 00"));
    QCoro::waitFor(kart.gunlukKlasorunuAc());
    ASSERT_EQ(acilan.size(), 1);
    EXPECT_TRUE(QDir(acilan[0]).exists());
    EXPECT_EQ(QDir(acilan[0]).dirName(), QStringLiteral("log"));
    EXPECT_TRUE(mesajlar.isEmpty());

    DestekBilgileriKarti bozuk(veri.path(), {}, bildir, [](QString) -> QCoro::Task<> {
        throw ProgramCalistirmaHatasi(QStringLiteral("explorer"), QStringLiteral("bulunamadı"));
        co_return;
    });
    QCoro::waitFor(bozuk.gunlukKlasorunuAc());
    ASSERT_EQ(mesajlar.size(), 1);
    EXPECT_TRUE(mesajlar[0].startsWith(QStringLiteral("Klasör açılamadı: "))) << mesajlar[0].toStdString();
    EXPECT_EQ(turuncular, std::vector<bool>{true}) << "a failure is told in orange";

    DestekBilgileriKarti klasorsuz(std::nullopt, {}, {});
    EXPECT_FALSE(klasorsuz.gunlukDugmesi()->isEnabled());
}

} // namespace
} // namespace nuvelo::test
