/*
 * Converts delivery lists and their frozen lines between database rows, JSON text and structs.
 * Every line is read by the JSON object reader: a row is first rebuilt as an object, and the
 * stored array is parsed and read element by element. One unreadable line throws and ends the
 * whole read, so a caller does not get a partial list. The piece counts, whether a fallback for a
 * row or part of a cut copy, are summed from the lines by the same saturating step.
 */
#include "core/teslim_listesi.h"

#include "core/iso_tarih.h"
#include "core/kayit_okuma.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace nuvelo {

namespace {

using Json = nlohmann::ordered_json;

// Being noreturn, it lets a reader end on this call without a return value, and code after a
// failed check can rely on the value.
[[noreturn]] void kalemHatasi(const char* anahtar)
{
    throw KayitBicimHatasi(QStringLiteral("Liste kalemi okunamadı: \"%1\" değeri eksik ya da yanlış türde.")
                               .arg(QLatin1String(anahtar)));
}

// Treats a missing key and a JSON null alike, as nullptr. The pointer refers into `nesne`, so it
// must not outlive or survive a change of that object.
const Json* alan(const Json& nesne, const char* anahtar)
{
    const auto it = nesne.find(anahtar);
    return it == nesne.end() || it->is_null() ? nullptr : &*it;
}

QString kalemMetni(const Json& nesne, const char* anahtar)
{
    const Json* d = alan(nesne, anahtar);
    if (!d)
        return QString(QLatin1String(""));
    if (!d->is_string())
        kalemHatasi(anahtar);
    return QString::fromStdString(d->get<std::string>());
}

std::optional<qint64> kalemTamsayisi(const Json& nesne, const char* anahtar)
{
    const Json* d = alan(nesne, anahtar);
    if (!d)
        return std::nullopt;
    if (d->is_number_integer())
        return d->get<qint64>();
    if (d->is_number_float()) {
        const double x = d->get<double>();
        // A whole-valued float is accepted, so 3.0 reads as 3 while 3.5 is an error. The bound is
        // 2^63, the first double above the qint64 range; casting such a value would be undefined.
        if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 9.2233720368547758e18)
            return static_cast<qint64>(x);
    }
    kalemHatasi(anahtar);
}

} // namespace

ListeKalemi ListeKalemi::haritadanOlustur(const Json& harita)
{
    if (!harita.is_object())
        throw KayitBicimHatasi(QStringLiteral("Liste kalemi okunamadı: kalem bir JSON nesnesi değil."));
    ListeKalemi k;
    const std::optional<qint64> id = kalemTamsayisi(harita, "id");
    // Unlike the texts and adet, the id has no default: a line without one could not be tied to
    // its shipment.
    if (!id)
        kalemHatasi("id");
    k.id = *id;
    k.fisNo = kalemMetni(harita, "fis_no");
    const QString tarihMetni = kalemMetni(harita, "tarih");
    const std::optional<QDateTime> tarih = isoTarihCoz(tarihMetni);
    if (!tarih)
        throw KayitBicimHatasi(gecersizTarihMesaji(QStringLiteral("tarih"), tarihMetni));
    k.tarih = *tarih;
    k.gonderen = kalemMetni(harita, "gonderen");
    k.gonderenTel = kalemMetni(harita, "gonderen_tel");
    k.alici = kalemMetni(harita, "alici");
    k.aliciTel = kalemMetni(harita, "alici_tel");
    k.varis = kalemMetni(harita, "varis");
    const std::optional<qint64> adet = kalemTamsayisi(harita, "adet");
    // Checked while still 64 bits wide, since the cast below would silently change a number that
    // does not fit an int.
    if (adet && (*adet < std::numeric_limits<int>::min() || *adet > std::numeric_limits<int>::max()))
        kalemHatasi("adet");
    k.adet = adet ? static_cast<int>(*adet) : 1;
    // A missing cost stays empty, which keeps "no cost" apart from a cost of 0.
    if (const Json* m = alan(harita, "masraf")) {
        if (!m->is_number() || !std::isfinite(m->get<double>()))
            kalemHatasi("masraf");
        k.masraf = m->get<double>();
    }
    return k;
}

ListeKalemi ListeKalemi::haritadanOlustur(const sqlite::Satir& satir)
{
    // The line query names its columns after the JSON keys, so one reader serves both.
    Json nesne = Json::object();
    // Names and values are parallel lists: index i in one belongs to index i in the other.
    for (qsizetype i = 0; i < satir.boyut(); ++i) {
        const QVariant& d = satir.degerler().at(i);
        const std::string anahtar = satir.sutunlar().at(i).toStdString();
        // Both NULL and a type not listed here, such as a blob, become JSON null, which the object
        // reader treats as a missing value.
        if (d.isNull())
            nesne[anahtar] = nullptr;
        else if (d.typeId() == QMetaType::QString)
            nesne[anahtar] = d.toString().toStdString();
        else if (d.typeId() == QMetaType::Double)
            nesne[anahtar] = d.toDouble();
        else if (d.typeId() == QMetaType::LongLong || d.typeId() == QMetaType::Int)
            nesne[anahtar] = d.toLongLong();
        else
            nesne[anahtar] = nullptr;
    }
    return haritadanOlustur(nesne);
}

Json ListeKalemi::jsonaCevir() const
{
    // ordered_json keeps insertion order, so moving one of these assignments changes the stored
    // text.
    Json j = Json::object();
    j["id"] = id;
    j["fis_no"] = fisNo.toStdString();
    j["tarih"] = isoTarihYaz(tarih).toStdString();
    j["gonderen"] = gonderen.toStdString();
    j["gonderen_tel"] = gonderenTel.toStdString();
    j["alici"] = alici.toStdString();
    j["alici_tel"] = aliciTel.toStdString();
    j["varis"] = varis.toStdString();
    j["adet"] = adet;
    // Leaving the key out is read back as no cost, so the value survives a round trip.
    if (masraf)
        j["masraf"] = *masraf;
    return j;
}

QString donukMetniYaz(const QList<ListeKalemi>& kalemler)
{
    Json dizi = Json::array();
    for (const ListeKalemi& k : kalemler)
        dizi.push_back(k.jsonaCevir());
    return QString::fromStdString(dizi.dump());
}

QList<ListeKalemi> donukMetniniCoz(const QString& donuk)
{
    // An empty text is not valid JSON and would fail in the parser, so it is answered first.
    if (donuk.isEmpty())
        return {};
    Json dizi;
    // Only the parser's own error is translated here; errors of single lines are thrown later and
    // already are KayitBicimHatasi.
    try {
        dizi = Json::parse(donuk.toStdString());
    } catch (const Json::parse_error&) {
        throw KayitBicimHatasi(
            QStringLiteral("Liste kalemleri okunamadı: kayıtlı metin geçerli JSON değil."));
    }
    if (!dizi.is_array())
        throw KayitBicimHatasi(
            QStringLiteral("Liste kalemleri okunamadı: kayıtlı metin bir JSON dizisi değil."));
    QList<ListeKalemi> kalemler;
    kalemler.reserve(static_cast<qsizetype>(dizi.size()));
    for (const Json& nesne : dizi)
        kalemler << ListeKalemi::haritadanOlustur(nesne);
    return kalemler;
}

int listeAdetToplayici(int toplam, const ListeKalemi& kalem)
{
    // Adds in 64 bits and clamps, because int overflow is undefined: 2147483647 plus 5 gives
    // 2147483652, which is held at 2147483647.
    const qint64 toplamUzun = static_cast<qint64>(toplam) + kalem.adet;
    return static_cast<int>(
        std::clamp<qint64>(toplamUzun, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

TeslimListesi TeslimListesi::satirdanOlustur(const sqlite::Satir& satir)
{
    TeslimListesi l;
    // The lines are read before the counts because their number and sum are the defaults passed to
    // tamsayiOku below.
    l.kalemler = donukMetniniCoz(metinOku(satir, QStringLiteral("donuk")));
    l.kesilis = secimliTarihOku(satir, QStringLiteral("kesilis"), true);
    l.id = kimlikOku(satir, QStringLiteral("id"));
    l.ad = metinOku(satir, QStringLiteral("ad"));
    l.acilis = tarihOku(satir, QStringLiteral("acilis"));
    l.aciklama = metinOku(satir, QStringLiteral("aciklama"));
    l.masraf = gercekOku(satir, QStringLiteral("masraf"));
    const qsizetype satirSayisi = l.kalemler.size();
    l.gonderiSayisi = tamsayiOku(satir, QStringLiteral("gonderi_sayisi"), static_cast<int>(satirSayisi));
    l.toplamAdet = tamsayiOku(satir, QStringLiteral("toplam_adet"),
                              std::accumulate(l.kalemler.cbegin(), l.kalemler.cend(), 0, listeAdetToplayici));
    return l;
}

bool TeslimListesi::oncedenAcikMi(const QDateTime& gun) const
{
    // Both moments are made local before their dates are taken. A list opened at 23:30 is from an
    // earlier day at 00:10, though only 40 minutes have passed.
    return !kesilis && acilis.toLocalTime().date() < gun.toLocalTime().date();
}

TeslimListesi TeslimListesi::kalemlerleKopyala(const QString& yeniAciklama, std::optional<double> yeniMasraf,
                                               const QList<ListeKalemi>& yeniKalemler,
                                               const QDateTime& yeniKesilis) const
{
    TeslimListesi l;
    l.id = id;
    l.ad = ad;
    l.acilis = acilis;
    // Assigning a plain QDateTime always fills the optional, so oncedenAcikMi answers false for
    // the copy.
    l.kesilis = yeniKesilis;
    l.aciklama = yeniAciklama;
    l.masraf = yeniMasraf;
    l.kalemler = yeniKalemler;
    l.gonderiSayisi = static_cast<int>(yeniKalemler.size());
    l.toplamAdet = std::accumulate(yeniKalemler.cbegin(), yeniKalemler.cend(), 0, listeAdetToplayici);
    return l;
}

} // namespace nuvelo
