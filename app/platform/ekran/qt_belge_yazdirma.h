// The document print service through the toolkit's printer support: the system's printers, the
// paper their drivers report, and PDF pages drawn onto the printer at its resolution. The
// program's print service on Windows, where no PDF-taking spooler exists.
#pragma once

#include "platform/belge_yazdirma.h"

#include <memory>

namespace nuvelo::platform {

std::unique_ptr<BelgeYazdirmaServisi> qtBelgeYazdirmaOlustur();

} // namespace nuvelo::platform
