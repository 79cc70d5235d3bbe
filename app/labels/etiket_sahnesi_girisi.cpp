// Engine and arrangement choice for label scenes.
#include "labels/etiket_sahnesi_girisi.h"

#include "labels/classic/klasik_serit.h"
#include "labels/classic/klasik_tablo.h"
#include "labels/designed/yeni_motor.h"
#include "labels/etiket_ayarlari.h"
#include "labels/scene/etiket_pdf.h"

namespace nuvelo {

// Chooses the engine that builds a label's scene. The other two functions go through this one:
// etiketSahneleriOlustur fills the arguments from the settings, while sahnePdfOlustur takes them
// from its caller and writes the finished scene onto a page.
EtiketSahnesi etiketSahnesiOlustur(const Gonderi& gonderi, const YaziTipiKatalogu& katalog,
                                   const std::optional<QByteArray>& logo, EtiketMotoru motor,
                                   const EtiketTasarimi& tasarim, bool varisGri, double genislikMm,
                                   double yukseklikMm, std::optional<int> sira, std::optional<int> toplam)
{
    if (motor == EtiketMotoru::yeni)
        return yeniMotorEtiketi(gonderi, katalog, logo, tasarim, varisGri, genislikMm, yukseklikMm);
    // Every arrangement except serit goes to the table builder, so a newly added value would land
    // there too.
    if (tasarim.duzen != EtiketDuzeni::serit)
        return tabloSahnesiKur(gonderi, katalog, tasarim, logo, sira, toplam, genislikMm, yukseklikMm,
                               varisGri);
    return seritSahnesiKur(gonderi, katalog, logo, tasarim, varisGri, genislikMm, yukseklikMm, sira, toplam);
}

std::vector<EtiketSahnesi> etiketSahneleriOlustur(const std::optional<QByteArray>& etiketLogosu,
                                                  const Gonderi& gonderi, const Ayarlar& ayarlar,
                                                  const YaziTipiKatalogu& katalog)
{
    const EtiketMotoru motor = ayarlar.etiketMotoru;
    // Each engine has its own stored design, so the choice must follow the same motor value that
    // is passed on below.
    const EtiketTasarimi tasarim =
        motor == EtiketMotoru::yeni ? etiketTasarimiYeniOku(ayarlar) : etiketTasarimiOku(ayarlar);
    const std::optional<QByteArray> logo = ayarlar.logoVar ? etiketLogosu : std::nullopt;
    // No index or total is passed, so both reach the engine as nullopt.
    return {etiketSahnesiOlustur(gonderi, katalog, logo, motor, tasarim, yaziciProfiliOku(ayarlar).varisGri,
                                 ayarlar.etiketGenislikMm, ayarlar.etiketYukseklikMm)};
}

// Uses the logo as given; the logoVar switch is applied only in etiketSahneleriOlustur. The page
// position and the scene are computed from the same width and height, so they must stay in step.
QByteArray sahnePdfOlustur(const Gonderi& gonderi, const YaziTipiKatalogu& katalog,
                           const std::optional<QByteArray>& logo, EtiketMotoru motor,
                           const EtiketTasarimi& tasarim, double genislikMm, double solOfsetMm,
                           double ustOfsetMm, double yukseklikMm, bool varisGri,
                           const std::optional<QPageLayout>& sayfa)
{
    const EtiketSayfaKonumu yer = etiketSayfaKonumu(genislikMm, yukseklikMm, solOfsetMm, ustOfsetMm, sayfa);
    const EtiketSahnesi sahne =
        etiketSahnesiOlustur(gonderi, katalog, logo, motor, tasarim, varisGri, genislikMm, yukseklikMm);
    return sahneSayfasiYaz(sahne, katalog, yer.sayfaPt, yer.konumPt);
}

} // namespace nuvelo
