// The records page on the offscreen platform over a database of a few thousand shipments: search by
// receipt number and by name, a period, a contact, scrolling for the next page, the newest load
// winning, the detail dialog's answer replacing its row, and the export button's rule.
#include "records/ekran/gonderi_kayitlari_ekrani.h"

#include "buyuk_veritabani.h"
#include "core/bicimlendirici.h"
#include "core/ekran/firma_filtresi.h"
#include "core/ekran/gonderi_tablosu.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tarih_araligi_dugmesi.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/isci_havuzu.h"
#include "ortak/oneri_okuyucu_tut.h"
#include "ortak/veritabani_yardimci.h"
#include "records/gonderi_filtresi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

// Types text key by key as the keyboard would, Turkish letters included (QTest::keyClicks takes
// only Latin-1).
void yaz(QWidget* alan, const QString& metin)
{
    for (const QChar c : metin) {
        QKeyEvent basma(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(alan, &basma);
        QKeyEvent birakma(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(alan, &birakma);
    }
}

// Every word of the search (folded) appears in the shipment's search text: what the clerk expects
// of a search, worked out without the database.
bool kelimelerVar(const Gonderi& g, const QString& arama)
{
    const QString metin = aramaAnahtari(g.aramaMetni());
    for (const QString& kelime : aramaAnahtari(arama).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!metin.contains(kelime))
            return false;
    return true;
}

class KayitlarEkraniTesti : public ::testing::Test
{
protected:
    static constexpr int adet = 3000;

    void SetUp() override
    {
        test::ekranOrtaminiHazirla();
        ayar.gonderiSayisi = adet;
        ayar.kisiSayisi = 300;
        ayar.son = QDateTime::currentDateTime();
        ayar.dakikaArasi = 4; // 3000 shipments over about eight days, the newest now
        db = &vt.ac();
        bench::buyukVeriDoldur(*db, ayar);
        QCoro::waitFor(filtre.yukle(*db));
    }
    void TearDown() override { delete ekran; }

    void ac(GonderiKayitlariIslevleri islevler = {})
    {
        ekran = new GonderiKayitlariEkrani(*db, filtre, std::move(islevler));
        ekran->resize(1200, 800);
        ekran->show();
        bekle();
    }
    void bekle()
    {
        BEKLE_DOGRU(!ekran->durum().yukleniyor() && !ekran->durum().sayiliyor() &&
                    !ekran->durum().aramaBekliyor());
    }
    void ara(const QString& metin)
    {
        ekran->aramaKutusu()->clear();
        yaz(ekran->aramaKutusu(), metin);
        EXPECT_TRUE(ekran->durum().aramaBekliyor());
        bekle();
    }
    // Shipments of the generator that satisfy `kosul`, counted without the database.
    template <typename Kosul> qint64 say(Kosul kosul)
    {
        qint64 n = 0;
        for (int i = 0; i < adet; ++i)
            n += kosul(i, bench::uretilenGonderi(ayar, i)) ? 1 : 0;
        return n;
    }
    QList<Gonderi> gosterilen() const { return ekran->tablo()->modeli()->gonderiler(); }

    test::GeciciVeritabani vt;
    VeritabaniServisi* db = nullptr;
    bench::BuyukVeriAyari ayar;
    GonderiFiltresi filtre;
    GonderiKayitlariEkrani* ekran = nullptr;
};

TEST_F(KayitlarEkraniTesti, AramaDonemKisiVeSonrakiSayfa)
{
    ac();
    EXPECT_EQ(ekran->altBaslik()->text(), QStringLiteral("3000 kayıt"));
    ASSERT_EQ(gosterilen().size(), 100);
    EXPECT_EQ(gosterilen().first().id, adet);
    EXPECT_TRUE(ekran->durum().dahaVar());
    EXPECT_FALSE(ekran->bosDurumGorunuyor());

    // By receipt number: the number as printed on the receipt, zeros and all.
    ara(QStringLiteral("002500"));
    const QList<Gonderi> numarali = gosterilen();
    ASSERT_FALSE(numarali.isEmpty());
    EXPECT_TRUE(std::any_of(numarali.begin(), numarali.end(), [](const Gonderi& g) { return g.id == 2500; }));

    // By name, two words in any case and with Turkish letters.
    ara(QStringLiteral("Kaya fırın"));
    EXPECT_EQ(ekran->durum().toplam(),
              say([](int, const Gonderi& g) { return kelimelerVar(g, QStringLiteral("kaya firin")); }));
    ASSERT_FALSE(gosterilen().isEmpty());
    for (const Gonderi& g : gosterilen()) {
        const QString adlar = g.gonderen.unvan + QLatin1Char(' ') + g.alici.unvan;
        EXPECT_TRUE(adlar.contains(QStringLiteral("KAYA")) && adlar.contains(QStringLiteral("FIRIN")))
            << adlar.toStdString();
    }
    ara(QString());

    // A period: "Bugün" from the period menu.
    ekran->donemDugmesi()->menuyuAc();
    BEKLE_DOGRU(ekran->donemDugmesi()->acikSecici());
    QPushButton* bugun =
        ekran->donemDugmesi()->acikSecici()->findChild<QPushButton*>(QStringLiteral("donem-bugun"));
    ASSERT_TRUE(bugun);
    QTest::mouseClick(bugun, Qt::LeftButton);
    EXPECT_EQ(filtre.donem(), TarihFiltresi::bugun);
    EXPECT_TRUE(ekran->donemDugmesi()->etiket().startsWith(QStringLiteral("Bugün · ")));
    bekle();
    const QDate bugunTarihi = QDate::currentDate();
    EXPECT_EQ(ekran->durum().toplam(),
              say([&](int, const Gonderi& g) { return g.tarih.date() == bugunTarihi; }));
    for (const Gonderi& g : gosterilen())
        EXPECT_EQ(g.tarih.date(), bugunTarihi);

    // Back to all dates, then a contact chosen from the suggestions: its shipments as sender.
    ekran->donemDugmesi()->menuyuAc();
    BEKLE_DOGRU(ekran->donemDugmesi()->acikSecici());
    QTest::mouseClick(
        ekran->donemDugmesi()->acikSecici()->findChild<QPushButton*>(QStringLiteral("donem-tumu")),
        Qt::LeftButton);
    bekle();
    EXPECT_EQ(ekran->durum().toplam(), adet);
    FirmaAramaKutusu* kutu = ekran->firmaFiltresi()->aramaKutusu();
    ASSERT_TRUE(kutu);
    QApplication::setActiveWindow(ekran);
    kutu->setFocus();
    BEKLE_DOGRU(kutu->hasFocus());
    {
        // The search runs on the suggestion worker: while it is held the page keeps answering and
        // shows no suggestions yet.
        test::OneriOkuyucusunuTut tut(*db);
        yaz(kutu, QStringLiteral("şahin gıda 1"));
        QTest::qWait(50);
        EXPECT_EQ(kutu->text(), QStringLiteral("şahin gıda 1"));
        EXPECT_FALSE(kutu->panel() && kutu->panel()->isVisible());
    }
    BEKLE_DOGRU(kutu->panel() && kutu->panel()->isVisible());
    const KisiKaydi secilen = kutu->panel()->kisiler().first();
    QTest::mouseClick(kutu->panel()->satir(0), Qt::LeftButton);
    BEKLE_DOGRU(!ekran->firmaFiltresi()->aramaKutusu()); // the chip took the field's place
    bekle();
    EXPECT_EQ(filtre.kisi(), secilen);
    const int kisiNo = int(secilen.id) - 1;
    EXPECT_EQ(ekran->durum().toplam(),
              say([&](int i, const Gonderi&) { return bench::gonderenNo(ayar, i) == kisiNo; }));
    for (const Gonderi& g : gosterilen())
        EXPECT_EQ(g.gonderen.unvan, secilen.kisi.unvan);

    // Both roles.
    QTest::mouseClick(ekran->firmaFiltresi()->findChild<QPushButton*>(QStringLiteral("rol-ikisi")),
                      Qt::LeftButton);
    bekle();
    EXPECT_EQ(filtre.rol(), std::nullopt);
    EXPECT_EQ(ekran->durum().toplam(), say([&](int i, const Gonderi&) {
                  return bench::gonderenNo(ayar, i) == kisiNo || bench::aliciNo(ayar, i) == kisiNo;
              }));

    // Chip removed: every shipment again; scrolling to the end loads the next hundred.
    QWidget* kaldir = ekran->firmaFiltresi()->findChild<QWidget*>(QStringLiteral("firmaFiltresiniKaldir"));
    ASSERT_TRUE(kaldir);
    QTest::mouseClick(kaldir, Qt::LeftButton);
    bekle();
    EXPECT_EQ(filtre.kisi(), std::nullopt);
    ASSERT_EQ(gosterilen().size(), 100);
    QScrollBar* cubuk = ekran->tablo()->verticalScrollBar();
    cubuk->setValue(cubuk->maximum());
    BEKLE_DOGRU(gosterilen().size() == 200);
    EXPECT_EQ(gosterilen()[100].id, adet - 100);
    EXPECT_EQ(gosterilen()[199].id, adet - 199);
    EXPECT_TRUE(ekran->tablo()->modeli()->devamSatiriMi(200));
    EXPECT_FALSE(ekran->tablo()->devamDonuyor()) << "no page loads: the more-rows arc stands still";

    // A filter change while scrolled down starts again at the top.
    ekran->donemDugmesi()->menuyuAc();
    BEKLE_DOGRU(ekran->donemDugmesi()->acikSecici());
    QTest::mouseClick(
        ekran->donemDugmesi()->acikSecici()->findChild<QPushButton*>(QStringLiteral("donem-son30")),
        Qt::LeftButton);
    bekle();
    EXPECT_EQ(cubuk->value(), 0);
    EXPECT_EQ(gosterilen().size(), 100);
}

TEST_F(KayitlarEkraniTesti, SonIstenenYuklemeKazanirVeSayfalarBiter)
{
    ac();
    GonderiKayitlariDurumu& d = ekran->durum();
    // An older load still running when a newer one starts publishes nothing: only the last
    // search's rows remain. The pool is held so that neither load can finish before both started.
    {
        test::IsciHavuzunuTut tut;
        d.aramaDegisti(QStringLiteral("şahin"));
        d.sayfaYukle();
        d.aramaDegisti(QStringLiteral("kaya fırın 1"));
        d.sayfaYukle();
        EXPECT_TRUE(d.yukleniyor());
    }
    bekle();
    EXPECT_EQ(d.toplam(),
              say([](int, const Gonderi& g) { return kelimelerVar(g, QStringLiteral("kaya fırın 1")); }));
    for (const Gonderi& g : d.satirlar())
        EXPECT_TRUE(kelimelerVar(g, QStringLiteral("kaya fırın 1")));

    // A next page of an older filter is dropped when a new first page started meanwhile.
    d.aramaDegisti(QString());
    d.sayfaYukle();
    bekle();
    {
        test::IsciHavuzunuTut tut;
        d.devamYukle();
        EXPECT_TRUE(d.dahaYukleniyor());
        EXPECT_TRUE(ekran->tablo()->devamDonuyor());
        d.sayfaYukle();
    }
    bekle();
    EXPECT_EQ(d.satirlar().size(), 100);
    EXPECT_FALSE(d.dahaYukleniyor());

    // Every page to the end: 100 at a time, a shorter last page, then no more.
    d.aramaDegisti(QStringLiteral("gıda"));
    d.sayfaYukle();
    bekle();
    const qint64 toplam = d.toplam();
    EXPECT_EQ(toplam, say([](int, const Gonderi& g) { return kelimelerVar(g, QStringLiteral("gıda")); }));
    ASSERT_GT(toplam % 100, 0);
    QList<qsizetype> sayfalar{d.satirlar().size()};
    while (d.dahaVar()) {
        d.devamYukle();
        BEKLE_DOGRU(!d.dahaYukleniyor());
        sayfalar << d.satirlar().size();
    }
    ASSERT_EQ(sayfalar.size(), toplam / 100 + 1);
    for (int i = 0; i < sayfalar.size() - 1; ++i)
        EXPECT_EQ(sayfalar[i], 100 * (i + 1));
    EXPECT_EQ(sayfalar.last(), toplam);
    for (int i = 1; i < d.satirlar().size(); ++i)
        ASSERT_GT(*d.satirlar()[i - 1].id, *d.satirlar()[i].id);
}

TEST_F(KayitlarEkraniTesti, DetayCevabiSatiriYerindeDegistirir)
{
    int acilan = 0;
    GonderiKayitlariIslevleri islevler;
    islevler.detayAc = [&](QWidget*, Gonderi g) -> QCoro::Task<std::optional<Gonderi>> {
        ++acilan;
        g.iptal = true;
        g.iptalNeden = QStringLiteral("Diğer: deneme");
        co_return g;
    };
    ac(std::move(islevler));
    const Gonderi ikinci = gosterilen().at(1);
    QTest::mouseClick(ekran->tablo()->viewport(), Qt::LeftButton, {}, ekran->tablo()->satirAlani(1).center());
    BEKLE_DOGRU(gosterilen().at(1).iptal);
    EXPECT_EQ(acilan, 1);
    EXPECT_EQ(gosterilen().at(1).id, ikinci.id);
    EXPECT_EQ(gosterilen().size(), 100);
    EXPECT_EQ(ekran->durum().toplam(), adet);
    EXPECT_FALSE(gosterilen().at(0).iptal);
}

// The spinner turns while the page loads; loaded, the page rests, though the spinner stays behind
// in the hidden page of the stack.
TEST_F(KayitlarEkraniTesti, YuklenirkenDonerYukleninceBostaZamanlayiciOlayiAlmaz)
{
    Donen* donen = nullptr;
    {
        // The read waits in the pool's queue while the page is looked at: a worker that answered
        // before the load's co_await would let the page load at once, spinner and all.
        test::IsciHavuzunuTut tut;
        ekran = new GonderiKayitlariEkrani(*db, filtre, {});
        ekran->resize(1200, 800);
        tema::uygula(ekran);
        ekran->show();
        // Laid out, but the read's answer not yet taken: the page as it loads.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        donen = qobject_cast<Donen*>(ekran->findChild<QWidget*>(QStringLiteral("yukleniyorGostergesi")));
        ASSERT_TRUE(donen);
        EXPECT_TRUE(donen->isVisible());
        EXPECT_TRUE(donen->donuyor());
        ekran->grab().save(test::ciktiDizini() + QStringLiteral("/kayitlar_yukleniyor.png"));
    }
    bekle();
    ASSERT_FALSE(ekran->bosDurumGorunuyor());
    EXPECT_FALSE(donen->donuyor());
    // The freshly filled table lays itself out once more; what is measured is the page at rest
    // after that. The caret of the focused search box blinks, as every text field's does.
    test::zamanlayiciOlaylari(500, ekran);
    EXPECT_EQ(test::zamanlayiciOlaylari(1000, ekran, {QStringLiteral("QWidgetLineControl")}).toStdString(),
              "");
}

TEST_F(KayitlarEkraniTesti, ExceleAktarKurali)
{
    ac();
    EXPECT_FALSE(ekran->exceleAktarDugmesi()->isEnabled()); // no export connected
    delete ekran;

    QString aranan;
    int cagri = 0;
    GonderiKayitlariIslevleri islevler;
    islevler.exceleAktar = [&](QWidget*, VeritabaniServisi&, const GonderiFiltresi& f,
                               QString arama) -> QCoro::Task<> {
        ++cagri;
        aranan = arama;
        EXPECT_EQ(&f, &filtre);
        co_return;
    };
    ac(std::move(islevler));
    EXPECT_TRUE(ekran->exceleAktarDugmesi()->isEnabled());
    ara(QStringLiteral("kaya"));
    QTest::mouseClick(ekran->exceleAktarDugmesi(), Qt::LeftButton);
    EXPECT_EQ(cagri, 1);
    EXPECT_EQ(aranan, QStringLiteral("kaya"));
    ara(QStringLiteral("bulunmayan kelime"));
    EXPECT_EQ(ekran->durum().toplam(), 0);
    EXPECT_TRUE(ekran->bosDurumGorunuyor());
    EXPECT_FALSE(ekran->exceleAktarDugmesi()->isEnabled());
}

} // namespace

// Two rows whose time does not read, one on the first page and one further on: every other row
// shows, once, in order; the page names the two; the next pages start where the table left off.
TEST_F(KayitlarEkraniTesti, OkunamayanTarihliSatirlarDigerleriniGizlemez)
{
    db->veritabani().calistir(
        QStringLiteral("UPDATE gonderiler SET tarih = '2026-12-17Txx:00:00.000' WHERE id IN (2950, 2750)"),
        {});
    ac();
    GonderiKayitlariDurumu& d = ekran->durum();
    EXPECT_FALSE(ekran->bosDurumGorunuyor());
    EXPECT_EQ(d.satirlar().size(), 99);
    EXPECT_EQ(ekran->altBaslik()->text(), QStringLiteral("3000 kayıt"));
    auto* not_ = ekran->findChild<QLabel*>(QStringLiteral("okunamayanNotu"));
    ASSERT_NE(not_, nullptr);
    EXPECT_TRUE(not_->isVisible());
    EXPECT_EQ(not_->text(), QStringLiteral("1 kayıt okunamadı: 002950"));
    ekran->grab().save(test::ciktiDizini() + QStringLiteral("/kayitlar_okunamayan.png"));

    while (d.dahaVar()) {
        d.devamYukle();
        BEKLE_DOGRU(!d.dahaYukleniyor());
    }
    ASSERT_EQ(d.satirlar().size(), adet - 2);
    qint64 beklenen = adet;
    for (const Gonderi& g : d.satirlar()) {
        while (beklenen == 2950 || beklenen == 2750)
            --beklenen;
        ASSERT_EQ(*g.id, beklenen--);
    }
    EXPECT_EQ(not_->text(), QStringLiteral("2 kayıt okunamadı: 002950, 002750"));
    EXPECT_EQ(ekran->tablo()->modeli()->rowCount(), adet - 2);

    // A search that finds no unreadable row clears the note.
    ara(QStringLiteral("F-%1-002999").arg(d.satirlar().first().tarih.date().year()));
    EXPECT_EQ(d.satirlar().size(), 1);
    EXPECT_TRUE(d.okunamayanlar().isEmpty());
    EXPECT_FALSE(not_->isVisible());
}
