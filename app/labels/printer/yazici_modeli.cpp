// The known label printer models.
#include "labels/printer/yazici_modeli.h"
#include <algorithm>

using namespace Qt::StringLiterals;

namespace nuvelo {

// Holds a fixed table of printer models with ready-made settings and finds one by its key. The
// table is built on the first call and then shared by reference, while a lookup hands back a copy
// that the caller may change. Keys are compared exactly, case included, and an unknown key gives
// no model instead of a default.
const std::vector<YaziciModeli>& yaziciModelleri()
{
    using D = YaziciDili;
    using H = YaziciHizi;
    using K = KagitTuru;
    // The initialisers are positional and follow the field order of YaziciModeli: the two integers
    // are dpi and then darkness, and swapping them would still compile.
    static const std::vector<YaziciModeli> modeller = {
        {u"zebra_gk420d"_s, u"Zebra GK420d"_s, D::zpl, 203, 50, H::normal, K::dogrudanTermal,
         u"zebra_104x101"_s},
        {u"zebra_zd220_zd230"_s, u"Zebra ZD220 / ZD230"_s, D::zpl, 203, 50, H::normal, K::dogrudanTermal,
         u"zebra_104x101"_s},
        {u"zebra_zd421"_s, u"Zebra ZD421"_s, D::zpl, 203, 50, H::normal, K::dogrudanTermal,
         u"zebra_104x101"_s},
        {u"tsc_te200"_s, u"TSC TE200"_s, D::tspl, 203, 50, H::normal, K::dogrudanTermal, u"100x150"_s},
        {u"tsc_ttp244pro"_s, u"TSC TTP-244 Pro"_s, D::tspl, 203, 50, H::normal, K::ribonlu, u"100x150"_s},
        {u"xprinter_xp420b"_s, u"Xprinter XP-420B"_s, D::tspl, 203, 55, H::normal, K::dogrudanTermal,
         u"100x150"_s},
        {u"xprinter_xp470b"_s, u"Xprinter XP-470B"_s, D::tspl, 203, 55, H::normal, K::dogrudanTermal,
         u"100x150"_s},
        {u"godex_g500"_s, u"Godex G500"_s, D::zpl, 203, 50, H::normal, K::ribonlu, u"100x150"_s},
    };
    return modeller;
}

std::optional<YaziciModeli> yaziciModeliBul(const QString& anahtar)
{
    const auto& modeller = yaziciModelleri();
    const auto bulunan = std::find_if(modeller.begin(), modeller.end(),
                                      [&](const YaziciModeli& m) { return m.anahtar == anahtar; });
    if (bulunan == modeller.end())
        return std::nullopt;
    return *bulunan;
}

} // namespace nuvelo
