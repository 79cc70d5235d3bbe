// Scene values: emptiness rule, equality, hashes and text forms.
#include "labels/scene/etiket_sahnesi.h"

#include <QHash>
#include <QStringList>

#include <charconv>
#include <cmath>

namespace nuvelo {

// Gives scenes and their items a text form, a hash, equality, a covered area and an emptiness
// test. Items are variants, so the public functions visit the held kind and pass it on. The
// alanlar overloads stream an item's fields in a fixed order into either of two sinks: Karma folds
// them into a hash, Yazici collects them as strings. A scene then combines its own size and trial
// flag with the results of its items in list order, so reordering items changes both its hash and
// its text.
QString metin(SahneRengi deger)
{
    // Indexed by the enumerator's number, so the names must stay in the order of the enum
    // declaration: gri is 2 and gives "SahneRengi.gri". A new enumerator needs its entry here, or
    // the lookup runs past the table. The tables below follow the same rule.
    static const char* adlar[] = {"siyah", "beyaz", "gri"};
    return QStringLiteral("SahneRengi.") + QLatin1String(adlar[int(deger)]);
}

QString metin(YatayHiza deger)
{
    static const char* adlar[] = {"sol", "orta", "sag"};
    return QStringLiteral("YatayHiza.") + QLatin1String(adlar[int(deger)]);
}

QString metin(DikeyHiza deger)
{
    static const char* adlar[] = {"ust", "orta"};
    return QStringLiteral("DikeyHiza.") + QLatin1String(adlar[int(deger)]);
}

QString metin(YaziDondurme deger)
{
    static const char* adlar[] = {"yok", "yukari90"};
    return QStringLiteral("YaziDondurme.") + QLatin1String(adlar[int(deger)]);
}

// The parameter is unnamed because the enum has a single value; a second one would need a table as
// above.
QString metin(BarkodTuru)
{
    return QStringLiteral("BarkodTuru.code128");
}

// Lets Yazici's enum operator reach the font type under the same name as the scene's own enums.
QString metin(YaziTipi deger)
{
    return yaziTipiMetni(deger);
}

namespace {

bool sonlu(std::initializer_list<double> degerler)
{
    for (const double d : degerler)
        if (!std::isfinite(d))
            return false;
    return true;
}

bool alanVar(double x, double y, double genislik, double yukseklik)
{
    // The finite test is needed besides the comparisons: an infinite width would pass "> 0", and a
    // NaN position is not compared at all.
    return sonlu({x, y, genislik, yukseklik}) && genislik > 0 && yukseklik > 0;
}

// 0.0 and -0.0 are equal, so they must hash alike.
size_t realKarma(double d, size_t tohum)
{
    return ::qHash(d == 0 ? 0.0 : d, tohum);
}

class Karma
{
public:
    explicit Karma(size_t tohum) : h_(tohum) {}
    // Fields are hashed with seed 0; the caller's seed enters once, as the starting value of h_.
    Karma& operator<<(double d) { return ekle(realKarma(d, 0)); }
    Karma& operator<<(int i) { return ekle(::qHash(i, 0)); }
    Karma& operator<<(bool b) { return ekle(::qHash(int(b), 0)); }
    Karma& operator<<(const QString& s) { return ekle(::qHash(s, 0)); }
    Karma& operator<<(const QByteArray& b) { return ekle(::qHash(b, 0)); }
    template <typename T>
    requires std::is_enum_v<T> Karma& operator<<(T e) { return ekle(::qHash(int(e), 0)); }
    template <typename T> Karma& operator<<(const std::optional<T>& o)
    {
        // An absent value mixes in a marker of its own and a present one is preceded by 1, so that
        // "none" and an optional holding 0 take different paths.
        if (!o)
            return ekle(0x9e3779b9u);
        ekle(1);
        return *this << *o;
    }
    size_t deger() const { return h_; }

    Karma& ekle(size_t k)
    {
        // The shifted copies of the running value make the result depend on order, so x=1, y=2 and
        // x=2, y=1 normally hash apart. Unsigned overflow simply wraps.
        h_ ^= k + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
        return *this;
    }

private:
    size_t h_;
};

// Like the usual shortest form of a real, always with a fraction or exponent ("3.0", "0.1").
QString realYaz(double d)
{
    // NaN and the infinities must leave before the ".0" step: to_chars writes "nan" and "inf",
    // which hold neither a point nor an "e" and would become "inf.0".
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char tampon[64];
    // Without a precision to_chars writes the shortest digits that read back as the same double,
    // which fit the buffer easily, so the error code is not looked at. 3 comes out as "3" and
    // gains ".0" below; "1e+30" stays as it is.
    const auto sonuc = std::to_chars(tampon, tampon + sizeof tampon, d);
    QString s = QString::fromLatin1(tampon, sonuc.ptr - tampon);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
        s += QStringLiteral(".0");
    return s;
}

class Yazici
{
public:
    Yazici& operator<<(double d) { return ekle(realYaz(d)); }
    Yazici& operator<<(int i) { return ekle(QString::number(i)); }
    Yazici& operator<<(bool b) { return ekle(b ? QStringLiteral("true") : QStringLiteral("false")); }
    // Text goes in without quotes or escapes, so a comma or line break inside it shows up in the
    // result.
    Yazici& operator<<(const QString& s) { return ekle(s); }
    Yazici& operator<<(const QByteArray& b) { return ekle(QStringLiteral("<%1 bayt>").arg(b.size())); }
    template <typename T>
    requires std::is_enum_v<T> Yazici& operator<<(T e) { return ekle(metin(e)); }
    template <typename T> Yazici& operator<<(const std::optional<T>& o)
    {
        // Writing "null" keeps the later fields at their usual place in the list.
        if (!o)
            return ekle(QStringLiteral("null"));
        return *this << *o;
    }
    QString yaz(const char* tur) const
    {
        return QLatin1String(tur) + QLatin1Char('(') + parcalar_.join(QStringLiteral(", ")) +
               QLatin1Char(')');
    }

private:
    Yazici& ekle(const QString& s)
    {
        parcalar_ << s;
        return *this;
    }
    QStringList parcalar_;
};

// Every field in order, for both the hash and the text form.
template <typename Akis> void alanlar(Akis& a, const SahneYazisi& o)
{
    // A field added to the struct must be added here too. The defaulted equality picks it up by
    // itself, but the hash and the text would silently ignore it.
    a << o.x << o.y << o.genislik << o.yukseklik << o.metin << o.yaziTipi << o.punto << o.istenenPunto
      << o.enKucukPunto << o.yatayHiza << o.dikeyHiza << o.enFazlaSatir << o.kirp << o.tekSatir
      << o.harfAraligi << o.icBoslukX << o.icBoslukY << o.ters << o.griZemin << o.dondurme << o.yaziAilesi
      << o.rol;
}
template <typename Akis> void alanlar(Akis& a, const SahneCizgisi& o)
{
    a << o.x << o.y << o.uzunluk << o.kalinlik << o.yatay << o.renk;
}
template <typename Akis> void alanlar(Akis& a, const SahneKutusu& o)
{
    a << o.x << o.y << o.genislik << o.yukseklik << o.renk << o.cerceve;
}
template <typename Akis> void alanlar(Akis& a, const SahneBarkodu& o)
{
    a << o.x << o.y << o.genislik << o.yukseklik << o.tur << o.veri << o.modulMm << o.solBosluk
      << o.yaziGoster;
}
template <typename Akis> void alanlar(Akis& a, const SahneResmi& o)
{
    a << o.x << o.y << o.genislik << o.yukseklik << o.resim << o.pikselGenislik << o.pikselYukseklik;
}

template <typename T> size_t ogeKarmasi(const T& o, size_t tohum, int tur)
{
    Karma k(tohum);
    // The kind goes in first so that items of different kinds with the same leading numbers do not
    // start out alike.
    k << tur;
    alanlar(k, o);
    return k.deger();
}

const char* turAdi(const SahneOgesi& oge)
{
    // Must follow the order of the alternatives in SahneOgesi, since index() selects the name.
    static const char* adlar[] = {"SahneYazisi", "SahneCizgisi", "SahneKutusu", "SahneBarkodu", "SahneResmi"};
    return adlar[oge.index()];
}

} // namespace

QRectF ogeAlani(const SahneOgesi& oge)
{
    return std::visit(
        [](const auto& o) -> QRectF {
            using T = std::decay_t<decltype(o)>;
            // A vertical rule swaps the two sizes: at (10, 5) with length 40 and thickness 0.5 it
            // covers 0.5 × 40 mm. Nothing is checked here, so an empty item can give an empty or
            // non-finite rectangle.
            if constexpr (std::is_same_v<T, SahneCizgisi>)
                return o.yatay ? QRectF(o.x, o.y, o.uzunluk, o.kalinlik)
                               : QRectF(o.x, o.y, o.kalinlik, o.uzunluk);
            else
                return QRectF(o.x, o.y, o.genislik, o.yukseklik);
        },
        oge);
}

bool ogeBos(const SahneOgesi& oge)
{
    return std::visit(
        [](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, SahneCizgisi>)
                return !alanVar(o.x, o.y, o.uzunluk, o.kalinlik);
            else
                return !alanVar(o.x, o.y, o.genislik, o.yukseklik);
        },
        oge);
}

EtiketSahnesi::EtiketSahnesi(double genislikMm, double yukseklikMm, std::vector<SahneOgesi> ogeler,
                             bool deneme)
    : genislikMm_(genislikMm), yukseklikMm_(yukseklikMm),
      ogeler_(std::make_shared<const std::vector<SahneOgesi>>(std::move(ogeler))), deneme_(deneme)
{
}

bool EtiketSahnesi::bos() const
{
    // Only the size counts; a scene with no items but a real size is not empty.
    return !alanVar(0, 0, genislikMm_, yukseklikMm_);
}

bool EtiketSahnesi::operator==(const EtiketSahnesi& diger) const
{
    // The cheap fields come first, then the list pointers, so copies of one scene compare equal
    // without walking the items. Separately built lists are compared item by item.
    return genislikMm_ == diger.genislikMm_ && yukseklikMm_ == diger.yukseklikMm_ &&
           deneme_ == diger.deneme_ && (ogeler_ == diger.ogeler_ || *ogeler_ == *diger.ogeler_);
}

size_t qHash(const SahneYazisi& oge, size_t tohum)
{
    return ogeKarmasi(oge, tohum, 0);
}
size_t qHash(const SahneCizgisi& oge, size_t tohum)
{
    return ogeKarmasi(oge, tohum, 1);
}
size_t qHash(const SahneKutusu& oge, size_t tohum)
{
    return ogeKarmasi(oge, tohum, 2);
}
size_t qHash(const SahneBarkodu& oge, size_t tohum)
{
    return ogeKarmasi(oge, tohum, 3);
}
size_t qHash(const SahneResmi& oge, size_t tohum)
{
    return ogeKarmasi(oge, tohum, 4);
}

size_t qHash(const SahneOgesi& oge, size_t tohum)
{
    return std::visit([tohum](const auto& o) { return qHash(o, tohum); }, oge);
}

size_t qHash(const EtiketSahnesi& sahne, size_t tohum)
{
    Karma k(tohum);
    k << sahne.genislikMm() << sahne.yukseklikMm();
    for (const SahneOgesi& oge : sahne.ogeler())
        k.ekle(qHash(oge, 0));
    k << sahne.deneme();
    return k.deger();
}

QString metin(const SahneOgesi& oge)
{
    return std::visit(
        [&oge](const auto& o) {
            // The visited value supplies the fields, while the name comes from the variant itself
            // because turAdi needs its index.
            Yazici y;
            alanlar(y, o);
            return y.yaz(turAdi(oge));
        },
        oge);
}

QString metin(const EtiketSahnesi& sahne)
{
    QStringList ogeler;
    for (const SahneOgesi& oge : sahne.ogeler())
        ogeler << metin(oge);
    // All four values go into one arg call, which replaces them in a single pass; chained calls
    // would also substitute a "%1" that happens to stand in a label's text.
    return QStringLiteral("EtiketSahnesi(%1×%2, deneme=%3, [%4])")
        .arg(realYaz(sahne.genislikMm()), realYaz(sahne.yukseklikMm()),
             sahne.deneme() ? QStringLiteral("true") : QStringLiteral("false"),
             ogeler.join(QStringLiteral(", ")));
}

} // namespace nuvelo
