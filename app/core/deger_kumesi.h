// Stored value sets: one table per enum with each value's name, stored key and caption, and the
// look-ups every reader of settings, designs and profiles shares.
#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace nuvelo {

template <typename E> struct DegerKaydi
{
    E deger;
    const char* ad;      // the value's name; the text form is "<set>.<name>"
    const char* anahtar; // stored key: what maps, JSON and settings hold
    const char* baslik;  // caption shown in editors (UTF-8); empty where the set has none
};

// Specialised once per stored enum: `static constexpr const char* ad` (the set's name) and
// `static constexpr std::array<DegerKaydi<E>, N> degerler` in index order.
template <typename E> struct DegerKumesi;

namespace detay {
template <typename E> constexpr const DegerKaydi<E>& degerKaydi(E deger)
{
    for (const auto& kayit : DegerKumesi<E>::degerler)
        if (kayit.deger == deger)
            return kayit;
    return DegerKumesi<E>::degerler.front(); // only reachable with a value cast from a bad integer
}

template <typename E> std::optional<E> metindenBul(std::string_view metin, bool anahtarla)
{
    // Exact, case-sensitive, first in index order: a key in other letter case is no key.
    for (const auto& kayit : DegerKumesi<E>::degerler)
        if (metin == std::string_view(anahtarla ? kayit.anahtar : kayit.ad))
            return kayit.deger;
    return std::nullopt;
}
} // namespace detay

template <typename E> QString depoAnahtari(E deger)
{
    return QString::fromUtf8(detay::degerKaydi(deger).anahtar);
}

template <typename E> QString degerBasligi(E deger)
{
    return QString::fromUtf8(detay::degerKaydi(deger).baslik);
}

template <typename E> QString degerAdi(E deger)
{
    return QString::fromUtf8(detay::degerKaydi(deger).ad);
}

template <typename E> QString degerMetni(E deger)
{
    return QString::fromUtf8(DegerKumesi<E>::ad) + QLatin1Char('.') + degerAdi(deger);
}

// Position of the value in its set (the index that job writers use for speeds, for example).
template <typename E> constexpr int degerSirasi(E deger)
{
    const auto& degerler = DegerKumesi<E>::degerler;
    for (std::size_t i = 0; i < degerler.size(); ++i)
        if (degerler[i].deger == deger)
            return static_cast<int>(i);
    return 0;
}

template <typename E> std::optional<E> anahtardanCoz(const QString& metin)
{
    return detay::metindenBul<E>(metin.toStdString(), true);
}

template <typename E> std::optional<E> addanCoz(const QString& metin)
{
    return detay::metindenBul<E>(metin.toStdString(), false);
}

// A JSON value that is not a text, or a text that is no stored key, gives none.
template <typename E, typename Json> std::optional<E> jsondanDegerCoz(const Json& deger)
{
    if (!deger.is_string())
        return std::nullopt;
    return detay::metindenBul<E>(deger.template get_ref<const std::string&>(), true);
}

// The stored form of a design or profile: a JSON object, or none for empty text, text that is no
// JSON, or JSON that is not an object (the caller then keeps its defaults).
inline std::optional<nlohmann::ordered_json> jsonNesnesiCoz(const QString& metin)
{
    if (metin.isEmpty())
        return std::nullopt;
    const QByteArray utf8 = metin.toUtf8();
    auto cozulen = nlohmann::ordered_json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (cozulen.is_discarded() || !cozulen.is_object())
        return std::nullopt;
    return cozulen;
}

} // namespace nuvelo
