#include "platform/kutuphane_konumu.h"

#include <dlfcn.h>

#include <system_error>

namespace nuvelo::platform {

namespace {

// An object of internal linkage: its address lies inside this library whatever the program's
// own symbols are (an exported function's address may resolve to the program's PLT entry).
const char isaret = 0;

} // namespace

std::filesystem::path buKutuphaneninKlasoru()
{
    // dladdr: the object file mapped at an address, by the name it was loaded under.
    Dl_info bilgi{};
    if (dladdr(&isaret, &bilgi) == 0 || !bilgi.dli_fname || !*bilgi.dli_fname)
        return {};
    std::error_code hata;
    const std::filesystem::path yol = std::filesystem::absolute(bilgi.dli_fname, hata);
    return hata ? std::filesystem::path() : yol.parent_path();
}

} // namespace nuvelo::platform
