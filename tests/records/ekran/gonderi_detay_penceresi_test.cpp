// The shipment detail dialog: opened from the records page, a cancellation with "Diğer: …" turns
// the row grey with "İPTAL"; the inner dialogs' rules; reprint outcomes through the print roads.
#include "lists/teslim_listesi_deposu.h"
#include "print/baski_basari_metni.h"
#include "records/ekran/gonderi_detay_penceresi.h"

#include "buyuk_veritabani.h"
#include "core/ekran/gonderi_tablosu.h"
#include "core/ekran/mesaj.h"
#include "labels/etiket_ayarlari.h"
#include "ortak/cups_kuyrugu.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/kilitli_defter.h"
#include "ortak/ortam_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "print/baski_servisi.h"
#include "records/ekran/gonderi_kayitlari_ekrani.h"
#include "records/gonderi_filtresi.h"
#include "shipments/yeni_gonderi_durumu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace nuvelo;

namespace {

// Runs `adim` on the next modal dialog as soon as it is shown (dialogs here run their own loop).
void modaldaYap(std::function<void(QWidget*)> adim, QWidget* onceki = nullptr)
{
    auto* zamanlayici = new QTimer;
    zamanlayici->setInterval(20);
    QObject::connect(zamanlayici, &QTimer::timeout, [zamanlayici, adim, onceki] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == onceki || !modal->isVisible())
            return;
        zamanlayici->stop();
        zamanlayici->deleteLater();
        adim(modal);
    });
    zamanlayici->start();
}

class DetayTesti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::ekranOrtaminiHazirla();
        ayar.gonderiSayisi = 30;
        ayar.kisiSayisi = 10;
        ayar.iptalAraligi = 1000;
        db = &vt.ac();
        bench::buyukVeriDoldur(*db, ayar);
        ayarlar.fisYazici = QStringLiteral("__pdf__");
        ayarlar.etiketYazici = QStringLiteral("__pdf__");
        ayarlar.masrafModu = MasrafModu::kargo;
    }
    Gonderi gonderi(qint64 id)
    {
        GonderiSorgusu s;
        s.arama = QString::number(id);
        for (const Gonderi& g : KayitDeposu(*db).gonderileriSorgula(s))
            if (g.id == id)
                return g;
        return {};
    }

    // The book opened again with the short lock wait of the locked-book tests, delivery lists on,
    // and one open list.
    TeslimListesi kilitlenecekDefteriAc()
    {
        vt.servis.reset();
        db = &vt.ac(test::testKilitBeklemesiMs);
        ayarlar.teslimListesi = true;
        return TeslimListesiDeposu(*db).listeOlustur(QStringLiteral("ANKARA"));
    }
    // A refused change: the dialog open without a result, the shipment's row as it was.
    void degismedi(const GonderiDetayPenceresi& p, qint64 id, const QString& onceki)
    {
        EXPECT_TRUE(p.isVisible());
        EXPECT_FALSE(p.sonuc());
        EXPECT_EQ(gonderiSatiri(id), onceki);
    }
    // What a change could touch in the shipment's row.
    QString gonderiSatiri(qint64 id)
    {
        return test::tekDeger(
                   db->veritabani(),
                   QStringLiteral("SELECT adet || '|' || IFNULL(ucret, '') || '|' || iptal || '|' || "
                                  "IFNULL(masraf, '') || '|' || IFNULL(liste_id, '') FROM gonderiler "
                                  "WHERE id = ?"),
                   {id})
            .toString();
    }

    test::GeciciVeritabani vt;
    VeritabaniServisi* db = nullptr;
    bench::BuyukVeriAyari ayar;
    Ayarlar ayarlar = varsayilanAyarlar();
};

TEST_F(DetayTesti, KayitlardanAcilirDigerNedeniyleIptalEdilir)
{
    GonderiFiltresi filtre;
    QCoro::waitFor(filtre.yukle(*db));
    GonderiKayitlariIslevleri islevler;
    islevler.detayAc = [&](QWidget* s, Gonderi g) -> QCoro::Task<std::optional<Gonderi>> {
        co_return GonderiDetayPenceresi::ac(s, *db, std::move(g), ayarlar, {}, QStringLiteral("ŞUBE"));
    };
    GonderiKayitlariEkrani ekran(*db, filtre, std::move(islevler));
    ekran.resize(1200, 800);
    ekran.show();
    BEKLE_DOGRU(!ekran.durum().yukleniyor() && !ekran.durum().sayiliyor());

    bool etiketKapali = false;
    bool fisKapali = false;
    modaldaYap(
        [&](QWidget* detay) { detay->findChild<QPushButton*>(QStringLiteral("detay-iptal"))->click(); });
    // The reason dialog opens over the detail dialog.
    QTimer::singleShot(0, [&] {
        modaldaYap(
            [&](QWidget* iptal) {
                auto* p = static_cast<FisIptalPenceresi*>(iptal);
                EXPECT_FALSE(p->onayDugmesi()->isEnabled());
                p->findChild<QRadioButton*>(QStringLiteral("iptal-neden-3"))->click();
                EXPECT_TRUE(p->digerAlani()->isVisible());
                p->digerAlani()->setText(QStringLiteral("   "));
                EXPECT_FALSE(p->onayDugmesi()->isEnabled());
                p->digerAlani()->setText(QStringLiteral("  kapıda vazgeçti "));
                EXPECT_EQ(p->neden(), QStringLiteral("Diğer: kapıda vazgeçti"));
                p->onayDugmesi()->click();
            },
            nullptr);
    });
    QTest::mouseClick(ekran.tablo()->viewport(), Qt::LeftButton, {}, ekran.tablo()->satirAlani(2).center());
    // exec() returned: the row shows the cancelled shipment in place.
    BEKLE_DOGRU(ekran.tablo()->modeli()->gonderi(2).iptal);
    const Gonderi g = ekran.tablo()->modeli()->gonderi(2);
    EXPECT_EQ(g.iptalNeden, QStringLiteral("Diğer: kapıda vazgeçti"));
    EXPECT_EQ(test::tekDeger(db->veritabani(),
                             QStringLiteral("SELECT iptal_neden FROM gonderiler WHERE id = ?"), {*g.id})
                  .toString(),
              QStringLiteral("Diğer: kapıda vazgeçti"));

    // Opened again: no actions, both reprints disabled, the red box with the reason.
    GonderiDetayPenceresi tekrar(*db, g, ayarlar, {}, QString());
    EXPECT_FALSE(tekrar.findChild<QPushButton*>(QStringLiteral("detay-iptal")));
    EXPECT_FALSE(tekrar.findChild<QPushButton*>(QStringLiteral("detay-duzelt")));
    EXPECT_FALSE(tekrar.findChild<QPushButton*>(QStringLiteral("detay-masraf")));
    etiketKapali = !tekrar.findChild<QPushButton*>(QStringLiteral("detay-etiket-bas"))->isEnabled();
    fisKapali = !tekrar.findChild<QPushButton*>(QStringLiteral("detay-fis-bas"))->isEnabled();
    EXPECT_TRUE(etiketKapali);
    EXPECT_TRUE(fisKapali);
    EXPECT_TRUE(tekrar.findChild<QLabel*>(QStringLiteral("iptalKutusu"))
                    ->text()
                    .contains(QStringLiteral("Neden: Diğer: kapıda vazgeçti")));
    tekrar.resize(tekrar.sizeHint());
    tekrar.grab().save(test::ciktiDizini() + QStringLiteral("/detay_iptal.png"));
}

// "Diğer" brings the reason field: the dialog grows to hold it at its full height, and no button
// is cut short.
TEST_F(DetayTesti, IptalPenceresiDigerAlaniniTamBoyuylaGosterir)
{
    FisIptalPenceresi p(QStringLiteral("F-2026-000001"));
    p.show();
    BEKLE_DOGRU(p.isVisible());
    const int ilkYukseklik = p.height();
    p.findChild<QRadioButton*>(QStringLiteral("iptal-neden-3"))->click();
    BEKLE_DOGRU(p.digerAlani()->isVisible());
    QApplication::processEvents();
    // The whole line of text with the theme's 12 px padding above and below it.
    EXPECT_GE(p.digerAlani()->height(), p.digerAlani()->fontMetrics().height() + 24);
    EXPECT_GT(p.height(), ilkYukseklik + p.digerAlani()->sizeHint().height() / 2);
    for (const QPushButton* b : p.findChildren<QPushButton*>()) {
        EXPECT_GE(b->width(), b->sizeHint().width()) << qPrintable(b->text());
        EXPECT_GE(b->height(), b->sizeHint().height()) << qPrintable(b->text());
        EXPECT_TRUE(p.rect().contains(b->geometry())) << qPrintable(b->text());
    }
    p.digerAlani()->setText(QStringLiteral("kapıda vazgeçti"));
    p.grab().save(test::ciktiDizini() + QStringLiteral("/iptal_penceresi_diger.png"));
}

TEST_F(DetayTesti, DuzeltmeVeMasrafPencereleri)
{
    Gonderi g = gonderi(5);
    g.ucret = 150.0;
    FisDuzeltmePenceresi d(g);
    EXPECT_FALSE(d.kaydetDugmesi()->isEnabled()); // nothing changed yet
    const std::pair<const char*, bool> adetler[] = {
        {"0", false}, {"10000", false}, {"ab", false}, {"7", true}};
    for (const auto& [metin, acik] : adetler) {
        d.adetAlani()->setText(QString::fromLatin1(metin));
        EXPECT_EQ(d.kaydetDugmesi()->isEnabled(), acik) << metin;
    }
    d.adetAlani()->setText(QString::number(g.adet));
    d.ucretAlani()->setText(QStringLiteral("abc"));
    EXPECT_FALSE(d.kaydetDugmesi()->isEnabled());
    d.ucretAlani()->clear();
    EXPECT_TRUE(d.kaydetDugmesi()->isEnabled()); // an emptied price removes it
    EXPECT_EQ(d.ucret(), std::nullopt);

    g.masraf = 40.0;
    MasrafPenceresi m(g);
    EXPECT_FALSE(m.kaydetDugmesi()->isEnabled()); // same as stored
    m.tutarAlani()->setText(QStringLiteral("40,00"));
    EXPECT_FALSE(m.kaydetDugmesi()->isEnabled());
    m.tutarAlani()->clear();
    EXPECT_TRUE(m.kaydetDugmesi()->isEnabled()); // removes the expense
    m.tutarAlani()->setText(QStringLiteral("650"));
    EXPECT_TRUE(m.kaydetDugmesi()->isEnabled());
    EXPECT_EQ(m.masraf(), 650.0);
}

TEST_F(DetayTesti, NormalDuzeltilmisVeMasrafli)
{
    Gonderi g = gonderi(7);
    g.ucret = 500.0;
    g.masraf = 650.0;
    g.duzeltme = QStringLiteral("03.03.2025 14:05 · Adet: 2 → 3");
    GonderiDetayPenceresi p(*db, g, ayarlar, {}, QString());
    p.show();
    EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("detay-Kalan"))->text(), QStringLiteral("-150 ₺"));
    EXPECT_EQ(p.findChild<QPushButton*>(QStringLiteral("detay-masraf"))->text(),
              QStringLiteral("Masrafı düzenle"));
    EXPECT_TRUE(p.findChild<QLabel*>(QStringLiteral("duzeltmeKutusu"))
                    ->text()
                    .endsWith(QStringLiteral("Adet: 2 → 3")));
    EXPECT_TRUE(p.findChild<QPushButton*>(QStringLiteral("detay-fis-bas"))->isEnabled());
    p.grab().save(test::ciktiDizini() + QStringLiteral("/detay_normal.png"));
    // Expense mode off: no expense row, no remainder.
    Ayarlar kapali = ayarlar;
    kapali.masrafModu = MasrafModu::liste;
    GonderiDetayPenceresi q(*db, g, kapali, {}, QString());
    EXPECT_FALSE(q.findChild<QLabel*>(QStringLiteral("detay-Masraf")));
    EXPECT_FALSE(q.findChild<QLabel*>(QStringLiteral("detay-Kalan")));
}

TEST_F(DetayTesti, ListeDegisikligi)
{
    ayarlar.teslimListesi = true;
    const TeslimListesi a = TeslimListesiDeposu(*db).listeOlustur(QStringLiteral("ANKARA"));
    const TeslimListesi b = TeslimListesiDeposu(*db).listeOlustur(QStringLiteral("İZMİR"));
    GonderiDetayPenceresi p(*db, gonderi(4), ayarlar, {}, QString());
    p.show();
    auto* etiket = p.findChild<QLabel*>(QStringLiteral("detay-İrsaliye"));
    auto* dugme = p.findChild<QPushButton*>(QStringLiteral("detay-liste"));
    ASSERT_TRUE(etiket && dugme);
    BEKLE_DOGRU(etiket->text() == QStringLiteral("—"));
    EXPECT_EQ(dugme->text(), QStringLiteral("Listeye ekle"));

    test::hatasiniBekle(p.listeDegistir(a.id));
    EXPECT_EQ(etiket->text(), QStringLiteral("ANKARA · İR-%1").arg(a.id, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(dugme->text(), QStringLiteral("Listeyi değiştir"));

    // The picker for a shipment in A with A and B open offers B and "Listeden çıkar".
    ListeSecimPenceresi secici(TeslimListesiDeposu(*db).acikListeleriGetir(), a.id);
    EXPECT_FALSE(secici.findChild<QPushButton*>(QStringLiteral("liste-sec-%1").arg(a.id)));
    ASSERT_TRUE(secici.findChild<QPushButton*>(QStringLiteral("liste-sec-%1").arg(b.id)));
    ASSERT_TRUE(secici.findChild<QPushButton*>(QStringLiteral("liste-cikar")));
    secici.findChild<QPushButton*>(QStringLiteral("liste-cikar"))->click();
    EXPECT_EQ(secici.secim(), std::optional<std::optional<qint64>>(std::optional<qint64>()));
    ListeSecimPenceresi bos(TeslimListesiDeposu(*db).acikListeleriGetir(), std::nullopt);
    EXPECT_FALSE(bos.findChild<QPushButton*>(QStringLiteral("liste-cikar")));

    // B cut after the picker opened: refused in orange, the row still shows A.
    db->veritabani().calistir(
        QStringLiteral("UPDATE teslim_listeleri SET kesilis = '2026-12-17T10:00:00.000' WHERE id = ?"),
        {b.id});
    test::hatasiniBekle(p.listeDegistir(b.id));
    ASSERT_TRUE(gosterilenMesaj(&p));
    bool bulundu = false;
    for (QLabel* e : gosterilenMesaj(&p)->findChildren<QLabel*>())
        bulundu =
            bulundu ||
            e->text() == QStringLiteral("Liste değiştirilemedi (liste kesilmiş ya da silinmiş olabilir)");
    EXPECT_TRUE(bulundu);
    EXPECT_TRUE(etiket->text().startsWith(QStringLiteral("ANKARA")));

    // A cut: shown with " (kesildi)" and no button.
    db->veritabani().calistir(
        QStringLiteral("UPDATE teslim_listeleri SET kesilis = '2026-12-17T11:00:00.000' WHERE id = ?"),
        {a.id});
    test::hatasiniBekle(p.listeyiYukle());
    EXPECT_TRUE(etiket->text().endsWith(QStringLiteral(" (kesildi)")));
    EXPECT_FALSE(dugme->isVisible());
    p.grab().save(test::ciktiDizini() + QStringLiteral("/detay_liste.png"));
}

// A reprint for the PDF printer printed nothing: the notice says which part went to a file and
// where.
TEST_F(DetayTesti, YenidenBasmaSonuclari)
{
    const QString pdf = QStringLiteral("__pdf__");
    const QString zebra = QStringLiteral("Zebra");
    const QString klasor =
        QStringLiteral(": ") + pdfKlasoruYazisi(QStringLiteral("/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları"));
    struct Durum
    {
        const char* ad;
        std::optional<bool> fis;
        std::optional<bool> etiket;
        bool etiketIste;
        bool fisIste;
        QString fisYazici;
        QString etiketYazici;
        QString mesaj;
    };
    const QString basarisiz = QStringLiteral("Yazdırma başarısız oldu. Yazıcı bağlantısını kontrol edin.");
    const Durum durumlar[] = {
        {"fiş basıldı", true, std::nullopt, false, true, zebra, zebra, QStringLiteral("Yazdırıldı")},
        {"fiş PDF", true, std::nullopt, false, true, pdf, pdf,
         QStringLiteral("Fiş PDF olarak kaydedildi") + klasor},
        {"fiş başarısız", false, std::nullopt, false, true, pdf, pdf, basarisiz},
        {"etiket başarısız", std::nullopt, false, true, false, pdf, pdf, basarisiz},
        {"etiket basıldı", std::nullopt, true, true, false, zebra, zebra, QStringLiteral("Yazdırıldı")},
        {"etiket PDF", std::nullopt, true, true, false, zebra, pdf,
         QStringLiteral("Etiket PDF olarak kaydedildi") + klasor},
        {"ikisi PDF", true, true, true, true, pdf, pdf,
         QStringLiteral("Fiş ile etiket PDF olarak kaydedildi") + klasor},
        {"fiş PDF, etiket basıldı", true, true, true, true, pdf, zebra,
         QStringLiteral("Etiket yazdırıldı, fiş PDF olarak kaydedildi") + klasor},
        {"ikisi basıldı", true, true, true, true, zebra, zebra, QStringLiteral("Yazdırıldı")},
    };
    for (const Durum& c : durumlar) {
        Gonderi basilan;
        YeniGonderiYazicilari yazicilar;
        yazicilar.fisBas = [&](Gonderi g) -> QCoro::Task<std::optional<bool>> {
            basilan = g;
            co_return c.fis;
        };
        yazicilar.etiketBas = [&](Gonderi g) -> QCoro::Task<std::optional<bool>> {
            basilan = g;
            co_return c.etiket;
        };
        yazicilar.pdfKlasoru = [] { return QStringLiteral("/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları"); };
        const Ayarlar secili = ayarlar.kopyala({.fisYazici = c.fisYazici, .etiketYazici = c.etiketYazici});
        Gonderi g = gonderi(3);
        g.sube.clear(); // stored without an office: printed with the installation's
        GonderiDetayPenceresi p(*db, g, secili, yazicilar, QStringLiteral("KAHRAMANMARAŞ OTOGAR"));
        p.show();
        test::hatasiniBekle(p.yenidenBas(c.etiketIste, c.fisIste));
        EXPECT_EQ(basilan.sube, QStringLiteral("KAHRAMANMARAŞ OTOGAR")) << c.ad;
        QWidget* mesaj = gosterilenMesaj(&p);
        ASSERT_TRUE(mesaj) << c.ad;
        // The bar stands above the button row, which stays in reach while it shows.
        const QWidget* satir = p.findChild<QWidget*>(QStringLiteral("detay-dugmeleri"));
        EXPECT_LT(mesaj->geometry().bottom(), satir->mapTo(&p, QPoint(0, 0)).y()) << c.ad;
        bool bulundu = false;
        for (QLabel* e : mesaj->findChildren<QLabel*>())
            bulundu = bulundu || e->text() == c.mesaj;
        EXPECT_TRUE(bulundu) << c.ad;
        EXPECT_FALSE(p.mesgul());
    }
    // Without a receipt printer: the notice, nothing printed.
    Ayarlar yazicisiz = ayarlar;
    yazicisiz.fisYazici.clear();
    int cagri = 0;
    YeniGonderiYazicilari y;
    y.fisBas = [&](Gonderi) -> QCoro::Task<std::optional<bool>> {
        ++cagri;
        co_return true;
    };
    GonderiDetayPenceresi p(*db, gonderi(3), yazicisiz, y, QString());
    p.show();
    test::hatasiniBekle(p.yenidenBas(false, true));
    EXPECT_EQ(cagri, 0);
}

// Through the real print roads: the receipt saved by the PDF printer, the label as ZPL to a CUPS raw
// queue's listener; with the queue stopped the spooler refuses the label, which the dialog shows as
// "Hata: " with the spooler's Turkish message, while the receipt still prints.
TEST_F(DetayTesti, YenidenBasmaGercekYollarla)
{
    CUPS_GEREK();
    test::DinleyiciYazici etiketYazicisi;
    test::GeciciKuyruk kuyruk(etiketYazicisi.port());
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();
    QTemporaryDir veri, belgeler;
    ASSERT_TRUE(veri.isValid() && belgeler.isValid());
    const YaziTipiKatalogu katalog = yaziTipleriniYukle();
    BaskiServisi servis(veri.path());
    const QString belgelerYolu = belgeler.path();
    servis.belgelerKlasoruBulucuAyarla([belgelerYolu] { return belgelerYolu; });
    servis.dosyaAciciAyarla([](QString) -> QCoro::Task<> { co_return; });
    const Ayarlar gercek =
        yaziciProfiliIle(ayarlar.kopyala({.fisYazici = pdfYazicisi, .etiketYazici = kuyruk.ad()}),
                         varsayilanYaziciProfili.kopyala({.dil = YaziciDili::zpl}));

    auto mesajVar = [](QWidget* p, const QString& basi) {
        QWidget* mesaj = gosterilenMesaj(p);
        if (!mesaj)
            return false;
        for (QLabel* e : mesaj->findChildren<QLabel*>())
            if (e->text().startsWith(basi))
                return true;
        return false;
    };
    auto pdfSayisi = [&] {
        return QDir(QDir(belgelerYolu).filePath(QStringLiteral("Nuvelo/PDF Çıktıları")))
            .entryList({QStringLiteral("*.pdf")}, QDir::Files)
            .size();
    };

    {
        GonderiDetayPenceresi p(*db, gonderi(3), gercek, baskiServisiYazicilari(servis, gercek, katalog),
                                QString());
        p.show();
        test::hatasiniBekle(p.yenidenBas(false, true));
        EXPECT_EQ(pdfSayisi(), 1);
        EXPECT_TRUE(mesajVar(&p, QStringLiteral("Fiş PDF olarak kaydedildi: ") +
                                     pdfKlasoruYazisi(servis.pdfKlasoru())));
        test::hatasiniBekle(p.yenidenBas(true, false));
        QTRY_COMPARE_WITH_TIMEOUT(etiketYazicisi.kapananBaglanti(), 1, 30000);
        EXPECT_TRUE(etiketYazicisi.alinan().trimmed().endsWith("^XZ"));
        EXPECT_FALSE(p.mesgul());
    }

    const QString durdurma = test::yonetimKomutu(QStringLiteral("cupsdisable"), {kuyruk.ad()});
    ASSERT_TRUE(durdurma.isEmpty()) << durdurma.toStdString();
    GonderiDetayPenceresi p(*db, gonderi(3), gercek, baskiServisiYazicilari(servis, gercek, katalog),
                            QString());
    p.show();
    test::hatasiniBekle(p.yenidenBas(true, false));
    EXPECT_TRUE(mesajVar(&p, QStringLiteral("Hata: Yazıcıya ulaşılamadı")));
    test::hatasiniBekle(p.yenidenBas(false, true));
    EXPECT_EQ(pdfSayisi(), 2);
    EXPECT_TRUE(
        mesajVar(&p, QStringLiteral("Fiş PDF olarak kaydedildi: ") + pdfKlasoruYazisi(servis.pdfKlasoru())));
    EXPECT_FALSE(p.mesgul());
}

} // namespace

// A notice ("Yazdırıldı", a refusal) covers none of the dialog's rows or controls for its time:
// the dialog makes room for it over the buttons, and gives the room back when it goes.
TEST_F(DetayTesti, MesajSatirlaraVeDugmelereBinmez)
{
    ayarlar.teslimListesi = true;
    YeniGonderiYazicilari yazicilar;
    yazicilar.fisBas = [](Gonderi) -> QCoro::Task<std::optional<bool>> { co_return true; };
    GonderiDetayPenceresi p(*db, gonderi(6), ayarlar, yazicilar, QStringLiteral("ŞUBE"));
    p.show();
    BEKLE_DOGRU(p.findChild<QLabel*>(QStringLiteral("detay-İrsaliye"))->text() != QStringLiteral("…"));
    const int yukseklik = p.height();
    test::hatasiniBekle(p.yenidenBas(false, true));
    QWidget* mesaj = gosterilenMesaj(&p);
    ASSERT_TRUE(mesaj);
    QApplication::processEvents();
    const QRect cubuk = mesaj->geometry();
    int denetlenen = 0;
    for (QWidget* w : p.findChildren<QWidget*>()) {
        if (!w->isVisible() || mesaj->isAncestorOf(w) || w == mesaj)
            continue;
        const bool denetim =
            (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)) && w->isEnabled();
        const bool satir = qobject_cast<QLabel*>(w) && w->objectName().startsWith(QStringLiteral("detay-"));
        if (!denetim && !satir)
            continue;
        ++denetlenen;
        const QRect yer(w->mapTo(&p, QPoint(0, 0)), w->size());
        EXPECT_FALSE(cubuk.intersects(yer)) << w->objectName().toStdString();
    }
    EXPECT_GE(denetlenen, 10);
    p.grab().save(test::ciktiDizini() + QStringLiteral("/detay_mesaj.png"));
    // Gone: the dialog is as tall as before.
    mesajiKapat(&p);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BEKLE_DOGRU(p.height() == yukseklik);
}

// Another program holds the book's write lock: each read and change of the dialog waits for it on
// a worker, the window keeps handling events, the clerk reads in Turkish what did not happen; the
// dialog stays open with the shipment unchanged, and SQLite's own words are shown nowhere.
TEST_F(DetayTesti, KilitliDefterdePencereCanliKalirVeNedeniniSoyler)
{
    const TeslimListesi liste = kilitlenecekDefteriAc();
    const Gonderi g = gonderi(8);
    ASSERT_FALSE(g.iptal);
    const QString onceki = gonderiSatiri(*g.id);
    struct Durum
    {
        const char* ad;
        std::function<QCoro::Task<>(GonderiDetayPenceresi&)> eylem;
        QString beklenen;
    };
    const QList<Durum> durumlar{
        {"liste okuma", [](GonderiDetayPenceresi& p) { return p.listeyiYukle(); },
         QStringLiteral("Gönderinin listesi okunamadı: ")},
        {"liste seçici",
         [](GonderiDetayPenceresi& p) -> QCoro::Task<> {
             p.findChild<QPushButton*>(QStringLiteral("detay-liste"))->click();
             co_return;
         },
         QStringLiteral("Açık listeler okunamadı: ")},
        {"liste değiştir", [&](GonderiDetayPenceresi& p) { return p.listeDegistir(liste.id); },
         QStringLiteral("Liste değiştirilemedi: ")},
        {"iptal", [](GonderiDetayPenceresi& p) { return p.iptalEt(QStringLiteral("Mükerrer kayıt")); },
         QStringLiteral("İptal edilemedi: ")},
        {"düzelt", [](GonderiDetayPenceresi& p) { return p.duzelt(9, 99.0); },
         QStringLiteral("Düzeltilemedi: ")},
        {"masraf", [](GonderiDetayPenceresi& p) { return p.masrafGir(12.0); },
         QStringLiteral("Masraf kaydedilemedi: ")},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        GonderiDetayPenceresi p(*db, g, ayarlar, {}, QString());
        p.show();
        BEKLE_DOGRU(p.durum().listeOkundu());
        QStringList bildirimler;
        QObject::connect(&p.durum(), &GonderiDetayDurumu::bildirim,
                         [&](const QString& metin, bool) { bildirimler << metin; });
        {
            test::KilitliDefter kilit(vt.yol);
            test::CanlilikOlcer olcer;
            QCoro::Task<> gorev = d.eylem(p);
            BEKLE_DOGRU(!bildirimler.isEmpty());
            EXPECT_TRUE(bildirimler.first().startsWith(d.beklenen + test::kilitliDefterMetni))
                << bildirimler.first().toStdString();
            EXPECT_LT(olcer.enUzunAraMs(), test::enUzunIzinliAraMs);
            BEKLE_DOGRU(gosterilenMesaj(&p));
            EXPECT_FALSE(test::sqliteMetniGorunuyor());
            BEKLE_DOGRU(!p.mesgul());
            if (QByteArray(d.ad) == "düzelt")
                p.grab().save(test::ciktiDizini() + QStringLiteral("/detay_kilitli.png"));
            test::hatasiniBekle(std::move(gorev));
        }
        degismedi(p, *g.id, onceki);
    }
}

// Each change the dialog writes, confirmed while another program holds the book: the refusal is
// said inside the dialog it belongs to (the cancel, correction and expense dialogs, the detail
// dialog itself for a move to another list), visible and over none of that dialog's buttons, and
// nothing is written.
TEST_F(DetayTesti, YazanPencereRettiIcindeDugmelereBinmedenSoyler)
{
    const TeslimListesi liste = kilitlenecekDefteriAc();
    const Gonderi g = gonderi(8);
    ASSERT_FALSE(g.iptal);
    const QString onceki = gonderiSatiri(*g.id);
    struct Durum
    {
        const char* ad;
        QString acan; // the detail dialog's button that opens the inner dialog
        // Fills the inner dialog in and answers the button that writes.
        std::function<QAbstractButton*(QWidget*)> doldur;
        QString beklenen;
    };
    const QList<Durum> durumlar{
        {"iptal", QStringLiteral("detay-iptal"),
         [](QWidget* w) {
             auto* d = qobject_cast<FisIptalPenceresi*>(w);
             d->nedenSec(2);
             return d->onayDugmesi();
         },
         QStringLiteral("İptal edilemedi: ")},
        {"düzelt", QStringLiteral("detay-duzelt"),
         [](QWidget* w) {
             auto* d = qobject_cast<FisDuzeltmePenceresi*>(w);
             d->adetAlani()->setText(QStringLiteral("9"));
             return d->kaydetDugmesi();
         },
         QStringLiteral("Düzeltilemedi: ")},
        {"masraf", QStringLiteral("detay-masraf"),
         [](QWidget* w) {
             auto* d = qobject_cast<MasrafPenceresi*>(w);
             d->tutarAlani()->setText(QStringLiteral("12"));
             return d->kaydetDugmesi();
         },
         QStringLiteral("Masraf kaydedilemedi: ")},
        {"listeye ekle", QStringLiteral("detay-liste"),
         [&](QWidget* w) { return w->findChild<QPushButton*>(QStringLiteral("liste-sec-%1").arg(liste.id)); },
         QStringLiteral("Liste değiştirilemedi: ")},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        GonderiDetayPenceresi p(*db, g, ayarlar, {}, QString());
        p.show();
        BEKLE_DOGRU(p.durum().listeOkundu());
        std::unique_ptr<test::KilitliDefter> kilit;
        const auto retiDogrula = [&](QWidget* sahip, const QString& ad) {
            BEKLE_DOGRU(gosterilenMesaj(sahip) != nullptr);
            QCoreApplication::processEvents();
            QWidget* mesaj = gosterilenMesaj(sahip);
            EXPECT_EQ(test::icindeDugmelereBinmeden(sahip, mesaj).toStdString(), "");
            EXPECT_TRUE(test::cubukMetni(mesaj).startsWith(d.beklenen + test::kilitliDefterMetni))
                << test::cubukMetni(mesaj).toStdString();
            test::pencereResmiKaydet(sahip, nullptr, 760, 480, ad + QStringLiteral("_760"));
            test::pencereResmiKaydet(sahip, nullptr, 1400, 900, ad + QStringLiteral("_1400"));
        };
        const QString resim = QStringLiteral("detay_ret_") + QString::number(&d - durumlar.data());
        bool yapildi = false;
        modaldaYap(
            [&](QWidget* w) {
                QAbstractButton* yaz = d.doldur(w);
                ASSERT_TRUE(yaz && yaz->isEnabled());
                kilit = std::make_unique<test::KilitliDefter>(vt.yol);
                QTest::mouseClick(yaz, Qt::LeftButton);
                // A dialog that writes itself says the refusal in itself and stays for another try.
                if (auto* kaydeden = dynamic_cast<KaydedenPencere*>(w)) {
                    BEKLE_DOGRU(!kaydeden->kaydediliyor());
                    retiDogrula(w, resim);
                    kilit.reset();
                    for (QPushButton* b : w->findChildren<QPushButton*>())
                        if (b->text() == QStringLiteral("Vazgeç"))
                            QTest::mouseClick(b, Qt::LeftButton);
                }
                yapildi = true;
            },
            &p);
        QTest::mouseClick(p.findChild<QPushButton*>(d.acan), Qt::LeftButton);
        BEKLE_DOGRU(yapildi);
        if (kilit) {
            // The choice closed its picker: the detail dialog writes and says why it could not.
            retiDogrula(&p, resim);
            kilit.reset();
        }
        degismedi(p, *g.id, onceki);
    }
}

// The detail dialog closed while a move to another list waits for the book: the dialog goes with
// nothing left behind of its list picker, and the move lands once the book is free.
TEST_F(DetayTesti, ListeDegisirkenKapananPencereSecimPenceresiniBirakir)
{
    const TeslimListesi liste = kilitlenecekDefteriAc();
    const Gonderi g = gonderi(8);
    auto p = std::make_unique<GonderiDetayPenceresi>(*db, g, ayarlar, YeniGonderiYazicilari{}, QString());
    p->show();
    BEKLE_DOGRU(p->durum().listeOkundu());
    std::unique_ptr<test::KilitliDefter> kilit;
    modaldaYap(
        [&](QWidget* w) {
            kilit = std::make_unique<test::KilitliDefter>(vt.yol);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("liste-sec-%1").arg(liste.id)),
                              Qt::LeftButton);
        },
        p.get());
    QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("detay-liste")), Qt::LeftButton);
    BEKLE_DOGRU(kilit && p->mesgul());
    p.reset();
    kilit.reset();
    BEKLE_DOGRU(test::tekDeger(db->veritabani(),
                               QStringLiteral("SELECT liste_id FROM gonderiler WHERE id = ?"), {*g.id})
                    .toLongLong() == liste.id);
}

// "Kaydet" of the correction while another program holds the book: the inner dialog stays open
// and refuses the clerk's keys (Esc included) until the write answers; refused, it keeps the typed
// pieces and says why in itself; once written it closes, and the detail dialog with the change.
TEST_F(DetayTesti, DuzeltmeYazilirkenPencereAcikKalirYazilamayaniTutar)
{
    vt.servis.reset();
    db = &vt.ac(test::testKilitBeklemesiMs);
    const Gonderi g = gonderi(8);
    ASSERT_FALSE(g.iptal);
    ASSERT_NE(g.adet, 9);
    GonderiDetayPenceresi p(*db, g, ayarlar, {}, QString());
    p.show();
    BEKLE_DOGRU(p.durum().listeOkundu());
    auto kilit = std::make_unique<test::KilitliDefter>(vt.yol);
    bool yapildi = false;
    modaldaYap([&](QWidget* w) {
        auto* d = qobject_cast<FisDuzeltmePenceresi*>(w);
        ASSERT_NE(d, nullptr);
        d->adetAlani()->setText(QStringLiteral("9"));
        QTest::mouseClick(d->kaydetDugmesi(), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible()) << "yazılırken pencere açık kalır";
        QTest::keyClicks(d->adetAlani(), QStringLiteral("5"));
        QTest::keyClick(d->adetAlani(), Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible()) << "Esc yazılan düzeltmeyi gizlice bırakmaz";
        EXPECT_EQ(d->adetAlani()->text(), QStringLiteral("9"));
        QCoreApplication::processEvents(); // the spinner's room in the button is laid out
        d->grab().save(test::ciktiDizini() + QStringLiteral("/duzeltme_yaziliyor.png"));
        BEKLE_DOGRU(!d->kaydediliyor());
        EXPECT_TRUE(d->isVisible()) << "yazılamayan düzeltme pencerede kalır";
        EXPECT_EQ(d->adetAlani()->text(), QStringLiteral("9"));
        EXPECT_FALSE(d->adetAlani()->isReadOnly());
        BEKLE_DOGRU(gosterilenMesaj(d) != nullptr);
        kilit.reset();
        yapildi = true;
        QTest::mouseClick(d->kaydetDugmesi(), Qt::LeftButton);
    });
    QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("detay-duzelt")), Qt::LeftButton);
    BEKLE_DOGRU(yapildi && p.sonuc().has_value());
    EXPECT_EQ(p.sonuc()->adet, 9);
    EXPECT_EQ(
        test::tekDeger(db->veritabani(), QStringLiteral("SELECT adet FROM gonderiler WHERE id = ?"), {*g.id})
            .toInt(),
        9);
}

// A reprint of both whose dialog is closed while the receipt prints: the clerk asked for the label
// too, and it goes out through what the dialog was given, never through the closed dialog.
TEST_F(DetayTesti, FisBasilirkenKapananPencereEtiketiYineBasar)
{
    QTimer fisBitti;
    fisBitti.setSingleShot(true);
    fisBitti.setInterval(0);
    int etiketler = 0;
    YeniGonderiYazicilari yazicilar;
    yazicilar.fisBas = [&fisBitti](Gonderi) -> QCoro::Task<std::optional<bool>> {
        co_await qCoro(&fisBitti, &QTimer::timeout);
        co_return true;
    };
    yazicilar.etiketBas = [&etiketler](Gonderi) -> QCoro::Task<std::optional<bool>> {
        ++etiketler;
        co_return true;
    };
    auto* p = new GonderiDetayPenceresi(*db, gonderi(3), ayarlar, yazicilar, QString());
    p->show();
    QCoro::Task<> basma = p->yenidenBas(true, true);
    EXPECT_TRUE(p->mesgul());
    delete p;
    fisBitti.start();
    test::hatasiniBekle(std::move(basma));
    EXPECT_EQ(etiketler, 1);
}
