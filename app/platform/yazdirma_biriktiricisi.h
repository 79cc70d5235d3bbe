// The print spooler as the raw label sender sees it: one printer opened, one RAW document with
// one page written, and what the system knows about a printer. Win32 + standard library only, so
// that the winspool implementation compiles without Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace nuvelo::platform {

// What the system reports for one installed printer; each field is absent when not known.
struct HamYaziciBilgisi
{
    std::optional<std::string> surucuAdi; // UTF-8
    std::optional<std::string> port;      // UTF-8
    std::optional<int> dpi;               // horizontal resolution, only when above 0
};

// Opaque handle of an opened printer; only the implementation that issued it reads it.
using YaziciTutamaci = void*;

// Every call mirrors one winspool call (named in its comment) and answers false on failure;
// sonHataKodu() then gives the Windows error code of that failure (GetLastError). Implementations
// other than winspool report their failures in Windows codes too, so that one table of messages
// serves every platform. Calls of one job run on one thread, one after another.
class YazdirmaBiriktiricisi
{
public:
    virtual ~YazdirmaBiriktiricisi() = default;

    // OpenPrinterW with no defaults; `ad` is UTF-8 and handed on exactly as given.
    virtual bool yaziciAc(const std::string& ad, YaziciTutamaci& tutamac) = 0;
    // StartDocPrinterW, level 1, data type "RAW".
    virtual bool belgeBaslat(YaziciTutamaci tutamac, const std::string& belgeAdi) = 0;
    // StartPagePrinter
    virtual bool sayfaBaslat(YaziciTutamaci tutamac) = 0;
    // WritePrinter, once with the whole buffer; `yazilan` receives the bytes taken.
    virtual bool yaz(YaziciTutamaci tutamac, const char* veri, std::size_t uzunluk, std::size_t& yazilan) = 0;
    // EndPagePrinter
    virtual bool sayfaBitir(YaziciTutamaci tutamac) = 0;
    // EndDocPrinter: the document goes to the printer.
    virtual bool belgeBitir(YaziciTutamaci tutamac) = 0;
    // AbortPrinter: the open document is thrown away, nothing of it reaches the printer.
    virtual bool belgeIptal(YaziciTutamaci tutamac) = 0;
    // ClosePrinter; the handle is invalid afterwards whatever the answer.
    virtual bool yaziciKapat(YaziciTutamaci tutamac) = 0;
    // GetLastError of the calling thread, right after a failed call.
    virtual std::uint32_t sonHataKodu() const = 0;

    // Driver name, port and resolution of an installed printer; nothing when the name is blank,
    // the printer cannot be opened or anything else fails. Never throws.
    virtual std::optional<HamYaziciBilgisi> yaziciBilgisi(const std::string& ad) = 0;
};

// The spooler of the platform the program was built for (CUPS on Linux, winspool on Windows).
std::unique_ptr<YazdirmaBiriktiricisi> yerelBiriktiriciOlustur();

// Windows error codes that the messages for the clerk distinguish.
namespace win32_kod {
inline constexpr std::uint32_t dosyaYok = 2;             // ERROR_FILE_NOT_FOUND
inline constexpr std::uint32_t erisimReddedildi = 5;     // ERROR_ACCESS_DENIED
inline constexpr std::uint32_t gecersizParametre = 87;   // ERROR_INVALID_PARAMETER
inline constexpr std::uint32_t aygitHazirDegil = 21;     // ERROR_NOT_READY
inline constexpr std::uint32_t mesgul = 170;             // ERROR_BUSY
inline constexpr std::uint32_t rpcSunucusuYok = 1722;    // RPC_S_SERVER_UNAVAILABLE
inline constexpr std::uint32_t surucuYok = 1797;         // ERROR_UNKNOWN_PRINTER_DRIVER
inline constexpr std::uint32_t gecersizYaziciAdi = 1801; // ERROR_INVALID_PRINTER_NAME
inline constexpr std::uint32_t yaziciSilinmis = 1905;    // ERROR_PRINTER_DELETED
inline constexpr std::uint32_t yaziciBulunamadi = 3012;  // ERROR_PRINTER_NOT_FOUND
} // namespace win32_kod

} // namespace nuvelo::platform
