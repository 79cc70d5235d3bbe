// The report's print road; see rapor_gonderimi.h.
#include "reports/rapor_gonderimi.h"

#include "core/belge_yazdirma_gunlugu.h"
#include "core/isci_gorevi.h"

#include "core/butun_dosya.h"

namespace nuvelo {

platform::SayfaOlcusu raporSayfasi()
{
    constexpr double kenar = 20 * 72.0 / 25.4;
    return {595.275590551181, 841.8897637795276, kenar, kenar, kenar, kenar};
}

QCoro::Task<std::optional<QString>> raporuGonder(BaskiHedefi hedef, QByteArray pdf, QString belgeAdi,
                                                 std::shared_ptr<platform::BelgeYazdirmaServisi> servis)
{
    if (!hedef.dosya.isEmpty()) {
        // A lambda with captures is named before its co_await (core/isci_gorevi.h).
        auto yazma = isciyeYaptir([hedef, pdf] { return butunDosyaYaz(hedef.dosya, pdf); });
        const std::optional<QString> neden = co_await std::move(yazma);
        if (neden)
            co_return QStringLiteral("Rapor dosyaya kaydedilemedi: %1.").arg(*neden);
        co_return std::nullopt;
    }
    // The job keeps the report's A4 whatever the printer's own stored paper is.
    auto is = isciyeYaptir([hedef, pdf, belgeAdi, servis] {
        return pdfYazdirGunlukle(*servis, hedef.yazici.toStdString(), belgeAdi.toStdString(),
                                 pdf.toStdString(), raporSayfasi(), false);
    });
    const bool tamam = co_await std::move(is);
    if (tamam)
        co_return std::nullopt;
    co_return QStringLiteral("Rapor yazdırılamadı. Yazıcı bağlantısını kontrol edin.");
}

} // namespace nuvelo
