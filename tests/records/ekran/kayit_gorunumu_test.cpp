// How the records page and its pieces look: the table's columns in their shares, a cancelled row
// in grey with the red badge, the calendar's chosen ends filled, the summary figure shrinking. The
// pictures go to the test output folder (empty, filled, filtered, calendar open) to be looked at.
#include "contacts/kisi_deposu.h"
#include "records/ekran/gonderi_kayitlari_ekrani.h"

#include "buyuk_veritabani.h"
#include "core/ekran/firma_filtresi.h"
#include "core/ekran/gonderi_tablosu.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/ozet_karti.h"
#include "core/ekran/tarih_araligi_dugmesi.h"
#include "core/ekran/tema.h"
#include "ortak/bekle.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/golge_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "records/gonderi_filtresi.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

QString cikti(const QString& ad)
{
    return QDir(test::ciktiDizini()).filePath(ad);
}

class KayitGorunumuTesti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::ekranOrtaminiHazirla();
        tema::ekranYaziTipleriniYukle();
        ayar.gonderiSayisi = 300;
        ayar.kisiSayisi = 60;
        ayar.son = QDateTime::currentDateTime();
        ayar.dakikaArasi = 90;
        ayar.iptalAraligi = 4;
        db = &vt.ac();
        bench::buyukVeriDoldur(*db, ayar);
        db->veritabani().calistir(QStringLiteral("UPDATE gonderiler SET duzeltme = ? WHERE id = ?"),
                                  {QStringLiteral("17.12.2026 10:00 · Ücret: 150 ₺ → 175 ₺"), 298});
        QCoro::waitFor(filtre.yukle(*db));
    }
    void TearDown() override { delete ekran; }

    void ac()
    {
        ekran = new GonderiKayitlariEkrani(*db, filtre);
        tema::uygula(ekran);
        ekran->resize(1240, 760);
        ekran->show();
        bekle();
    }
    void bekle()
    {
        BEKLE_DOGRU(!ekran->durum().yukleniyor() && !ekran->durum().sayiliyor() &&
                    !ekran->durum().aramaBekliyor());
        QApplication::processEvents();
    }

    test::GeciciVeritabani vt;
    VeritabaniServisi* db = nullptr;
    bench::BuyukVeriAyari ayar;
    GonderiFiltresi filtre;
    GonderiKayitlariEkrani* ekran = nullptr;
};

TEST_F(KayitGorunumuTesti, DoluFiltreliBosVeTakvim)
{
    ac();
    ASSERT_TRUE(ekran->grab().save(cikti(QStringLiteral("kayitlar_dolu.png"))));

    // Columns in the shares 2 : 3 : 3 : 1 : 2 : 2 of the row.
    GonderiTablosu* t = ekran->tablo();
    const int genislik = t->viewport()->width();
    const int paylar[] = {2, 3, 3, 1, 2, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(t->columnWidth(i), genislik * paylar[i] / 13.0, 2.0) << i;
    EXPECT_EQ(t->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("TARİH"));

    // The first row (id 300) is cancelled: its receipt number is grey and the red badge follows it.
    ASSERT_TRUE(t->modeli()->gonderi(0).iptal);
    ASSERT_FALSE(t->modeli()->gonderi(1).iptal);
    const QImage resim = t->viewport()->grab().toImage();
    const QRect iptalSatiri = t->satirAlani(0);
    bool kirmizi = false;
    for (int x = iptalSatiri.left(); x < iptalSatiri.left() + t->columnWidth(0) && !kirmizi; ++x) {
        const QColor c =
            resim.pixelColor(x * resim.width() / t->viewport()->width(),
                             iptalSatiri.center().y() * resim.height() / t->viewport()->height());
        kirmizi = c.red() > 150 && c.green() < 90 && c.blue() < 90;
    }
    EXPECT_TRUE(kirmizi);
    // The corrected shipment's price carries the note.
    EXPECT_EQ(t->model()->index(2, GonderiTablosuModeli::ucret).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Bu fiş düzeltildi"));
    EXPECT_FALSE(t->model()->index(1, GonderiTablosuModeli::ucret).data(Qt::ToolTipRole).isValid());
    // A cancelled shipment with a correction log shows no corrected note.
    db->veritabani().calistir(QStringLiteral("UPDATE gonderiler SET duzeltme = 'x' WHERE id = 300"), {});
    ekran->durum().sayfaYukle();
    bekle();
    EXPECT_FALSE(t->model()->index(0, GonderiTablosuModeli::ucret).data(Qt::ToolTipRole).isValid());

    // Filtered: a contact in both roles and this month.
    filtre.kisiSec(KisiDeposu(*db).kisiGetir(8));
    filtre.rolSec(std::nullopt);
    filtre.donemSec(TarihFiltresi::buAy, std::nullopt);
    ekran->firmaFiltresi()->ayarla(filtre.kisi(), filtre.rol());
    ekran->donemDugmesi()->ayarla(filtre.donem(), filtre.aralik());
    ekran->durum().sayfaYukle();
    bekle();
    EXPECT_TRUE(ekran->donemDugmesi()->aktifMi());
    ASSERT_TRUE(ekran->grab().save(cikti(QStringLiteral("kayitlar_filtreli.png"))));

    // Calendar open over a custom range: both ends filled in the accent colour.
    const QDate bugun = QDate::currentDate();
    const TarihAraligi aralik{bugun.addDays(-9), bugun.addDays(-3)};
    ekran->donemDugmesi()->ayarla(TarihFiltresi::aralik, aralik);
    ekran->donemDugmesi()->menuyuAc();
    BEKLE_DOGRU(ekran->donemDugmesi()->acikSecici());
    TarihAraligiSecici* secici = ekran->donemDugmesi()->acikSecici();
    QWidget* menu = secici->window();
    tema::uygula(menu);
    QApplication::processEvents();
    const QImage takvim = secici->grab().toImage();
    ASSERT_TRUE(menu->grab().save(cikti(QStringLiteral("kayitlar_takvim.png"))));
    const qreal oran = takvim.devicePixelRatio();
    const auto renk = [&](const QDate& gun) {
        const QRect hucre = secici->gunHucresi(gun);
        // Left of the number, inside the circle.
        return takvim.pixelColor(int((hucre.center().x() - hucre.width() / 4) * oran),
                                 int(hucre.center().y() * oran));
    };
    EXPECT_EQ(renk(aralik.bas), tema::birincil);
    EXPECT_EQ(renk(aralik.bit), tema::birincil);
    EXPECT_EQ(renk(aralik.bas.addDays(1)), tema::acikBirincil);
    // Escape dismisses the menu: nothing reported, the period stays.
    int bildirim = 0;
    QObject::connect(ekran->donemDugmesi(), &TarihAraligiDugmesi::degisti, [&] { ++bildirim; });
    QTest::keyClick(menu, Qt::Key_Escape);
    BEKLE_DOGRU(!ekran->donemDugmesi()->acikSecici());
    EXPECT_EQ(bildirim, 0);

    // Nothing found.
    ekran->aramaKutusu()->setText(QStringLiteral("bulunmayan"));
    bekle();
    EXPECT_TRUE(ekran->bosDurumGorunuyor());
    EXPECT_EQ(ekran->altBaslik()->text(), QStringLiteral("0 kayıt"));
    ASSERT_TRUE(ekran->grab().save(cikti(QStringLiteral("kayitlar_bos.png"))));
}

TEST(OzetKartiGorunumu, UzunDegerKuculurKesilmez)
{
    test::ekranOrtaminiHazirla();
    tema::ekranYaziTipleriniYukle();
    QWidget kap;
    auto* duzen = new QHBoxLayout(&kap);
    auto* kisa =
        new OzetKarti(QStringLiteral("Gönderi Sayısı"), QStringLiteral("12"), QStringLiteral("receipt_long"));
    auto* uzun = new OzetKarti(QStringLiteral("Toplam Tutar (çok uzun bir başlık, kesilir)"),
                               QStringLiteral("1.234.567.890,55 ₺"), QStringLiteral("receipt_long"), true,
                               QStringLiteral("361 gönderi"));
    duzen->addWidget(kisa);
    duzen->addWidget(uzun);
    kap.resize(420, 140);
    kap.show();
    QApplication::processEvents();
    EXPECT_EQ(kisa->degerYazisi()->kullanilanBoyut(), 24.0);
    EXPECT_LT(uzun->degerYazisi()->kullanilanBoyut(), 24.0);
    const QFontMetrics olcu(uzun->degerYazisi()->font());
    EXPECT_LE(olcu.horizontalAdvance(uzun->degerYazisi()->text()), uzun->degerYazisi()->width());
    EXPECT_EQ(kisa->notYazisi(), nullptr);
    ASSERT_TRUE(uzun->notYazisi());
    ASSERT_TRUE(kap.grab().save(cikti(QStringLiteral("ozet_kartlari.png"))));
}

TEST(FirmaFiltresiGorunumu, CipVeRolSecimi)
{
    test::ekranOrtaminiHazirla();
    test::GeciciVeritabani vt;
    VeritabaniServisi& db = vt.ac();
    FirmaFiltresi f([&db](QString metin) { return firmaSecenekleriGetir(db, std::move(metin)); });
    std::vector<std::optional<KisiRolu>> roller;
    std::vector<std::optional<KisiKaydi>> kisiler;
    QObject::connect(&f, &FirmaFiltresi::rolDegisti,
                     [&](const std::optional<KisiRolu>& r) { roller.push_back(r); });
    QObject::connect(&f, &FirmaFiltresi::kisiDegisti,
                     [&](const std::optional<KisiKaydi>& k) { kisiler.push_back(k); });
    KisiKaydi kisi;
    kisi.id = 3;
    kisi.kisi.unvan = QStringLiteral("ŞAHİN GIDA");
    f.ayarla(kisi, std::nullopt);
    f.show();
    EXPECT_FALSE(f.aramaKutusu());
    // "İkisi" is chosen without a role; the parts report their roles.
    EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("rol-ikisi"))->isChecked());
    EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("rol-gonderen"))->isChecked());
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("rol-alici")), Qt::LeftButton);
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("rol-ikisi")), Qt::LeftButton);
    EXPECT_EQ(roller, (std::vector<std::optional<KisiRolu>>{KisiRolu::alici, std::nullopt}));
    // Removing the chip reports the contact only, never a role.
    QTest::mouseClick(f.findChild<QWidget*>(QStringLiteral("firmaFiltresiniKaldir")), Qt::LeftButton);
    EXPECT_EQ(kisiler, (std::vector<std::optional<KisiKaydi>>{std::nullopt}));
    EXPECT_EQ(roller.size(), 2u);

    // The second line of a suggestion, with and without a phone.
    kisi.gonderenSayisi = 4;
    kisi.aliciSayisi = 1;
    EXPECT_EQ(FirmaOneriPaneli::ikinciSatir(kisi), QStringLiteral("Gönderici 4 · Alıcı 1"));
    kisi.kisi.telefon = QStringLiteral("0555 444 55 66");
    EXPECT_EQ(FirmaOneriPaneli::ikinciSatir(kisi),
              QStringLiteral("0555 444 55 66  ·  Gönderici 4 · Alıcı 1"));
    // Blanks only: no suggestions and no query.
    EXPECT_TRUE(test::bekle(firmaSecenekleriGetir(db, QStringLiteral("   "))).isEmpty());
}

// With a contact the chip and the role choice stand in a row 12 px apart, vertically centred; a
// narrower filter puts the role choice under the chip, 8 px lower; a name longer than the room is
// cut with an ellipsis and kept whole in its tooltip, and nothing leaves the filter.
TEST(FirmaFiltresiGorunumu, CipVeRolSatiriSarilir)
{
    test::ekranOrtaminiHazirla();
    // Inside a page wide enough for any of the widths below.
    QWidget sayfa;
    sayfa.resize(1600, 300);
    FirmaFiltresi f([](QString) -> QCoro::Task<QList<KisiKaydi>> { co_return {}; }, &sayfa);
    tema::uygula(&sayfa);
    sayfa.show();
    const QString kisa = QStringLiteral("ŞAHİN GIDA");
    const QString uzun =
        QStringLiteral("GÜNEŞLİ MOBİLYA DEKORASYON İNŞAAT TAAHHÜT SANAYİ VE TİCARET A.Ş. İZMİR");
    struct Durum
    {
        QString unvan;
        int genislik; // 0: as wide as the filter asks; -1: a little wider than the chip alone
        bool tekSatir;
        bool kesik;
    };
    const Durum durumlar[] = {{kisa, 0, true, false},
                              {uzun, 0, true, false},
                              {kisa, 260, false, false},
                              {uzun, -1, false, false},
                              {uzun, 260, false, true}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.unvan.toStdString() + " @" + std::to_string(d.genislik));
        KisiKaydi kisi;
        kisi.id = 3;
        kisi.kisi.unvan = d.unvan;
        f.ayarla(kisi, KisiRolu::gonderen);
        QApplication::processEvents(); // the new parts are shown
        const int genislik =
            d.genislik > 0    ? d.genislik
            : d.genislik == 0 ? f.sizeHint().width()
                              : f.findChild<QWidget*>(QStringLiteral("firmaCipi"))->sizeHint().width() + 10;
        f.setGeometry(0, 0, genislik, f.heightForWidth(genislik));
        f.layout()->activate();
        QApplication::processEvents();
        auto* cip = f.findChild<QWidget*>(QStringLiteral("firmaCipi"));
        auto* rol = f.findChild<QWidget*>(QStringLiteral("rolSecimi"));
        auto* ad = f.findChild<QLabel*>(QStringLiteral("firmaCipiAdi"));
        ASSERT_TRUE(cip && rol && ad);
        const auto* tek = qobject_cast<TekSatirYazi*>(ad);
        if (d.tekSatir) {
            EXPECT_EQ(rol->x() - cip->geometry().right() - 1, 12);
            EXPECT_LE(std::abs(rol->geometry().center().y() - cip->geometry().center().y()), 1);
        } else {
            EXPECT_EQ(rol->x(), 0);
            EXPECT_EQ(rol->y() - cip->geometry().bottom() - 1, 8);
        }
        EXPECT_TRUE(f.rect().contains(cip->geometry())) << cip->width() << " > " << f.width();
        EXPECT_TRUE(f.rect().contains(rol->geometry()));
        EXPECT_EQ(tek && tek->gorunenMetin().endsWith(u'…'), d.kesik) << qPrintable(ad->text());
        EXPECT_EQ(ad->toolTip(), d.kesik ? d.unvan : QString());
        f.grab().save(test::ciktiDizini() +
                      QStringLiteral("/firma_filtresi_%1_%2.png").arg(d.unvan.size()).arg(genislik));
    }
}

// The floating suggestion panel paints its own shadow around its white panel, which sits where the
// field asks for it.
TEST(FirmaFiltresiGorunumu, OneriPanelininGolgesi)
{
    test::ekranOrtaminiHazirla();
    QWidget sayfa;
    sayfa.setAutoFillBackground(true);
    sayfa.setPalette(QPalette(QColor(0xF3, 0xF5, 0xF7)));
    sayfa.resize(460, 380);
    auto* alttaki = new QLabel(QStringLiteral("Gönderi Kayıtları"), &sayfa);
    alttaki->setGeometry(20, 60, 400, 40);
    auto* panel = new FirmaOneriPaneli(&sayfa);
    QList<KisiKaydi> kisiler;
    for (const char* unvan : {"KARAHAN TİCARET", "KARA LOJİSTİK", "KARACA GIDA"}) {
        KisiKaydi k;
        k.kisi.unvan = QString::fromUtf8(unvan);
        k.gonderenSayisi = 3;
        kisiler << k;
    }
    panel->ayarla(kisiler);
    sayfa.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sayfa));
    panel->kartiTasi(QPoint(40, 50));
    panel->raise();
    panel->show();
    EXPECT_EQ(panel->graphicsEffect(), nullptr);
    EXPECT_EQ(panel->kartAlani().translated(panel->pos()).topLeft(), QPoint(40, 50));
    EXPECT_EQ(panel->kartAlani().width(), 360);
    for (const qreal oran : {1.0, 2.0}) {
        SCOPED_TRACE(oran);
        const auto k =
            test::kendiGolgesiniKarsilastir(sayfa, panel, panel->kartAlani(), FirmaOneriPaneli::golgeOlculeri,
                                            oran, QStringLiteral("golge-firma-onerileri-%1x").arg(oran));
        EXPECT_GT(k.boyanGolge, 1000);
        EXPECT_LE(k.enBuyukFark, 1);
    }
}

} // namespace
