// The design page in the real shell on the offscreen platform: editing the label draft with the
// option panel, saving it with the engine question into the database, the unsaved-changes guard
// of the menu and of the tabs, the document editor's preview, and screenshots of both editors.
#include "core/ayarlar.h"
#include "core/ekran/mesaj.h"
#include "core/veritabani_servisi.h"
#include "designs/ekran/belge_tasarim_sayfasi.h"
#include "designs/ekran/etiket_tasarim_sayfasi.h"
#include "designs/ekran/tasarim_denetimleri.h"
#include "designs/ekran/tasarim_ekrani.h"
#include "designs/tasarim_yardimci.h"
#include "labels/etiket_ayarlari.h"
#include "labels/etiket_sahnesi_girisi.h"
#include "labels/languages/zpl_yazici.h"
#include "labels/scene/etiket_bitmapi.h"
#include "ortak/cups_kuyrugu.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/kilitli_defter.h"
#include "print/baski_servisi.h"
#include "shell/ekran/ana_ekran.h"
#include "shell/ekran/yan_menu.h"
#include "shipments/gonderi_deposu.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

namespace nuvelo::test {
namespace {

class TasarimEkraniTesti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ekranOrtaminiHazirla();
        tasarimKatalogu();
        vt = veritabaniniAc(dizin.filePath(QStringLiteral("nuvelo.db")));
        // A set-up installation: the first-run wizard does not cover the shell.
        ayarYaz(vt->veritabani(), QStringLiteral("kurulum_tamam"), QStringLiteral("1"));
    }

    void tasarimiAc(int genislik = 1500, int yukseklik = 950)
    {
        ekran = std::make_unique<AnaEkran>(*vt, tasarimKatalogu(), baski, QStringLiteral("KIRIKKALE"));
        tema::uygula(ekran.get());
        ekran->resize(genislik, yukseklik);
        ekran->show();
        BEKLE_DOGRU(ekran->durum().ayarlarYuklendi() && ekran->menu()->isVisible());
        ekran->menu()->girdi(QStringLiteral("Tasarım"))->click();
        BEKLE_DOGRU(sayfa());
    }

    // The shell's current page: a page it left is deleted only later.
    TasarimEkrani* sayfa() const { return qobject_cast<TasarimEkrani*>(ekran->sayfa()); }
    // Inside the current page first (a page the shell left lingers until deleted), then the
    // window (dialogs cover the whole window).
    template <typename T = QWidget> T* bul(const QString& ad) const
    {
        if (TasarimEkrani* s = sayfa())
            if (T* w = s->findChild<T*>(ad))
                return w;
        return ekran->findChild<T*>(ad);
    }
    template <typename T = QWidget> T* gorunen(const QString& ad) const
    {
        T* w = bul<T>(ad);
        return w && w->isVisible() ? w : nullptr;
    }
    EtiketTasarimSayfasiDurumu& etiket() const { return sayfa()->etiketSayfasi()->durum(); }
    EtiketSahnesi onizleme() const
    {
        return *bul<SahneGorunumu>(QStringLiteral("tasarim-onizleme"))->sahne();
    }
    QString mesaj() const
    {
        QWidget* bar = gosterilenMesaj(ekran.get());
        QLabel* metin = bar ? bar->findChild<QLabel*>(QStringLiteral("mesajMetni")) : nullptr;
        return metin ? metin->text() : QString();
    }
    Ayarlar kayitli() const { return ayarlariOku(vt->veritabani()); }
    // The colour of a button's face just inside its top edge (the text is lower).
    QColor dolguRengi(const QString& ad) const
    {
        QWidget* w = gorunen(ad);
        if (!w)
            return {};
        const QImage resim = w->grab().toImage();
        return resim.pixelColor(resim.width() / 2, 3 * int(resim.devicePixelRatio()));
    }
    // A button is clicked; a card (any other widget) gets a mouse click in its middle.
    void tikla(const QString& ad)
    {
        QWidget* w = gorunen(ad);
        ASSERT_TRUE(w) << ad.toStdString();
        ASSERT_TRUE(w->isEnabled()) << ad.toStdString();
        if (auto* d = qobject_cast<QAbstractButton*>(w)) {
            d->click();
            return;
        }
        // A click lands where the clerk sees the card: the page is laid out and scrolled to it first.
        QApplication::processEvents();
        if (auto* kaydirma = ekran->findChild<QScrollArea*>(QStringLiteral("sayfaKaydirma"));
            kaydirma && w->window() == ekran.get())
            kaydirma->ensureWidgetVisible(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    void resimKaydet(const QString& ad)
    {
        // The page the shell left is deleted later; it must not show through in the picture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(20);
        const QImage resim = ekran->grab().toImage();
        ASSERT_TRUE(resim.save(ciktiDizini() + QLatin1Char('/') + ad + QStringLiteral(".png")));
    }

    QTemporaryDir dizin;
    std::unique_ptr<VeritabaniServisi> vt;
    BaskiServisi baski{std::nullopt};
    std::unique_ptr<AnaEkran> ekran;
};

TEST_F(TasarimEkraniTesti, KaydiriciVeAnahtarOnizlemeyiDegistirirKaydetVeritabaninaYazar)
{
    tasarimiAc();
    BEKLE_DOGRU(sayfa()->etiketSayfasi());
    EXPECT_TRUE(gorunen(QStringLiteral("mevcut-motor-seridi")));
    EXPECT_TRUE(gorunen(QStringLiteral("kayitli-yazisi")));
    const EtiketSahnesi ilk = onizleme();

    auto* kaydirici = bul<QSlider>(QStringLiteral("kaydirici-yazi-olcegi"));
    ASSERT_TRUE(kaydirici);
    // 1.23 of 0.6..1.6 reports 1.25.
    kaydirici->setValue(int((1.23 - 0.6) / 1.0 * OlcekKaydirici::adimSayisi));
    EXPECT_DOUBLE_EQ(etiket().taslak().yaziOlcegi, 1.25);
    EXPECT_EQ(kaydirici->parentWidget()->findChildren<QLabel*>().last()->text(), QStringLiteral("%125"));
    const EtiketSahnesi olcekli = onizleme();
    EXPECT_FALSE(olcekli == ilk);

    tikla(QStringLiteral("anahtar-telefon-goster"));
    EXPECT_FALSE(etiket().taslak().telefonGoster);
    EXPECT_FALSE(onizleme() == olcekli);
    tikla(QStringLiteral("anahtar-baslik-goster"));
    EXPECT_FALSE(etiket().taslak().baslikGoster);
    // The header-only switches hide with the header band but keep their values.
    EXPECT_FALSE(gorunen(QStringLiteral("anahtar-logo-goster")));
    EXPECT_TRUE(etiket().taslak().logoGoster);
    EXPECT_TRUE(gorunen(QStringLiteral("kaydedilmedi-rozeti")));
    const EtiketTasarimi taslak = etiket().taslak();

    tikla(QStringLiteral("kaydet"));
    BEKLE_DOGRU(gorunen(QStringLiteral("motor-sorusu")));
    tikla(QStringLiteral("motor-sorusu-evet"));
    BEKLE_DOGRU(mesaj() == QStringLiteral("Tasarım kaydedildi"));
    const Ayarlar a = kayitli();
    EXPECT_EQ(a.etiketMotoru, EtiketMotoru::yeni);
    EXPECT_EQ(etiketTasarimiYeniOku(a), taslak);
    // The stored rows are written in their normalised form; the page holds the same values.
    EXPECT_EQ(ekran->durum().ayarlar().etiketMotoru, a.etiketMotoru);
    EXPECT_EQ(etiketTasarimiYeniOku(ekran->durum().ayarlar()), etiketTasarimiYeniOku(a));
    EXPECT_TRUE(gorunen(QStringLiteral("deneme-motoru-seridi")));
    EXPECT_FALSE(gorunen(QStringLiteral("mevcut-motor-seridi")));
    EXPECT_TRUE(gorunen(QStringLiteral("kayitli-yazisi")));
    // With the design-based engine on, the readability rows show.
    EXPECT_TRUE(gorunen(QStringLiteral("olcut-Varış")));
}

TEST_F(TasarimEkraniTesti, MetinAlaniHazirAyaraUyarKaydiriciUctaSifir)
{
    tasarimiAc();
    BEKLE_DOGRU(sayfa()->etiketSayfasi());
    auto* alan = bul<QLineEdit>(QStringLiteral("metin-alt-yazi"));
    ASSERT_TRUE(alan);
    alan->setFocus();
    QTest::keyClicks(alan, QStringLiteral("KIRILIR"));
    EXPECT_EQ(etiket().taslak().altYazi, QStringLiteral("KIRILIR"));
    EXPECT_EQ(alan->cursorPosition(), 7);
    // A preset replaces the text even while the field has the focus.
    tikla(QStringLiteral("sablon-y-kurumsal"));
    EXPECT_EQ(alan->text(), hazirAyarSecenegiBul(QStringLiteral("y-kurumsal"))->tasarim.altYazi);
    EXPECT_EQ(alan->maxLength(), 48);

    auto* harf = bul<QSlider>(QStringLiteral("kaydirici-harf-araligi"));
    harf->setValue(0);
    EXPECT_EQ(etiket().taslak().harfAraligiOlcegi, 0.0);
    EXPECT_EQ(harf->parentWidget()->findChildren<QLabel*>().last()->text(), QStringLiteral("%0"));
    // "Şablona dön" brings the preset back; "Klasik tasarıma dön" then names no preset.
    ASSERT_TRUE(gorunen(QStringLiteral("sablona-don")));
    tikla(QStringLiteral("sablona-don"));
    EXPECT_EQ(etiket().taslak(), hazirAyarSecenegiBul(QStringLiteral("y-kurumsal"))->tasarim);
    EXPECT_FALSE(gorunen(QStringLiteral("sablona-don")));
    tikla(QStringLiteral("varsayilana-don"));
    EXPECT_EQ(etiket().taslak(), varsayilanEtiketTasarimi);
    EXPECT_FALSE(bul<QPushButton>(QStringLiteral("varsayilana-don"))->isEnabled());
    // The default design is a strip layout: no corner brand text, and the side-label switch says so.
    EXPECT_FALSE(gorunen(QStringLiteral("metin-marka-yazisi")));
}

TEST_F(TasarimEkraniTesti, MotorSorusununUcCevabiEkranda)
{
    tasarimiAc();
    BEKLE_DOGRU(sayfa()->etiketSayfasi());
    tikla(QStringLiteral("sablon-y-kurumsal"));
    ASSERT_EQ(etiket().taslak().sablon, QStringLiteral("y-kurumsal"));

    // "Vazgeç": nothing saved, the draft stays.
    tikla(QStringLiteral("kaydet"));
    BEKLE_DOGRU(gorunen(QStringLiteral("motor-sorusu")));
    // The answer that goes ahead is filled like every primary button; "Vazgeç" is outlined.
    EXPECT_EQ(dolguRengi(QStringLiteral("motor-sorusu-evet")), tema::birincil);
    EXPECT_EQ(dolguRengi(QStringLiteral("motor-sorusu-vazgec")), QColor(Qt::white));
    tikla(QStringLiteral("motor-sorusu-vazgec"));
    BEKLE_DOGRU(!gorunen(QStringLiteral("motor-sorusu")));
    QTest::qWait(50);
    EXPECT_TRUE(kayitli().etiketTasarimiYeniJson.isEmpty());
    EXPECT_TRUE(etiket().degisti());

    // A tap outside the card is "Vazgeç" too.
    tikla(QStringLiteral("kaydet"));
    BEKLE_DOGRU(gorunen(QStringLiteral("motor-sorusu")));
    QTest::mouseClick(bul(QStringLiteral("motor-sorusu")), Qt::LeftButton, {}, QPoint(3, 3));
    BEKLE_DOGRU(!gorunen(QStringLiteral("motor-sorusu")));
    EXPECT_TRUE(etiket().degisti());

    // "Hayır, yalnızca kaydet": stored, the engine stays mevcut and the strip still offers it.
    tikla(QStringLiteral("kaydet"));
    BEKLE_DOGRU(gorunen(QStringLiteral("motor-sorusu")));
    tikla(QStringLiteral("motor-sorusu-hayir"));
    BEKLE_DOGRU(mesaj() == QStringLiteral("Tasarım kaydedildi"));
    EXPECT_EQ(kayitli().etiketMotoru, EtiketMotoru::mevcut);
    EXPECT_EQ(etiketTasarimiYeniOku(kayitli()).sablon, QStringLiteral("y-kurumsal"));
    EXPECT_TRUE(gorunen(QStringLiteral("yeni-motoru-ac")));
    EXPECT_FALSE(etiket().degisti());

    // The strip's own button turns the engine on.
    tikla(QStringLiteral("yeni-motoru-ac"));
    BEKLE_DOGRU(gorunen(QStringLiteral("deneme-motoru-seridi")));
    EXPECT_EQ(kayitli().etiketMotoru, EtiketMotoru::yeni);
}

// Another program holds the book: the design save and "Yeni motoru aç" wait on the writer thread,
// the page stays live and says in Turkish why nothing changed; the draft stays unsaved, the
// engine strip stays, and the shell keeps the stored settings.
TEST_F(TasarimEkraniTesti, KilitliDefterdeSayfaCanliKalirVeNedeniniSoyler)
{
    const QString yol = dizin.filePath(QStringLiteral("nuvelo.db"));
    vt.reset();
    vt = veritabaniniAc(yol, testKilitBeklemesiMs);
    tasarimiAc();
    BEKLE_DOGRU(sayfa()->etiketSayfasi());
    tikla(QStringLiteral("sablon-y-kurumsal"));
    const Ayarlar kabuktaki = ekran->durum().ayarlar();
    const Ayarlar kayitliOnce = kayitli();
    struct Durum
    {
        const char* ad;
        std::function<void()> eylem;
        QString beklenen;
    };
    const QList<Durum> durumlar{
        {"kaydet",
         [&] {
             tikla(QStringLiteral("kaydet"));
             BEKLE_DOGRU(gorunen(QStringLiteral("motor-sorusu")));
             tikla(QStringLiteral("motor-sorusu-hayir"));
         },
         QStringLiteral("Tasarım kaydedilemedi: ")},
        {"yeni motor", [&] { tikla(QStringLiteral("yeni-motoru-ac")); },
         QStringLiteral("Yeni motor açılamadı: ")},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        {
            KilitliDefter kilit(yol);
            CanlilikOlcer olcer;
            d.eylem();
            BEKLE_DOGRU(mesaj().startsWith(d.beklenen));
            EXPECT_TRUE(mesaj().startsWith(d.beklenen + kilitliDefterMetni)) << mesaj().toStdString();
            EXPECT_LT(olcer.enUzunAraMs(), enUzunIzinliAraMs);
            EXPECT_FALSE(sqliteMetniGorunuyor());
        }
        EXPECT_TRUE(etiket().degisti());
        EXPECT_TRUE(gorunen(QStringLiteral("kaydedilmedi-rozeti")));
        EXPECT_TRUE(gorunen(QStringLiteral("mevcut-motor-seridi")));
        EXPECT_EQ(ekran->durum().ayarlar(), kabuktaki);
        EXPECT_EQ(kayitli(), kayitliOnce);
    }
}

// "Yeni motoru aç" goes away with its strip; the left column stays where it was, so the strip that
// replaces it is in sight.
TEST_F(TasarimEkraniTesti, YeniMotoruAcSutunuKaydirmaz)
{
    tasarimiAc(1100, 620);
    BEKLE_DOGRU(sayfa()->etiketSayfasi());
    ekran->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ekran.get()));
    // The page scrolls in the shell's page area, the only scroll area there is.
    auto* sutun = bul<QScrollArea>(QStringLiteral("sayfaKaydirma"));
    ASSERT_TRUE(sutun);
    auto* dugme = gorunen<QPushButton>(QStringLiteral("yeni-motoru-ac"));
    ASSERT_TRUE(dugme);
    dugme->setFocus(Qt::MouseFocusReason);
    BEKLE_DOGRU(dugme->hasFocus());
    const int once = sutun->verticalScrollBar()->value();
    dugme->click();
    BEKLE_DOGRU(gorunen(QStringLiteral("deneme-motoru-seridi")));
    QApplication::processEvents();
    EXPECT_EQ(sutun->verticalScrollBar()->value(), once);
    QWidget* serit = gorunen(QStringLiteral("deneme-motoru-seridi"));
    const QRect gorunenAlan = sutun->viewport()->rect();
    EXPECT_TRUE(gorunenAlan.intersects(QRect(serit->mapTo(sutun->viewport(), QPoint(0, 0)), serit->size())));
}

TEST_F(TasarimEkraniTesti, KaydedilmemisDegisiklikleMenudenCikisSorulur)
{
    tasarimiAc();
    BEKLE_DOGRU(sayfa()->etiketSayfasi());
    // Unchanged: leaving asks nothing.
    ekran->menu()->girdi(QStringLiteral("Kişiler"))->click();
    BEKLE_DOGRU(ekran->durum().seciliSayfa() == QStringLiteral("Kişiler"));
    ekran->menu()->girdi(QStringLiteral("Tasarım"))->click();
    BEKLE_DOGRU(sayfa() && sayfa()->etiketSayfasi());

    tikla(QStringLiteral("anahtar-barkod-goster"));
    ASSERT_TRUE(etiket().degisti());
    ekran->menu()->girdi(QStringLiteral("Analiz"))->click();
    BEKLE_DOGRU(gorunen(QStringLiteral("cikis-sorusu")));
    QTest::mouseClick(bul(QStringLiteral("cikis-sorusu")), Qt::LeftButton, {}, QPoint(3, 3));
    BEKLE_DOGRU(!gorunen(QStringLiteral("cikis-sorusu")));
    QTest::qWait(50);
    EXPECT_EQ(ekran->durum().seciliSayfa(), QStringLiteral("Tasarım"));

    ekran->menu()->girdi(QStringLiteral("Analiz"))->click();
    BEKLE_DOGRU(gorunen(QStringLiteral("cikis-sorusu")));
    tikla(QStringLiteral("cikis-vazgec"));
    QTest::qWait(50);
    EXPECT_EQ(ekran->durum().seciliSayfa(), QStringLiteral("Tasarım"));

    ekran->menu()->girdi(QStringLiteral("Analiz"))->click();
    BEKLE_DOGRU(gorunen(QStringLiteral("cikis-sorusu")));
    tikla(QStringLiteral("cikis-kaydetme"));
    BEKLE_DOGRU(ekran->durum().seciliSayfa() == QStringLiteral("Analiz"));
    EXPECT_TRUE(kayitli().etiketTasarimiYeniJson.isEmpty());

    // Back on the page the saved design shows again.
    ekran->menu()->girdi(QStringLiteral("Tasarım"))->click();
    BEKLE_DOGRU(sayfa() && sayfa()->etiketSayfasi());
    EXPECT_FALSE(etiket().degisti());
}

TEST_F(TasarimEkraniTesti, BelgeSekmesiOnizlerVeSekmeDegisimindeSorar)
{
    tasarimiAc();
    tikla(QStringLiteral("tasarim-alt-menu-fis"));
    BEKLE_DOGRU(sayfa()->belgeSayfasi());
    BelgeTasarimSayfasiDurumu& d = sayfa()->belgeSayfasi()->durum();
    BEKLE_DOGRU(d.onizlemeResmi().has_value());
    const QByteArray ilk = *d.onizlemeResmi();
    tikla(QStringLiteral("belge-sablon-rota"));
    EXPECT_TRUE(gorunen(QStringLiteral("belge-kaydedilmedi")));
    EXPECT_TRUE(sayfa()->durum().belgeDegisti());
    BEKLE_DOGRU(d.onizlemeResmi() && *d.onizlemeResmi() != ilk);
    resimKaydet(QStringLiteral("tasarim-fis-genis"));

    tikla(QStringLiteral("tasarim-alt-menu-liste"));
    BEKLE_DOGRU(gorunen(QStringLiteral("tasarim-cikis-sorusu")));
    tikla(QStringLiteral("cikis-kaydet"));
    BEKLE_DOGRU(sayfa()->durum().sekme() == TasarimSekmesi::liste);
    EXPECT_EQ(fisTasarimi(kayitli()).sablon, QStringLiteral("rota"));
    EXPECT_FALSE(sayfa()->durum().belgeDegisti());
    BEKLE_DOGRU(sayfa()->belgeSayfasi() && sayfa()->belgeSayfasi()->durum().tur() == BelgeTuru::liste);
    // Back on the receipt tab the editor starts from what was just saved.
    tikla(QStringLiteral("tasarim-alt-menu-fis"));
    BEKLE_DOGRU(sayfa()->belgeSayfasi() && sayfa()->belgeSayfasi()->durum().tur() == BelgeTuru::fis);
    EXPECT_EQ(sayfa()->belgeSayfasi()->durum().taslak().sablon, QStringLiteral("rota"));
    EXPECT_FALSE(sayfa()->belgeSayfasi()->durum().degisti());
}

TEST_F(TasarimEkraniTesti, EkranGoruntuleri)
{
    tasarimiAc(1500, 950);
    BEKLE_DOGRU(sayfa()->etiketSayfasi());
    EXPECT_TRUE(sayfa()->etiketSayfasi()->genis());
    for (const char* ornek : {"kisa", "uzun", "cokUzun"}) {
        tikla(QStringLiteral("ornek-gonderi-") + QString::fromLatin1(ornek));
        resimKaydet(QStringLiteral("tasarim-etiket-genis-") + QString::fromLatin1(ornek));
    }
    ekran->resize(1040, 800);
    BEKLE_DOGRU(!sayfa()->etiketSayfasi()->genis());
    EXPECT_TRUE(gorunen(QStringLiteral("tasarim-sabit-onizleme")));
    resimKaydet(QStringLiteral("tasarim-etiket-dar"));
    tikla(QStringLiteral("tasarim-alt-menu-fis"));
    BEKLE_DOGRU(sayfa()->belgeSayfasi() && sayfa()->belgeSayfasi()->durum().onizlemeResmi().has_value());
    resimKaydet(QStringLiteral("tasarim-fis-dar"));
    tikla(QStringLiteral("tasarim-alt-menu-liste"));
    BEKLE_DOGRU(sayfa()->belgeSayfasi() && sayfa()->belgeSayfasi()->durum().tur() == BelgeTuru::liste);
    BEKLE_DOGRU(!sayfa()->belgeSayfasi()->durum().onizlemeHazirlaniyor());
    // The waybill preview is drawn from the sample list, like the receipt's.
    BEKLE_DOGRU(sayfa()->belgeSayfasi()->durum().onizlemeResmi().has_value());
    EXPECT_FALSE(sayfa()->belgeSayfasi()->durum().onizlemeHatasi().has_value());
    resimKaydet(QStringLiteral("tasarim-liste-dar"));
}

// As a new user would: another preset, saved with the new engine, a shipment recorded and its
// label printed on a network label printer (a CUPS raw queue whose device is the test's listener).
TEST_F(TasarimEkraniTesti, YeniKullaniciYeniTasarimlaEtiketBasar)
{
    CUPS_GEREK();
    DinleyiciYazici yazici;
    GeciciKuyruk kuyruk(yazici.port());
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();
    const YaziciProfili profil = varsayilanYaziciProfili.kopyala({.dil = YaziciDili::zpl});
    ayarlariKaydet(
        vt->veritabani(),
        yaziciProfiliIle(varsayilanAyarlar().kopyala({.etiketYazici = kuyruk.ad(), .kurulumTamam = true}),
                         profil));

    tasarimiAc();
    BEKLE_DOGRU(sayfa()->etiketSayfasi());
    tikla(QStringLiteral("sablon-y-ust-bant"));
    tikla(QStringLiteral("kaydet"));
    BEKLE_DOGRU(gorunen(QStringLiteral("motor-sorusu")));
    tikla(QStringLiteral("motor-sorusu-evet"));
    BEKLE_DOGRU(mesaj() == QStringLiteral("Tasarım kaydedildi"));

    Gonderi yeni = ornekGonderiYap(EtiketOrnegi::uzun, QStringLiteral("KIRIKKALE"));
    yeni.ucret = 450.0;
    const Gonderi kayitliGonderi = GonderiDeposu(*vt).gonderiKaydet(yeni, std::nullopt);
    ASSERT_TRUE(kayitliGonderi.id.has_value());
    const Ayarlar a = kayitli();
    EXPECT_EQ(bekle(baski.etiketBas(kayitliGonderi, a, tasarimKatalogu())), std::optional<bool>(true));
    QTRY_VERIFY_WITH_TIMEOUT(yazici.kapananBaglanti() > 0, 30000);

    // The printed label is the chosen preset's layout of the recorded shipment.
    const std::vector<EtiketSahnesi> sahneler =
        etiketSahneleriOlustur(std::nullopt, kayitliGonderi, a, tasarimKatalogu());
    ASSERT_EQ(sahneler.size(), 1u);
    EXPECT_TRUE(sahneler[0] ==
                etiketSahnesiOlustur(kayitliGonderi, tasarimKatalogu(), std::nullopt, EtiketMotoru::yeni,
                                     hazirAyarSecenegiBul(QStringLiteral("y-ust-bant"))->tasarim, false,
                                     a.etiketGenislikMm, a.etiketYukseklikMm));
    EXPECT_TRUE(yazici.alinan() == komutProgramiOlustur(ZplYazici(), sahneler, profil.dpi, 1, profil.koyuluk,
                                                        etiketBitmapiOlustur));
}

} // namespace
} // namespace nuvelo::test
