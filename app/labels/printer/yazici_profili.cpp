// Reading, writing and copying the label printer profile.
#include "labels/printer/yazici_profili.h"
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>

namespace nuvelo {

namespace {

using Json = nlohmann::ordered_json;

// Only finite numbers count: a NaN or infinity that reached the map by hand takes the default.
std::optional<double> sonluSayi(const Json& harita, const char* anahtar)
{
    const auto bulunan = harita.find(anahtar);
    if (bulunan == harita.end() || !bulunan->is_number())
        return std::nullopt;
    // Integers and reals both pass the test above, so a stored 203 and 203.0 mean the same. Ranges
    // are not checked here; the normalising functions do that.
    const double deger = bulunan->get<double>();
    if (!std::isfinite(deger))
        return std::nullopt;
    return deger;
}

bool mantiksal(const Json& harita, const char* anahtar, bool varsayilan)
{
    const auto bulunan = harita.find(anahtar);
    // No conversion is tried: a stored 1 or "true" is not a boolean and takes the default.
    if (bulunan == harita.end() || !bulunan->is_boolean())
        return varsayilan;
    return bulunan->get<bool>();
}

template <typename E> E deger(const Json& harita, const char* anahtar, E varsayilan)
{
    const auto bulunan = harita.find(anahtar);
    if (bulunan == harita.end())
        return varsayilan;
    // A value that is present but cannot be decoded ends like a missing key, so one bad entry does
    // not spoil the rest of the profile.
    return jsondanDegerCoz<E>(*bulunan).value_or(varsayilan);
}

// An empty optional leaves the field as it was. No range is checked, which is why kopyala sends
// dpi, darkness and offsets through the normalisers instead.
template <typename T> void degistir(T& alan, const std::optional<T>& yeni)
{
    if (yeni)
        alan = *yeni;
}

} // namespace

int dpiNormallestir(double dpi)
{
    // Compared as a truncated real: converting a huge value to int first would overflow.
    return std::trunc(dpi) == 300.0 ? 300 : 203;
}

int koyulukNormallestir(double deger)
{
    // NaN has to leave first: it would pass through the clamp unchanged, and converting it to int
    // is undefined.
    if (std::isnan(deger))
        return 50;
    // Clamping before the conversion keeps huge values within int: 150 gives 100, -3 gives 0 and
    // 49.5 rounds up to 50.
    return static_cast<int>(std::round(std::clamp(deger, 0.0, 100.0)));
}

double ofsetNormallestir(double mm)
{
    if (std::isnan(mm))
        return 0.0;
    // Adding 0.0 turns -0.0 into 0.0, so the stored text does not show a negative zero.
    return std::clamp(mm, -15.0, 15.0) + 0.0;
}

YaziciProfili YaziciProfili::haritadanOlustur(const Json& harita)
{
    YaziciProfili p;
    if (!harita.is_object())
        return p;
    // The defaults from here on repeat the member initialisers of YaziciProfili. Keep both in
    // step, or an empty object and a value that is no object would give different profiles.
    p.dil = deger(harita, "dil", YaziciDili::surucu);
    p.dpi = dpiNormallestir(sonluSayi(harita, "dpi").value_or(203));
    p.koyuluk = koyulukNormallestir(sonluSayi(harita, "koyuluk").value_or(50));
    p.hiz = deger(harita, "hiz", YaziciHizi::normal);
    p.kagit = deger(harita, "kagit", KagitTuru::dogrudanTermal);
    p.solOfsetMm = ofsetNormallestir(sonluSayi(harita, "solOfsetMm").value_or(0.0));
    p.ustOfsetMm = ofsetNormallestir(sonluSayi(harita, "ustOfsetMm").value_or(0.0));
    p.yaziciYazisi = mantiksal(harita, "yaziciYazisi", false);
    p.surucudeNetResim = mantiksal(harita, "surucudeNetResim", true);
    p.komutlaBas = mantiksal(harita, "komutlaBas", true);
    p.varisGri = mantiksal(harita, "varisGri", false);
    return p;
}

std::optional<YaziciProfili> YaziciProfili::jsondanCoz(const QString& metin)
{
    const auto harita = jsonNesnesiCoz(metin);
    if (!harita)
        return std::nullopt;
    return haritadanOlustur(*harita);
}

YaziciProfili YaziciProfili::eskiAyarlardanOlustur(BaskiYontemi baskiYontemi, int dpi, ZplKoyuluk koyuluk,
                                                   double solOfsetMm)
{
    YaziciProfili p;
    p.dil = baskiYontemi == BaskiYontemi::dogrudan ? YaziciDili::zpl : YaziciDili::surucu;
    p.dpi = dpiNormallestir(dpi);
    // The three older steps land on the 0..100 scale around the default of 50, 15 apart on either
    // side.
    switch (koyuluk) {
    case ZplKoyuluk::acik:
        p.koyuluk = 35;
        break;
    case ZplKoyuluk::normal:
        p.koyuluk = 50;
        break;
    case ZplKoyuluk::koyu:
        p.koyuluk = 65;
        break;
    }
    // Fields the older settings do not cover, such as speed, media and the top offset, keep their
    // defaults.
    p.solOfsetMm = ofsetNormallestir(solOfsetMm);
    return p;
}

Json YaziciProfili::haritayaCevir() const
{
    // ordered_json keeps the order of insertion, so the order of these lines is also the order in
    // the stored text and in metin().
    Json harita = Json::object();
    harita["dil"] = depoAnahtari(dil).toStdString();
    harita["dpi"] = dpi;
    harita["koyuluk"] = koyuluk;
    harita["hiz"] = depoAnahtari(hiz).toStdString();
    harita["kagit"] = depoAnahtari(kagit).toStdString();
    harita["solOfsetMm"] = solOfsetMm;
    harita["ustOfsetMm"] = ustOfsetMm;
    harita["yaziciYazisi"] = yaziciYazisi;
    harita["surucudeNetResim"] = surucudeNetResim;
    harita["komutlaBas"] = komutlaBas;
    harita["varisGri"] = varisGri;
    return harita;
}

QString YaziciProfili::jsonMetni() const
{
    return QString::fromStdString(haritayaCevir().dump());
}

YaziciProfili YaziciProfili::kopyala(const YaziciProfiliDegisikligi& d) const
{
    YaziciProfili k = *this;
    degistir(k.dil, d.dil);
    // The numbers follow the same rules as the reader, so a change to 600 dpi is stored as 203.
    if (d.dpi)
        k.dpi = dpiNormallestir(*d.dpi);
    if (d.koyuluk)
        k.koyuluk = koyulukNormallestir(*d.koyuluk);
    degistir(k.hiz, d.hiz);
    degistir(k.kagit, d.kagit);
    if (d.solOfsetMm)
        k.solOfsetMm = ofsetNormallestir(*d.solOfsetMm);
    if (d.ustOfsetMm)
        k.ustOfsetMm = ofsetNormallestir(*d.ustOfsetMm);
    degistir(k.surucudeNetResim, d.surucudeNetResim);
    degistir(k.komutlaBas, d.komutlaBas);
    degistir(k.varisGri, d.varisGri);
    return k;
}

bool YaziciProfili::netResimUygunMu(std::optional<int> suruculeBildirilenDpi) const
{
    return surucudeNetResim && (!suruculeBildirilenDpi || *suruculeBildirilenDpi < 600);
}

std::size_t YaziciProfili::karma() const
{
    std::size_t karma = 0;
    const auto kat = [&karma](std::size_t h) {
        // The running value is shifted and mixed into each step, so the order of the fields
        // matters: a left offset of 2 and a top offset of 2 contribute differently.
        karma ^= h + 0x9e3779b97f4a7c15ULL + (karma << 6) + (karma >> 2);
    };
    // The fields mixed in are those the defaulted operator== compares. A field left out of that
    // comparison must not be added here, or equal profiles could hash differently.
    kat(static_cast<std::size_t>(dil));
    kat(std::hash<int>{}(dpi));
    kat(std::hash<int>{}(koyuluk));
    kat(static_cast<std::size_t>(hiz));
    kat(static_cast<std::size_t>(kagit));
    // + 0.0 so that 0.0 and -0.0, which compare equal, hash alike.
    kat(std::hash<double>{}(solOfsetMm + 0.0));
    kat(std::hash<double>{}(ustOfsetMm + 0.0));
    kat(std::hash<bool>{}(yaziciYazisi));
    kat(std::hash<bool>{}(surucudeNetResim));
    kat(std::hash<bool>{}(komutlaBas));
    kat(std::hash<bool>{}(varisGri));
    return karma;
}

QString YaziciProfili::metin() const
{
    QStringList parcalar;
    const Json harita = haritayaCevir();
    for (const auto& [anahtar, deger] : harita.items()) {
        // Strings are taken raw because dump() would put quotes around them: the text reads "dil:
        // zpl".
        const std::string yazi = deger.is_string() ? deger.get<std::string>() : deger.dump();
        parcalar << QString::fromStdString(anahtar) + QStringLiteral(": ") + QString::fromStdString(yazi);
    }
    return QStringLiteral("YaziciProfili({") + parcalar.join(QStringLiteral(", ")) + QStringLiteral("})");
}

} // namespace nuvelo
