// Shared libraries opened on first use instead of at start-up: a library that only printing or
// encrypted backups need (CUPS, libcrypto) would otherwise be loaded, with everything it pulls in,
// before the loading screen can paint. Standard library only, so that the Windows implementation
// compiles without Qt.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nuvelo::platform {

// A library that does not open or lacks a function this program calls. what() is a Turkish text
// naming the library file(s) and, for a missing function, the function.
class DinamikKutuphaneHatasi : public std::runtime_error
{
public:
    DinamikKutuphaneHatasi(const std::string& mesaj, std::string kutuphane, std::string sembol)
        : std::runtime_error(mesaj), kutuphane_(std::move(kutuphane)), sembol_(std::move(sembol))
    {
    }

    // The file that was opened, or the candidates tried when none opened.
    const std::string& kutuphane() const noexcept { return kutuphane_; }
    // The missing function; empty when the library itself did not open.
    const std::string& sembol() const noexcept { return sembol_; }

private:
    std::string kutuphane_;
    std::string sembol_;
};

// Opens the first of `dosyalar` that loads (dlopen / LoadLibraryExW) and looks up every name in
// `adlar` (dlsym / GetProcAddress); the addresses come back in the order of `adlar`. All or
// nothing: the first missing name throws, no address is handed out and the library is closed
// again. `gorunenAd` is what the clerk knows the library as ("CUPS yazdırma"). A library that
// served its table stays loaded for the life of the process. Safe to call from any thread;
// callers keep the answer (see the tables below).
std::vector<void*> kutuphaneYukle(std::string_view gorunenAd, std::span<const char* const> dosyalar,
                                  std::span<const char* const> adlar);

} // namespace nuvelo::platform

// A table of a library's functions, loaded once on first use, is written with one list of names:
//
//   #define KUTUPHANEM_ISLEVLERI(X) X(fooOpen) X(fooClose)
//   struct KutuphanemIslevleri { KUTUPHANEM_ISLEVLERI(NUVELO_ISLEV_ALANI) };
//   const KutuphanemIslevleri& kutuphanem()
//   {
//       static const auto tablo = nuvelo::platform::islevTablosuYukle<KutuphanemIslevleri>(
//           "Kütüphanem", dosyalar, [](auto& t, auto ata) { KUTUPHANEM_ISLEVLERI(NUVELO_ISLEV_ATA) });
//       return tablo;
//   }
//
// Each field is typed after the function's declaration in the library's own header, so a call
// through the table is checked by the compiler exactly as a direct call would be. A throwing first
// use leaves the static unset: the next use tries again.
#define NUVELO_ISLEV_ALANI(ad) decltype(&::ad) ad = nullptr;
#define NUVELO_ISLEV_ATA(ad) ata(#ad, t.ad);

namespace nuvelo::platform {

template <typename Tablo, typename Atayici>
Tablo islevTablosuYukle(std::string_view gorunenAd, std::span<const char* const> dosyalar, Atayici atayici)
{
    Tablo tablo{};
    std::vector<const char*> adlar;
    atayici(tablo, [&adlar](const char* ad, auto&) { adlar.push_back(ad); });
    const std::vector<void*> adresler = kutuphaneYukle(gorunenAd, dosyalar, adlar);
    std::size_t sira = 0;
    atayici(tablo, [&adresler, &sira](const char*, auto& alan) {
        alan = reinterpret_cast<std::remove_reference_t<decltype(alan)>>(adresler[sira++]);
    });
    return tablo;
}

} // namespace nuvelo::platform
