// Loading a library by candidate file names and resolving a whole function table at once.
#include "platform/dinamik_kutuphane.h"

#include "platform/dinamik_kutuphane_sistemi.h"

namespace nuvelo::platform {
namespace {

std::string birlestir(std::span<const std::string> parcalar, std::string_view ayrac)
{
    std::string sonuc;
    for (const std::string& p : parcalar) {
        if (!sonuc.empty())
            sonuc += ayrac;
        sonuc += p;
    }
    return sonuc;
}

} // namespace

std::vector<void*> kutuphaneYukle(std::string_view gorunenAd, std::span<const char* const> dosyalar,
                                  std::span<const char* const> adlar)
{
    void* kutuphane = nullptr;
    std::string acilan;
    std::vector<std::string> denenen;
    std::vector<std::string> nedenler;
    for (const char* dosya : dosyalar) {
        std::string neden;
        kutuphane = sistem::kutuphaneAc(dosya, neden);
        if (kutuphane != nullptr) {
            acilan = dosya;
            break;
        }
        denenen.emplace_back(dosya);
        if (!neden.empty())
            nedenler.push_back(std::move(neden));
    }
    if (kutuphane == nullptr) {
        const std::string dosyaListesi = birlestir(denenen, ", ");
        std::string mesaj = std::string(gorunenAd) + " kütüphanesi yüklenemedi: " + dosyaListesi +
                            " bulunamadı ya da açılamadı.";
        if (!nedenler.empty())
            mesaj += " (" + birlestir(nedenler, "; ") + ")";
        throw DinamikKutuphaneHatasi(mesaj, dosyaListesi, {});
    }

    std::vector<void*> adresler;
    adresler.reserve(adlar.size());
    for (const char* ad : adlar) {
        void* adres = sistem::sembolBul(kutuphane, ad);
        if (adres == nullptr) {
            // A library of another version: nothing of it is used, so nothing of it stays loaded.
            sistem::kutuphaneKapat(kutuphane);
            throw DinamikKutuphaneHatasi(std::string(gorunenAd) + " kütüphanesinde (" + acilan + ") " + ad +
                                             " işlevi bulunamadı; kurulu sürüm bu programa uygun değil.",
                                         acilan, ad);
        }
        adresler.push_back(adres);
    }
    return adresler;
}

} // namespace nuvelo::platform
