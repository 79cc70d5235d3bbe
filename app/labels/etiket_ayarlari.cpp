// Typed access to the label designs and the printer profile kept as JSON text in the settings.
#include "labels/etiket_ayarlari.h"

namespace nuvelo {

// Gives typed access to two label designs and a printer profile stored as JSON text. The readers
// parse the text and use a default when parsing yields nothing; the writers serialise a value into
// a changed copy of the settings.
EtiketTasarimi etiketTasarimiOku(const Ayarlar& ayarlar)
{
    return EtiketTasarimi::jsondanCoz(ayarlar.etiketTasarimiJson).value_or(varsayilanEtiketTasarimi);
}

// Reads a different stored field than etiketTasarimiOku, but shares its default.
EtiketTasarimi etiketTasarimiYeniOku(const Ayarlar& ayarlar)
{
    return EtiketTasarimi::jsondanCoz(ayarlar.etiketTasarimiYeniJson).value_or(varsayilanEtiketTasarimi);
}

YaziciProfili yaziciProfiliOku(const Ayarlar& ayarlar)
{
    return YaziciProfili::jsondanCoz(ayarlar.yaziciProfiliJson).value_or(varsayilanYaziciProfili);
}

Ayarlar etiketTasarimiIle(const Ayarlar& ayarlar, const EtiketTasarimi& tasarim)
{
    return ayarlar.kopyala({.etiketTasarimiJson = tasarim.jsonMetni()});
}

Ayarlar etiketTasarimiYeniIle(const Ayarlar& ayarlar, const EtiketTasarimi& tasarim)
{
    return ayarlar.kopyala({.etiketTasarimiYeniJson = tasarim.jsonMetni()});
}

Ayarlar yaziciProfiliIle(const Ayarlar& ayarlar, const YaziciProfili& profil)
{
    return ayarlar.kopyala({.yaziciProfiliJson = profil.jsonMetni()});
}

} // namespace nuvelo
