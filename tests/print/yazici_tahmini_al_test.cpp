// Recognition of an installed printer reads the driver through the spooler and falls back to the name.
#include "ortak/sahte_biriktirici.h"
#include "print/yazici_tahmini_al.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace nuvelo {
namespace {

YaziciTahmini tahminAl(const QString& ad, std::shared_ptr<test::SahteBiriktirici> sahte)
{
    std::optional<YaziciTahmini> sonuc;
    auto gorev = [&]() -> QCoro::Task<void> {
        const HamBaskiGonderici gonderici(sahte);
        sonuc = co_await yaziciTahminiAl(ad, gonderici);
    };
    QCoro::waitFor(gorev());
    return sonuc.value();
}

TEST(YaziciTahminiAl, SurucuAdiVeCozunurlukTahmineGirer)
{
    auto sahte = std::make_shared<test::SahteBiriktirici>();
    sahte->bilgi = platform::HamYaziciBilgisi{std::string("ZDesigner GK420d"), std::string("USB001"), 203};
    // The queue's own name says nothing; the driver tells the model.
    const YaziciTahmini tahmin = tahminAl(QStringLiteral("Kargo Etiket"), sahte);
    EXPECT_EQ(tahmin,
              yaziciTahminEt(QStringLiteral("Kargo Etiket"), QStringLiteral("ZDesigner GK420d"), 203));
    EXPECT_EQ(sahte->acilanAd, "Kargo Etiket");
    EXPECT_NE(tahmin.dil, TanimaDili::surucu);
}

TEST(YaziciTahminiAl, TanimlanamayanYaziciAdindanTahminEdilir)
{
    auto sahte = std::make_shared<test::SahteBiriktirici>(); // no information for any printer
    const YaziciTahmini tahmin = tahminAl(QStringLiteral("TSC TTP-244 Pro"), sahte);
    EXPECT_EQ(tahmin, yaziciTahminEt(QStringLiteral("TSC TTP-244 Pro"), std::nullopt, std::nullopt));
}

// The wizard shows "Bu bir <model> yazıcıya benziyor." for a model, else the message.
TEST(YaziciTahminiAl, PdfYazicisiIcAdiylaGorunmez)
{
    auto sahte = std::make_shared<test::SahteBiriktirici>();
    const YaziciTahmini tahmin = tahminAl(QStringLiteral("__pdf__"), sahte);
    EXPECT_TRUE(tahmin.model.isEmpty()) << qPrintable(tahmin.model);
    EXPECT_EQ(tahmin.mesaj,
              QStringLiteral("“PDF olarak kaydet” bir yazıcı değil; etiket PDF dosyası olarak kaydedilir."));
    EXPECT_EQ(tahmin.dil, TanimaDili::surucu);
    EXPECT_EQ(sahte->acilanAd, "") << "the spooler has no such queue to ask";
}

} // namespace
} // namespace nuvelo
