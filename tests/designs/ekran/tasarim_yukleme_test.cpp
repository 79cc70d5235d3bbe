// Importing a label design file on the design page: the comparison dialog with the brand-text
// choice, and the refusal dialog for a file of the wrong kind.
#include "designs/ekran/etiket_tasarim_sayfasi.h"
#include "designs/ekran/tasarim_ekrani.h"
#include "designs/ekran/tasarim_yukle_penceresi.h"
#include "designs/tasarim_dosyasi.h"
#include "designs/tasarim_yardimci.h"
#include "labels/etiket_ayarlari.h"
#include "ortak/ekran_yardimci.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace nuvelo::test {
namespace {

// Runs the whole design screen in a shown window, with the file picker and the settings storage
// replaced by test doubles. Each test calls ac first, since ekran is null until then, and
// afterwards works the page by object name through yukle and gorunen.
class TasarimYuklemeTesti : public ::testing::Test
{
protected:
    void ac(const QString& buMarka)
    {
        ekranOrtaminiHazirla();
        const EtiketTasarimi kayitli =
            hazirAyarSecenegiBul(QStringLiteral("y-yeni-tablo"))->tasarim.kopyala({.markaYazisi = buMarka});
        const Ayarlar ayarlar =
            etiketTasarimiYeniIle(varsayilanAyarlar(), kayitli).kopyala({.etiketMotoru = EtiketMotoru::yeni});
        TasarimIslemleri islemler = kayit.islemler();
        // The lambda reads dosya when the page asks for a file, not when the page is built, so
        // each yukle can hand other bytes to the same page.
        islemler.dosyaAc = [this]() -> QCoro::Task<std::optional<QByteArray>> { co_return dosya; };
        pencere = std::make_unique<QWidget>();
        pencere->resize(1400, 900);
        tema::uygula(pencere.get());
        auto* duzen = new QVBoxLayout(pencere.get());
        ekran = new TasarimEkrani(ayarlar, tasarimKatalogu(), nullptr, QStringLiteral("KIRIKKALE"), islemler);
        duzen->addWidget(ekran);
        pencere->show();
        BEKLE_DOGRU(ekran->etiketSayfasi());
    }
    // Null stands for a missing widget as well as a hidden one, so a dialog that is closed but not
    // yet deleted counts as gone. The search covers the tree below pencere, so a dialog has to be
    // a descendant of that window to be found.
    template <typename T = QWidget> T* gorunen(const QString& ad) const
    {
        T* w = pencere->findChild<T*>(ad);
        return w && w->isVisible() ? w : nullptr;
    }
    EtiketTasarimSayfasiDurumu& durum() const { return ekran->etiketSayfasi()->durum(); }
    void yukle(const QByteArray& baytlar)
    {
        // The bytes must be in place before the click, because click() runs the connected slots at
        // once and the import may read the file straight away.
        dosya = baytlar;
        pencere->findChild<QPushButton*>(QStringLiteral("tasarim-yukle"))->click();
    }

    // Members are destroyed from last to first, so the window goes before dosya and kayit, which
    // the page's callbacks refer to.
    AyarKaydi kayit;
    std::optional<QByteArray> dosya;
    std::unique_ptr<QWidget> pencere;
    // Not owned here: adding the screen to the layout makes it a child of pencere, which deletes
    // it.
    TasarimEkrani* ekran = nullptr;
};

TEST_F(TasarimYuklemeTesti, MarkaSecimiVeTaslagaAlma)
{
    ac(QStringLiteral("ANADOLU KARGO"));
    // Differs from the open design in preset, scale and brand text, so a later match shows that
    // the whole design was taken and not just one field.
    const EtiketTasarimi dosyadaki =
        hazirAyarSecenegiBul(QStringLiteral("y-kurumsal"))
            ->tasarim.kopyala({.yaziOlcegi = 1.2, .markaYazisi = QStringLiteral("YILDIZ TURİZM")});

    // Taken without touching the choice: this computer's brand text stays.
    yukle(etiketTasarimDosyasiYaz(dosyadaki).toUtf8());
    BEKLE_DOGRU(gorunen(QStringLiteral("yukleme-onizleme")));
    ASSERT_TRUE(gorunen<QRadioButton>(QStringLiteral("marka-bu-bilgisayar")));
    EXPECT_EQ(gorunen<QRadioButton>(QStringLiteral("marka-dosyadaki"))->text(),
              QStringLiteral("Dosyadaki: YILDIZ TURİZM"));
    // Lets pending layout and paint events run, so the saved picture shows the finished dialog.
    QCoreApplication::processEvents();
    ASSERT_TRUE(
        pencere->grab().toImage().save(ciktiDizini() + QStringLiteral("/tasarim-yukleme-onizleme.png")));
    gorunen<QPushButton>(QStringLiteral("yukleme-tasluga-al"))->click();
    // The dialog hands its answer back once its signal has been delivered.
    BEKLE_DOGRU(durum().taslak() == dosyadaki.kopyala({.markaYazisi = QStringLiteral("ANADOLU KARGO")}));
    EXPECT_TRUE(durum().degisti());
    // An import reaches the draft only; the settings are written by a save.
    EXPECT_TRUE(kayit.yazilan.empty());

    // The file's brand text, chosen.
    durum().vazgec();
    yukle(etiketTasarimDosyasiYaz(dosyadaki).toUtf8());
    BEKLE_DOGRU(gorunen(QStringLiteral("yukleme-onizleme")));
    gorunen<QRadioButton>(QStringLiteral("marka-dosyadaki"))->click();
    gorunen<QPushButton>(QStringLiteral("yukleme-tasluga-al"))->click();
    BEKLE_DOGRU(durum().taslak() == dosyadaki);

    // "Vazgeç" changes nothing.
    durum().vazgec();
    yukle(etiketTasarimDosyasiYaz(dosyadaki).toUtf8());
    BEKLE_DOGRU(gorunen(QStringLiteral("yukleme-onizleme")));
    gorunen<QPushButton>(QStringLiteral("yukleme-vazgec"))->click();
    BEKLE_DOGRU(!gorunen(QStringLiteral("yukleme-onizleme")));
    // The answer arrives after the dialog has closed. Without this pause the check could pass
    // before a wrong change had time to show.
    QTest::qWait(50);
    EXPECT_FALSE(durum().degisti());
}

TEST_F(TasarimYuklemeTesti, AyniMarkadaSecimGosterilmez)
{
    ac(QStringLiteral("ANADOLU KARGO"));
    // Only the footer text differs from the draft. The brand text is the same on both sides, which
    // leaves nothing to choose.
    const EtiketTasarimi taslak = durum().taslak().kopyala({.altYazi = QStringLiteral("KIRILIR")});
    yukle(etiketTasarimDosyasiYaz(taslak).toUtf8());
    BEKLE_DOGRU(gorunen(QStringLiteral("yukleme-onizleme")));
    EXPECT_FALSE(gorunen(QStringLiteral("marka-dosyadaki")));
    gorunen<QPushButton>(QStringLiteral("yukleme-tasluga-al"))->click();
    BEKLE_DOGRU(durum().taslak() == taslak);
}

TEST_F(TasarimYuklemeTesti, YanlisTurdekiDosyaReddedilir)
{
    ac(QString());
    const EtiketTasarimi once = durum().taslak();
    yukle(belgeTasarimDosyasiYaz(QStringLiteral("liste"), BelgeTasarimi{}).toUtf8());
    BEKLE_DOGRU(gorunen(QStringLiteral("yukleme-hatasi")));
    bool metinVar = false;
    // The message label is found by its text among all labels of the dialog, so its position and
    // object name don't matter.
    for (QLabel* l : gorunen(QStringLiteral("yukleme-hatasi"))->findChildren<QLabel*>())
        metinVar = metinVar || l->text() == tasarim_dosyasi_mesaji::belgeDosyasi;
    EXPECT_TRUE(metinVar);
    gorunen<QPushButton>(QStringLiteral("yukleme-hatasi-tamam"))->click();
    BEKLE_DOGRU(!gorunen(QStringLiteral("yukleme-hatasi")));
    QTest::qWait(50);
    EXPECT_EQ(durum().taslak(), once);
}

} // namespace
} // namespace nuvelo::test
