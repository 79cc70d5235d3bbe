// Names from the book and texts from a server are shown as written on every page: tags in them are
// neither obeyed (struck out, red, large, a picture) nor swallowed.
#include "core/aktif_baski.h"
#include "core/ekran/duz_metin_kurali.h"
#include "core/ekran/tema.h"
#include "ortak/bekle.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "reports/ekran/analiz_ekrani.h"
#include "shipments/gonderi_deposu.h"
#include "update/ekran/guncelleme_bandi.h"
#include "update/guncelleme_servisi.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace nuvelo {
namespace {

// Each sample carries real tags, so Qt::mightBeRichText accepts it and a label left on automatic
// format would render it as markup. Tests compare against these same constants, so a swallowed or
// altered character shows up as a mismatch.
const QString cizili = QStringLiteral("<s>ÇİZİLİ</s> <font color=red size=6>KIRMIZI</font>");
const QString kalin = QStringLiteral("<b>Ünlü & Ortak</b>");
const QString sunucu = QStringLiteral("<h1 style=\"color:red;font-size:26pt\">YEDEKLERİNİZ SİLİNDİ!</h1>"
                                      "<a href=\"https://x.ornek\">ara</a><img src=\"/etc/x.png\">");

// How Qt draws the label: as markup when its format says rich, or says auto and the text looks rich.
bool zenginCizilir(const QLabel* l)
{
    // AutoText is QLabel's default, so an untouched label counts as rich as soon as its text
    // contains a tag.
    return l->textFormat() == Qt::RichText ||
           (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

// Every label under `kok` that holds one of the hostile texts shows it whole and plain; answers how
// many texts were found.
int duzMetinleriDenetle(const QWidget* kok, const QStringList& aranan)
{
    int bulunan = 0;
    for (const QLabel* l : kok->findChildren<QLabel*>()) {
        // A match is by containment because the screen may put its own words around the text. The
        // count is per label and text pair, so one label holding two of the texts adds two.
        for (const QString& a : aranan) {
            if (!l->text().contains(a))
                continue;
            ++bulunan;
            EXPECT_FALSE(zenginCizilir(l)) << qPrintable(l->text());
        }
    }
    // Callers must compare this count: with no matching label the loop checks nothing and would
    // pass silently.
    return bulunan;
}

class DuzMetinTest : public ::testing::Test
{
protected:
    // The rule is installed before a test body builds its widgets, and again for each test.
    void SetUp() override
    {
        test::ekranOrtaminiHazirla();
        duzMetinKuraliniKur();
    }
};

TEST_F(DuzMetinTest, AnalizAdKartiAdlariYazildigiGibiGosterir)
{
    test::GeciciVeritabani gecici;
    VeritabaniServisi& vt = gecici.ac();
    // Three shipments but two distinct names: the repeated one is expected to share a single
    // label, which is why the count below is 2 and not 3.
    for (const QString& alici : {cizili, cizili, kalin}) {
        Gonderi g = test::ornekGonderi(QStringLiteral("GÖNDEREN"), QString(), alici, QString());
        g.tarih = QDateTime(QDate(2026, 3, 3), QTime(11, 0));
        g.ucret = 100.0;
        GonderiDeposu(vt).gonderiKaydet(g, std::nullopt);
    }
    GonderiFiltresi filtre;
    QCoro::waitFor(filtre.yukle(vt));
    // The range 2 to 8 March encloses the 3 March date given to the shipments; outside it the
    // names would have no reason to appear.
    filtre.donemSec(TarihFiltresi::aralik, TarihAraligi{QDate(2026, 3, 2), QDate(2026, 3, 8)});
    AnalizEkrani ekran(vt, filtre, false);
    ekran.resize(1200, 1400);
    tema::uygula(&ekran);
    ekran.show();
    // The card is looked up only once loading has ended, since the screen fills in while the event
    // loop runs.
    BEKLE_DOGRU(!ekran.durum().yukleniyor() && ekran.findChild<QWidget*>(QStringLiteral("adlarKarti")));
    auto* kart = ekran.findChild<QWidget*>(QStringLiteral("adlarKarti"));
    QStringList adlar;
    for (const QLabel* l : kart->findChildren<QLabel*>())
        adlar << l->text();
    EXPECT_TRUE(adlar.contains(cizili)) << qPrintable(adlar.join(u'|'));
    EXPECT_TRUE(adlar.contains(kalin)) << qPrintable(adlar.join(u'|'));
    // The search covers the whole screen, not just the card, so a name repeated in another label
    // would also break the count.
    EXPECT_EQ(duzMetinleriDenetle(&ekran, {cizili, kalin}), 2);
    // geometry() is relative to the card's parent, while grab() wants screen widget coordinates. A
    // card at (20, 30) in a parent mapped to (0, 100) is cropped from (20, 130).
    ekran.grab(kart->geometry().translated(kart->parentWidget()->mapTo(&ekran, QPoint())))
        .save(test::ciktiDizini() + QStringLiteral("/duz_metin_adlar.png"));

    // The name's tooltip is the same text: Qt's tooltip label is held to the rule as well.
    QToolTip::showText(QPoint(10, 10), cizili, &ekran);
    QLabel* ipucu = nullptr;
    // Qt's tooltip class is private, so it is recognised by class name among the top-level
    // windows, then handled as the QLabel it derives from.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            ipucu = qobject_cast<QLabel*>(w);
    ASSERT_NE(ipucu, nullptr);
    EXPECT_EQ(ipucu->text(), cizili);
    EXPECT_FALSE(zenginCizilir(ipucu));
    QToolTip::hideText();
}

TEST_F(DuzMetinTest, GuncellemeBandiSunucununSurumMetniniDuzGosterir)
{
    GuncellemeIslemleri islemler;
    // Stands in for the download and ignores both arguments. The lambda captures nothing, so the
    // coroutine does not depend on the lambda object outliving the call.
    islemler.surumDosyasiniGetir = [](QUrl,
                                      std::chrono::milliseconds) -> QCoro::Task<std::optional<QString>> {
        // Building the reply through QJsonObject escapes the quotes inside the hostile text, which
        // pasted into a raw string would end the value early.
        QJsonObject bildirim{{QStringLiteral("surum"), QStringLiteral("9.9.9-") + sunucu},
                             {QStringLiteral("indirme"), QStringLiteral("https://guncelleme.ornek/k.exe")},
                             {QStringLiteral("sha256"), QString(64, u'a')}};
        co_return QString::fromUtf8(QJsonDocument(bildirim).toJson());
    };
    GuncellemeServisi servis(
        QUrl(QStringLiteral("https://guncelleme.ornek/surum.json")), [] { return false; },
        std::move(islemler));
    QWidget kap;
    tema::uygula(&kap);
    auto* duzen = new QVBoxLayout(&kap);
    auto* bant = new GuncellemeBandi(&servis, &kap);
    duzen->addWidget(bant);
    kap.resize(980, 120);
    // The container must be shown first: isVisible() on the band stays false while a parent is
    // hidden.
    kap.show();
    ASSERT_TRUE(test::bekle(servis.denetle()));
    BEKLE_DOGRU(bant->isVisible() && bant->metin().contains(sunucu));
    EXPECT_EQ(duzMetinleriDenetle(&kap, {sunucu}), 1);
    kap.grab().save(test::ciktiDizini() + QStringLiteral("/duz_metin_bant.png"));
}

TEST_F(DuzMetinTest, MesajKutusuHataMetniniDuzGosterir)
{
    QMessageBox kutu(QMessageBox::Warning, QStringLiteral("Hata"), QStringLiteral("Okunamadı: ") + sunucu);
    kutu.setInformativeText(kalin);
    // show() returns at once, whereas exec() would block the test until someone closed the box.
    kutu.show();
    // One match comes from the main text, behind its prefix, and one from the informative text.
    EXPECT_EQ(duzMetinleriDenetle(&kutu, {sunucu, kalin}), 2);
    kutu.close();
}

} // namespace
} // namespace nuvelo
