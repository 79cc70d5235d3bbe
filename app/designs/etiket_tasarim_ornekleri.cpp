// Samples, preset order, readability and fit of the label design editor.
#include "designs/etiket_tasarim_ornekleri.h"

#include "labels/designed/hazir_etiket_ayari.h"
#include "printkit/deneme_gonderisi.h"
#include "printkit/etiket_boyutu.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nuvelo {

Gonderi ornekGonderiYap(EtiketOrnegi ornek, const QString& sube)
{
    const Gonderi kisa = denemeGonderisiYap(sube, false);
    if (ornek == EtiketOrnegi::kisa)
        return kisa;
    const bool cokUzun = ornek == EtiketOrnegi::cokUzun;
    Gonderi g;
    g.tarih = kisa.tarih;
    g.sube = kisa.sube;
    g.duzenleyen = cokUzun ? QStringLiteral("Mehmet Ali Akın") : QStringLiteral("Ayşe Kaplan");
    g.duzenleyenTelefon = QStringLiteral("0532 418 27 65");
    g.gonderen = Kisi{cokUzun ? QStringLiteral("KARADENİZ GIDA PAZARLAMA İTHALAT İHRACAT VE SANAYİ A.Ş")
                              : QStringLiteral("KARADENİZ GIDA PAZARLAMA A.Ş"),
                      QStringLiteral("İSTANBUL OTOGARI"), QStringLiteral("0212 658 04 31"), QString()};
    g.alici = Kisi{cokUzun ? QStringLiteral("DOĞU ANADOLU TARIM ÜRÜNLERİ PAZARLAMA LTD. ŞTİ.")
                           : QStringLiteral("ÖZTÜRK DONDURMA SAN. LTD."),
                   cokUzun ? QStringLiteral("ONİKİŞUBAT ORGANİZE SANAYİ BÖLGESİ 4. CAD.")
                           : QStringLiteral("KAHRAMANMARAŞ MERKEZ"),
                   QStringLiteral("0544 273 19 08"), QString()};
    g.adet = cokUzun ? 12 : 3;
    g.kargoCinsi = QStringLiteral("KOLİ");
    g.en = g.boy = g.yuks = QStringLiteral("1");
    g.kg = QStringLiteral("12");
    g.ucret = 0.0;
    return g;
}

const std::vector<HazirAyarSecenegi>& hazirAyarSecenekleri()
{
    static const std::vector<HazirAyarSecenegi> secenekler = [] {
        std::vector<HazirAyarSecenegi> liste;
        for (const bool oneCikan : {true, false})
            for (const HazirEtiketAyari& hazir : hazirAyarlar())
                if (hazir.oneCikan == oneCikan)
                    liste.push_back({hazir.id, hazir.ad, hazir.aciklama, hazir.tasarim});
        return liste;
    }();
    return secenekler;
}

std::optional<HazirAyarSecenegi> hazirAyarSecenegiBul(const QString& id)
{
    for (const HazirAyarSecenegi& s : hazirAyarSecenekleri())
        if (s.id == id)
            return s;
    return std::nullopt;
}

std::vector<OkunurlukOlcutu> geceOkunurlugunuOlc(const EtiketSahnesi& sahne)
{
    struct Alt
    {
        const char* ad;
        const char* rol;
        double enAzMm;
    };
    static const Alt altlar[] = {
        {"Varış", "varis", 9.0}, {"Alıcı adı", "aliciAd", 6.0},      {"Alıcı telefonu", "aliciTel", 6.0},
        {"Adet", "adet", 8.0},   {"Çıkış şubesi", "cikisSube", 4.0},
    };
    std::vector<OkunurlukOlcutu> sonuc;
    for (const Alt& alt : altlar) {
        std::optional<double> enKucuk;
        for (const SahneOgesi& oge : sahne.ogeler()) {
            const auto* yazi = std::get_if<SahneYazisi>(&oge);
            if (!yazi || yazi->rol != QString::fromLatin1(alt.rol))
                continue;
            // Cap height of the fonts the labels use: about 0.7 of the point size.
            const double mm = yazi->punto * 0.7 * 25.4 / 72.0;
            enKucuk = enKucuk ? std::min(*enKucuk, mm) : mm;
        }
        if (enKucuk)
            sonuc.push_back({QString::fromUtf8(alt.ad), alt.enAzMm, *enKucuk});
    }
    return sonuc;
}

bool sigiyorMu(const EtiketSahnesi& sahne)
{
    double alt = 0;
    for (const SahneOgesi& oge : sahne.ogeler()) {
        double kenar = 0;
        if (const auto* cizgi = std::get_if<SahneCizgisi>(&oge))
            kenar = cizgi->y + (cizgi->yatay ? cizgi->kalinlik : cizgi->uzunluk);
        else
            kenar = std::visit(
                [](const auto& o) -> double {
                    if constexpr (requires { o.yukseklik; })
                        return o.y + o.yukseklik;
                    else
                        return 0;
                },
                oge);
        // A NaN must make the label not fit: std::max would drop it.
        if (std::isnan(kenar))
            return false;
        alt = std::max(alt, kenar);
    }
    return alt <= sahne.yukseklikMm() - 1.0;
}

QString etiketBoyutuMetni(const Ayarlar& ayarlar)
{
    return mmMetni(ayarlar.etiketGenislikMm) + QStringLiteral(" × ") + mmMetni(ayarlar.etiketYukseklikMm) +
           QStringLiteral(" mm");
}

} // namespace nuvelo
