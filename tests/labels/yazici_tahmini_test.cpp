// Printer recognition: every rule in its order, with the exact messages the user reads.
#include "labels/printer/yazici_tahmini.h"
#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

// Runs printer recognition over a table of names and checks language, resolution, model, message
// and confidence for each. A row's printer name, optional driver name and optional reported dpi go
// into yaziciTahminEt, and the result is compared field by field. The first rule that matches
// decides, so names that fit several rules pin the order. Matching works on text folded by
// yaziciAramaMetni, while the messages quote the name as it was given.
struct Durum
{
    const char* ad;
    // Empty when no driver name is known, which is a different input from a blank one; the table
    // has both.
    std::optional<const char*> surucu;
    std::optional<int> bildirilenDpi;
    TanimaDili dil;
    // Filled for rows with a command language and absent wherever dil is surucu, even if a
    // resolution was reported.
    std::optional<int> dpi;
    // An empty string means that no brand or model was recognised.
    const char* model;
    const char* mesaj;
    // This does not follow from dil: virtual printers are true with surucu, while "TSC Alpha-3R"
    // is false although its language is taken as tspl.
    bool guvenli;
};

// Keeps "no driver name" apart from an empty one; turning nullopt into an empty string would lose
// that difference before the call.
std::optional<QString> metin(std::optional<const char*> m)
{
    if (!m)
        return std::nullopt;
    return QString::fromUtf8(*m);
}

} // namespace

TEST(YaziciTahmini, KurallarSirasiylaUygulanir)
{
    using T = TanimaDili;
    // One nullopt serves the text and number columns alike, because it converts to any
    // std::optional.
    const auto yok = std::nullopt;
    // Several rows fit more than one rule. "Muhasebe FAX" has a Zebra driver but stays virtual,
    // and "Zebra LP 2844" would turn into ZPL if the general brand rule ran before the EPL one.
    // "Kargo" gets its model from the driver name alone, yet its message still shows "Kargo". "TSC
    // TTP-344M Pro" gives 300 dpi without containing "300", and "Datamax Honeywell" is reported as
    // Honeywell although Datamax stands first. For unknown printers 599 dpi keeps the plain
    // message and 600 adds the laser or inkjet hint.
    const Durum durumlar[] = {
        // 3: nothing to go on
        {"", yok, yok, T::surucu, yok, "", "Yazıcı adı boş; sürücü üzerinden baskı önerilir.", false},
        {" \t ", "  ", 300, T::surucu, yok, "", "Yazıcı adı boş; sürücü üzerinden baskı önerilir.", false},
        // 4: virtual printers, before any brand
        {"Microsoft Print to PDF", yok, yok, T::surucu, yok, "Microsoft Print to PDF",
         "'Microsoft Print to PDF' sanal bir yazıcı; etiket yazıcısı değil, sürücü üzerinden baskı yapılır.",
         true},
        {"Muhasebe FAX", "Zebra ZPL", yok, T::surucu, yok, "Muhasebe FAX",
         "'Muhasebe FAX' sanal bir yazıcı; etiket yazıcısı değil, sürücü üzerinden baskı yapılır.", true},
        // 6: EPL models, even though "zebra" also occurs
        {"Zebra LP 2844", yok, yok, T::epl, 203, "Zebra LP/TLP 2844",
         "Sürücü adı 'Zebra LP 2844' Zebra LP/TLP 2844 serisine benziyor (EPL, 203 dpi).", true},
        {"Depo", "ZDesigner TLP2844", yok, T::epl, 203, "Zebra LP/TLP 2844",
         "Sürücü adı 'Depo' Zebra LP/TLP 2844 serisine benziyor (EPL, 203 dpi).", true},
        // 7: Zebra models; "300" anywhere asks for 300 dpi
        {"ZDesigner GK420d", yok, yok, T::zpl, 203, "Zebra GK420",
         "Sürücü adı 'ZDesigner GK420d' Zebra GK420 serisine benziyor (ZPL, 203 dpi).", true},
        {"ZDesigner GK420d 300 dpi", yok, yok, T::zpl, 300, "Zebra GK420",
         "Sürücü adı 'ZDesigner GK420d 300 dpi' Zebra GK420 serisine benziyor (ZPL, 300 dpi).", true},
        {"Kargo", "ZDesigner ZD421-300dpi ZPL", yok, T::zpl, 300, "Zebra ZD421",
         "Sürücü adı 'Kargo' Zebra ZD421 serisine benziyor (ZPL, 300 dpi).", true},
        {"Zebra  ZT 410", yok, yok, T::zpl, 203, "Zebra ZT410",
         "Sürücü adı 'Zebra  ZT 410' Zebra ZT410 serisine benziyor (ZPL, 203 dpi).", true},
        // 8: the brand without a model
        {"Etiket", "ZDesigner", yok, T::zpl, 203, "Zebra",
         "'Etiket' Zebra markalı görünüyor; model tanınmadı, ZPL 203 dpi varsayıldı.", false},
        // 9: TSC
        {"TSC TTP-244 Pro", yok, yok, T::tspl, 203, "TSC",
         "'TSC TTP-244 Pro' TSC markalı görünüyor (TSPL, 203 dpi).", true},
        {"TSC TTP-344M Pro", yok, yok, T::tspl, 300, "TSC",
         "'TSC TTP-344M Pro' TSC markalı görünüyor (TSPL, 300 dpi).", true},
        {"TSC Alpha-3R", yok, yok, T::tspl, 203, "TSC",
         "'TSC Alpha-3R' TSC markalı görünüyor (TSPL, 203 dpi).", false},
        // 10: Xprinter wins over Godex
        {"Xprinter Godex", yok, yok, T::tspl, 203, "Xprinter",
         "'Xprinter Godex' Xprinter XP serisine benziyor (TSPL, 203 dpi).", false},
        {"XP 420B", yok, yok, T::tspl, 203, "Xprinter",
         "'XP 420B' Xprinter XP serisine benziyor (TSPL, 203 dpi).", false},
        // 11: Godex
        {"Godex G500", yok, yok, T::zpl, 203, "Godex",
         "'Godex G500' Godex markalı; ZPL uyumlu (EZPL) kabul edildi, 203 dpi varsayıldı.", false},
        // 12: brands without a known language; the shown name falls back to the driver name
        {"   ", "Argox OS-214 plus PPLA", yok, T::surucu, yok, "Argox",
         "'Argox OS-214 plus PPLA' Argox markalı; komut dili tanınmadı, sürücü üzerinden baskı önerilir.",
         false},
        {"Datamax Honeywell", yok, yok, T::surucu, yok, "Honeywell",
         "'Datamax Honeywell' Honeywell markalı; komut dili tanınmadı, sürücü üzerinden baskı önerilir.",
         false},
        // 13: unknown; the reported resolution tells a laser or inkjet apart
        {"HP LaserJet", yok, yok, T::surucu, yok, "",
         "'HP LaserJet' tanınmadı; sürücü üzerinden baskı önerilir.", false},
        {"HP LaserJet", "HP Universal", 599, T::surucu, yok, "",
         "'HP LaserJet' tanınmadı; sürücü üzerinden baskı önerilir.", false},
        {"HP LaserJet", "HP Universal", 600, T::surucu, yok, "",
         "'HP LaserJet' tanınmadı; 600 dpi bildiriyor, bu bir lazer/mürekkep yazıcı olabilir. Sürücü "
         "üzerinden "
         "baskı önerilir.",
         false},
        // word boundaries are ASCII: "xlp" is not an LP model
        {"XLP 2844", yok, yok, T::surucu, yok, "", "'XLP 2844' tanınmadı; sürücü üzerinden baskı önerilir.",
         false},
    };
    for (const auto& d : durumlar) {
        // Many rows share a printer name or differ only in the driver, so the trace shows both,
        // with "(yok)" for an absent driver.
        SCOPED_TRACE(std::string(d.ad) + " / " + d.surucu.value_or("(yok)"));
        const YaziciTahmini t = yaziciTahminEt(QString::fromUtf8(d.ad), metin(d.surucu), d.bildirilenDpi);
        EXPECT_EQ(t.dil, d.dil);
        // Both sides are optionals, so an absent dpi equals only another absent one and is never
        // taken for 0.
        EXPECT_EQ(t.dpi, d.dpi);
        EXPECT_EQ(t.model, QString::fromUtf8(d.model));
        // The whole text is compared, including the original spacing: "Zebra  ZT 410" keeps its
        // two spaces here although matching ignores them.
        EXPECT_EQ(t.mesaj, QString::fromUtf8(d.mesaj));
        EXPECT_EQ(t.guvenli, d.guvenli);
    }
}

TEST(YaziciTahmini, AramaMetniTurkceHarfleriKatlar)
{
    // Plain Unicode lower-casing turns "İ" into an "i" followed by a combining dot, so the Turkish
    // letters need a folding of their own. Runs of white space shrink to one space: the double
    // space and the tab each become a single one.
    EXPECT_EQ(yaziciAramaMetni(QStringLiteral("İŞÇİ  Ğüı\tÖ")), QStringLiteral("isci gui o"));
    // The no-break space becomes an ordinary space, and both ends are trimmed. The byte order mark
    // at the end is not white space to Qt, so QString::trimmed alone would leave it there together
    // with the space before it.
    EXPECT_EQ(yaziciAramaMetni(QStringLiteral("\n  ZDesigner\u00a0GK420d \ufeff")),
              QStringLiteral("zdesigner gk420d"));
    // A character outside the BMP is one character: lower-cased whole, never split.
    EXPECT_EQ(yaziciAramaMetni(QString::fromUtf8("A\U00010400B")), QString::fromUtf8("a\U00010428b"));

    // The rules see the folded text: "TŞC" reads as "tsc".
    EXPECT_EQ(yaziciTahminEt(QStringLiteral("TŞC DEPO"), std::nullopt, std::nullopt).model,
              QStringLiteral("TSC"));
    EXPECT_EQ(yaziciTahminEt(QStringLiteral("GODEX İÇ"), std::nullopt, std::nullopt).model,
              QStringLiteral("Godex"));
}

TEST(YaziciTahmini, MetinHali)
{
    // The text form gives the language with its type name and the confidence as a word, and leaves
    // out the message.
    EXPECT_EQ(yaziciTahminEt(QStringLiteral("ZDesigner GK420d"), std::nullopt, std::nullopt).metin(),
              QStringLiteral("YaziciTahmini(TanimaDili.zpl, 203 dpi, Zebra GK420, guvenli: true)"));
    // A missing resolution prints as "null" with the unit still after it, so the text keeps the
    // same shape.
    EXPECT_EQ(yaziciTahminEt(QStringLiteral("Argox"), std::nullopt, std::nullopt).metin(),
              QStringLiteral("YaziciTahmini(TanimaDili.surucu, null dpi, Argox, guvenli: false)"));
}
