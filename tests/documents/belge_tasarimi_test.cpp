// Document design: tolerant reading of stored texts, text form and identity, copies, and the
// template descriptors with their role styles.
#include "core/ayarlar.h"
#include "documents/belge_tasarimi.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace nuvelo;

namespace {

// Texts are compared as a whole, so key order and spacing count here. There is no "yaziAilesi" key
// because an unset family is left out, not written as null.
const QString varsayilanMetin = QStringLiteral(
    R"({"sablon":"klasik","buyukHarf":false,"logoGoster":true,"acikGri":false,"kimlikGizle":false})");

} // namespace

// Tolerance has two levels. A text that is no JSON object gives no design at all, while inside an
// object each unusable value falls back to its own default and the others are kept.
TEST(BelgeTasarimi, KayitliMetinHosgoruyleOkunur)
{
    struct Satir
    {
        const char* aciklama;
        std::optional<QString> metin;
        // Chooses the template ids handed to the reader: list ids if true, receipt ids if false.
        bool listeKimlikleri;
        std::optional<QString> beklenen; // text form of the result; none: the reader answers none
    };
    // Values are not converted between types: "1", 0, "true" and 1 are no booleans, so
    // {"logoGoster":0} still gives true. Unknown keys such as "fazla" are ignored. "rota" is kept
    // with the receipt ids but becomes "klasik" with the list ids, where it is unknown.
    const std::vector<Satir> tablo{
        {"yok", std::nullopt, false, std::nullopt},
        {"bos", QString(), false, std::nullopt},
        {"dizi", QStringLiteral("[1,2]"), false, std::nullopt},
        {"metin", QStringLiteral("\"klasik\""), false, std::nullopt},
        {"sayi", QStringLiteral("3"), false, std::nullopt},
        {"null", QStringLiteral("null"), false, std::nullopt},
        {"bozuk", QStringLiteral("{\"sablon\":"), false, std::nullopt},
        {"bos nesne", QStringLiteral("{}"), false, varsayilanMetin},
        {"fis sablonu", QStringLiteral(R"({"sablon":"rota"})"), false,
         QStringLiteral(
             R"({"sablon":"rota","buyukHarf":false,"logoGoster":true,"acikGri":false,"kimlikGizle":false})")},
        {"rota liste kimlikleriyle", QStringLiteral(R"({"sablon":"rota"})"), true, varsayilanMetin},
        {"sade iki listede", QStringLiteral(R"({"sablon":"sade"})"), true,
         QStringLiteral(
             R"({"sablon":"sade","buyukHarf":false,"logoGoster":true,"acikGri":false,"kimlikGizle":false})")},
        {"sablon sayi", QStringLiteral(R"({"sablon":7})"), false, varsayilanMetin},
        {"metin olarak 1",
         QStringLiteral(R"({"buyukHarf":"1","logoGoster":0,"acikGri":"true","kimlikGizle":1})"), false,
         varsayilanMetin},
        {"mantiksal degerler",
         QStringLiteral(
             R"({"buyukHarf":true,"logoGoster":false,"acikGri":true,"kimlikGizle":true,"fazla":1})"),
         true,
         QStringLiteral(
             R"({"sablon":"klasik","buyukHarf":true,"logoGoster":false,"acikGri":true,"kimlikGizle":true})")},
        {"bilinen aile", QStringLiteral(R"({"yaziAilesi":"lato"})"), false,
         QStringLiteral(
             R"({"sablon":"klasik","yaziAilesi":"lato","buyukHarf":false,"logoGoster":true,"acikGri":false,"kimlikGizle":false})")},
        {"bilinmeyen aile", QStringLiteral(R"({"yaziAilesi":"comic-sans"})"), false, varsayilanMetin},
        {"aile sayi", QStringLiteral(R"({"yaziAilesi":5})"), false, varsayilanMetin},
    };
    for (const auto& s : tablo) {
        SCOPED_TRACE(s.aciklama);
        const auto sonuc = BelgeTasarimi::jsondanCoz(s.metin, s.listeKimlikleri ? listeSablonKimlikleri()
                                                                                : fisSablonKimlikleri());
        // Both sides must agree before either is dereferenced below. A mismatch ends the whole
        // test, so later rows are not run.
        ASSERT_EQ(sonuc.has_value(), s.beklenen.has_value());
        if (sonuc) {
            // Comparing the text form checks all fields at once, including whether the family is
            // present.
            EXPECT_EQ(belgeTasarimiMetni(*sonuc).toStdString(), s.beklenen->toStdString());
        }
    }
}

TEST(BelgeTasarimi, MetinKimliktirVeGeriOkununcaAyniTasarimCikar)
{
    // A default design has no font family, the one field that can be absent from the text.
    const BelgeTasarimi ailesiz;
    EXPECT_EQ(belgeTasarimiMetni(ailesiz), varsayilanMetin);
    EXPECT_FALSE(belgeTasarimiMetni(ailesiz).contains(QStringLiteral("yaziAilesi")));
    EXPECT_EQ(ailesiz.yazili(), QStringLiteral("BelgeTasarimi(") + varsayilanMetin + QLatin1Char(')'));

    // Each of the six fields differs from its default, so a key dropped by the writer or the
    // reader can't be hidden by the fallback.
    const BelgeTasarimi tam = ailesiz.kopyala({.sablon = QStringLiteral("kurumsal-form"),
                                               .yaziAilesi = QStringLiteral("pt-serif"),
                                               .buyukHarf = true,
                                               .logoGoster = false,
                                               .acikGri = true,
                                               .kimlikGizle = true});
    for (const auto& t : {ailesiz, tam}) {
        // The receipt ids are needed here: "kurumsal-form" is no list template and would be read
        // back as "klasik".
        const auto geri = BelgeTasarimi::jsondanCoz(belgeTasarimiMetni(t), fisSablonKimlikleri());
        ASSERT_TRUE(geri);
        EXPECT_EQ(*geri, t);
        EXPECT_EQ(BelgeTasarimi::haritadan(t.haritaya(), fisSablonKimlikleri()), t);
    }
    // Key order of the map form is fixed.
    std::vector<std::string> anahtarlar;
    // The family is set in `tam`, so all six keys appear; for a design without one, "yaziAilesi"
    // would be missing from the sequence.
    const SiraliJson harita = tam.haritaya();
    for (auto it = harita.begin(); it != harita.end(); ++it)
        anahtarlar.push_back(it.key());
    EXPECT_EQ(anahtarlar, (std::vector<std::string>{"sablon", "yaziAilesi", "buyukHarf", "logoGoster",
                                                    "acikGri", "kimlikGizle"}));

    // acikGri has no effect on a receipt, yet it makes another design.
    const BelgeTasarimi gri = ailesiz.kopyala({.acikGri = true});
    EXPECT_NE(gri, ailesiz);
    // Three designs go in and two remain: the unchanged copy of `ailesiz` equals the original and
    // must also hash the same, while `gri` stays a separate entry.
    std::unordered_set<BelgeTasarimi> kume{ailesiz, gri, ailesiz.kopyala({})};
    EXPECT_EQ(kume.size(), 2u);
}

// In kopyala a field that is not given means "keep the old value", so leaving out the family can't
// clear it. That takes the separate flag yaziAilesiniSifirla.
TEST(BelgeTasarimi, KopyalaVerilenleriDegistirirSifirlamaAileyiKaldirir)
{
    const BelgeTasarimi t = BelgeTasarimi{}.kopyala({.yaziAilesi = QStringLiteral("lato")});
    EXPECT_EQ(t.yaziAilesi, QStringLiteral("lato"));
    EXPECT_EQ(t.kopyala({.buyukHarf = true}).yaziAilesi, QStringLiteral("lato"));
    EXPECT_TRUE(t.kopyala({.buyukHarf = true}).buyukHarf);
    EXPECT_FALSE(t.kopyala({.yaziAilesiniSifirla = true}).yaziAilesi);
    // If a new family and the reset flag are both given, the flag wins.
    EXPECT_FALSE(t.kopyala({.yaziAilesi = QStringLiteral("arimo"), .yaziAilesiniSifirla = true}).yaziAilesi);
}

TEST(BelgeTasarimi, AyarlardakiTasarimlarTurlerininKimlikleriyleOkunur)
{
    // Two kinds of unusable stored text, an empty one and broken JSON. jsondanCoz answers none for
    // such texts, but fisTasarimi and listeTasarimi must still return a usable default design.
    const Ayarlar bos =
        varsayilanAyarlar().kopyala({.fisTasarimiJson = QString(), .listeTasarimiJson = QStringLiteral("[")});
    EXPECT_EQ(fisTasarimi(bos), BelgeTasarimi{});
    EXPECT_EQ(listeTasarimi(bos), BelgeTasarimi{});

    const BelgeTasarimi rota = BelgeTasarimi{}.kopyala({.sablon = QStringLiteral("rota"), .buyukHarf = true});
    // The same design is stored for both documents, so a difference in reading comes only from the
    // template ids each one accepts.
    const Ayarlar ayarli = listeTasarimiAyarla(fisTasarimiAyarla(bos, rota), rota);
    EXPECT_EQ(fisTasarimi(ayarli), rota);
    // "rota" is no list template: the list reads it as klasik and keeps the other values.
    EXPECT_EQ(listeTasarimi(ayarli), rota.kopyala({.sablon = QStringLiteral("klasik")}));
    // The setting holds exactly the identity text, so stored settings can be compared with
    // belgeTasarimiMetni directly.
    EXPECT_EQ(ayarli.fisTasarimiJson, belgeTasarimiMetni(rota));
}

TEST(SablonTanimlari, OnarSablonTamRolHaritalariylaSabitSirada)
{
    // The order is compared too, so adding, removing or moving a template has to be repeated in
    // these lists.
    EXPECT_EQ(fisSablonKimlikleri(), (QStringList{"klasik", "uc-sutun", "rota", "iki-bolmeli", "resmi-tablo",
                                                  "sag-panel", "fatura", "ortali", "kurumsal-form", "sade"}));
    EXPECT_EQ(listeSablonKimlikleri(),
              (QStringList{"klasik", "kurumsal-tablo", "varisa-gore", "kompakt", "varis-onde", "defter",
                           "resmi-evrak", "yan-baslik", "ozet-kutulu", "sade"}));
    // Each template needs as many styles as there are roles. A new FisRol value therefore calls
    // for an entry in every receipt template, and the loop below asks the same of ListeRol.
    for (const auto& s : fisSablonlari())
        EXPECT_EQ(s.rolStilleri.size(), DegerKumesi<FisRol>::degerler.size()) << s.kimlik.toStdString();
    for (const auto& s : listeSablonlari())
        EXPECT_EQ(s.rolStilleri.size(), DegerKumesi<ListeRol>::degerler.size()) << s.kimlik.toStdString();
    // Equal addresses show that the same list is returned on each call, not a fresh copy.
    EXPECT_EQ(&fisSablonlari(), &fisSablonlari()); // built once
}

// Spot checks on the derived styles: some roles take over the base value, others are changed by
// their template. subeAd is 24 in both klasik and uc-sutun, but bold italic in the first and black
// in the second.
TEST(SablonTanimlari, RolStilleriTabandanTureyerek)
{
    using Y = YaziTipi;
    struct Satir
    {
        const char* sablon;
        FisRol rol;
        // Font size and face together; sizes may be fractions, as in the 11.5 of sag-panel.
        RolStili beklenen;
    };
    const std::vector<Satir> tablo{
        {"klasik", FisRol::subeAd, {24, Y::kalinItalik}}, {"klasik", FisRol::ucret, {24, Y::kalin}},
        {"uc-sutun", FisRol::subeAd, {24, Y::siyah}}, // upright office name outside klasik
        {"uc-sutun", FisRol::subeAdTek, {27, Y::siyah}},  {"uc-sutun", FisRol::varis, {24, Y::siyah}},
        {"uc-sutun", FisRol::gonderenAd, {13, Y::siyah}}, // unchanged base value
        {"sag-panel", FisRol::arac, {11.5, Y::normal}},   {"ortali", FisRol::subeAdTek, {26, Y::siyah}},
        {"sade", FisRol::ucret, {36, Y::kalin}},          {"kurumsal-form", FisRol::baslik, {15, Y::kalin}},
    };
    // The role text in the message is needed because several rows share a template name.
    for (const auto& s : tablo)
        EXPECT_EQ(fisSablonuBul(QString::fromUtf8(s.sablon)).stil(s.rol), s.beklenen)
            << s.sablon << " " << fisRolMetni(s.rol).toStdString();

    EXPECT_EQ(listeSablonuBul(QStringLiteral("klasik")).stil(ListeRol::subeAd),
              (RolStili{22, Y::kalinItalik}));
    EXPECT_EQ(listeSablonuBul(QStringLiteral("kompakt")).stil(ListeRol::sira), (RolStili{9, Y::kalin}));
    EXPECT_EQ(listeSablonuBul(QStringLiteral("defter")).stil(ListeRol::dipnot), (RolStili{7, Y::normal}));
    // The text form of a role is the type name, a dot and the enumerator.
    EXPECT_EQ(listeRolMetni(ListeRol::ucretEtiketi), QStringLiteral("ListeRol.ucretEtiketi"));
}

// The finders return a template even for an unknown id, so callers need no check for a missing
// one.
TEST(SablonTanimlari, BilinmeyenKimlikKlasigeDuser)
{
    EXPECT_EQ(fisSablonuBul(QStringLiteral("yok-boyle")).kimlik, QStringLiteral("klasik"));
    // "rota" exists only among the receipt templates, so the list finder treats it like an unknown
    // id.
    EXPECT_EQ(listeSablonuBul(QStringLiteral("rota")).kimlik, QStringLiteral("klasik"));
    EXPECT_EQ(fisSablonuBul(QStringLiteral("klasik")).yaziAilesi, QStringLiteral("barlow-kosul-italik"));
    EXPECT_EQ(fisSablonuBul(QStringLiteral("fatura")).baslik, QStringLiteral("Fatura Tipi"));
}
