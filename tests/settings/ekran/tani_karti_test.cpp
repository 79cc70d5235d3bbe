// The diagnostic card: its button only with a label printer, one print at a time, the result box
// for every answer of the print, and a card closed during the print.
#include "ortak/yazici_ayari_yardimci.h"
#include "print/etiket_baski_hatasi.h"
#include "settings/ekran/tani_karti.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <stdexcept>

namespace nuvelo::test {
namespace {

using ElleBaski = ElleCevap<Ayarlar, bool>;

// The defaults with nothing but a label printer added, so a difference from varsayilanAyarlar() in
// the card comes from that one field.
const Ayarlar yaziciyla = varsayilanAyarlar().kopyala({.etiketYazici = QStringLiteral("Zebra GK420d")});

// Finds the button by object name. The result is null if that name changes in the card, and the
// tests dereference it directly.
QPushButton* dugme(const TaniKarti& k)
{
    return k.findChild<QPushButton*>(QStringLiteral("tani-etiketi-bas"));
}

bool gorunur(const TaniKarti& k, const char* ad)
{
    // isVisibleTo() asks whether the widget would show if the card did, so this works for cards
    // that are never put on screen. A missing widget counts as hidden, so a renamed one also
    // satisfies EXPECT_FALSE.
    const QWidget* w = k.findChild<QWidget*>(QString::fromLatin1(ad));
    return w && w->isVisibleTo(&k);
}

QCoro::Task<bool> hazirBaski(bool c)
{
    co_return c;
}

QCoro::Task<bool> hataliBaski(std::exception_ptr h)
{
    std::rethrow_exception(h);
    // Never reached, but a co_return is what makes this a coroutine. Without it the exception
    // would leave at the call itself instead of being stored in the task and thrown on co_await.
    co_return false;
}

TEST(TaniKarti, YaziciYokkenDugmeKapaliVeIpucuVar)
{
    ElleBaski baski;
    TaniKarti k(varsayilanAyarlar(), baski.islev());
    EXPECT_FALSE(dugme(k)->isEnabled());
    EXPECT_TRUE(gorunur(k, "tani-ipucu"));
    EXPECT_EQ(k.findChild<QLabel*>(QStringLiteral("tani-ipucu"))->text(),
              QStringLiteral("Önce yukarıdan etiket yazıcısını seçin."));
    EXPECT_FALSE(gorunur(k, "tani-sonuc"));

    // The same card is updated in place, so the button and the hint must follow new settings
    // without a new card being built.
    k.ayarlariGoster(yaziciyla);
    EXPECT_TRUE(dugme(k)->isEnabled());
    EXPECT_FALSE(gorunur(k, "tani-ipucu"));
    EXPECT_EQ(dugme(k)->text(), QStringLiteral("Tanı etiketi bas"));
    EXPECT_TRUE(
        k.findChild<QLabel*>(QStringLiteral("tani-aciklama"))
            ->text()
            .startsWith(QStringLiteral("Yazıcının baskı kalitesini görmek için tek bir etiket basar.")));
}

TEST(TaniKarti, HerCevabinSonucKutusu)
{
    struct Durum
    {
        const char* ad;
        TaniBasici basici;
        QString metin;
        bool basarili;
    };
    const Durum durumlar[] = {
        {"dogru", [](Ayarlar) { return hazirBaski(true); },
         QStringLiteral("Tanı etiketi gönderildi. Çıktıyı aşağıdaki maddelere göre inceleyin."), true},
        {"yanlis", [](Ayarlar) { return hazirBaski(false); },
         QStringLiteral("Tanı etiketi gönderilemedi. Yazıcının açık ve bağlı olduğunu kontrol edin."), false},
        {"baski hatasi",
         [](Ayarlar) {
             return hataliBaski(
                 std::make_exception_ptr(EtiketBaskiHatasi(QStringLiteral("Yazıcıya ulaşılamadı."))));
         },
         QStringLiteral("Tanı etiketi gönderilemedi: Yazıcıya ulaşılamadı."), false},
        {"baska hata",
         [](Ayarlar) { return hataliBaski(std::make_exception_ptr(std::runtime_error("disk dolu"))); },
         QStringLiteral("Tanı etiketi gönderilemedi: disk dolu"), false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto* k = new TaniKarti(yaziciyla, d.basici);
        auto p = pencereIcinde(k);
        dugme(*k)->click();
        // sonuc() is empty until the print has answered, so this wait has to come before the
        // dereference below.
        BEKLE_DOGRU(k->sonuc().has_value());
        EXPECT_EQ(*k->sonuc(), d.metin);
        EXPECT_EQ(k->basarili(), d.basarili);
        EXPECT_FALSE(k->gonderiliyor());
        EXPECT_TRUE(gorunur(*k, "tani-sonuc"));
        EXPECT_EQ(k->findChild<QLabel*>(QStringLiteral("tani-sonuc-metni"))->text(), d.metin);
        // isVisible() is stricter than gorunur(): it also needs the window around the card to be
        // shown.
        EXPECT_TRUE(dugme(*k)->isVisible());
        EXPECT_TRUE(dugme(*k)->isEnabled());

        // Pale green for success, pale amber otherwise: look at the painted box.
        QFrame* kutu = k->findChild<QFrame*>(QStringLiteral("tani-sonuc"));
        const QColor zemin = kutu->grab().toImage().pixelColor(4, kutu->height() / 2);
        EXPECT_EQ(zemin, d.basarili ? tema::acikBirincil : QColor(0xFD, 0xF3, 0xE1))
            << zemin.name().toStdString();
        resimKaydet(p.get(), QStringLiteral("tani_karti_") + QString::fromLatin1(d.ad).replace(u' ', u'_'));
    }
}

TEST(TaniKarti, GonderilirkenTekBaskiVeBekleme)
{
    ElleBaski baski;
    auto* k = new TaniKarti(yaziciyla, baski.islev());
    auto p = pencereIcinde(k);

    // The print stays open until baski.cevapla(), which lets the checks below look at the card
    // between the press and the answer.
    dugme(*k)->click();
    ASSERT_EQ(baski.sayi(), 1u);
    EXPECT_EQ(baski.girdi(0), yaziciyla);
    EXPECT_TRUE(k->gonderiliyor());
    EXPECT_FALSE(dugme(*k)->isVisible());
    EXPECT_TRUE(gorunur(*k, "tani-bekleniyor"));
    resimKaydet(p.get(), QStringLiteral("tani_karti_gonderiliyor"));

    // waitFor() returns here although print 0 is still unanswered, so the second call must end by
    // itself. If it waited for the first print, the test would hang.
    QCoro::waitFor(k->gonder()); // a second press while the first runs does nothing
    EXPECT_EQ(baski.sayi(), 1u);

    baski.cevapla(0, false);
    BEKLE_DOGRU(!k->gonderiliyor());
    EXPECT_FALSE(k->basarili());
    EXPECT_FALSE(gorunur(*k, "tani-bekleniyor"));

    // The next print clears the previous result while it runs.
    dugme(*k)->click();
    // The second print has index 1, hence cevapla(1, true) below.
    ASSERT_EQ(baski.sayi(), 2u);
    EXPECT_FALSE(k->sonuc().has_value());
    EXPECT_FALSE(gorunur(*k, "tani-sonuc"));
    baski.cevapla(1, true);
    BEKLE_DOGRU(k->sonuc().has_value());
    EXPECT_TRUE(k->basarili());
}

TEST(TaniKarti, YeniAyarlarBaskiyaGider)
{
    ElleBaski baski;
    TaniKarti k(yaziciyla, baski.islev());
    const Ayarlar yeni = yaziciyla.kopyala({.etiketYazici = QStringLiteral("TSC TE200"), .fisKopya = 2});
    k.ayarlariGoster(yeni);
    // The returned task is dropped; the coroutine runs on without it, and the wait at the end
    // keeps the card alive until it has finished.
    k.gonder();
    ASSERT_EQ(baski.sayi(), 1u);
    EXPECT_EQ(baski.girdi(0), yeni);
    baski.cevapla(0, true);
    BEKLE_DOGRU(!k.gonderiliyor());
}

TEST(TaniKarti, KapanmisKartCevabiSaklamaz)
{
    ElleBaski baski;
    auto* k = new TaniKarti(yaziciyla, baski.islev());
    // The task is kept outside the card so that its end can still be observed after the card is
    // deleted.
    QCoro::Task<> gorev = k->gonder();
    ASSERT_EQ(baski.sayi(), 1u);
    // Deleted while print 0 is open, so the answer below resumes a coroutine whose card no longer
    // exists.
    delete k;
    baski.cevapla(0, true);
    // The task ends without touching the gone card.
    BEKLE_DOGRU(gorev.isReady());
}

} // namespace
} // namespace nuvelo::test
