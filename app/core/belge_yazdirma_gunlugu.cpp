/*
 * Passes a PDF print job to the platform service and turns the reason it reports for a failure
 * into a log warning, leaving the result unchanged.
 */
#include "core/belge_yazdirma_gunlugu.h"

#include "core/gunluk_servisi.h"

namespace nuvelo {

bool pdfYazdirGunlukle(platform::BelgeYazdirmaServisi& servis, const std::string& yazici,
                       const std::string& isAdi, const std::string& pdf, const platform::SayfaOlcusu& sayfa,
                       bool yaziciAyarlari)
{
    std::string neden;
    const bool tamam = servis.pdfYazdir(yazici, isAdi, pdf, sayfa, yaziciAyarlari, &neden);
    // A failure without a reason is not logged; the caller learns of it from the result alone.
    if (!tamam && !neden.empty())
        gunlukUyari(QStringLiteral("baski"), QStringLiteral("Belge yazdırılamadı"),
                    {.hata = QString::fromStdString(neden)});
    return tamam;
}

} // namespace nuvelo
