// Calls every entry of the CUPS spooler and document service while libcups cannot be used (the
// test puts an unsuitable libcups.so.2 first on the library path) and prints one line per answer.
// Linked with the engine only, so that nothing else loads the real libcups first.
#include "platform/belge_yazdirma.h"
#include "platform/yazdirma_biriktiricisi.h"

#include <cstdio>
#include <exception>

using namespace nuvelo::platform;

int main()
{
    const auto biriktirici = yerelBiriktiriciOlustur();
    YaziciTutamaci tutamac = nullptr;
    const bool acildi = biriktirici->yaziciAc("Etiket", tutamac);
    std::printf("yaziciAc %d %u\n", acildi ? 1 : 0, biriktirici->sonHataKodu());
    std::printf("yaziciBilgisi %s\n", biriktirici->yaziciBilgisi("Etiket") ? "var" : "yok");

    const auto belge = yerelBelgeYazdirmaOlustur();
    try {
        const auto liste = belge->yazicilariListele();
        std::printf("yazicilariListele %zu\n", liste.size());
    } catch (const BelgeYazdirmaHatasi& e) {
        std::printf("yazicilariListele hata %s\n", e.what());
    }
    const SayfaOlcusu istenen{419.53, 595.28, 10, 10, 10, 10};
    std::printf("sayfaSec %s\n", belge->sayfaSec("Belge", istenen, true) == istenen ? "istenen" : "baska");
    std::printf("pdfYazdir %d\n", belge->pdfYazdir("Belge", "iş", "%PDF-1.4", istenen, false) ? 1 : 0);
    return 0;
}
