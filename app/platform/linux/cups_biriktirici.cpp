// The print spooler on Linux: CUPS. A winspool job maps onto one CUPS job with one RAW document;
// failures are reported in the Windows codes whose messages fit, so the clerk reads the same texts
// on both systems.
#include "platform/yazdirma_biriktiricisi.h"

#include "platform/linux/cups_baglantisi.h"

#include <cmath>
#include <cstdlib>

namespace nuvelo::platform {
namespace {

// GetLastError is per thread; so is this, and so is libcups' own last error.
thread_local std::uint32_t sonHata = 0;

bool basarisiz(std::uint32_t kod)
{
    sonHata = kod;
    return false;
}

std::uint32_t ippDurumundanKod(ipp_status_t durum)
{
    switch (durum) {
    case IPP_STATUS_ERROR_NOT_FOUND:
        return win32_kod::gecersizYaziciAdi;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        return win32_kod::erisimReddedildi;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return win32_kod::rpcSunucusuYok;
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED:
        return win32_kod::aygitHazirDegil;
    default:
        return static_cast<std::uint32_t>(durum);
    }
}

bool cupsHatasi()
{
    return basarisiz(ippDurumundanKod(cupsLastError()));
}

// A request body that cannot be sent leaves no IPP status behind, only a broken connection to
// the scheduler.
bool aktarimHatasi()
{
    const ipp_status_t durum = cupsLastError();
    return basarisiz(durum > IPP_STATUS_OK_CONFLICTING ? ippDurumundanKod(durum) : win32_kod::rpcSunucusuYok);
}

// One opened printer: its own connection to the scheduler (libcups' default connection is per
// thread, and a job's request must not share a connection with anything else) and the job.
struct CupsYazici
{
    std::string ad;
    http_t* http = nullptr;
    cups_dest_t* hedef = nullptr;
    std::string belgeAdi;
    int isNo = 0;
    bool belgeAcik = false; // Send-Document request under way
    bool isBitti = false;   // finished or cancelled: nothing more to clean up
};

CupsYazici* yazici(YaziciTutamaci t)
{
    return static_cast<CupsYazici*>(t);
}

bool bosMu(const std::string& ad)
{
    return ad.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

// Cancels the created job on a connection of its own: the job's connection may be in the middle
// of a request body, and everything sent on it so far must be thrown away, not completed.
bool isiIptalEt(CupsYazici& y)
{
    if (y.isNo == 0 || y.isBitti)
        return true;
    if (y.belgeAcik && y.http != nullptr) {
        httpClose(y.http);
        y.http = nullptr;
        y.belgeAcik = false;
    }
    y.isBitti = true;
    http_t* baglanti = zamanlayiciyaBaglan();
    if (baglanti == nullptr)
        return basarisiz(win32_kod::rpcSunucusuYok);
    const ipp_status_t durum = cupsCancelJob2(baglanti, y.ad.c_str(), y.isNo, 0);
    httpClose(baglanti);
    if (durum > IPP_STATUS_OK_CONFLICTING)
        return basarisiz(ippDurumundanKod(durum));
    return true;
}

std::optional<int> dpiOku(ipp_t* cevap)
{
    ipp_attribute_t* oz = ippFindAttribute(cevap, "printer-resolution-default", IPP_TAG_RESOLUTION);
    if (oz == nullptr)
        return std::nullopt;
    int dikey = 0;
    ipp_res_t birim = IPP_RES_PER_INCH;
    int yatay = ippGetResolution(oz, 0, &dikey, &birim);
    if (birim == IPP_RES_PER_CM)
        yatay = static_cast<int>(std::lround(yatay * 2.54));
    if (yatay <= 0)
        return std::nullopt;
    return yatay;
}

std::optional<std::string> metinOku(ipp_t* cevap, const char* ad)
{
    ipp_attribute_t* oz = ippFindAttribute(cevap, ad, IPP_TAG_ZERO);
    if (oz == nullptr)
        return std::nullopt;
    const char* deger = ippGetString(oz, 0, nullptr);
    if (deger == nullptr)
        return std::nullopt;
    return std::string(deger);
}

std::optional<std::string> secenekOku(const cups_dest_t* hedef, const char* ad)
{
    const char* deger = cupsGetOption(ad, hedef->num_options, hedef->options);
    if (deger == nullptr)
        return std::nullopt;
    return std::string(deger);
}

class CupsBiriktirici final : public YazdirmaBiriktiricisi
{
public:
    bool yaziciAc(const std::string& ad, YaziciTutamaci& tutamac) override
    {
        tutamac = nullptr;
        // An empty name would make libcups pick the default destination.
        if (ad.empty())
            return basarisiz(win32_kod::gecersizYaziciAdi);
        auto y = std::make_unique<CupsYazici>();
        y->ad = ad;
        y->http = zamanlayiciyaBaglan();
        if (y->http == nullptr)
            return basarisiz(win32_kod::rpcSunucusuYok);
        y->hedef = cupsGetNamedDest(y->http, ad.c_str(), nullptr);
        if (y->hedef == nullptr) {
            const bool sonuc = cupsHatasi();
            httpClose(y->http);
            return sonuc;
        }
        tutamac = y.release();
        return true;
    }

    bool belgeBaslat(YaziciTutamaci tutamac, const std::string& belgeAdi) override
    {
        CupsYazici& y = *yazici(tutamac);
        // Refused as Windows refuses a printer that is not ready.
        if (isAlmiyor(y.hedef))
            return basarisiz(win32_kod::aygitHazirDegil);
        y.belgeAdi = belgeAdi;
        y.isNo = cupsCreateJob(y.http, y.ad.c_str(), belgeAdi.c_str(), 0, nullptr);
        if (y.isNo == 0)
            return cupsHatasi();
        return true;
    }

    bool sayfaBaslat(YaziciTutamaci tutamac) override
    {
        CupsYazici& y = *yazici(tutamac);
        if (cupsStartDocument(y.http, y.ad.c_str(), y.isNo, y.belgeAdi.c_str(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE)
            return aktarimHatasi();
        y.belgeAcik = true;
        return true;
    }

    bool yaz(YaziciTutamaci tutamac, const char* veri, std::size_t uzunluk, std::size_t& yazilan) override
    {
        CupsYazici& y = *yazici(tutamac);
        yazilan = 0;
        if (!y.belgeAcik)
            return basarisiz(win32_kod::gecersizParametre);
        if (cupsWriteRequestData(y.http, veri, uzunluk) != HTTP_STATUS_CONTINUE)
            return aktarimHatasi();
        yazilan = uzunluk;
        return true;
    }

    // A raw CUPS document has no pages.
    bool sayfaBitir(YaziciTutamaci) override { return true; }

    bool belgeBitir(YaziciTutamaci tutamac) override
    {
        CupsYazici& y = *yazici(tutamac);
        if (y.isNo == 0 || y.isBitti)
            return true;
        if (!y.belgeAcik) // nothing was sent: like an empty Windows document, it disappears
            return isiIptalEt(y);
        const ipp_status_t durum = cupsFinishDocument(y.http, y.ad.c_str());
        y.belgeAcik = false;
        if (durum > IPP_STATUS_OK_CONFLICTING) {
            const std::uint32_t kod = ippDurumundanKod(durum);
            isiIptalEt(y); // a job without its document must not wait in the queue
            return basarisiz(kod);
        }
        y.isBitti = true;
        return true;
    }

    bool belgeIptal(YaziciTutamaci tutamac) override { return isiIptalEt(*yazici(tutamac)); }

    bool yaziciKapat(YaziciTutamaci tutamac) override
    {
        std::unique_ptr<CupsYazici> y(yazici(tutamac));
        if (y->isNo != 0 && !y->isBitti)
            isiIptalEt(*y);
        if (y->hedef != nullptr)
            cupsFreeDests(1, y->hedef);
        if (y->http != nullptr)
            httpClose(y->http);
        return true;
    }

    std::uint32_t sonHataKodu() const override { return sonHata; }

    std::optional<HamYaziciBilgisi> yaziciBilgisi(const std::string& ad) override
    {
        if (bosMu(ad))
            return std::nullopt;
        http_t* http = zamanlayiciyaBaglan();
        if (http == nullptr)
            return std::nullopt;
        std::optional<HamYaziciBilgisi> sonuc;
        if (cups_dest_t* hedef = cupsGetNamedDest(http, ad.c_str(), nullptr)) {
            HamYaziciBilgisi bilgi;
            bilgi.surucuAdi = secenekOku(hedef, "printer-make-and-model");
            // The scheduler hands out device addresses without their user names and passwords.
            bilgi.port = secenekOku(hedef, "device-uri");
            if (const auto uri = secenekOku(hedef, "printer-uri-supported"))
                ozellikleriOku(http, *uri, bilgi);
            cupsFreeDests(1, hedef);
            sonuc = bilgi;
        }
        httpClose(http);
        return sonuc;
    }

private:
    // The destination list carries model and device; the resolution needs the full attributes.
    static void ozellikleriOku(http_t* http, const std::string& uri, HamYaziciBilgisi& bilgi)
    {
        static const char* const istenen[] = {"printer-make-and-model", "device-uri",
                                              "printer-resolution-default"};
        ipp_t* istek = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(istek, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
        ippAddStrings(istek, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, istenen);
        ipp_t* cevap = cupsDoRequest(http, istek, "/");
        if (cevap == nullptr)
            return;
        if (ippGetStatusCode(cevap) <= IPP_STATUS_OK_CONFLICTING) {
            if (auto model = metinOku(cevap, "printer-make-and-model"))
                bilgi.surucuAdi = model;
            if (auto aygit = metinOku(cevap, "device-uri"))
                bilgi.port = aygit;
            bilgi.dpi = dpiOku(cevap);
        }
        ippDelete(cevap);
    }
};

} // namespace

std::unique_ptr<YazdirmaBiriktiricisi> yerelBiriktiriciOlustur()
{
    return std::make_unique<CupsBiriktirici>();
}

} // namespace nuvelo::platform
