// Document design of the receipt and the delivery list: the chosen built-in template and its
// variations, the template descriptors with their text role styles, and the tolerant reader of
// the stored JSON text.
#pragma once

#include "core/deger_kumesi.h"
#include "core/yazi_tipi_katalogu.h"

#include <QString>
#include <QStringList>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace nuvelo {

struct Ayarlar;

// Text roles of the receipt: every text a receipt template prints is set in one of them.
enum class FisRol {
    baslik,
    subeAd,
    subeAdTek,
    subeTel,
    fisNoEtiket,
    fisNo,
    tarih,
    bolumBasligi,
    gonderenAd,
    gonderenTel,
    gonderenAdres,
    aliciAd,
    aliciTel,
    varis,
    arac,
    duzenleyen,
    adet,
    ucret,
    imza,
    altNot
};

// Text roles of the delivery list.
enum class ListeRol {
    baslik,
    subeAd,
    subeAdTek,
    subeTel,
    kutuEtiketi,
    listeNo,
    kesimTarih,
    listeAdi,
    aciklama,
    duzenleyen,
    tabloBaslik,
    sira,
    fisNo,
    kisiAd,
    kisiTel,
    varis,
    adet,
    toplam,
    ucretEtiketi,
    ucret,
    imza,
    imzaAd,
    sayfaNo,
    dipnot
};

template <> struct DegerKumesi<FisRol>
{
    static constexpr const char* ad = "FisRol";
    static constexpr std::array<DegerKaydi<FisRol>, 20> degerler{{
        {FisRol::baslik, "baslik", "baslik", ""},
        {FisRol::subeAd, "subeAd", "subeAd", ""},
        {FisRol::subeAdTek, "subeAdTek", "subeAdTek", ""},
        {FisRol::subeTel, "subeTel", "subeTel", ""},
        {FisRol::fisNoEtiket, "fisNoEtiket", "fisNoEtiket", ""},
        {FisRol::fisNo, "fisNo", "fisNo", ""},
        {FisRol::tarih, "tarih", "tarih", ""},
        {FisRol::bolumBasligi, "bolumBasligi", "bolumBasligi", ""},
        {FisRol::gonderenAd, "gonderenAd", "gonderenAd", ""},
        {FisRol::gonderenTel, "gonderenTel", "gonderenTel", ""},
        {FisRol::gonderenAdres, "gonderenAdres", "gonderenAdres", ""},
        {FisRol::aliciAd, "aliciAd", "aliciAd", ""},
        {FisRol::aliciTel, "aliciTel", "aliciTel", ""},
        {FisRol::varis, "varis", "varis", ""},
        {FisRol::arac, "arac", "arac", ""},
        {FisRol::duzenleyen, "duzenleyen", "duzenleyen", ""},
        {FisRol::adet, "adet", "adet", ""},
        {FisRol::ucret, "ucret", "ucret", ""},
        {FisRol::imza, "imza", "imza", ""},
        {FisRol::altNot, "altNot", "altNot", ""},
    }};
};

template <> struct DegerKumesi<ListeRol>
{
    static constexpr const char* ad = "ListeRol";
    static constexpr std::array<DegerKaydi<ListeRol>, 24> degerler{{
        {ListeRol::baslik, "baslik", "baslik", ""},
        {ListeRol::subeAd, "subeAd", "subeAd", ""},
        {ListeRol::subeAdTek, "subeAdTek", "subeAdTek", ""},
        {ListeRol::subeTel, "subeTel", "subeTel", ""},
        {ListeRol::kutuEtiketi, "kutuEtiketi", "kutuEtiketi", ""},
        {ListeRol::listeNo, "listeNo", "listeNo", ""},
        {ListeRol::kesimTarih, "kesimTarih", "kesimTarih", ""},
        {ListeRol::listeAdi, "listeAdi", "listeAdi", ""},
        {ListeRol::aciklama, "aciklama", "aciklama", ""},
        {ListeRol::duzenleyen, "duzenleyen", "duzenleyen", ""},
        {ListeRol::tabloBaslik, "tabloBaslik", "tabloBaslik", ""},
        {ListeRol::sira, "sira", "sira", ""},
        {ListeRol::fisNo, "fisNo", "fisNo", ""},
        {ListeRol::kisiAd, "kisiAd", "kisiAd", ""},
        {ListeRol::kisiTel, "kisiTel", "kisiTel", ""},
        {ListeRol::varis, "varis", "varis", ""},
        {ListeRol::adet, "adet", "adet", ""},
        {ListeRol::toplam, "toplam", "toplam", ""},
        {ListeRol::ucretEtiketi, "ucretEtiketi", "ucretEtiketi", ""},
        {ListeRol::ucret, "ucret", "ucret", ""},
        {ListeRol::imza, "imza", "imza", ""},
        {ListeRol::imzaAd, "imzaAd", "imzaAd", ""},
        {ListeRol::sayfaNo, "sayfaNo", "sayfaNo", ""},
        {ListeRol::dipnot, "dipnot", "dipnot", ""},
    }};
};

// "FisRol.baslik", "ListeRol.sira".
inline QString fisRolMetni(FisRol rol)
{
    return degerMetni(rol);
}
inline QString listeRolMetni(ListeRol rol)
{
    return degerMetni(rol);
}

// Size (in PDF points) and weight of the texts of one role.
struct RolStili
{
    double punto = 10;
    YaziTipi yaziTipi = YaziTipi::normal;

    bool operator==(const RolStili&) const = default;
};

template <typename Rol> struct SablonTanimi
{
    QString kimlik;
    QString baslik;
    std::map<Rol, RolStili> rolStilleri; // every role of the kind
    QString aciklama;
    QString yaziAilesi;

    // The role's style; a hand-built map without the role gives a plain 10 pt text.
    RolStili stil(Rol rol) const
    {
        const auto it = rolStilleri.find(rol);
        return it == rolStilleri.end() ? RolStili{} : it->second;
    }
    bool operator==(const SablonTanimi&) const = default;
};

using FisSablonu = SablonTanimi<FisRol>;
using ListeSablonu = SablonTanimi<ListeRol>;

// The ten built-in templates of each document, in the fixed order of the editor's cards: the
// descriptor column of the template rows (documents/sablon_tablolari.cpp).
const std::vector<FisSablonu>& fisSablonlari();
const std::vector<ListeSablonu>& listeSablonlari();
// Their ids in that order: the valid template ids of each kind.
const QStringList& fisSablonKimlikleri();
const QStringList& listeSablonKimlikleri();

// The descriptor with that id, the first one (klasik) for an unknown id.
const FisSablonu& fisSablonuBul(const QString& kimlik);
const ListeSablonu& listeSablonuBul(const QString& kimlik);

using SiraliJson = nlohmann::ordered_json;

struct BelgeTasarimiDegisikligi;

// Which template a document uses and how it is varied. Its identity is its compact JSON text.
class BelgeTasarimi
{
public:
    QString sablon = QStringLiteral("klasik");
    std::optional<QString> yaziAilesi; // none: the template's own family
    bool buyukHarf = false;
    bool logoGoster = true;
    bool acikGri = false;     // list only
    bool kimlikGizle = false; // list only

    // Keys "sablon", "yaziAilesi" (only with a family), "buyukHarf", "logoGoster", "acikGri",
    // "kimlikGizle" in this order.
    SiraliJson haritaya() const;
    // Tolerant: every key is read on its own; a missing, wrong-typed or unknown value gives the
    // field's default. Never fails.
    static BelgeTasarimi haritadan(const SiraliJson& harita, const QStringList& gecerliSablonlar);
    // None for an absent or empty text, text that is no JSON, or JSON that is no object.
    static std::optional<BelgeTasarimi> jsondanCoz(const std::optional<QString>& metin,
                                                   const QStringList& gecerliSablonlar);

    BelgeTasarimi kopyala(const BelgeTasarimiDegisikligi& degisiklik) const;

    // "BelgeTasarimi(" + text + ")".
    QString yazili() const;

    bool operator==(const BelgeTasarimi& diger) const;
};

struct BelgeTasarimiDegisikligi
{
    std::optional<QString> sablon{};
    std::optional<QString> yaziAilesi{};
    std::optional<bool> buyukHarf{};
    std::optional<bool> logoGoster{};
    std::optional<bool> acikGri{};
    std::optional<bool> kimlikGizle{};
    bool yaziAilesiniSifirla = false; // wins over a given yaziAilesi
};

// The map form as compact JSON (no blanks, no line breaks): what the settings row holds.
QString belgeTasarimiMetni(const BelgeTasarimi& tasarim);

// The designs kept in the settings: the stored text read with the ids of its kind, the default
// design when that text is absent, empty or unreadable.
BelgeTasarimi fisTasarimi(const Ayarlar& ayarlar);
BelgeTasarimi listeTasarimi(const Ayarlar& ayarlar);
Ayarlar fisTasarimiAyarla(const Ayarlar& ayarlar, const BelgeTasarimi& tasarim);
Ayarlar listeTasarimiAyarla(const Ayarlar& ayarlar, const BelgeTasarimi& tasarim);

} // namespace nuvelo

template <> struct std::hash<nuvelo::BelgeTasarimi>
{
    size_t operator()(const nuvelo::BelgeTasarimi& tasarim) const noexcept;
};
