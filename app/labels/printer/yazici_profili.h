// The label printer profile: how labels reach the label printer (language, resolution, darkness,
// speed, media, offsets and the switches of the print road), with its tolerant JSON reader.
#pragma once
#include "labels/printer/yazici_kumeleri.h"
#include <QString>
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

namespace nuvelo {

// Changes for YaziciProfili::kopyala; `yaziciYazisi` is always carried over.
struct YaziciProfiliDegisikligi
{
    std::optional<YaziciDili> dil{};
    std::optional<int> dpi{};
    std::optional<int> koyuluk{};
    std::optional<YaziciHizi> hiz{};
    std::optional<KagitTuru> kagit{};
    std::optional<double> solOfsetMm{};
    std::optional<double> ustOfsetMm{};
    std::optional<bool> surucudeNetResim{};
    std::optional<bool> komutlaBas{};
    std::optional<bool> varisGri{};
};

struct YaziciProfili
{
    YaziciDili dil = YaziciDili::surucu;
    int dpi = 203;
    int koyuluk = 50;
    YaziciHizi hiz = YaziciHizi::normal;
    KagitTuru kagit = KagitTuru::dogrudanTermal;
    double solOfsetMm = 0.0;
    double ustOfsetMm = 0.0;
    bool yaziciYazisi = false; // kept and carried along; nothing reads it
    bool surucudeNetResim = true;
    bool komutlaBas = true;
    bool varisGri = false;

    // Anything that is not an object gives the default profile; each key is read on its own,
    // wrong types and non-finite numbers take that key's default, numbers are clamped.
    static YaziciProfili haritadanOlustur(const nlohmann::ordered_json& deger);
    // None for a null or empty text, malformed JSON and JSON that is not an object.
    static std::optional<YaziciProfili> jsondanCoz(const QString& metin);
    // The profile built from the older print settings when no stored profile can be read.
    static YaziciProfili eskiAyarlardanOlustur(BaskiYontemi baskiYontemi, int dpi, ZplKoyuluk koyuluk,
                                               double solOfsetMm);

    // The eleven keys in field order: the stored form under `yazici_profili`.
    nlohmann::ordered_json haritayaCevir() const;
    QString jsonMetni() const;

    YaziciProfili kopyala(const YaziciProfiliDegisikligi& degisiklik = {}) const;

    // Whether the driver road may turn the label into a sharp 1-bit image: only when switched on
    // and the driver reports no resolution or one below 600 (a laser or inkjet would suffer).
    bool netResimUygunMu(std::optional<int> suruculeBildirilenDpi) const;

    std::size_t karma() const;
    QString metin() const;

    bool operator==(const YaziciProfili&) const = default;
};

inline constexpr YaziciProfili varsayilanYaziciProfili{};

// The single normalisation rules, shared by the reader, kopyala and the older settings.
int dpiNormallestir(double dpi);       // truncated, then 203 or 300; anything else -> 203
int koyulukNormallestir(double deger); // nearest integer, clamped into 0..100
double ofsetNormallestir(double mm);   // clamped into -15..15, NaN -> 0.0

} // namespace nuvelo

template <> struct std::hash<nuvelo::YaziciProfili>
{
    std::size_t operator()(const nuvelo::YaziciProfili& p) const noexcept { return p.karma(); }
};
