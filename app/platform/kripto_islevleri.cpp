#include "platform/kripto_islevleri.h"

namespace nuvelo::platform {

const KriptoIslevleri& kripto()
{
#ifdef _WIN32
    static constexpr const char* dosyalar[] = {"libcrypto-3-x64.dll", "libcrypto-3.dll"};
#else
    static constexpr const char* dosyalar[] = {"libcrypto.so.3"};
#endif
    static const KriptoIslevleri tablo = islevTablosuYukle<KriptoIslevleri>(
        "OpenSSL şifreleme", dosyalar, [](auto& t, auto ata) { NUVELO_KRIPTO_ISLEVLERI(NUVELO_ISLEV_ATA) });
    return tablo;
}

} // namespace nuvelo::platform
