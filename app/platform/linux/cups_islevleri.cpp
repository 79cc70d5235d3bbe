#include "platform/linux/cups_islevleri.h"

#include <QDebug>

#include <cstdlib>
#include <string>

namespace nuvelo::platform {

const CupsIslevleri& cups()
{
    static constexpr const char* dosyalar[] = {"libcups.so.2"};
    static const CupsIslevleri tablo = islevTablosuYukle<CupsIslevleri>(
        "CUPS yazdırma", dosyalar, [](auto& t, auto ata) { NUVELO_CUPS_ISLEVLERI(NUVELO_ISLEV_ATA) });
    return tablo;
}

bool cupsKullanilabilir()
{
    try {
        cups();
        return true;
    } catch (const DinamikKutuphaneHatasi& e) {
        qWarning().noquote() << "[nuvelo]" << e.what();
        return false;
    }
}

http_t* zamanlayiciyaBaglan()
{
    const CupsIslevleri& c = cups();
    return c.httpConnect2(c.cupsServer(), c.ippPort(), nullptr, AF_UNSPEC, c.cupsEncryption(), 1, 30000,
                          nullptr);
}

bool isAlmiyor(const cups_dest_t* hedef)
{
    const CupsIslevleri& c = cups();
    const char* durum = c.cupsGetOption("printer-state", hedef->num_options, hedef->options);
    const char* kabul = c.cupsGetOption("printer-is-accepting-jobs", hedef->num_options, hedef->options);
    return (durum != nullptr && std::atoi(durum) == IPP_PSTATE_STOPPED) ||
           (kabul != nullptr && std::string(kabul) == "false");
}

} // namespace nuvelo::platform
