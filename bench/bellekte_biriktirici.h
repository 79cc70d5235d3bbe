// What the printing and memory benchmarks share: a spooler that keeps only the lengths of what it
// is handed (a real queue would hold the bytes outside this process), and the process's resident
// memory. Header-only: every .cpp here is its own executable.
#pragma once

#include "platform/yazdirma_biriktiricisi.h"

#include <QFile>

#include <unistd.h>

namespace nuvelo::bench {

class BellekteBiriktirici final : public platform::YazdirmaBiriktiricisi
{
public:
    std::size_t sonUzunluk = 0;
    std::size_t toplamBayt = 0;
    bool yaziciAc(const std::string&, platform::YaziciTutamaci& t) override
    {
        t = this;
        return true;
    }
    bool belgeBaslat(platform::YaziciTutamaci, const std::string&) override { return true; }
    bool sayfaBaslat(platform::YaziciTutamaci) override { return true; }
    bool yaz(platform::YaziciTutamaci, const char*, std::size_t n, std::size_t& yazilan) override
    {
        sonUzunluk = yazilan = n;
        toplamBayt += n;
        return true;
    }
    bool sayfaBitir(platform::YaziciTutamaci) override { return true; }
    bool belgeBitir(platform::YaziciTutamaci) override { return true; }
    bool belgeIptal(platform::YaziciTutamaci) override { return true; }
    bool yaziciKapat(platform::YaziciTutamaci) override { return true; }
    std::uint32_t sonHataKodu() const override { return 0; }
    std::optional<platform::HamYaziciBilgisi> yaziciBilgisi(const std::string&) override
    {
        return platform::HamYaziciBilgisi{"Zebra ZPL Label Printer", "USB001", 203};
    }
};

// Resident memory of this process in kB (/proc/self/statm counts pages).
inline double yerlesikKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

} // namespace nuvelo::bench
