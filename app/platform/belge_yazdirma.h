// The platform's print service for finished PDF documents: the installed printers, the page the
// driver prints on, and one PDF job to a named printer. Win32 + standard library only, so that
// the Windows implementation compiles without Qt.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace nuvelo::platform {

struct KuruluYazici
{
    std::string ad; // UTF-8, the identifier jobs are addressed to
    bool varsayilan = false;

    bool operator==(const KuruluYazici&) const = default;
};

// A page in points with its four margins in points.
struct SayfaOlcusu
{
    double genislikPt = 0;
    double yukseklikPt = 0;
    double solPt = 0;
    double ustPt = 0;
    double sagPt = 0;
    double altPt = 0;

    bool operator==(const SayfaOlcusu&) const = default;
};

// The print service itself failed (not running, list unreadable). what() is a Turkish text.
class BelgeYazdirmaHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class BelgeYazdirmaServisi
{
public:
    virtual ~BelgeYazdirmaServisi() = default;

    // Throws BelgeYazdirmaHatasi when the list cannot be read.
    virtual std::vector<KuruluYazici> yazicilariListele() = 0;

    // The page the job will be laid out on: the printer's own default paper when
    // `yaziciAyarlari` is set and the driver reports one, else `istenen`. Never throws.
    virtual SayfaOlcusu sayfaSec(const std::string& yazici, const SayfaOlcusu& istenen,
                                 bool yaziciAyarlari) = 0;

    // One job named `isAdi` holding the PDF, on paper `sayfa` unless `yaziciAyarlari` leaves the
    // paper to the driver. True when the printer took the whole job; false when it refused it
    // (stopped, missing) or the job failed. A job that fails after it was created is cancelled,
    // never handed on half-written. Blocks; callers run it off the UI thread. When `neden` is given
    // and the job failed for a reason the caller cannot see (the PDF module would not load, say),
    // the reason is put there for the caller's log: this layer has none.
    virtual bool pdfYazdir(const std::string& yazici, const std::string& isAdi, const std::string& pdf,
                           const SayfaOlcusu& sayfa, bool yaziciAyarlari, std::string* neden = nullptr) = 0;
};

// The platform's own service (CUPS on Linux, the spooler on Windows).
std::unique_ptr<BelgeYazdirmaServisi> yerelBelgeYazdirmaOlustur();

} // namespace nuvelo::platform
