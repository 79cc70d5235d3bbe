// The label design editor's test print.
#include "designs/tasarim_test_baskisi.h"

#include "labels/etiket_ayarlari.h"
#include "labels/etiket_sahnesi_girisi.h"

namespace nuvelo {

namespace {

QCoro::Task<std::vector<EtiketSahnesi>> ornekSahneleri(std::optional<QByteArray> logo, Gonderi gonderi,
                                                       Ayarlar ayarlar, YaziTipiKatalogu katalog)
{
    co_return etiketSahneleriOlustur(logo, gonderi, ayarlar, katalog);
}

} // namespace

QCoro::Task<bool> tasarimTestEtiketiBas(BaskiServisi& servis, Ayarlar ayarlar, EtiketTasarimi taslak,
                                        YaziTipiKatalogu katalog, Gonderi ornek)
{
    if (ayarlar.etiketYazici.isEmpty())
        co_return false;
    const Ayarlar kopya =
        etiketTasarimiYeniIle(ayarlar, taslak).kopyala({.etiketMotoru = EtiketMotoru::yeni});
    const BaskiServisi* s = &servis;
    EtiketSayfasiKurucusu sayfaUretici = [s, ornek, kopya, katalog](int, std::optional<QPageLayout> sayfa) {
        return surucuEtiketPdfOlustur(*s, ornek, kopya, katalog, std::move(sayfa));
    };
    EtiketSahneleriYapici sahneUretici = [s, ornek, kopya, katalog] {
        return ornekSahneleri(s->logolar().etiketLogosu, ornek, kopya, katalog);
    };
    auto gorev = servis.etiketIsiBas(kopya, std::move(sayfaUretici), QStringLiteral("tasarim-testi"),
                                     {.sahneUretici = std::move(sahneUretici)});
    co_return co_await gorev;
}

} // namespace nuvelo
