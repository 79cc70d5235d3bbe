// Shared pieces of the classic arrangements.
#include "labels/classic/klasik_ortak.h"

#include "labels/classic/klasik_olcum.h"

#include <algorithm>

namespace nuvelo::klasik {

// Translates design settings into scene values and builds text items for the arrangements, without
// keeping any state.
YatayHiza yatayHiza(TasarimHiza hiza)
{
    switch (hiza) {
    case TasarimHiza::orta:
        return YatayHiza::orta;
    case TasarimHiza::sag:
        return YatayHiza::sag;
    case TasarimHiza::sol:
        break;
    }
    return YatayHiza::sol;
}

QString tasarimHarfi(const EtiketTasarimi& tasarim, const QString& metin)
{
    return tasarim.buyukHarf ? turkceBuyukHarf(metin) : metin;
}

VarisStili etkinVarisStili(const EtiketTasarimi& tasarim, bool varisGri)
{
    // Only the solid band is replaced; the other styles pass through even when `varisGri` is set.
    return tasarim.varisStili == VarisStili::bant && varisGri ? VarisStili::gri : tasarim.varisStili;
}

SahneYazisi yaziOgesi(double xMm, double yMm, double genislikMm, double yukseklikMm, const QString& metin,
                      YaziTipi tip, double punto)
{
    SahneYazisi y;
    y.x = xMm;
    y.y = yMm;
    y.genislik = std::max(0.0, genislikMm);
    y.yukseklik = std::max(0.0, yukseklikMm);
    y.metin = metin;
    y.yaziTipi = tip;
    y.punto = punto;
    // Asked and actual size start equal; a caller that shrinks the text must set istenenPunto back
    // to the size it wanted.
    y.istenenPunto = punto;
    return y;
}

void aileyiUygula(std::vector<SahneOgesi>& ogeler, const QString& aile)
{
    if (aile == varsayilanYaziTipiKimligi)
        return;
    // Reaches only the items already in the list, so it has to run after the last text is added.
    for (SahneOgesi& oge : ogeler)
        if (auto* yazi = std::get_if<SahneYazisi>(&oge))
            yazi->yaziAilesi = aile;
}

} // namespace nuvelo::klasik
