#include "platform/linux/cups_baglantisi.h"

#include <cstdlib>
#include <string>

namespace nuvelo::platform {

http_t* zamanlayiciyaBaglan()
{
    return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
}

bool isAlmiyor(const cups_dest_t* hedef)
{
    const char* durum = cupsGetOption("printer-state", hedef->num_options, hedef->options);
    const char* kabul = cupsGetOption("printer-is-accepting-jobs", hedef->num_options, hedef->options);
    return (durum != nullptr && std::atoi(durum) == IPP_PSTATE_STOPPED) ||
           (kabul != nullptr && std::string(kabul) == "false");
}

} // namespace nuvelo::platform
