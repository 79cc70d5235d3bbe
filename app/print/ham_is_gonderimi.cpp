#include "print/ham_is_gonderimi.h"

#include <exception>

namespace nuvelo::ham_is {
namespace {

// A failed spooler call inside a job; it becomes the clerk's message before it leaves the job.
struct CagriHatasi
{
    const char* cagri;
    std::uint32_t kod;
};

bool bosMu(const std::string& ad)
{
    return ad.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

// Clean-up calls after a failure: attempted once, their own failure ignored.
template <typename Cagri> void sessizce(Cagri&& cagri) noexcept
{
    try {
        cagri();
    } catch (...) {
    }
}

} // namespace

std::string cagriHatasiMetni(std::string_view cagri, std::uint32_t kod)
{
    return std::string(cagri) + " başarısız (Win32 hata " + std::to_string(kod) + ")";
}

std::string hataMesaji(std::string_view cagri, std::uint32_t kod, std::string_view yazici)
{
    namespace k = platform::win32_kod;
    const std::string ad = "\"" + std::string(yazici) + "\"";
    std::string mesaj;
    switch (kod) {
    case k::erisimReddedildi:
        mesaj =
            "Yazıcıya erişim reddedildi: " + ad + ". Windows'ta bu yazıcıyı kullanma izniniz olmayabilir.";
        break;
    case k::dosyaYok:
    case k::gecersizYaziciAdi:
    case k::yaziciSilinmis:
    case k::yaziciBulunamadi:
        mesaj = "Yazıcı bulunamadı: " + ad +
                ". Yazıcının adı değişmiş ya da silinmiş olabilir; Ayarlar'dan "
                "yeniden seçin.";
        break;
    case k::aygitHazirDegil:
    case k::mesgul:
    case k::rpcSunucusuYok:
        mesaj = "Yazıcıya ulaşılamadı: " + ad +
                ". Yazıcının açık ve bağlı olduğunu, Windows yazdırma "
                "hizmetinin çalıştığını kontrol edin.";
        break;
    case k::surucuYok:
        mesaj = "Yazıcının sürücüsü yüklü değil: " + ad + ".";
        break;
    default:
        mesaj = "Yazıcıya gönderilemedi: " + ad + ".";
        break;
    }
    return mesaj + " (" + std::string(cagri) + ", Win32 hata " + std::to_string(kod) + ")";
}

void gonder(platform::YazdirmaBiriktiricisi& b, const std::string& yazici, std::string_view is,
            const std::string& belgeAdi)
{
    if (bosMu(yazici))
        throw GonderimHatasi(std::string(yaziciSecilmemis));
    if (is.empty())
        throw GonderimHatasi(std::string(veriBos));

    platform::YaziciTutamaci t = nullptr;
    if (!b.yaziciAc(yazici, t))
        throw GonderimHatasi(hataMesaji("OpenPrinter", b.sonHataKodu(), yazici));

    bool belgeAcik = false;
    bool sayfaAcik = false;
    // From the first byte handed over, the document is either ended whole or thrown away: a
    // printer must never get half a bitmap block that it would then print as garbage.
    bool veriVerildi = false;
    try {
        if (!b.belgeBaslat(t, belgeAdi))
            throw CagriHatasi{"StartDocPrinter", b.sonHataKodu()};
        belgeAcik = true;
        if (!b.sayfaBaslat(t))
            throw CagriHatasi{"StartPagePrinter", b.sonHataKodu()};
        sayfaAcik = true;

        veriVerildi = true;
        std::size_t yazilan = 0;
        if (!b.yaz(t, is.data(), is.size(), yazilan))
            throw CagriHatasi{"WritePrinter", b.sonHataKodu()};
        if (yazilan != is.size())
            throw GonderimHatasi("Yazıcıya veri eksik gitti (" + std::to_string(yazilan) + " / " +
                                 std::to_string(is.size()) +
                                 " bayt). Yazıcı bağlantısını kontrol edip yeniden deneyin.");

        sayfaAcik = false;
        if (!b.sayfaBitir(t))
            throw CagriHatasi{"EndPagePrinter", b.sonHataKodu()};
        belgeAcik = false;
        if (!b.belgeBitir(t))
            throw CagriHatasi{"EndDocPrinter", b.sonHataKodu()};
    } catch (...) {
        const std::exception_ptr hata = std::current_exception();
        if (veriVerildi && belgeAcik) {
            sessizce([&] { b.belgeIptal(t); });
        } else {
            if (sayfaAcik)
                sessizce([&] { b.sayfaBitir(t); });
            if (belgeAcik)
                sessizce([&] { b.belgeBitir(t); });
        }
        sessizce([&] { b.yaziciKapat(t); });
        try {
            std::rethrow_exception(hata);
        } catch (const CagriHatasi& c) {
            throw GonderimHatasi(hataMesaji(c.cagri, c.kod, yazici));
        }
    }
    // A printer that will not close after a good job has its job already.
    sessizce([&] { b.yaziciKapat(t); });
}

} // namespace nuvelo::ham_is
