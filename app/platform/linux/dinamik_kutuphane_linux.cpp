// dlopen / dlsym under the first-use library loader.
#include "platform/dinamik_kutuphane_sistemi.h"

#include <dlfcn.h>

namespace nuvelo::platform::sistem {

void* kutuphaneAc(const char* dosya, std::string& neden)
{
    // Every symbol bound now, so a half-usable library fails here and not in the middle of a job;
    // local, so its names never stand in for another library's.
    void* kutuphane = dlopen(dosya, RTLD_NOW | RTLD_LOCAL);
    if (kutuphane == nullptr) {
        // dlerror's text is per thread in glibc.
        const char* hata = dlerror();
        neden = hata != nullptr ? hata : dosya;
    }
    return kutuphane;
}

void* sembolBul(void* kutuphane, const char* ad)
{
    return dlsym(kutuphane, ad);
}

void kutuphaneKapat(void* kutuphane)
{
    dlclose(kutuphane);
}

} // namespace nuvelo::platform::sistem
