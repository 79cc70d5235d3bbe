// Value sets of the label printer profile, of printer recognition and of the older print settings.
#pragma once
#include "core/deger_kumesi.h"
#include "core/yazici_dili.h"

#include <string_view>

namespace nuvelo {

// The language that recognition proposes; the same four languages in another order.
enum class TanimaDili { zpl, tspl, epl, surucu };
enum class YaziciHizi { yavas, normal, hizli };
enum class KagitTuru { dogrudanTermal, ribonlu };
// Older, coarser settings from which a profile is built when none is stored.
enum class BaskiYontemi { dogrudan, surucu };
enum class ZplKoyuluk { acik, normal, koyu };

template <> struct DegerKumesi<TanimaDili>
{
    static constexpr const char* ad = "TanimaDili";
    static constexpr std::array<DegerKaydi<TanimaDili>, 4> degerler{{
        {TanimaDili::zpl, "zpl", "zpl", ""},
        {TanimaDili::tspl, "tspl", "tspl", ""},
        {TanimaDili::epl, "epl", "epl", ""},
        {TanimaDili::surucu, "surucu", "surucu", ""},
    }};
};

template <> struct DegerKumesi<YaziciHizi>
{
    static constexpr const char* ad = "YaziciHizi";
    static constexpr std::array<DegerKaydi<YaziciHizi>, 3> degerler{{
        {YaziciHizi::yavas, "yavas", "yavas", "Yavaş"},
        {YaziciHizi::normal, "normal", "normal", "Normal"},
        {YaziciHizi::hizli, "hizli", "hizli", "Hızlı"},
    }};
};

template <> struct DegerKumesi<KagitTuru>
{
    static constexpr const char* ad = "KagitTuru";
    static constexpr std::array<DegerKaydi<KagitTuru>, 2> degerler{{
        {KagitTuru::dogrudanTermal, "dogrudanTermal", "dogrudanTermal", "Doğrudan termal"},
        {KagitTuru::ribonlu, "ribonlu", "ribonlu", "Ribonlu (termal transfer)"},
    }};
};

template <> struct DegerKumesi<BaskiYontemi>
{
    static constexpr const char* ad = "BaskiYontemi";
    static constexpr std::array<DegerKaydi<BaskiYontemi>, 2> degerler{{
        {BaskiYontemi::dogrudan, "dogrudan", "dogrudan", "Doğrudan (Zebra)"},
        {BaskiYontemi::surucu, "surucu", "surucu", "Sürücü üzerinden"},
    }};
};

template <> struct DegerKumesi<ZplKoyuluk>
{
    static constexpr const char* ad = "ZplKoyuluk";
    static constexpr std::array<DegerKaydi<ZplKoyuluk>, 3> degerler{{
        {ZplKoyuluk::acik, "acik", "acik", "Açık"},
        {ZplKoyuluk::normal, "normal", "normal", "Normal"},
        {ZplKoyuluk::koyu, "koyu", "koyu", "Koyu"},
    }};
};

// Recognition proposes a language; the profile stores the same language under its own set.
constexpr YaziciDili yaziciDiline(TanimaDili dil)
{
    switch (dil) {
    case TanimaDili::zpl:
        return YaziciDili::zpl;
    case TanimaDili::tspl:
        return YaziciDili::tspl;
    case TanimaDili::epl:
        return YaziciDili::epl;
    case TanimaDili::surucu:
        break;
    }
    return YaziciDili::surucu;
}

// Every language recognition can propose is a profile language stored under the same key, and
// none is missing: a language added to one set and not the other stops the build here.
constexpr bool tanimaDilleriProfilDilleriyle()
{
    if (DegerKumesi<TanimaDili>::degerler.size() != DegerKumesi<YaziciDili>::degerler.size())
        return false;
    for (const auto& kayit : DegerKumesi<TanimaDili>::degerler)
        if (std::string_view(kayit.anahtar) !=
            std::string_view(detay::degerKaydi(yaziciDiline(kayit.deger)).anahtar))
            return false;
    return true;
}
static_assert(tanimaDilleriProfilDilleriyle(), "TanimaDili and YaziciDili must hold the same languages");

} // namespace nuvelo
