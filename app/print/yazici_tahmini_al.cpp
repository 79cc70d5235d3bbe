#include "print/yazici_tahmini_al.h"
#include "print/baski_servisi.h"

namespace nuvelo {

QCoro::Task<YaziciTahmini> yaziciTahminiAl(QString yaziciAdi, const HamBaskiGonderici& gonderici)
{
    // Not a printer: its internal name must not reach the screen as a model name.
    if (yaziciAdi == pdfYazicisi)
        co_return YaziciTahmini{
            TanimaDili::surucu, std::nullopt, QString(),
            QStringLiteral("“") + pdfYazicisiAdi +
                QStringLiteral("” bir yazıcı değil; etiket PDF dosyası olarak kaydedilir."),
            true};
    std::optional<YaziciBilgisi> bilgi;
    try {
        bilgi = co_await gonderici.yaziciBilgisiAl(yaziciAdi);
    } catch (...) {
        // The lookup is only a hint; without it the name alone is recognised.
        bilgi.reset();
    }
    const std::optional<QString> surucu = bilgi ? bilgi->surucuAdi : std::nullopt;
    const std::optional<int> dpi = bilgi ? bilgi->dpi : std::nullopt;
    co_return yaziciTahminEt(yaziciAdi, surucu, dpi);
}

} // namespace nuvelo
