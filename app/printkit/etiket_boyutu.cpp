// Label size presets and their matching against the settings.
#include "printkit/etiket_boyutu.h"

#include <cmath>

namespace nuvelo {

namespace {
// Exclusive bound for each side: against 101.6 a stored 101.64 still fits, while 101.7 does not.
constexpr double uyumSiniriMm = 0.05;
}

Ayarlar EtiketBoyutu::uygula(const Ayarlar& ayarlar) const
{
    return ayarlar.kopyala(
        {.etiketGenislikMm = genislikMm, .etiketYukseklikMm = yukseklikMm, .etiketHazirAyari = anahtar});
}

bool EtiketBoyutu::boyutaUyar(double genislik, double yukseklik) const
{
    // A NaN makes both comparisons false, so a size that is no number never fits.
    return std::abs(genislik - genislikMm) < uyumSiniriMm && std::abs(yukseklik - yukseklikMm) < uyumSiniriMm;
}

const std::vector<EtiketBoyutu>& etiketBoyutlari()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<EtiketBoyutu> boyutlar{
        {QStringLiteral("zebra_104x101"), QStringLiteral("Zebra 104 × 101,6 mm (4 × 4 inç)"), 104.0, 101.6},
        {QStringLiteral("100x100"), QStringLiteral("100 × 100 mm"), 100.0, 100.0},
        {QStringLiteral("100x150"), QStringLiteral("100 × 150 mm"), 100.0, 150.0},
    };
    return boyutlar;
}

std::optional<EtiketBoyutu> etiketBoyutuBul(const std::optional<QString>& anahtar)
{
    if (!anahtar)
        return std::nullopt;
    for (const EtiketBoyutu& b : etiketBoyutlari())
        if (b.anahtar == *anahtar)
            return b;
    return std::nullopt;
}

std::optional<EtiketBoyutu> hazirAyarSecimi(const Ayarlar& ayarlar)
{
    // The custom key wins over the size: 100 × 150 stored under "ozel" stays custom although a
    // preset has the same sides.
    if (ayarlar.etiketHazirAyari == ozelBoyutAnahtari)
        return std::nullopt;
    const double w = ayarlar.etiketGenislikMm;
    const double h = ayarlar.etiketYukseklikMm;
    // The stored key counts only while the stored size still fits it. Key "100x100" with 100 × 150
    // falls through to the loop, which finds "100x150" by size alone.
    if (auto b = etiketBoyutuBul(ayarlar.etiketHazirAyari); b && b->boyutaUyar(w, h))
        return b;
    for (const EtiketBoyutu& b : etiketBoyutlari())
        if (b.boyutaUyar(w, h))
            return b;
    return std::nullopt;
}

QString mmMetni(double deger)
{
    if (deger == 0)
        deger = 0; // no "-0"
    // Infinity equals its own truncation, so without the isfinite test it would take the
    // whole-number branch.
    if (std::isfinite(deger) && deger == std::trunc(deger))
        return QString::number(deger, 'f', 0);
    return QString::number(deger, 'f', 1).replace(QChar(u'.'), QChar(u','));
}

} // namespace nuvelo
