// The print spooler on Windows: winspool for raw documents, GDI for the device resolution.
// Win32 and the standard library only (compiled by the mingw-w64 check without Qt).
#include "platform/yazdirma_biriktiricisi.h"

#include <windows.h>
#include <winspool.h>

#include <vector>

namespace nuvelo::platform {
namespace {

// UTF-8 → zero-terminated UTF-16. Invalid UTF-8 leaves `hata` set and gives an empty text.
std::wstring genisMetin(const std::string& utf8, bool& hata)
{
    hata = false;
    if (utf8.empty())
        return {};
    const int gereken = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                            static_cast<int>(utf8.size()), nullptr, 0);
    if (gereken <= 0) {
        hata = true;
        return {};
    }
    std::wstring sonuc(static_cast<std::size_t>(gereken), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                        sonuc.data(), gereken);
    return sonuc;
}

std::optional<std::string> darMetin(const wchar_t* utf16)
{
    if (utf16 == nullptr)
        return std::nullopt;
    const int gereken = WideCharToMultiByte(CP_UTF8, 0, utf16, -1, nullptr, 0, nullptr, nullptr);
    if (gereken <= 0)
        return std::string();
    std::string sonuc(static_cast<std::size_t>(gereken), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, -1, sonuc.data(), gereken, nullptr, nullptr);
    sonuc.resize(static_cast<std::size_t>(gereken) - 1); // drop the terminator
    return sonuc;
}

// The error code is taken right after the failing call, before any clean-up of this file
// (freeing the converted texts) can touch the thread's last error.
thread_local DWORD sonHata = 0;

bool sonuc(BOOL tamam)
{
    if (!tamam)
        sonHata = GetLastError();
    return tamam != FALSE;
}

bool basarisiz(DWORD kod)
{
    sonHata = kod;
    return false;
}

HANDLE tutamak(YaziciTutamaci t)
{
    return static_cast<HANDLE>(t);
}

class WinspoolBiriktirici final : public YazdirmaBiriktiricisi
{
public:
    bool yaziciAc(const std::string& ad, YaziciTutamaci& tutamac) override
    {
        tutamac = nullptr;
        // An empty name opens the print server itself, not a printer; no job can go there.
        if (ad.empty())
            return basarisiz(ERROR_INVALID_PRINTER_NAME);
        bool hata = false;
        std::wstring genisAd = genisMetin(ad, hata);
        if (hata)
            return basarisiz(ERROR_INVALID_PRINTER_NAME);
        HANDLE h = nullptr;
        if (!sonuc(OpenPrinterW(genisAd.data(), &h, nullptr)))
            return false;
        tutamac = h;
        return true;
    }

    bool belgeBaslat(YaziciTutamaci tutamac, const std::string& belgeAdi) override
    {
        bool hata = false;
        std::wstring ad = genisMetin(belgeAdi, hata);
        if (hata)
            return basarisiz(ERROR_INVALID_PARAMETER);
        wchar_t veriTuru[] = L"RAW";
        DOC_INFO_1W belge{};
        belge.pDocName = ad.data();
        belge.pOutputFile = nullptr;
        belge.pDatatype = veriTuru;
        return sonuc(StartDocPrinterW(tutamak(tutamac), 1, reinterpret_cast<LPBYTE>(&belge)) != 0);
    }

    bool sayfaBaslat(YaziciTutamaci tutamac) override { return sonuc(StartPagePrinter(tutamak(tutamac))); }

    bool yaz(YaziciTutamaci tutamac, const char* veri, std::size_t uzunluk, std::size_t& yazilan) override
    {
        yazilan = 0;
        // One WritePrinter call takes at most a DWORD of bytes; a job that size is no label.
        if (uzunluk > MAXDWORD)
            return basarisiz(ERROR_INVALID_PARAMETER);
        DWORD alinan = 0;
        const BOOL tamam =
            WritePrinter(tutamak(tutamac), const_cast<char*>(veri), static_cast<DWORD>(uzunluk), &alinan);
        yazilan = alinan;
        return sonuc(tamam);
    }

    bool sayfaBitir(YaziciTutamaci tutamac) override { return sonuc(EndPagePrinter(tutamak(tutamac))); }
    bool belgeBitir(YaziciTutamaci tutamac) override { return sonuc(EndDocPrinter(tutamak(tutamac))); }
    bool belgeIptal(YaziciTutamaci tutamac) override { return sonuc(AbortPrinter(tutamak(tutamac))); }
    bool yaziciKapat(YaziciTutamaci tutamac) override { return sonuc(ClosePrinter(tutamak(tutamac))); }

    std::uint32_t sonHataKodu() const override { return sonHata; }

    std::optional<HamYaziciBilgisi> yaziciBilgisi(const std::string& ad) override
    {
        try {
            return bilgiOku(ad);
        } catch (...) {
            return std::nullopt;
        }
    }

private:
    static std::optional<HamYaziciBilgisi> bilgiOku(const std::string& ad)
    {
        if (ad.find_first_not_of(" \t\r\n\f\v") == std::string::npos)
            return std::nullopt;
        bool hata = false;
        std::wstring genisAd = genisMetin(ad, hata);
        if (hata)
            return std::nullopt;

        HANDLE h = nullptr;
        if (!OpenPrinterW(genisAd.data(), &h, nullptr))
            return std::nullopt;
        // Closes the printer on every way out, exceptions included.
        struct Kapatici
        {
            HANDLE h;
            ~Kapatici() { ClosePrinter(h); }
        } kapatici{h};

        HamYaziciBilgisi bilgi;
        DWORD gereken = 0;
        GetPrinterW(h, 2, nullptr, 0, &gereken);
        if (gereken > 0) {
            std::vector<BYTE> tampon(gereken);
            if (GetPrinterW(h, 2, tampon.data(), gereken, &gereken)) {
                const auto* kayit = reinterpret_cast<const PRINTER_INFO_2W*>(tampon.data());
                bilgi.surucuAdi = darMetin(kayit->pDriverName);
                bilgi.port = darMetin(kayit->pPortName);
            }
        }

        if (HDC dc = CreateDCW(L"WINSPOOL", genisAd.c_str(), nullptr, nullptr)) {
            const int cozunurluk = GetDeviceCaps(dc, LOGPIXELSX);
            if (cozunurluk > 0)
                bilgi.dpi = cozunurluk;
            DeleteDC(dc);
        }
        return bilgi;
    }
};

} // namespace

std::unique_ptr<YazdirmaBiriktiricisi> yerelBiriktiriciOlustur()
{
    return std::make_unique<WinspoolBiriktirici>();
}

} // namespace nuvelo::platform
