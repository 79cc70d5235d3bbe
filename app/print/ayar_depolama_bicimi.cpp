// The stored form of the settings' designs and printer profile: each text read by its own model
// (tolerantly, defaults for what cannot be read) and written back compact. Registered with the
// settings storage when the engine library loads, since this is the lowest layer that knows both
// the label and the document models.
#include "core/ayarlar.h"
#include "documents/belge_tasarimi.h"
#include "labels/etiket_ayarlari.h"

namespace nuvelo {
namespace {

Ayarlar depolamaBiciminde(const Ayarlar& ayarlar)
{
    Ayarlar b = etiketTasarimiIle(ayarlar, etiketTasarimiOku(ayarlar));
    b = etiketTasarimiYeniIle(b, etiketTasarimiYeniOku(ayarlar));
    b = yaziciProfiliIle(b, yaziciProfiliOku(ayarlar));
    b = fisTasarimiAyarla(b, fisTasarimi(ayarlar));
    return listeTasarimiAyarla(b, listeTasarimi(ayarlar));
}

[[maybe_unused]] const bool kayitli = [] {
    ayarlarDepolamaBiciminiKaydet(&depolamaBiciminde);
    return true;
}();

} // namespace
} // namespace nuvelo
