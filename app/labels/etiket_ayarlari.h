// The typed label designs and printer profile of the settings, which keep them as stored JSON
// text: read them (tolerantly, defaults for absent or unreadable text) and write them back.
#pragma once

#include "core/ayarlar.h"
#include "labels/etiket_tasarimi.h"
#include "labels/printer/yazici_profili.h"

namespace nuvelo {

EtiketTasarimi etiketTasarimiOku(const Ayarlar& ayarlar);
EtiketTasarimi etiketTasarimiYeniOku(const Ayarlar& ayarlar);
YaziciProfili yaziciProfiliOku(const Ayarlar& ayarlar);

// Copies of the settings with the value's compact JSON in place of the stored text.
Ayarlar etiketTasarimiIle(const Ayarlar& ayarlar, const EtiketTasarimi& tasarim);
Ayarlar etiketTasarimiYeniIle(const Ayarlar& ayarlar, const EtiketTasarimi& tasarim);
Ayarlar yaziciProfiliIle(const Ayarlar& ayarlar, const YaziciProfili& profil);

} // namespace nuvelo
