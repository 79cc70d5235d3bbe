// Documents through CUPS: the destinations as the printer list, the destination's default media
// as the driver's page, and one PDF document per job.
#include "platform/belge_yazdirma.h"

#include "platform/linux/cups_baglantisi.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace nuvelo::platform {
namespace {

constexpr double ptYuzdeMm = 72.0 / 2540.0; // points per hundredth of a millimetre

struct BaglantiKapatici
{
    void operator()(http_t* h) const { httpClose(h); }
};
using Baglanti = std::unique_ptr<http_t, BaglantiKapatici>;

Baglanti baglan()
{
    return Baglanti(zamanlayiciyaBaglan());
}

struct HedefSilici
{
    void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
using Hedef = std::unique_ptr<cups_dest_t, HedefSilici>;

struct BilgiSilici
{
    void operator()(cups_dinfo_t* d) const { cupsFreeDestInfo(d); }
};

std::string sayi(double deger)
{
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%.2f", deger);
    return tampon;
}

class CupsBelgeYazdirma final : public BelgeYazdirmaServisi
{
public:
    std::vector<KuruluYazici> yazicilariListele() override
    {
        Baglanti http = baglan();
        if (!http)
            throw BelgeYazdirmaHatasi("Yazdırma hizmetine ulaşılamadı.");
        cups_dest_t* hedefler = nullptr;
        const int sayi = cupsGetDests2(http.get(), &hedefler);
        // No queue at all is an empty list ("No destinations added"), not a failure.
        if (sayi == 0 && cupsLastError() > IPP_STATUS_OK_CONFLICTING &&
            cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
            cupsFreeDests(sayi, hedefler);
            throw BelgeYazdirmaHatasi(std::string("Yazıcı listesi okunamadı: ") + cupsLastErrorString());
        }
        std::vector<KuruluYazici> liste;
        for (int i = 0; i < sayi; ++i) {
            // Instances are option sets of a queue, not printers of their own.
            if (hedefler[i].instance != nullptr)
                continue;
            liste.push_back({hedefler[i].name, hedefler[i].is_default != 0});
        }
        cupsFreeDests(sayi, hedefler);
        return liste;
    }

    SayfaOlcusu sayfaSec(const std::string& yazici, const SayfaOlcusu& istenen, bool yaziciAyarlari) override
    {
        if (!yaziciAyarlari || yazici.empty())
            return istenen;
        Baglanti http = baglan();
        if (!http)
            return istenen;
        Hedef hedef(cupsGetNamedDest(http.get(), yazici.c_str(), nullptr));
        if (!hedef)
            return istenen;
        std::unique_ptr<cups_dinfo_t, BilgiSilici> bilgi(cupsCopyDestInfo(http.get(), hedef.get()));
        if (!bilgi)
            return istenen;
        cups_size_t boyut{};
        if (!cupsGetDestMediaDefault(http.get(), hedef.get(), bilgi.get(), 0, &boyut) || boyut.width <= 0 ||
            boyut.length <= 0)
            return istenen;
        return {boyut.width * ptYuzdeMm, boyut.length * ptYuzdeMm, boyut.left * ptYuzdeMm,
                boyut.top * ptYuzdeMm,   boyut.right * ptYuzdeMm,  boyut.bottom * ptYuzdeMm};
    }

    bool pdfYazdir(const std::string& yazici, const std::string& isAdi, const std::string& pdf,
                   const SayfaOlcusu& sayfa, bool yaziciAyarlari, std::string*) override
    {
        // An empty name would make libcups pick the default printer.
        if (yazici.empty() || pdf.empty())
            return false;
        Baglanti http = baglan();
        if (!http)
            return false;
        Hedef hedef(cupsGetNamedDest(http.get(), yazici.c_str(), nullptr));
        // A stopped queue would keep the job and print it some day; the clerk must hear now.
        if (!hedef || isAlmiyor(hedef.get()))
            return false;

        cups_option_t* secenekler = nullptr;
        int secenekSayisi = 0;
        if (!yaziciAyarlari)
            secenekSayisi = cupsAddOption(
                "media", ("Custom." + sayi(sayfa.genislikPt) + "x" + sayi(sayfa.yukseklikPt)).c_str(),
                secenekSayisi, &secenekler);
        const int isNo = cupsCreateJob(http.get(), yazici.c_str(), isAdi.c_str(), secenekSayisi, secenekler);
        cupsFreeOptions(secenekSayisi, secenekler);
        if (isNo == 0)
            return false;

        bool tamam = cupsStartDocument(http.get(), yazici.c_str(), isNo, isAdi.c_str(), CUPS_FORMAT_PDF, 1) ==
                     HTTP_STATUS_CONTINUE;
        tamam = tamam && cupsWriteRequestData(http.get(), pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
        if (tamam) {
            tamam = cupsFinishDocument(http.get(), yazici.c_str()) == IPP_STATUS_OK;
            if (tamam)
                return true;
        }
        // The job's own connection may be in the middle of a request body: cancel on a fresh one
        // so that nothing of the half-sent document is completed.
        http.reset();
        if (Baglanti iptal = baglan())
            cupsCancelJob2(iptal.get(), yazici.c_str(), isNo, 0);
        return false;
    }
};

} // namespace

std::unique_ptr<BelgeYazdirmaServisi> yerelBelgeYazdirmaOlustur()
{
    return std::make_unique<CupsBelgeYazdirma>();
}

} // namespace nuvelo::platform
