// The design editors' shared roads: settings write, export and import of design files.
#include "designs/tasarim_islemleri.h"

#include "core/gunluk_servisi.h"
#include "core/veritabani_hata_metni.h"

#include <exception>

namespace nuvelo {

QCoro::Task<std::optional<QString>> ayarlariYazmayiDene(TasarimIslemleri islemler, Ayarlar yeni,
                                                        QString gunlukMetni)
{
    try {
        auto yazma = islemler.ayarlariYaz(yeni);
        co_await std::move(yazma);
    } catch (const std::exception& e) {
        // SQLite's own words go to the log; the clerk reads the reason in Turkish.
        gunlukHata(QStringLiteral("genel"), gunlukMetni, {.hata = veritabaniHataAyrintisi(e)});
        co_return veritabaniHataMetni(e);
    }
    if (islemler.ayarlarDegisti)
        islemler.ayarlarDegisti(yeni);
    co_return std::nullopt;
}

QCoro::Task<> dosyayaAktar(TasarimIslemleri islemler, QString onerilenAd, QString metin, TasarimMesaji bildir)
{
    if (!islemler.dosyaKaydet)
        co_return;
    QString sonuc;
    bool hata = false;
    try {
        auto gorev = islemler.dosyaKaydet(onerilenAd, metin);
        const std::optional<QString> yol = co_await std::move(gorev);
        if (!yol)
            co_return;
        sonuc = QStringLiteral("Tasarım dosyaya kaydedildi: ") + *yol;
    } catch (const std::exception& e) {
        sonuc = QStringLiteral("Tasarım dosyası kaydedilemedi: ") + QString::fromUtf8(e.what());
        hata = true;
    }
    if (bildir)
        bildir(sonuc, dosyaMesajSuresiMs, hata);
}

QCoro::Task<std::optional<QByteArray>> dosyadanAl(TasarimIslemleri islemler, TasarimMesaji bildir)
{
    if (!islemler.dosyaAc)
        co_return std::nullopt;
    QString hata;
    try {
        auto gorev = islemler.dosyaAc();
        co_return co_await std::move(gorev);
    } catch (const std::exception& e) {
        hata = QStringLiteral("Tasarım dosyası açılamadı: ") + QString::fromUtf8(e.what());
    }
    if (bildir)
        bildir(hata, dosyaMesajSuresiMs, false);
    co_return std::nullopt;
}

} // namespace nuvelo
