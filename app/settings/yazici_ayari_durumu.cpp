// Decisions of the printer setup controls that need no widget.
#include "settings/yazici_ayari_durumu.h"

#include "labels/etiket_ayarlari.h"
#include "print/baski_basari_metni.h"
#include "print/etiket_baski_hatasi.h"
#include "printkit/etiket_boyutu.h"

#include <cmath>
#include <exception>

namespace nuvelo {

Ayarlar yaziciModeliUygula(const YaziciModeli& model, const Ayarlar& ayarlar)
{
    const auto boyut = etiketBoyutuBul(model.etiketBoyutuAnahtari);
    const Ayarlar boyutlu = boyut ? boyut->uygula(ayarlar) : ayarlar;
    const YaziciProfili profil = yaziciProfiliOku(boyutlu).kopyala({.dil = model.dil,
                                                                    .dpi = model.dpi,
                                                                    .koyuluk = model.koyuluk,
                                                                    .hiz = model.hiz,
                                                                    .kagit = model.kagit});
    return yaziciProfiliIle(boyutlu, profil);
}

std::optional<YaziciDili> onerilenYaziciDili(const std::optional<YaziciTahmini>& tahmin)
{
    if (!tahmin)
        return std::nullopt;
    return yaziciDiline(tahmin->dil);
}

std::optional<YaziciDili> dilSecimiCoz(const QString& secim, std::optional<YaziciDili> oneri)
{
    if (secim == oneriSecimi)
        return oneri;
    return anahtardanCoz<YaziciDili>(secim);
}

QString oneriSecenegiMetni(YaziciDili oneri)
{
    return QStringLiteral("Otomatik öneri (") + degerBasligi(oneri) + QLatin1Char(')');
}

QString modelSeciciAnahtari(const YaziciProfili& profil)
{
    return QStringLiteral("profil-model-") + QString::number(profil.karma(), 16);
}

QString dilSeciciAnahtari(const YaziciProfili& profil, std::optional<YaziciDili> oneri)
{
    return QStringLiteral("profil-dil-") + depoAnahtari(profil.dil) + QLatin1Char('-') +
           (oneri ? depoAnahtari(*oneri) : QStringLiteral("null"));
}

int koyulukYuvarla(double deger)
{
    return static_cast<int>(std::lround(deger));
}

QCoro::Task<TaniSonucu> taniEtiketiGonder(TaniBasici taniBas, Ayarlar ayarlar, QString pdfKlasoru)
{
    const QString yazici = ayarlar.etiketYazici;
    const QString hataOnEki = QStringLiteral("Tanı etiketi gönderilemedi: ");
    try {
        if (!taniBas)
            throw EtiketBaskiHatasi(QStringLiteral("Tanı baskısı bu ekranda kullanılamıyor."));
        QCoro::Task<bool> baski = taniBas(std::move(ayarlar));
        const bool gonderildi = co_await baski;
        if (gonderildi)
            co_return TaniSonucu{
                baskiBasariMetni(QStringLiteral("Tanı etiketi"),
                                 QStringLiteral("gönderildi. Çıktıyı aşağıdaki maddelere göre inceleyin."),
                                 yazici, pdfKlasoru),
                true};
        co_return TaniSonucu{
            QStringLiteral("Tanı etiketi gönderilemedi. Yazıcının açık ve bağlı olduğunu kontrol edin."),
            false};
    } catch (const EtiketBaskiHatasi& h) {
        co_return TaniSonucu{hataOnEki + h.mesaj(), false};
    } catch (const std::exception& h) {
        co_return TaniSonucu{hataOnEki + QString::fromUtf8(h.what()), false};
    } catch (...) {
        co_return TaniSonucu{hataOnEki + QStringLiteral("bilinmeyen hata"), false};
    }
}

} // namespace nuvelo
