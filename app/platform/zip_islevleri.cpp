#include "platform/zip_islevleri.h"

namespace nuvelo::platform {

const ZipIslevleri& zipKutuphanesi()
{
#ifdef _WIN32
    static constexpr const char* dosyalar[] = {"zip.dll", "libzip.dll"};
#else
    static constexpr const char* dosyalar[] = {"libzip.so.4"};
#endif
    static const ZipIslevleri tablo = islevTablosuYukle<ZipIslevleri>(
        "ZIP arşivi", dosyalar, [](auto& t, auto ata) { NUVELO_ZIP_ISLEVLERI(NUVELO_ISLEV_ATA) });
    return tablo;
}

} // namespace nuvelo::platform
