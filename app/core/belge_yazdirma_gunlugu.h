// The document printer's failure reasons into the log: the platform layer, below the log, hands
// them back instead of writing them anywhere.
#pragma once

#include "platform/belge_yazdirma.h"

#include <string>

namespace nuvelo {

// BelgeYazdirmaServisi::pdfYazdir, with the reason of a failure the printer names logged under
// "baski". Blocks like it; callers run it off the UI thread.
bool pdfYazdirGunlukle(platform::BelgeYazdirmaServisi& servis, const std::string& yazici,
                       const std::string& isAdi, const std::string& pdf, const platform::SayfaOlcusu& sayfa,
                       bool yaziciAyarlari);

} // namespace nuvelo
