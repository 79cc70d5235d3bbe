// The built-in templates of the receipt and the delivery list, one row each: the descriptor the
// editor shows (id, name, details, role styles, font family) beside the drawing that prints it
// (and, for a list, its table). A template cannot be listed without being drawn, and an unknown
// stored id finds the first row, klasik, descriptor and drawing alike.
#include "core/yazi_tipi_kimlikleri.h"
#include "documents/belge_tasarimi.h"
#include "documents/fis_sablonlari.h"
#include "documents/liste_belgesi.h"

#include <initializer_list>
#include <utility>

namespace nuvelo {

namespace {

using Y = YaziTipi;

// An initializer_list only refers to a temporary array that lives until the end of the calling
// expression. It has to be consumed inside that call, as uygula does, and must not be stored in a
// row.
template <typename Rol> using Degisiklikler = std::initializer_list<std::pair<Rol, RolStili>>;

// Lays a template's overrides on a copy of the base map, so the caller's map stays as it was and
// can serve the next template. An override replaces the whole RolStili, size and face together,
// and roles it does not name keep the base style. With the receipt base, rota's {varis, {34,
// siyah}} turns 17 into 34 while gonderenAd stays at 13.
template <typename Rol>
std::map<Rol, RolStili> uygula(std::map<Rol, RolStili> taban, Degisiklikler<Rol> degisiklikler)
{
    // The pairs are applied in order, so the last one wins if a role is given twice. A role the
    // base lacks is added by operator[].
    for (const auto& [rol, stil] : degisiklikler)
        taban[rol] = stil;
    return taban;
}

// Complete starting styles of the receipt. klasik uses them unchanged, and the other receipts
// start from them and name only what differs, so a size changed here reaches every template that
// does not override that role. A new FisRol needs an entry here, otherwise BelgeBaglami::rolStili
// sets it in a default RolStili.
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

// Counterpart of fisTabani for the list, with the same rule: klasik prints these sizes as they
// stand, and the other lists inherit each role they do not override. kisiTel, for example, stays
// at 8 pt in varisa-gore but becomes 8.5 pt in kurumsal-tablo.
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

using S = ListeSutunu;

// The column order shared by the lists that have no order of their own. It is initialised with
// this file's other globals, so listeSablonKayitlariKur, which reads it, has to run after static
// initialisation. Building the rows on first use rather than as globals leaves room for that.
const std::vector<S> altiSutun{S::sira, S::fisNo, S::gonderici, S::alici, S::varis, S::adet};

// A column width given in points; the false flag marks the number as a length and not a share.
SutunGenisligi sabitG(double pt)
{
    return {pt, false};
}
// A column width given as a share; the true flag says that only its ratio to other shares matters,
// so 2.6 here is no length in points.
SutunGenisligi esnekG(double pay)
{
    return {pay, true};
}

// Builds the receipt rows; fisSablonKayitlari calls it once and keeps the result. Each row joins
// the descriptor with the function that draws it. The id is the lookup key, so renaming one sends
// choices stored under the old id to the first row.
std::vector<FisSablonKaydi> fisSablonKayitlariKur()
{
    using R = FisRol;
    // Kept unmodified because klasik takes it as it is, while the upright variant below is a
    // separate copy.
    const auto taban = fisTabani();
    // Every template but klasik sets the office name upright.
    const auto digerTaban = uygula(taban, {{R::subeAd, {24, Y::siyah}}, {R::subeAdTek, {27, Y::siyah}}});
    // Font family id given to each row built by the helper below. Only klasik uses
    // varsayilanYaziTipiKimligi instead.
    const QString carlito = QStringLiteral("carlito");
    // Builds one row from two layers of overrides: digerTaban has already made the office name
    // upright, then d adds the template's own changes. ortali therefore gets subeAd at 26 pt from
    // d, while sade, which does not name the role, keeps the 24 pt of digerTaban. Capturing by
    // reference is fine because the helper is only called inside this function.
    auto sablon = [&](FisCizimi cizim, const char* kimlik, const char* baslik, const char* aciklama,
                      Degisiklikler<R> d) {
        // The texts arrive as const char*, so they are decoded at run time with fromUtf8.
        // QStringLiteral works only on a literal written in place, and the names hold Turkish
        // letters that need UTF-8 decoding.
        return FisSablonKaydi{{QString::fromUtf8(kimlik), QString::fromUtf8(baslik), uygula(digerTaban, d),
                               QString::fromUtf8(aciklama), carlito},
                              std::move(cizim)};
    };
    // klasik has to stay first, because kayitBul falls back to the front row. It is written out in
    // full since the helper would give it the upright office name and the carlito family. The
    // order of the rows is also the order of fisSablonlari and fisSablonKimlikleri.
    return {
        FisSablonKaydi{{QStringLiteral("klasik"), QStringLiteral("Klasik"), taban,
                        QStringLiteral("Şu anki fiş: üç kutulu üst bölüm, altta imza ve ücret."),
                        varsayilanYaziTipiKimligi},
                       klasikFis},
        sablon(ucSutunFis, "uc-sutun", "Üç Sütun",
               "Gönderen, alıcı ve varış eşit üç sütun; ücret tam genişlikte.",
               {{R::varis, {24, Y::siyah}},
                {R::adet, {18, Y::siyah}},
                {R::ucret, {28, Y::kalin}},
                {R::arac, {12, Y::normal}},
                {R::duzenleyen, {12, Y::kalin}}}),
        sablon(rotaFis, "rota", "Rota", "Çıkıştan varışa yol şeridi; altında taraflar ve özet.",
               {{R::varis, {34, Y::siyah}},
                {R::aliciAd, {15, Y::siyah}},
                {R::aliciTel, {12, Y::normal}},
                {R::adet, {26, Y::siyah}},
                {R::ucret, {28, Y::kalin}},
                {R::arac, {13, Y::normal}}}),
        sablon(ikiBolmeliFis, "iki-bolmeli", "İki Bölmeli",
               "Sol yarıda taraflar ve varış, sağ yarıda adet, ücret, araç.",
               {{R::varis, {32, Y::siyah}},
                {R::aliciAd, {15, Y::siyah}},
                {R::aliciTel, {12, Y::normal}},
                {R::adet, {34, Y::siyah}},
                {R::ucret, {30, Y::kalin}},
                {R::arac, {13, Y::normal}},
                {R::duzenleyen, {13, Y::kalin}}}),
        sablon(resmiTabloFis, "resmi-tablo", "Resmî Tablo", "Etiket / değer tablosu; resmî form görünümü.",
               {{R::varis, {30, Y::siyah}}, {R::adet, {15, Y::siyah}}, {R::ucret, {20, Y::kalin}}}),
        sablon(sagPanelFis, "sag-panel", "Sağ Panel", "Sağda çerçeveli özet paneli: varış, adet, ücret.",
               {{R::varis, {28, Y::siyah}},
                {R::aliciAd, {15, Y::siyah}},
                {R::aliciTel, {12, Y::normal}},
                {R::adet, {36, Y::siyah}},
                {R::ucret, {26, Y::kalin}},
                {R::arac, {11.5, Y::normal}},
                {R::duzenleyen, {11.5, Y::kalin}}}),
        sablon(faturaFis, "fatura", "Fatura Tipi", "Taraflar, kalem satırı ve sağda toplam kutusu.",
               {{R::varis, {26, Y::siyah}}, {R::adet, {24, Y::siyah}}, {R::ucret, {26, Y::kalin}}}),
        sablon(ortaliFis, "ortali", "Ortalı Resmî", "Ortalı, çift çerçeveli resmî belge.",
               {{R::subeAd, {26, Y::siyah}},
                {R::subeAdTek, {26, Y::siyah}},
                {R::gonderenAd, {14, Y::siyah}},
                {R::aliciAd, {14, Y::siyah}},
                {R::varis, {38, Y::siyah}},
                {R::adet, {26, Y::siyah}},
                {R::ucret, {26, Y::kalin}},
                {R::arac, {13, Y::normal}}}),
        sablon(kurumsalFormFis, "kurumsal-form", "Kurumsal Form",
               "Kurumsal üst bilgi (logo alanı), ince çizgili form hücreleri.",
               {{R::baslik, {15, Y::kalin}},
                {R::gonderenAd, {14, Y::siyah}},
                {R::aliciAd, {14, Y::siyah}},
                {R::varis, {30, Y::siyah}},
                {R::adet, {30, Y::siyah}},
                {R::ucret, {30, Y::kalin}},
                {R::arac, {12, Y::normal}},
                {R::duzenleyen, {12, Y::kalin}}}),
        sablon(sadeFis, "sade", "Sade", "Çerçevesiz; yalnızca yatay çizgiler, bol boşluk.",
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

// Builds the list rows the way fisSablonKayitlariKur builds the receipts, but each row carries a
// pair of drawing functions, one for the top and one for the body, and the layout of its table.
// The columns are thus chosen beside the drawing that has to suit them.
std::vector<ListeSablonKaydi> listeSablonKayitlariKur()
{
    using R = ListeRol;
    // Left unchanged for the klasik row, as in the receipt builder.
    const auto taban = listeTabani();
    // Only the face changes here; the sizes 22 and 25 repeat those of listeTabani. An override
    // replaces size and face together, so a change to the base size of the office name must be
    // repeated on this line.
    const auto digerTaban = uygula(taban, {{R::subeAd, {22, Y::siyah}}, {R::subeAdTek, {25, Y::siyah}}});
    // Family id for each list row made by the helper; klasik again takes the default id.
    const QString carlito = QStringLiteral("carlito");
    // List version of the row helper. The drawing and the table layout come first in the argument
    // list, before the id and texts, though the record stores the descriptor first.
    auto sablon = [&](ListeSablonCizimi cizim, ListeTabloDuzeni duzen, const char* kimlik, const char* baslik,
                      const char* aciklama, Degisiklikler<R> d) {
        // cizim and duzen are the helper's own by-value parameters, so they can be moved into the
        // record. d is read by uygula within the same call, while its backing array is still
        // alive.
        return ListeSablonKaydi{{QString::fromUtf8(kimlik), QString::fromUtf8(baslik), uygula(digerTaban, d),
                                 QString::fromUtf8(aciklama), carlito},
                                std::move(cizim),
                                std::move(duzen)};
    };
    // The framed totals and the signature boxes under the table, with the gaps before each.
    auto cerceveliGovde = [](double toplamOncesi, double imzaOncesi) {
        // The gaps are captured by value because this inner function is stored in the row and runs
        // long after the builder has returned; a reference would dangle. cerceveliGovde(7, 8)
        // gives a body that leaves 7 before the totals and 8 before the signatures.
        return [toplamOncesi, imzaOncesi](const ListeBelgesi& b) {
            return cerceveliToplamliGovde(b, toplamOncesi, imzaOncesi);
        };
    };
    // klasik comes first for the same fallback as in the receipts. The columns follow the drawing:
    // varisa-gore has no varis column because its rows are grouped by destination, and defter adds
    // not_ for handwriting. Width entries are partial: kompakt fixes four columns at 30, 82, 78
    // and 32 pt, 222 pt in all, and names no width for gonderici and alici. Keep the width entries
    // in step with the column list when a column is added or dropped.
    return {
        ListeSablonKaydi{{QStringLiteral("klasik"), QStringLiteral("Klasik"), taban,
                          QStringLiteral("Şu anki liste: çerçeveli tablo, altta toplam ve ücret."),
                          varsayilanYaziTipiKimligi},
                         {klasikListeUstu, klasikListeGovdesi},
                         {altiSutun, CizgiStili::tam, false, 2.0, {}}},
        sablon({kurumsalTabloUstu, cerceveliGovde(7, 8)}, {altiSutun, CizgiStili::tam, false, 1.5, {}},
               "kurumsal-tablo", "Kurumsal Tablo", "Kurumsal üst bilgi, ince çizgili tam tablo.",
               {{R::baslik, {14, Y::kalin}},
                {R::subeAd, {22, Y::siyah}},
                {R::subeAdTek, {22, Y::siyah}},
                {R::kisiAd, {10, Y::kalin}},
                {R::varis, {10, Y::kalin}},
                {R::kisiTel, {8.5, Y::normal}},
                {R::ucret, {16, Y::kalin}}}),
        sablon({varisaGoreUstu, varisaGoreGovdesi},
               {{S::sira, S::fisNo, S::gonderici, S::alici, S::adet}, CizgiStili::sade, false, 1.2, {}},
               "varisa-gore", "Varışa Göre", "Satırlar varışa göre gruplanır; her grubun ara toplamı var.",
               {{R::baslik, {14, Y::kalin}},
                {R::subeAd, {22, Y::siyah}},
                {R::subeAdTek, {22, Y::siyah}},
                {R::kisiAd, {9.5, Y::kalin}},
                {R::varis, {10.5, Y::kalin}},
                {R::ucret, {15, Y::kalin}}}),
        sablon(
            {kompaktUstu, cerceveliGovde(5, 6)},
            {altiSutun,
             CizgiStili::tam,
             true,
             1.4,
             {{S::sira, sabitG(30)}, {S::fisNo, sabitG(82)}, {S::varis, sabitG(78)}, {S::adet, sabitG(32)}}},
            "kompakt", "Kompakt", "Sayfaya en çok satır sığan sıkı düzen.",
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
        sablon(
            {varisOndeUstu, varisOndeGovdesi},
            {{S::varis, S::adet, S::fisNo, S::gonderici, S::alici, S::sira},
             CizgiStili::tam,
             false,
             2.0,
             {{S::varis, sabitG(92)}, {S::adet, sabitG(38)}, {S::fisNo, sabitG(84)}, {S::sira, sabitG(30)}}},
            "varis-onde", "Varış Önde", "Varış ilk sütunda, büyük ve kalın; sıra no en sağda küçük.",
            {{R::baslik, {14, Y::kalin}},
             {R::subeAd, {22, Y::siyah}},
             {R::subeAdTek, {22, Y::siyah}},
             {R::kisiAd, {9.5, Y::kalin}},
             {R::varis, {15, Y::kalin}},
             {R::adet, {15, Y::kalin}},
             {R::ucret, {15, Y::kalin}}}),
        sablon({defterUstu, defterGovdesi, false, false},
               {{S::sira, S::fisNo, S::gonderici, S::alici, S::varis, S::adet, S::not_},
                CizgiStili::yatay,
                false,
                3.5,
                {{S::fisNo, sabitG(78)},
                 {S::gonderici, esnekG(2.6)},
                 {S::alici, esnekG(2.3)},
                 {S::varis, sabitG(70)},
                 {S::not_, sabitG(56)}}},
               "defter", "Defter", "Yalnızca yatay çizgiler; el yazısı not için boş sütun.",
               {{R::baslik, {14, Y::kalin}},
                {R::subeAd, {22, Y::siyah}},
                {R::subeAdTek, {22, Y::siyah}},
                {R::kisiAd, {9.5, Y::kalin}},
                {R::varis, {9.5, Y::kalin}},
                {R::ucret, {16, Y::kalin}}}),
        sablon({resmiEvrakUstu, resmiEvrakGovdesi}, {altiSutun, CizgiStili::tam, false, 1.5, {}},
               "resmi-evrak", "Resmî Evrak", "Üstte bilgi tablosu, altta tablo ve imza bloğu.",
               {{R::baslik, {12, Y::kalin}},
                {R::subeAd, {19, Y::siyah}},
                {R::subeAdTek, {19, Y::siyah}},
                {R::kisiAd, {9.5, Y::kalin}},
                {R::varis, {9.5, Y::kalin}},
                {R::listeNo, {13, Y::kalin}},
                {R::kesimTarih, {13, Y::kalin}},
                {R::listeAdi, {15, Y::siyah}},
                {R::ucret, {17, Y::kalin}}}),
        sablon({yanBaslikUstu, cerceveliGovde(6, 8), true, true},
               {altiSutun, CizgiStili::tam, false, 1.5, {}}, "yan-baslik", "Yan Başlık",
               "Solda dikey başlık şeridi (çerçeveli), tablo sağda.",
               {{R::baslik, {17, Y::kalin}},
                {R::subeAd, {21, Y::siyah}},
                {R::subeAdTek, {21, Y::siyah}},
                {R::kisiAd, {9.5, Y::kalin}},
                {R::varis, {9.5, Y::kalin}},
                {R::ucret, {15, Y::kalin}}}),
        sablon({ozetKutuluUstu, ozetKutuluGovdesi}, {altiSutun, CizgiStili::tam, false, 1.5, {}},
               "ozet-kutulu", "Özet Kutulu", "Üstte üç özet kutusu: gönderi, parça, ücret.",
               {{R::baslik, {14, Y::kalin}},
                {R::subeAd, {21, Y::siyah}},
                {R::subeAdTek, {21, Y::siyah}},
                {R::kisiAd, {9.5, Y::kalin}},
                {R::varis, {9.5, Y::kalin}},
                {R::ucret, {17, Y::kalin}}}),
        sablon({sadeListeUstu, sadeListeGovdesi, false, false}, {altiSutun, CizgiStili::sade, false, 2.5, {}},
               "sade", "Sade", "Süssüz; başlık, tablo, imza. En az mürekkep.",
               {{R::baslik, {14, Y::kalin}},
                {R::subeAd, {22, Y::siyah}},
                {R::subeAdTek, {22, Y::siyah}},
                {R::kisiAd, {9.5, Y::kalin}},
                {R::varis, {9.5, Y::kalin}},
                {R::ucret, {16, Y::kalin}}}),
    };
}

// Finds a row by exact, case-sensitive id, so "rota" finds its receipt but "Rota" ends at the
// first row. The result refers into the given vector, which therefore has to outlive it; the
// registries below are static for that reason.
template <typename Kayit> const Kayit& kayitBul(const std::vector<Kayit>& kayitlar, const QString& kimlik)
{
    for (const auto& k : kayitlar)
        if (k.tanim.kimlik == kimlik)
            return k;
    // front() needs at least one row, so a registry must never be empty.
    return kayitlar.front();
}

// Copies the descriptors out of the rows in their order. Sablon cannot be deduced from the
// arguments, so callers name it, as in tanimlar<FisSablonu>.
template <typename Sablon, typename Kayit> std::vector<Sablon> tanimlar(const std::vector<Kayit>& kayitlar)
{
    std::vector<Sablon> sonuc;
    for (const auto& k : kayitlar)
        sonuc.push_back(k.tanim);
    return sonuc;
}

// Collects the ids in row order, so index i here is the same template as index i in the result of
// tanimlar.
template <typename Kayit> QStringList kimlikler(const std::vector<Kayit>& kayitlar)
{
    QStringList sonuc;
    for (const auto& k : kayitlar)
        sonuc << k.tanim.kimlik;
    return sonuc;
}

} // namespace

// The one receipt registry. The other receipt lookups and lists below derive from it, so adding a
// row in the builder is enough to make a template known to all of them.
const std::vector<FisSablonKaydi>& fisSablonKayitlari()
{
    // Built on the first call and kept until the program ends; C++ guarantees a single
    // initialisation even when threads race here. Since the vector is const, references to its
    // rows stay valid.
    static const auto kayitlar = fisSablonKayitlariKur();
    return kayitlar;
}

// The list registry, built once on first use and held under the same lifetime as the receipt
// registry.
const std::vector<ListeSablonKaydi>& listeSablonKayitlari()
{
    static const auto kayitlar = listeSablonKayitlariKur();
    return kayitlar;
}

// Gives the whole row, for callers that need the drawing as well as the descriptor. It always
// returns a row, so a caller that must detect an unknown id has to compare tanim.kimlik with what
// it asked for.
const FisSablonKaydi& fisSablonKaydiBul(const QString& kimlik)
{
    return kayitBul(fisSablonKayitlari(), kimlik);
}

// List counterpart; the row found also holds the table layout, so top, body and columns always
// come from the same template.
const ListeSablonKaydi& listeSablonKaydiBul(const QString& kimlik)
{
    return kayitBul(listeSablonKayitlari(), kimlik);
}

// Descriptors without their drawings, in registry order. The list is a copy made once; building it
// first builds the registry if nothing has asked for it yet.
const std::vector<FisSablonu>& fisSablonlari()
{
    static const auto sablonlar = tanimlar<FisSablonu>(fisSablonKayitlari());
    return sablonlar;
}

// The same one-time copy for the lists.
const std::vector<ListeSablonu>& listeSablonlari()
{
    static const auto sablonlar = tanimlar<ListeSablonu>(listeSablonKayitlari());
    return sablonlar;
}

// Receipt ids in registry order, starting with klasik, which is also the fallback of the lookup.
const QStringList& fisSablonKimlikleri()
{
    static const QStringList liste = kimlikler(fisSablonKayitlari());
    return liste;
}

// List ids in registry order. Receipts and lists are separate sets: klasik and sade occur in both,
// while rota exists only as a receipt.
const QStringList& listeSablonKimlikleri()
{
    static const QStringList liste = kimlikler(listeSablonKayitlari());
    return liste;
}

// Returns the descriptor inside the registry row, not the copy held by fisSablonlari. Compare
// templates by kimlik, since the addresses differ.
const FisSablonu& fisSablonuBul(const QString& kimlik)
{
    return fisSablonKaydiBul(kimlik).tanim;
}

// As for receipts, the reference points into the registry and lasts as long as the program.
const ListeSablonu& listeSablonuBul(const QString& kimlik)
{
    return listeSablonKaydiBul(kimlik).tanim;
}

} // namespace nuvelo
