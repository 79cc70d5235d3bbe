// Shared screen elements: layout breakpoints, taps on selected elements, the empty state, the
// spinner, the brand fallbacks and the snack bar (in a dialog: never over its buttons).
#include "core/ekran/marka.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "ortak/ekran_yardimci.h"

#include <QDialog>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <set>

namespace nuvelo::test {
namespace {

class OrtakOgeler : public ::testing::Test
{
protected:
    void SetUp() override { ekranOrtaminiHazirla(); }
    void TearDown() override { tema::varlikDiziniAyarla(veriDizini()); }
};

// The element inside a shown window of the given width.
template <typename T> T* genislikte(std::unique_ptr<QWidget>& pencere, T* oge, int genislik)
{
    pencere = std::make_unique<QWidget>();
    auto* duzen = new QVBoxLayout(pencere.get());
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(oge);
    duzen->addStretch(1);
    pencere->resize(genislik, 300);
    pencere->show();
    return oge;
}

TEST_F(OrtakOgeler, SayfaBasligi760PikseldeTekSatir)
{
    struct Durum
    {
        int genislik;
        bool tekSatir;
    };
    for (const Durum& d : {Durum{760, true}, Durum{759, false}, Durum{1200, true}, Durum{400, false}}) {
        SCOPED_TRACE(d.genislik);
        std::unique_ptr<QWidget> p;
        auto* b = genislikte(
            p,
            new SayfaBasligi(QStringLiteral("Kayıtlar"), QStringLiteral("Alt"),
                             {dugme(QStringLiteral("Dışa Aktar")), dugme(QStringLiteral("Yenile"), true)}),
            d.genislik);
        ASSERT_TRUE(b->satir());
        BEKLE_DOGRU(b->satir()->width() == d.genislik);
        EXPECT_EQ(b->satir()->tekSatirMi(), d.tekSatir);
        auto dugmeler = b->findChildren<QPushButton*>();
        ASSERT_EQ(dugmeler.size(), 2);
        const QWidget* baslik = b->findChild<QLabel*>(QStringLiteral("sayfaBasligiMetni"));
        const int dugmeY = dugmeler[0]->mapTo(b, QPoint(0, 0)).y();
        const int baslikAlt = baslik->mapTo(b, QPoint(0, baslik->height())).y();
        if (d.tekSatir)
            EXPECT_LT(dugmeY, baslikAlt);
        else
            EXPECT_GE(dugmeY, baslikAlt + 14);
    }
}

TEST_F(OrtakOgeler, SayfaBasligiEylemsizVeAltBasliksiz)
{
    std::unique_ptr<QWidget> p;
    auto* b = genislikte(p, new SayfaBasligi(QStringLiteral("Kişiler")), 500);
    EXPECT_FALSE(b->satir());
    EXPECT_FALSE(b->altBaslikEtiketi());
    EXPECT_FALSE(b->findChild<QLabel*>(QStringLiteral("sayfaAltBasligi")));
}

TEST_F(OrtakOgeler, AciklamaliEylemSatiri620PikseldeTekSatir)
{
    for (const auto& [genislik, tek] : {std::pair{620, true}, std::pair{619, false}}) {
        std::unique_ptr<QWidget> p;
        auto* s = genislikte(p,
                             new AciklamaliEylemSatiri(QStringLiteral("Günlük yedek her açılışta alınır."),
                                                       {dugme(QStringLiteral("Yedek Al"))}),
                             genislik);
        BEKLE_DOGRU(s->width() == genislik);
        EXPECT_EQ(s->tekSatirMi(), tek) << genislik;
    }
}

TEST_F(OrtakOgeler, BaslikliKartBasliksizkenBaslikSatiriYok)
{
    BaslikliKart bos(QString(), new QLabel(QStringLiteral("içerik")), QStringLiteral("search"));
    EXPECT_FALSE(bos.baslikSatiri());
    BaslikliKart dolu(QStringLiteral("YAZICILAR"), new QLabel(QStringLiteral("içerik")),
                      QStringLiteral("search"));
    ASSERT_TRUE(dolu.baslikSatiri());
    EXPECT_EQ(dolu.baslikSatiri()->findChild<QLabel*>(QStringLiteral("bolumBasligi"))->text(),
              QStringLiteral("YAZICILAR"));
}

TEST_F(OrtakOgeler, SeciliOgelerDeHerDokunusundaEylemiCagirir)
{
    int kart = 0;
    SecenekKarti secenek(QStringLiteral("Klasik"), QStringLiteral("Sade düzen"), true, [&] { ++kart; });
    secenek.resize(200, 80);
    secenek.show();
    QTest::mouseClick(&secenek, Qt::LeftButton);
    QTest::mouseClick(&secenek, Qt::LeftButton);
    EXPECT_EQ(kart, 2);
    EXPECT_TRUE(secenek.findChild<QLabel*>(QStringLiteral("seciliIsareti"))->isVisibleTo(&secenek));
    secenek.seciliAyarla(false);
    EXPECT_FALSE(secenek.findChild<QLabel*>(QStringLiteral("seciliIsareti"))->isVisibleTo(&secenek));

    int dugmeSayisi = 0;
    SecimDugmesi secim(QStringLiteral("sekme-etiket"), QStringLiteral("Etiket"), true,
                       [&] { ++dugmeSayisi; });
    secim.show();
    QTest::mouseClick(&secim, Qt::LeftButton);
    QTest::mouseClick(&secim, Qt::LeftButton);
    EXPECT_EQ(dugmeSayisi, 2);
    EXPECT_TRUE(secim.secili()); // the page decides the state, not the tap
    EXPECT_EQ(secim.objectName(), QStringLiteral("sekme-etiket"));

    SecenekKarti eylemsiz(QStringLiteral("A"), QStringLiteral("B"), false);
    eylemsiz.show();
    QTest::mouseClick(&eylemsiz, Qt::LeftButton); // inert, must not crash
    EXPECT_NE(eylemsiz.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(OrtakOgeler, BosDurumYuklenirkenYalnizcaGosterge)
{
    BosDurum yukleniyor(QStringLiteral("Kayıt yok"), QStringLiteral("search"), true);
    EXPECT_TRUE(yukleniyor.findChild<QWidget*>(QStringLiteral("yukleniyorGostergesi")));
    EXPECT_FALSE(yukleniyor.findChild<QLabel*>(QStringLiteral("bosDurumMetni")));
    EXPECT_FALSE(yukleniyor.findChild<QLabel*>(QStringLiteral("bosDurumSimgesi")));
    BosDurum bos(QStringLiteral("Kayıt yok"), QStringLiteral("search"), false);
    EXPECT_FALSE(bos.findChild<QWidget*>(QStringLiteral("yukleniyorGostergesi")));
    EXPECT_EQ(bos.findChild<QLabel*>(QStringLiteral("bosDurumMetni"))->text(), QStringLiteral("Kayıt yok"));
}

// The spinner turns while it is on screen and rests while its page of a stack is hidden.
TEST_F(OrtakOgeler, DonenYalnizcaGorunurkenDoner)
{
    QStackedWidget yigin;
    auto* sayfa = new QWidget;
    auto* donen = new Donen(sayfa);
    yigin.addWidget(sayfa);
    yigin.addWidget(new QWidget);
    EXPECT_FALSE(donen->donuyor()); // made, not yet shown

    yigin.show();
    EXPECT_TRUE(donen->donuyor());
    // It really turns: the arc is drawn elsewhere a moment later.
    const QImage ilk = donen->grab().toImage();
    BEKLE_DOGRU(donen->grab().toImage() != ilk);

    yigin.setCurrentIndex(1);
    EXPECT_FALSE(donen->donuyor());
    EXPECT_EQ(zamanlayiciOlaylari(300).toStdString(), "");
    yigin.setCurrentIndex(0);
    EXPECT_TRUE(donen->donuyor());
    yigin.hide();
    EXPECT_FALSE(donen->donuyor());
}

// A button may wait for minutes on a slow spooler, and the F9 button waits on every save: its
// turning arc shows the same twelve pictures over and over. Qt keys what it derives from an icon
// (the greyed picture of a disabled button) by the icon's picture, so a new picture per frame
// would leave a new entry in its pixmap cache at every frame.
TEST_F(OrtakOgeler, DugmeDonencesiKareBasinaYeniResimBirakmaz)
{
    QWidget pencere;
    auto* duzen = new QVBoxLayout(&pencere);
    auto* f9 = dugme(QStringLiteral("Tek Tıkla Yazdır (F9)"), false, QStringLiteral("print"));
    f9->setIconSize(QSize(20, 20));
    // The new-shipment page's sheet: drawn through the style sheet style, as there.
    f9->setStyleSheet(QStringLiteral("QPushButton { background: #0B6E4F; color: white; border-radius: 10px; }"
                                     "QPushButton:disabled { background: #9AA5A0; }"));
    duzen->addWidget(f9);
    pencere.show();
    auto* donence = new DugmeDonencesi(f9, Qt::white);
    f9->setEnabled(false); // as while the save runs
    donence->calis(true);
    // Each new frame, painted as the screen paints it.
    std::set<qint64> simgeler;
    int kareler = 0;
    qint64 son = f9->icon().cacheKey();
    const auto kareleriSay = [&](int kac) {
        return QTest::qWaitFor(
            [&] {
                if (f9->icon().cacheKey() != son) {
                    son = f9->icon().cacheKey();
                    (void)f9->grab();
                    simgeler.insert(son);
                    ++kareler;
                }
                return kareler >= kac;
            },
            20000);
    };
    ASSERT_TRUE(kareleriSay(60)); // five turns
    EXPECT_LE(simgeler.size(), 12u);
    donence->calis(false);
    EXPECT_FALSE(donence->donuyor());
}

TEST_F(OrtakOgeler, VurguluKartFareIleAydinlanir)
{
    int dokunus = 0;
    VurguluKart eylemli(new QLabel(QStringLiteral("satır")), [&] { ++dokunus; });
    VurguluKart eylemsiz(new QLabel(QStringLiteral("satır")));
    for (VurguluKart* k : {&eylemli, &eylemsiz}) {
        k->resize(200, 50);
        k->show();
        QEnterEvent gir(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(k, &gir);
        EXPECT_TRUE(k->fareUstunde());
        QEvent cik(QEvent::Leave);
        QApplication::sendEvent(k, &cik);
        EXPECT_FALSE(k->fareUstunde());
        QTest::mouseClick(k, Qt::LeftButton);
    }
    EXPECT_EQ(dokunus, 1);
    EXPECT_EQ(eylemli.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(eylemsiz.testAttribute(Qt::WA_SetCursor));
}

TEST_F(OrtakOgeler, AramaKutusuGenislikVeIpucu)
{
    AramaKutusu k(QStringLiteral("İsim veya telefon ile ara"), 260);
    EXPECT_EQ(k.width(), 260);
    EXPECT_EQ(k.placeholderText(), QStringLiteral("İsim veya telefon ile ara"));
    EXPECT_EQ(k.actions().size(), 1); // the search icon
}

TEST_F(OrtakOgeler, MarkaResimleriYoksaCizilmisYedekler)
{
    {
        std::unique_ptr<QLabel> logo(markaLogosu(38));
        EXPECT_FALSE(logo->property("yedek").toBool());
        MarkaBasligi baslik(36, false);
        EXPECT_TRUE(baslik.resimli());
    }
    QTemporaryDir bos;
    tema::varlikDiziniAyarla(bos.path());
    std::unique_ptr<QLabel> logo(markaLogosu(40));
    EXPECT_TRUE(logo->property("yedek").toBool());
    ASSERT_FALSE(logo->pixmap().isNull());
    // The fallback square is filled with the accent colour.
    const QImage resim = logo->pixmap().toImage();
    EXPECT_EQ(resim.pixelColor(resim.width() / 2, 3).rgb(), tema::birincil.rgb());
    EXPECT_EQ(logo->accessibleName(), QStringLiteral("Nuvelo logosu"));

    MarkaBasligi baslik(64, true);
    EXPECT_FALSE(baslik.resimli());
    EXPECT_TRUE(baslik.text().contains(QStringLiteral(">Nu<")));
    EXPECT_TRUE(baslik.text().contains(QStringLiteral(">velo<")));
    EXPECT_EQ(baslik.font().pixelSize(), 24);

    std::unique_ptr<QLabel> uretici(ureticiSatiri(QString()));
    EXPECT_TRUE(uretici->text().contains(QStringLiteral(">Derava</b>")));
    EXPECT_FALSE(uretici->text().contains(QStringLiteral("<img")));
    EXPECT_TRUE(uretici->accessibleName().endsWith(QStringLiteral("  ·  ")));
}

TEST_F(OrtakOgeler, MesajGosterYalnizcaSonMesajiGosterir)
{
    QWidget pencere;
    pencere.resize(800, 600);
    auto* ekran = new QWidget(&pencere);
    pencere.show();
    mesajGoster(ekran, QStringLiteral("Birinci"));
    mesajGoster(ekran, QStringLiteral("İkinci"));
    QWidget* cubuk = gosterilenMesaj(ekran);
    ASSERT_TRUE(cubuk);
    EXPECT_EQ(cubuk->findChild<QLabel*>(QStringLiteral("mesajMetni"))->text(), QStringLiteral("İkinci"));
    BEKLE_DOGRU(
        pencere.findChildren<QWidget*>(QStringLiteral("mesajCubugu"), Qt::FindDirectChildrenOnly).size() ==
        1);
    EXPECT_LT(cubuk->geometry().bottom(), pencere.height());
    EXPECT_GT(cubuk->y(), pencere.height() / 2);

    // A screen that is not shown gets no message.
    QWidget gizli;
    mesajGoster(&gizli, QStringLiteral("Görünmez"));
    EXPECT_FALSE(gosterilenMesaj(&gizli));
    mesajGoster(nullptr, QStringLiteral("Yok"));
}

// A dialog that set aside no room, its fields down to its buttons (the button row a bare layout or
// a widget of its own, with a row of choice buttons above it): a refusal shown in it stands inside
// it, right above the button row, over none of its buttons; the dialog grows for it and is as tall
// as before once it goes. Two refusals in a row share one strip.
TEST_F(OrtakOgeler, DiyalogdakiMesajDugmelereBinmez)
{
    struct Durum
    {
        const char* ad;
        bool satirOgesi; // the button row is a widget, not a bare layout
    };
    for (const Durum& d : {Durum{"düzen", false}, Durum{"öğe", true}}) {
        SCOPED_TRACE(d.ad);
        QDialog pencere;
        tema::uygula(&pencere);
        auto* sutun = new QVBoxLayout(&pencere);
        sutun->setContentsMargins(24, 22, 24, 18);
        sutun->setSpacing(14);
        sutun->addWidget(new QLineEdit(&pencere));
        auto* secimler = new QHBoxLayout;
        secimler->addWidget(new QPushButton(QStringLiteral("Gönderici"), &pencere));
        secimler->addWidget(new QPushButton(QStringLiteral("Alıcı"), &pencere));
        sutun->addLayout(secimler);
        QWidget* satirSahibi = d.satirOgesi ? new QWidget(&pencere) : nullptr;
        auto* satir = satirSahibi ? new QHBoxLayout(satirSahibi) : new QHBoxLayout;
        satir->addStretch(1);
        auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"), &pencere);
        auto* kaydet = new QPushButton(QStringLiteral("Kaydet"), &pencere);
        satir->addWidget(vazgec);
        satir->addWidget(kaydet);
        if (satirSahibi)
            sutun->addWidget(satirSahibi);
        else
            sutun->addLayout(satir);
        pencere.setFixedWidth(428);
        pencere.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));
        const int yukseklik = pencere.height();
        const int dugmeUstu = vazgec->mapTo(&pencere, QPoint(0, 0)).y();

        mesajGoster(&pencere, QStringLiteral("Birinci ret"), mesajSuresiMs, true);
        QWidget* cubuk = mesajGoster(
            &pencere,
            QStringLiteral("Kaydedilemedi: Veritabanı başka bir program tarafından kullanılıyor. Nuvelo'nun "
                           "başka bir penceresi açıksa kapatıp yeniden deneyin."),
            mesajSuresiMs, true);
        ASSERT_TRUE(cubuk);
        QCoreApplication::processEvents();
        EXPECT_EQ(icindeDugmelereBinmeden(&pencere, cubuk).toStdString(), "");
        EXPECT_GT(pencere.height(), yukseklik);
        // Right above the button row, below the choices.
        const QRect yer = cubuk->geometry();
        EXPECT_LT(yer.bottom(), vazgec->mapTo(&pencere, QPoint(0, 0)).y());
        EXPECT_GE(yer.top(), dugmeUstu - 14);
        EXPECT_EQ(pencere.findChildren<QWidget*>(QStringLiteral("mesajYeri")).size(), 1);
        pencereResmiKaydet(&pencere, nullptr, 760, 480,
                           QStringLiteral("diyalog_mesaji_") + QString::fromUtf8(d.ad));

        mesajiKapat(&pencere);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BEKLE_DOGRU(pencere.height() == yukseklik);
    }
}

} // namespace
} // namespace nuvelo::test
