// A spooler that records its calls by their winspool names and fails whichever call it is told to.
#pragma once

#include "platform/yazdirma_biriktiricisi.h"

#include <QString>
#include <QStringList>

#include <map>
#include <new>

namespace nuvelo::test {

class SahteBiriktirici final : public platform::YazdirmaBiriktiricisi
{
public:
    // call name → Windows error code to fail it with
    std::map<QString, std::uint32_t> basarisizlar;
    // WritePrinter reports this many bytes taken (and succeeds) when set
    std::optional<std::size_t> kisaYazim;
    std::optional<platform::HamYaziciBilgisi> bilgi;
    // WritePrinter runs out of memory instead of answering
    bool yazarkenBellekBiter = false;

    QStringList cagrilar;
    std::string acilanAd;
    std::string belgeAdi;
    std::string yazilanVeri;

    bool yaziciAc(const std::string& ad, platform::YaziciTutamaci& t) override
    {
        acilanAd = ad;
        t = this;
        return sonuc(QStringLiteral("OpenPrinter"));
    }
    bool belgeBaslat(platform::YaziciTutamaci, const std::string& ad) override
    {
        belgeAdi = ad;
        return sonuc(QStringLiteral("StartDocPrinter"));
    }
    bool sayfaBaslat(platform::YaziciTutamaci) override { return sonuc(QStringLiteral("StartPagePrinter")); }
    bool yaz(platform::YaziciTutamaci, const char* veri, std::size_t n, std::size_t& yazilan) override
    {
        yazilan = 0;
        if (!sonuc(QStringLiteral("WritePrinter")))
            return false;
        if (yazarkenBellekBiter)
            throw std::bad_alloc();
        yazilan = kisaYazim.value_or(n);
        yazilanVeri.append(veri, yazilan);
        return true;
    }
    bool sayfaBitir(platform::YaziciTutamaci) override { return sonuc(QStringLiteral("EndPagePrinter")); }
    bool belgeBitir(platform::YaziciTutamaci) override { return sonuc(QStringLiteral("EndDocPrinter")); }
    bool belgeIptal(platform::YaziciTutamaci) override { return sonuc(QStringLiteral("AbortPrinter")); }
    bool yaziciKapat(platform::YaziciTutamaci) override { return sonuc(QStringLiteral("ClosePrinter")); }
    std::uint32_t sonHataKodu() const override { return sonKod; }
    std::optional<platform::HamYaziciBilgisi> yaziciBilgisi(const std::string& ad) override
    {
        acilanAd = ad;
        cagrilar << QStringLiteral("yaziciBilgisi");
        return bilgi;
    }

private:
    bool sonuc(const QString& cagri)
    {
        cagrilar << cagri;
        const auto it = basarisizlar.find(cagri);
        if (it == basarisizlar.end())
            return true;
        sonKod = it->second;
        return false;
    }

    std::uint32_t sonKod = 0;
};

} // namespace nuvelo::test
