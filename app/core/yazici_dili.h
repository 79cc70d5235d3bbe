// The label printer's command languages: the one list of their stored keys, read by the settings
// (which sit below the label engine) as well as by the printer profile and the setup wizard.
#pragma once
#include "core/deger_kumesi.h"

namespace nuvelo {

enum class YaziciDili { surucu, zpl, tspl, epl };

template <> struct DegerKumesi<YaziciDili>
{
    static constexpr const char* ad = "YaziciDili";
    static constexpr std::array<DegerKaydi<YaziciDili>, 4> degerler{{
        {YaziciDili::surucu, "surucu", "surucu", "Windows sürücüsü"},
        {YaziciDili::zpl, "zpl", "zpl", "ZPL (Zebra)"},
        {YaziciDili::tspl, "tspl", "tspl", "TSPL (TSC)"},
        {YaziciDili::epl, "epl", "epl", "EPL"},
    }};
};

} // namespace nuvelo
