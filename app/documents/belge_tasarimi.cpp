// Document design value and its tolerant reader.
#include "documents/belge_tasarimi.h"

#include "core/ayarlar.h"
#include "core/yazi_tipi_kimlikleri.h"

#include <QHash>

namespace nuvelo {

namespace {

// Only a real JSON boolean counts: a stored 1 or "true" gives none, just like a missing key, and
// haritadan then takes the field's default.
std::optional<bool> mantiksal(const SiraliJson& harita, const char* anahtar)
{
    const auto it = harita.find(anahtar);
    if (it == harita.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

// The type is tested before get, which throws on a value that is no string; haritadan depends on
// this to never fail on a wrong type.
std::optional<QString> metin(const SiraliJson& harita, const char* anahtar)
{
    const auto it = harita.find(anahtar);
    if (it == harita.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

SiraliJson BelgeTasarimi::haritaya() const
{
    // The ordered JSON type keeps keys in the order of assignment. Equality and hash both work on
    // the resulting text, so a new field must be written here to take part in them.
    SiraliJson harita = SiraliJson::object();
    harita["sablon"] = sablon.toStdString();
    // Without a family the key is left out instead of being written as null.
    if (yaziAilesi)
        harita["yaziAilesi"] = yaziAilesi->toStdString();
    harita["buyukHarf"] = buyukHarf;
    harita["logoGoster"] = logoGoster;
    harita["acikGri"] = acikGri;
    harita["kimlikGizle"] = kimlikGizle;
    return harita;
}

BelgeTasarimi BelgeTasarimi::haritadan(const SiraliJson& harita, const QStringList& gecerliSablonlar)
{
    BelgeTasarimi t;
    if (!harita.is_object())
        return t;
    // An id outside gecerliSablonlar leaves sablon at "klasik", while the other keys are still
    // read.
    if (const auto s = metin(harita, "sablon"); s && gecerliSablonlar.contains(*s))
        t.sablon = *s;
    if (const auto a = metin(harita, "yaziAilesi"); a && yaziTipiVarMi(*a))
        t.yaziAilesi = *a;
    t.buyukHarf = mantiksal(harita, "buyukHarf").value_or(false);
    // These fallbacks repeat the field initialisers of the class and must stay equal to them, so
    // that "{}" reads as the default design.
    t.logoGoster = mantiksal(harita, "logoGoster").value_or(true);
    t.acikGri = mantiksal(harita, "acikGri").value_or(false);
    t.kimlikGizle = mantiksal(harita, "kimlikGizle").value_or(false);
    return t;
}

std::optional<BelgeTasarimi> BelgeTasarimi::jsondanCoz(const std::optional<QString>& metin,
                                                       const QStringList& gecerliSablonlar)
{
    if (!metin || metin->isEmpty())
        return std::nullopt;
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value, which the next test catches.
    const auto cozulen = SiraliJson::parse(metin->toStdString(), nullptr, false);
    if (cozulen.is_discarded() || !cozulen.is_object())
        return std::nullopt;
    return haritadan(cozulen, gecerliSablonlar);
}

BelgeTasarimi BelgeTasarimi::kopyala(const BelgeTasarimiDegisikligi& d) const
{
    BelgeTasarimi t = *this;
    if (d.sablon)
        t.sablon = *d.sablon;
    // An unset yaziAilesi means "keep", so it can't also mean "no family"; clearing needs the
    // separate yaziAilesiniSifirla flag.
    if (d.yaziAilesi)
        t.yaziAilesi = d.yaziAilesi;
    // Must follow the assignment above, so that a change carrying both a family and the flag ends
    // without a family.
    if (d.yaziAilesiniSifirla)
        t.yaziAilesi.reset();
    if (d.buyukHarf)
        t.buyukHarf = *d.buyukHarf;
    if (d.logoGoster)
        t.logoGoster = *d.logoGoster;
    if (d.acikGri)
        t.acikGri = *d.acikGri;
    if (d.kimlikGizle)
        t.kimlikGizle = *d.kimlikGizle;
    return t;
}

QString BelgeTasarimi::yazili() const
{
    return QStringLiteral("BelgeTasarimi(") + belgeTasarimiMetni(*this) + QLatin1Char(')');
}

// Compares the compact texts, so two designs are equal when they would be stored identically.
bool BelgeTasarimi::operator==(const BelgeTasarimi& diger) const
{
    return belgeTasarimiMetni(*this) == belgeTasarimiMetni(diger);
}

QString belgeTasarimiMetni(const BelgeTasarimi& tasarim)
{
    // A lone surrogate in a hand-built value must not make writing a design fail.
    return QString::fromStdString(
        tasarim.haritaya().dump(-1, ' ', false, SiraliJson::error_handler_t::replace));
}

// The default design replaces only text that jsondanCoz rejects. An object with an unknown
// template id still keeps its other readable fields.
BelgeTasarimi fisTasarimi(const Ayarlar& ayarlar)
{
    return BelgeTasarimi::jsondanCoz(ayarlar.fisTasarimiJson, fisSablonKimlikleri())
        .value_or(BelgeTasarimi{});
}

BelgeTasarimi listeTasarimi(const Ayarlar& ayarlar)
{
    return BelgeTasarimi::jsondanCoz(ayarlar.listeTasarimiJson, listeSablonKimlikleri())
        .value_or(BelgeTasarimi{});
}

// The settings passed in stay unchanged; the caller has to keep the returned value.
Ayarlar fisTasarimiAyarla(const Ayarlar& ayarlar, const BelgeTasarimi& tasarim)
{
    return ayarlar.kopyala({.fisTasarimiJson = belgeTasarimiMetni(tasarim)});
}

Ayarlar listeTasarimiAyarla(const Ayarlar& ayarlar, const BelgeTasarimi& tasarim)
{
    return ayarlar.kopyala({.listeTasarimiJson = belgeTasarimiMetni(tasarim)});
}

} // namespace nuvelo

// Hashes the same text that operator== compares, so equal designs get equal hashes.
size_t std::hash<nuvelo::BelgeTasarimi>::operator()(const nuvelo::BelgeTasarimi& tasarim) const noexcept
{
    return qHash(nuvelo::belgeTasarimiMetni(tasarim));
}
