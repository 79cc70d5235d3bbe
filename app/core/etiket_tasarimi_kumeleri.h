// Value sets of the label design and the label engine choice, with their stored keys and captions.
#pragma once
#include "core/deger_kumesi.h"

namespace nuvelo {

enum class TasarimHiza { sol, orta, sag };
enum class VarisStili { bant, gri, cerceve, sade };
enum class EtiketDuzeni { serit, tabloOrta, tabloSol };
enum class YaziKalinligi { normal, kalin, siyah };
enum class AdetZemini { sade, cerceve, siyah };
enum class EtiketMotoru { mevcut, yeni };

template <> struct DegerKumesi<TasarimHiza>
{
    static constexpr const char* ad = "TasarimHiza";
    static constexpr std::array<DegerKaydi<TasarimHiza>, 3> degerler{{
        {TasarimHiza::sol, "sol", "sol", "Sola"},
        {TasarimHiza::orta, "orta", "orta", "Ortaya"},
        {TasarimHiza::sag, "sag", "sag", "Sağa"},
    }};
};

template <> struct DegerKumesi<VarisStili>
{
    static constexpr const char* ad = "VarisStili";
    static constexpr std::array<DegerKaydi<VarisStili>, 4> degerler{{
        {VarisStili::bant, "bant", "bant", "Siyah bant"},
        {VarisStili::gri, "gri", "gri", "Gri zemin"},
        {VarisStili::cerceve, "cerceve", "cerceve", "Çerçeveli"},
        {VarisStili::sade, "sade", "sade", "Sade"},
    }};
};

template <> struct DegerKumesi<EtiketDuzeni>
{
    static constexpr const char* ad = "EtiketDuzeni";
    // The two table arrangements are stored with hyphens; older files hold exactly these keys.
    static constexpr std::array<DegerKaydi<EtiketDuzeni>, 3> degerler{{
        {EtiketDuzeni::serit, "serit", "serit", "Şeritli"},
        {EtiketDuzeni::tabloOrta, "tabloOrta", "tablo-orta", "Tablo · ortalı"},
        {EtiketDuzeni::tabloSol, "tabloSol", "tablo-sol", "Tablo · sola yaslı"},
    }};
};

template <> struct DegerKumesi<YaziKalinligi>
{
    static constexpr const char* ad = "YaziKalinligi";
    static constexpr std::array<DegerKaydi<YaziKalinligi>, 3> degerler{{
        {YaziKalinligi::normal, "normal", "normal", "Normal"},
        {YaziKalinligi::kalin, "kalin", "kalin", "Kalın"},
        {YaziKalinligi::siyah, "siyah", "siyah", "Siyah"},
    }};
};

template <> struct DegerKumesi<AdetZemini>
{
    static constexpr const char* ad = "AdetZemini";
    static constexpr std::array<DegerKaydi<AdetZemini>, 3> degerler{{
        {AdetZemini::sade, "sade", "sade", "Sade"},
        {AdetZemini::cerceve, "cerceve", "cerceve", "Çerçeveli"},
        {AdetZemini::siyah, "siyah", "siyah", "Siyah"},
    }};
};

template <> struct DegerKumesi<EtiketMotoru>
{
    static constexpr const char* ad = "EtiketMotoru";
    static constexpr std::array<DegerKaydi<EtiketMotoru>, 2> degerler{{
        {EtiketMotoru::mevcut, "mevcut", "mevcut", "Mevcut (önerilen)"},
        {EtiketMotoru::yeni, "yeni", "yeni", "Yeni (deneme)"},
    }};
};

} // namespace nuvelo
