// What a shipment field (a Rol) shows on a design-based label, whether the design shows it, and
// the size factor, alignment, family and weight it is set in.
#pragma once

#include "core/gonderi.h"
#include "core/yazi_tipi_katalogu.h"
#include "labels/designed/yerlesim_agaci.h"
#include "labels/etiket_tasarimi.h"
#include "labels/scene/etiket_sahnesi.h"

#include <QString>

#include <optional>

namespace nuvelo {

// The resolver of one layout run; keeps references, so it must not outlive its arguments.
class AlanCozucu
{
public:
    AlanCozucu(const Gonderi& gonderi, const EtiketTasarimi& tasarim);

    // The field's text; upper-cased for the roles the design's buyukHarf governs. Empty for baslik.
    QString metin(Rol rol) const;
    // Whether the design shows the field at all.
    bool gorunur(Rol rol) const;
    // turkceBuyukHarf when the design asks for upper case, else the text as it is.
    QString metinDonustur(const QString& metin) const;

private:
    const Gonderi& gonderi_;
    const EtiketTasarimi& tasarim_;
    QString adetMetni_;
};

// Family id and weight of a text of the role.
struct RolYaziTipi
{
    QString aile;
    YaziTipi tip = YaziTipi::normal;
};

double rolOlcegi(Rol rol, const EtiketTasarimi& tasarim);
// The item's own alignment when it has one, else the design's alignment of the role.
YatayHiza rolHizasi(Rol rol, std::optional<Hz> ogeHizasi, const EtiketTasarimi& tasarim);
RolYaziTipi rolYaziTipi(Rol rol, const EtiketTasarimi& tasarim);

} // namespace nuvelo
