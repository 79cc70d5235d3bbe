// Label size presets: look-up, matching the settings' size, applying, and the millimetre text.
#include "printkit/etiket_boyutu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace nuvelo;

namespace {

// Checks the fixed list of label sizes and how it interacts with the settings. A preset is found
// by its key, recognised from the stored width and height, or applied to settings to give a
// changed copy. The last test covers the millimetre text with its decimal comma.
TEST(EtiketBoyutu, KatalogVeAnahtarlaBulma)
{
    const auto& b = etiketBoyutlari();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0], (EtiketBoyutu{QStringLiteral("zebra_104x101"),
                                  QStringLiteral("Zebra 104 × 101,6 mm (4 × 4 inç)"), 104.0, 101.6}));
    EXPECT_EQ(b[1], (EtiketBoyutu{QStringLiteral("100x100"), QStringLiteral("100 × 100 mm"), 100.0, 100.0}));
    EXPECT_EQ(b[2], (EtiketBoyutu{QStringLiteral("100x150"), QStringLiteral("100 × 150 mm"), 100.0, 150.0}));
    EXPECT_EQ(etiketBoyutuBul(QStringLiteral("100x150")), b[2]);
    // Keys are matched exactly, including case, and an empty string gives the same result as no
    // key.
    for (const std::optional<QString>& yok :
         {std::optional<QString>(QStringLiteral("ozel")), std::optional<QString>(QString()),
          std::optional<QString>(QStringLiteral("100X150")), std::optional<QString>()})
        EXPECT_FALSE(etiketBoyutuBul(yok).has_value());
}

TEST(EtiketBoyutu, AyarlarinHazirAyari)
{
    struct Satir
    {
        const char* anahtar;
        double w;
        double h;
        const char* beklenen; // "" for custom
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The measurements decide, not the stored key: 100 × 100 saved under 100x150 gives 100x100.
    // The exception is ozel, which stays custom even at a preset's size. A difference of 0.04 mm
    // still matches, as with 149.96, but 149.95 does not, and a NaN width matches nothing.
    for (const Satir& s :
         {Satir{"", 104.0, 101.6, "zebra_104x101"}, Satir{"100x150", 100, 149.9, ""},
          Satir{"100x150", 100, 149.96, "100x150"}, Satir{"ozel", 100, 100, ""},
          Satir{"100x150", 100, 100, "100x100"}, Satir{"yok", 104.04, 101.64, "zebra_104x101"},
          Satir{"100x150", 100, 149.95, ""}, Satir{"100x100", nan, 100, ""}}) {
        const Ayarlar a = varsayilanAyarlar().kopyala({.etiketGenislikMm = s.w,
                                                       .etiketYukseklikMm = s.h,
                                                       .etiketHazirAyari = QString::fromLatin1(s.anahtar)});
        const auto secim = hazirAyarSecimi(a);
        // A null QString equals an empty one, so no selection compares equal to the "" in the
        // table.
        EXPECT_EQ(secim ? secim->anahtar : QString(), QString::fromLatin1(s.beklenen))
            << s.anahtar << " " << s.w << "x" << s.h;
    }
}

TEST(EtiketBoyutu, UygulaYalnizBoyutuDegistirir)
{
    // Non-default values for the profile and driver setting would reveal a preset that resets
    // them.
    const QString profil = QStringLiteral("{\"dil\":\"zpl\",\"solOfsetMm\":3.5}");
    const Ayarlar a = varsayilanAyarlar().kopyala({.etiketSurucuAyari = false, .yaziciProfiliJson = profil});
    const Ayarlar b = etiketBoyutuBul(QStringLiteral("100x150"))->uygula(a);
    EXPECT_EQ(b.etiketHazirAyari, QStringLiteral("100x150"));
    EXPECT_EQ(b.etiketGenislikMm, 100.0);
    EXPECT_EQ(b.etiketYukseklikMm, 150.0);
    // Putting the three size fields back must give the original settings, which proves that no
    // other compared field changed.
    EXPECT_EQ(b.kopyala({.etiketGenislikMm = a.etiketGenislikMm,
                         .etiketYukseklikMm = a.etiketYukseklikMm,
                         .etiketHazirAyari = a.etiketHazirAyari}),
              a);
}

TEST(EtiketBoyutu, MmYaz)
{
    struct Satir
    {
        double deger;
        const char* metin;
    };
    // Whole numbers lose their decimals, and negative zero must print without a minus sign.
    for (const Satir& s : {Satir{104.0, "104"}, Satir{101.6, "101,6"}, Satir{-2.5, "-2,5"}, Satir{0.0, "0"},
                           Satir{-0.0, "0"}, Satir{-15.0, "-15"}, Satir{7.5, "7,5"}})
        EXPECT_EQ(mmMetni(s.deger), QString::fromLatin1(s.metin)) << s.deger;
}

} // namespace
