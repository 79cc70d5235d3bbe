// Document design value, its tolerant reader and the built-in template descriptors.
#include "documents/belge_tasarimi.h"

#include "core/ayarlar.h"
#include "core/yazi_tipi_kimlikleri.h"

#include <QHash>

#include <initializer_list>
#include <utility>

namespace nuvelo {

namespace {

using Y = YaziTipi;

template <typename Rol> using Degisiklikler = std::initializer_list<std::pair<Rol, RolStili>>;

template <typename Rol>
std::map<Rol, RolStili> uygula(std::map<Rol, RolStili> taban, Degisiklikler<Rol> degisiklikler)
{
    for (const auto& [rol, stil] : degisiklikler)
        taban[rol] = stil;
    return taban;
}

std::map<FisRol, RolStili> fisTabani()
{
    using R = FisRol;
    return {
        {R::baslik, {12, Y::kalin}},
        {R::subeAd, {24, Y::kalinItalik}},
        {R::subeAdTek, {27, Y::kalinItalik}},
        {R::subeTel, {8.5, Y::normal}},
        {R::fisNoEtiket, {7, Y::kalin}},
        {R::fisNo, {12, Y::kalin}},
        {R::tarih, {12, Y::kalin}},
        {R::bolumBasligi, {8, Y::kalin}},
        {R::gonderenAd, {13, Y::siyah}},
        {R::gonderenTel, {11, Y::normal}},
        {R::gonderenAdres, {10, Y::normal}},
        {R::aliciAd, {13, Y::siyah}},
        {R::aliciTel, {11, Y::normal}},
        {R::varis, {17, Y::siyah}},
        {R::arac, {11, Y::normal}},
        {R::duzenleyen, {13, Y::kalin}},
        {R::adet, {15, Y::siyah}},
        {R::ucret, {24, Y::kalin}},
        {R::imza, {8, Y::kalin}},
        {R::altNot, {8, Y::normal}},
    };
}

std::map<ListeRol, RolStili> listeTabani()
{
    using R = ListeRol;
    return {
        {R::baslik, {12, Y::kalin}},
        {R::subeAd, {22, Y::kalinItalik}},
        {R::subeAdTek, {25, Y::kalinItalik}},
        {R::subeTel, {8.5, Y::normal}},
        {R::kutuEtiketi, {7, Y::kalin}},
        {R::listeNo, {12, Y::kalin}},
        {R::kesimTarih, {12, Y::kalin}},
        {R::listeAdi, {15, Y::siyah}},
        {R::aciklama, {10.5, Y::kalin}},
        {R::duzenleyen, {10.5, Y::kalin}},
        {R::tabloBaslik, {7.5, Y::kalin}},
        {R::sira, {9.5, Y::kalin}},
        {R::fisNo, {8.5, Y::kalin}},
        {R::kisiAd, {9.5, Y::kalin}},
        {R::kisiTel, {8, Y::normal}},
        {R::varis, {9.5, Y::kalin}},
        {R::adet, {11, Y::kalin}},
        {R::toplam, {11, Y::kalin}},
        {R::ucretEtiketi, {7, Y::kalin}},
        {R::ucret, {13, Y::kalin}},
        {R::imza, {7, Y::kalin}},
        {R::imzaAd, {9, Y::normal}},
        {R::sayfaNo, {8, Y::kalin}},
        {R::dipnot, {7, Y::normal}},
    };
}

std::vector<FisSablonu> fisSablonlariKur()
{
    using R = FisRol;
    const auto taban = fisTabani();
    // Every template but klasik sets the office name upright.
    const auto digerTaban = uygula(taban, {{R::subeAd, {24, Y::siyah}}, {R::subeAdTek, {27, Y::siyah}}});
    const QString carlito = QStringLiteral("carlito");
    auto sablon = [&](const char* kimlik, const char* baslik, const char* aciklama, Degisiklikler<R> d) {
        return FisSablonu{QString::fromUtf8(kimlik), QString::fromUtf8(baslik), uygula(digerTaban, d),
                          QString::fromUtf8(aciklama), carlito};
    };
    return {
        FisSablonu{QStringLiteral("klasik"), QStringLiteral("Klasik"), taban,
                   QStringLiteral("Şu anki fiş: üç kutulu üst bölüm, altta imza ve ücret."),
                   varsayilanYaziTipiKimligi},
        sablon("uc-sutun", "Üç Sütun", "Gönderen, alıcı ve varış eşit üç sütun; ücret tam genişlikte.",
               {{R::varis, {24, Y::siyah}},
                {R::adet, {18, Y::siyah}},
                {R::ucret, {28, Y::kalin}},
                {R::arac, {12, Y::normal}},
                {R::duzenleyen, {12, Y::kalin}}}),
        sablon("rota", "Rota", "Çıkıştan varışa yol şeridi; altında taraflar ve özet.",
               {{R::varis, {34, Y::siyah}},
                {R::aliciAd, {15, Y::siyah}},
                {R::aliciTel, {12, Y::normal}},
                {R::adet, {26, Y::siyah}},
                {R::ucret, {28, Y::kalin}},
                {R::arac, {13, Y::normal}}}),
        sablon("iki-bolmeli", "İki Bölmeli", "Sol yarıda taraflar ve varış, sağ yarıda adet, ücret, araç.",
               {{R::varis, {32, Y::siyah}},
                {R::aliciAd, {15, Y::siyah}},
                {R::aliciTel, {12, Y::normal}},
                {R::adet, {34, Y::siyah}},
                {R::ucret, {30, Y::kalin}},
                {R::arac, {13, Y::normal}},
                {R::duzenleyen, {13, Y::kalin}}}),
        sablon("resmi-tablo", "Resmî Tablo", "Etiket / değer tablosu; resmî form görünümü.",
               {{R::varis, {30, Y::siyah}}, {R::adet, {15, Y::siyah}}, {R::ucret, {20, Y::kalin}}}),
        sablon("sag-panel", "Sağ Panel", "Sağda çerçeveli özet paneli: varış, adet, ücret.",
               {{R::varis, {28, Y::siyah}},
                {R::aliciAd, {15, Y::siyah}},
                {R::aliciTel, {12, Y::normal}},
                {R::adet, {36, Y::siyah}},
                {R::ucret, {26, Y::kalin}},
                {R::arac, {11.5, Y::normal}},
                {R::duzenleyen, {11.5, Y::kalin}}}),
        sablon("fatura", "Fatura Tipi", "Taraflar, kalem satırı ve sağda toplam kutusu.",
               {{R::varis, {26, Y::siyah}}, {R::adet, {24, Y::siyah}}, {R::ucret, {26, Y::kalin}}}),
        sablon("ortali", "Ortalı Resmî", "Ortalı, çift çerçeveli resmî belge.",
               {{R::subeAd, {26, Y::siyah}},
                {R::subeAdTek, {26, Y::siyah}},
                {R::gonderenAd, {14, Y::siyah}},
                {R::aliciAd, {14, Y::siyah}},
                {R::varis, {38, Y::siyah}},
                {R::adet, {26, Y::siyah}},
                {R::ucret, {26, Y::kalin}},
                {R::arac, {13, Y::normal}}}),
        sablon("kurumsal-form", "Kurumsal Form",
               "Kurumsal üst bilgi (logo alanı), ince çizgili form hücreleri.",
               {{R::baslik, {15, Y::kalin}},
                {R::gonderenAd, {14, Y::siyah}},
                {R::aliciAd, {14, Y::siyah}},
                {R::varis, {30, Y::siyah}},
                {R::adet, {30, Y::siyah}},
                {R::ucret, {30, Y::kalin}},
                {R::arac, {12, Y::normal}},
                {R::duzenleyen, {12, Y::kalin}}}),
        sablon("sade", "Sade", "Çerçevesiz; yalnızca yatay çizgiler, bol boşluk.",
               {{R::baslik, {15, Y::kalin}},
                {R::gonderenAd, {14, Y::siyah}},
                {R::aliciAd, {14, Y::siyah}},
                {R::varis, {36, Y::siyah}},
                {R::adet, {36, Y::siyah}},
                {R::ucret, {36, Y::kalin}},
                {R::arac, {12, Y::normal}},
                {R::duzenleyen, {12, Y::kalin}}}),
    };
}

std::vector<ListeSablonu> listeSablonlariKur()
{
    using R = ListeRol;
    const auto taban = listeTabani();
    const auto digerTaban = uygula(taban, {{R::subeAd, {22, Y::siyah}}, {R::subeAdTek, {25, Y::siyah}}});
    const QString carlito = QStringLiteral("carlito");
    auto sablon = [&](const char* kimlik, const char* baslik, const char* aciklama, Degisiklikler<R> d) {
        return ListeSablonu{QString::fromUtf8(kimlik), QString::fromUtf8(baslik), uygula(digerTaban, d),
                            QString::fromUtf8(aciklama), carlito};
    };
    return {
        ListeSablonu{QStringLiteral("klasik"), QStringLiteral("Klasik"), taban,
                     QStringLiteral("Şu anki liste: çerçeveli tablo, altta toplam ve ücret."),
                     varsayilanYaziTipiKimligi},
        sablon("kurumsal-tablo", "Kurumsal Tablo", "Kurumsal üst bilgi, ince çizgili tam tablo.",
               {{R::baslik, {14, Y::kalin}},
                {R::subeAd, {22, Y::siyah}},
                {R::subeAdTek, {22, Y::siyah}},
                {R::kisiAd, {10, Y::kalin}},
                {R::varis, {10, Y::kalin}},
                {R::kisiTel, {8.5, Y::normal}},
                {R::ucret, {16, Y::kalin}}}),
        sablon("varisa-gore", "Varışa Göre", "Satırlar varışa göre gruplanır; her grubun ara toplamı var.",
               {{R::baslik, {14, Y::kalin}},
                {R::subeAd, {22, Y::siyah}},
                {R::subeAdTek, {22, Y::siyah}},
                {R::kisiAd, {9.5, Y::kalin}},
                {R::varis, {10.5, Y::kalin}},
                {R::ucret, {15, Y::kalin}}}),
        sablon("kompakt", "Kompakt", "Sayfaya en çok satır sığan sıkı düzen.",
               {{R::baslik, {13, Y::kalin}},
                {R::subeAd, {20, Y::siyah}},
                {R::subeAdTek, {20, Y::siyah}},
                {R::kisiAd, {9, Y::kalin}},
                {R::kisiTel, {8, Y::normal}},
                {R::fisNo, {9, Y::kalin}},
                {R::sira, {9, Y::kalin}},
                {R::varis, {9, Y::kalin}},
                {R::adet, {9, Y::kalin}},
                {R::ucret, {14, Y::kalin}}}),
        sablon("varis-onde", "Varış Önde", "Varış ilk sütunda, büyük ve kalın; sıra no en sağda küçük.",
               {{R::baslik, {14, Y::kalin}},
                {R::subeAd, {22, Y::siyah}},
                {R::subeAdTek, {22, Y::siyah}},
                {R::kisiAd, {9.5, Y::kalin}},
                {R::varis, {15, Y::kalin}},
                {R::adet, {15, Y::kalin}},
                {R::ucret, {15, Y::kalin}}}),
        sablon("defter", "Defter", "Yalnızca yatay çizgiler; el yazısı not için boş sütun.",
               {{R::baslik, {14, Y::kalin}},
                {R::subeAd, {22, Y::siyah}},
                {R::subeAdTek, {22, Y::siyah}},
                {R::kisiAd, {9.5, Y::kalin}},
                {R::varis, {9.5, Y::kalin}},
                {R::ucret, {16, Y::kalin}}}),
        sablon("resmi-evrak", "Resmî Evrak", "Üstte bilgi tablosu, altta tablo ve imza bloğu.",
               {{R::baslik, {12, Y::kalin}},
                {R::subeAd, {19, Y::siyah}},
                {R::subeAdTek, {19, Y::siyah}},
                {R::kisiAd, {9.5, Y::kalin}},
                {R::varis, {9.5, Y::kalin}},
                {R::listeNo, {13, Y::kalin}},
                {R::kesimTarih, {13, Y::kalin}},
                {R::listeAdi, {15, Y::siyah}},
                {R::ucret, {17, Y::kalin}}}),
        sablon("yan-baslik", "Yan Başlık", "Solda dikey başlık şeridi (çerçeveli), tablo sağda.",
               {{R::baslik, {17, Y::kalin}},
                {R::subeAd, {21, Y::siyah}},
                {R::subeAdTek, {21, Y::siyah}},
                {R::kisiAd, {9.5, Y::kalin}},
                {R::varis, {9.5, Y::kalin}},
                {R::ucret, {15, Y::kalin}}}),
        sablon("ozet-kutulu", "Özet Kutulu", "Üstte üç özet kutusu: gönderi, parça, ücret.",
               {{R::baslik, {14, Y::kalin}},
                {R::subeAd, {21, Y::siyah}},
                {R::subeAdTek, {21, Y::siyah}},
                {R::kisiAd, {9.5, Y::kalin}},
                {R::varis, {9.5, Y::kalin}},
                {R::ucret, {17, Y::kalin}}}),
        sablon("sade", "Sade", "Süssüz; başlık, tablo, imza. En az mürekkep.",
               {{R::baslik, {14, Y::kalin}},
                {R::subeAd, {22, Y::siyah}},
                {R::subeAdTek, {22, Y::siyah}},
                {R::kisiAd, {9.5, Y::kalin}},
                {R::varis, {9.5, Y::kalin}},
                {R::ucret, {16, Y::kalin}}}),
    };
}

template <typename Sablon> QStringList kimlikler(const std::vector<Sablon>& sablonlar)
{
    QStringList sonuc;
    for (const auto& s : sablonlar)
        sonuc << s.kimlik;
    return sonuc;
}

template <typename Sablon> const Sablon& bul(const std::vector<Sablon>& sablonlar, const QString& kimlik)
{
    for (const auto& s : sablonlar)
        if (s.kimlik == kimlik)
            return s;
    return sablonlar.front();
}

std::optional<bool> mantiksal(const SiraliJson& harita, const char* anahtar)
{
    const auto it = harita.find(anahtar);
    if (it == harita.end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

std::optional<QString> metin(const SiraliJson& harita, const char* anahtar)
{
    const auto it = harita.find(anahtar);
    if (it == harita.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

const std::vector<FisSablonu>& fisSablonlari()
{
    static const auto sablonlar = fisSablonlariKur();
    return sablonlar;
}

const std::vector<ListeSablonu>& listeSablonlari()
{
    static const auto sablonlar = listeSablonlariKur();
    return sablonlar;
}

const QStringList& fisSablonKimlikleri()
{
    static const QStringList liste = kimlikler(fisSablonlari());
    return liste;
}

const QStringList& listeSablonKimlikleri()
{
    static const QStringList liste = kimlikler(listeSablonlari());
    return liste;
}

const FisSablonu& fisSablonuBul(const QString& kimlik)
{
    return bul(fisSablonlari(), kimlik);
}
const ListeSablonu& listeSablonuBul(const QString& kimlik)
{
    return bul(listeSablonlari(), kimlik);
}

SiraliJson BelgeTasarimi::haritaya() const
{
    SiraliJson harita = SiraliJson::object();
    harita["sablon"] = sablon.toStdString();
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
    if (const auto s = metin(harita, "sablon"); s && gecerliSablonlar.contains(*s))
        t.sablon = *s;
    if (const auto a = metin(harita, "yaziAilesi"); a && yaziTipiVarMi(*a))
        t.yaziAilesi = *a;
    t.buyukHarf = mantiksal(harita, "buyukHarf").value_or(false);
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
    if (d.yaziAilesi)
        t.yaziAilesi = d.yaziAilesi;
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

Ayarlar fisTasarimiAyarla(const Ayarlar& ayarlar, const BelgeTasarimi& tasarim)
{
    return ayarlar.kopyala({.fisTasarimiJson = belgeTasarimiMetni(tasarim)});
}

Ayarlar listeTasarimiAyarla(const Ayarlar& ayarlar, const BelgeTasarimi& tasarim)
{
    return ayarlar.kopyala({.listeTasarimiJson = belgeTasarimiMetni(tasarim)});
}

} // namespace nuvelo

size_t std::hash<nuvelo::BelgeTasarimi>::operator()(const nuvelo::BelgeTasarimi& tasarim) const noexcept
{
    return qHash(nuvelo::belgeTasarimiMetni(tasarim));
}
