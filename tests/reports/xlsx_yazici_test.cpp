// The workbook's pieces (cells, escaping, names) and the package itself: entry order, well-formed
// XML, and the sheet as a real spreadsheet program reads it.
#include "reports/xlsx_yazici.h"

#include "ortak/veritabani_yardimci.h"
#include "reports/xlsx_okuma.h"

#include <QXmlStreamReader>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace nuvelo {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// Column indexes start at 0 and the letters count in base 26 without a zero digit, so Z (25) is
// followed by AA (26), not BA. Two letters last for 26 × 26 = 676 columns, up to 701; 702 is the
// first with three.
TEST(XlsxParcalari, SutunHarfleri)
{
    const std::pair<int, const char*> durumlar[] = {{0, "A"},   {10, "K"},  {25, "Z"},   {26, "AA"},
                                                    {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& [sira, beklenen] : durumlar)
        EXPECT_EQ(sutunHarfi(sira), QString::fromLatin1(beklenen)) << sira;
}

// Text goes in raw and comes out ready for element content or a double-quoted attribute. An
// apostrophe stays as it is, and an entity already in the input is not recognised: its ampersand
// is escaped again, so a reader gets back exactly what was typed.
TEST(XlsxParcalari, XmlKacisiIsaretleriDegistirirYazilamayanKarakterleriAtar)
{
    // This code point lies outside the 16-bit range, so QString stores it as two units; left(1)
    // below cuts the pair and leaves a lone high half, which must vanish.
    const QString yuz = QString::fromUcs4(U"😀");
    // The row with the control characters passes its length because fromUtf16 would otherwise stop
    // at the NUL after x. The 10 units are the nine written ones and the literal's own terminating
    // NUL, which is dropped as well.
    const struct
    {
        QString girdi, beklenen;
    } durumlar[] = {
        {QStringLiteral("'Ali & <Veli>"), QStringLiteral("'Ali &amp; &lt;Veli&gt;")},
        {QStringLiteral("a\"b"), QStringLiteral("a&quot;b")},
        {QStringLiteral("&amp;"), QStringLiteral("&amp;amp;")},
        // tab, line feed and carriage return stay; NUL, vertical tab, form feed and the rest go
        {QStringLiteral("a\tb\nc\rd"), QStringLiteral("a\tb\nc\rd")},
        {QString::fromUtf16(u"x\u0000y\u000Bz\u000C\u0001\u001F!", 10), QStringLiteral("xyz!")},
        // noncharacters and lone surrogate halves make an unreadable file; a whole pair is kept
        {QString::fromUtf16(u"a\uFFFEb\uFFFFc"), QStringLiteral("abc")},
        {QStringLiteral("k") + QChar(0xD83D) + QStringLiteral("l") + QChar(0xDE00), QStringLiteral("kl")},
        {QStringLiteral("gülen ") + yuz, QStringLiteral("gülen ") + yuz},
        {yuz.left(1), QString()},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(xmlKacis(d.girdi), d.beklenen) << qPrintable(d.girdi);
}

// The comparison is on text, not with a tolerance: the writer must give the shortest digits that
// read back as the same double. 0.1 + 0.2 therefore needs all 17 digits, while a whole number gets
// ".0" added, as in 150 to 150.0.
TEST(XlsxParcalari, GercekSayilarEnKisaBicimdeTamlarNoktaSifirla)
{
    const std::pair<double, const char*> durumlar[] = {{150, "150.0"},
                                                       {0, "0.0"},
                                                       {16, "16.0"},
                                                       {0.1, "0.1"},
                                                       {1234.5, "1234.5"},
                                                       {-12.25, "-12.25"},
                                                       {0.1 + 0.2, "0.30000000000000004"}};
    for (const auto& [deger, beklenen] : durumlar)
        EXPECT_EQ(xlsxGercekYaz(deger), QString::fromLatin1(beklenen));
}

// The style index follows the column and the total row, not the value's type: a qint64 in I2 has
// s="2" but the same type in A2 has s="0". An empty value writes no cell in an ordinary row, yet
// keeps a styled, empty cell in the total row.
TEST(XlsxParcalari, HucreBicimleriSutunaVeToplamSatirinaGore)
{
    const struct
    {
        // The row is the sheet's own number, from 1, and the column counts from 0: 9 and 2 give
        // C9.
        int satir, sutun;
        // A QString becomes an inline string, a qint64 a bare integer and a double the decimal
        // form with ".0". A default-constructed value and an empty string are both treated as
        // nothing to write.
        XlsxDegeri deger;
        bool toplam;
        const char* beklenen;
    } durumlar[] = {
        {2, 3, QString(), false, ""},
        {2, 10, XlsxDegeri(), false, ""},
        {9, 2, QString(), true, R"(<c r="C9" s="4"/>)"},
        {9, 10, XlsxDegeri(), true, R"(<c r="K9" s="4"/>)"},
        {2, 2, QStringLiteral("A & B"), false,
         R"(<c r="C2" s="0" t="inlineStr"><is><t xml:space="preserve">A &amp; B</t></is></c>)"},
        {9, 0, QStringLiteral("TOPLAM"), true,
         R"(<c r="A9" s="4" t="inlineStr"><is><t xml:space="preserve">TOPLAM</t></is></c>)"},
        {2, 8, qint64(3), false, R"(<c r="I2" s="2"><v>3</v></c>)"},
        {9, 8, qint64(12), true, R"(<c r="I9" s="6"><v>12</v></c>)"},
        {2, 10, 150.0, false, R"(<c r="K2" s="3"><v>150.0</v></c>)"},
        {9, 10, 1234.5, true, R"(<c r="K9" s="5"><v>1234.5</v></c>)"},
        {2, 0, qint64(7), false, R"(<c r="A2" s="0"><v>7</v></c>)"},
        {9, 0, qint64(7), true, R"(<c r="A9" s="4"><v>7</v></c>)"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(xlsxHucresi(d.satir, d.sutun, d.deger, d.toplam), QString::fromUtf8(d.beklenen))
            << d.beklenen;
}

// Forbidden characters turn into spaces first, then spaces and apostrophes are trimmed from both
// ends together: "[Ali]" becomes " Ali " and then "Ali". An apostrophe inside the name stays. If
// nothing is left, the name is Sayfa1. The ampersand and angle brackets pass through, since
// escaping is a separate step.
TEST(XlsxParcalari, SayfaAdiYasakKarakterlerdenVeKesmeIsaretlerindenArinir)
{
    const struct
    {
        QString baslik, beklenen;
    } durumlar[] = {
        {QStringLiteral("Gönderiler"), QStringLiteral("Gönderiler")},
        {QStringLiteral("A/B:C"), QStringLiteral("A B C")},
        {QStringLiteral("[Ali]"), QStringLiteral("Ali")},
        {QStringLiteral("\\/?*[]:"), QStringLiteral("Sayfa1")},
        {QStringLiteral("'Ali & <Veli>"), QStringLiteral("Ali & <Veli>")},
        {QStringLiteral("' 'Ali'' "), QStringLiteral("Ali")},
        {QStringLiteral("Ali'nin Yeri"), QStringLiteral("Ali'nin Yeri")},
        {QStringLiteral("'''"), QStringLiteral("Sayfa1")},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(xlsxSayfaAdi(d.baslik), d.beklenen) << qPrintable(d.baslik);
}

// A run of characters that are neither letters nor digits becomes one underscore, and none is left
// at the ends: " & " gives a single "_", and the dot after "Şti" gives nothing. Letters of other
// alphabets are kept. Qt compares a null and an empty string as equal, so the last two rows accept
// either.
TEST(XlsxParcalari, DosyaAdiParcasi)
{
    const struct
    {
        QString girdi, beklenen;
    } durumlar[] = {
        {QStringLiteral("  Ali & Veli Ltd. Şti.  "), QStringLiteral("Ali_Veli_Ltd_Şti")},
        {QStringLiteral("'Ali & <Veli>"), QStringLiteral("Ali_Veli")},
        {QStringLiteral("ÖZEL/KARGO*2024"), QStringLiteral("ÖZEL_KARGO_2024")},
        {QStringLiteral("Ελλάδα Μάρκετ"), QStringLiteral("Ελλάδα_Μάρκετ")},
        // a letter with a separate combining accent is one letter, not a separator
        {QStringLiteral("Go\u0308k"), QStringLiteral("Gök")},
        {QStringLiteral("!!!"), QString()},
        {QString(), QString()},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(dosyaAdiParcasi(d.girdi), d.beklenen) << qPrintable(d.girdi);
}

// Builds a shipment whose time depends on its id, so rows can be told apart: id 7 is 09:05 plus
// seven minutes, 09:12. The sheet expected from LibreOffice relies on these times. An empty fee
// means no fee was entered, which is not the same as 0.
Gonderi gonderi(qint64 id, const QString& gonderen, const QString& alici, int adet,
                std::optional<double> ucret)
{
    // What is not set below comes from ornekGonderi; the destination, cargo kind and plate in the
    // LibreOffice rows depend on its values.
    Gonderi g = test::ornekGonderi(gonderen, QStringLiteral("0532 111 22 33"), alici,
                                   QStringLiteral("0555 444 55 66"));
    g.id = id;
    g.tarih = QDateTime(QDate(2026, 12, 17), QTime(9, 5).addSecs(60 * id));
    g.adet = adet;
    g.ucret = ucret;
    return g;
}

TEST(XlsxPaketi, GirdilerSirasiylaVeHerParcaIyiBicimli)
{
    const QByteArray kitap = gonderiXlsxOlustur(
        {gonderi(2, QStringLiteral("B"), QStringLiteral("C"), 1, 10.0)}, QStringLiteral("Gönderiler"));
    const QList<test::ZipParcasi> parcalar = test::zipParcalari(kitap);
    QStringList adlar;
    for (const auto& p : parcalar) {
        adlar << p.ad;
        QXmlStreamReader okuyucu(p.icerik);
        // atEnd() also turns true on a parse error, so malformed XML ends the loop and is reported
        // by hasError() afterwards.
        while (!okuyucu.atEnd())
            okuyucu.readNext();
        EXPECT_FALSE(okuyucu.hasError()) << qPrintable(p.ad) << ": " << qPrintable(okuyucu.errorString());
        // XML allows the declaration to be left out, so the parser alone would not notice a
        // missing one; startsWith also rules out any byte before it.
        EXPECT_TRUE(p.icerik.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"))
            << qPrintable(p.ad);
    }
    // ElementsAre checks order and count, so an added part, such as a shared string table, fails
    // here until it is listed.
    EXPECT_THAT(adlar,
                ElementsAre("[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                            "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/worksheets/sheet1.xml"));
}

// A cancelled shipment must leave no trace: no row, no gap in the row numbers, and no share in the
// count, the pieces or the fees.
TEST(XlsxPaketi, BosDegerlerHucresizIptallerDisaridaToplamSatiriSonda)
{
    Gonderi telefonsuz = gonderi(3, QStringLiteral("TELEFONSUZ"), QStringLiteral("X"), 2, std::nullopt);
    telefonsuz.gonderen.telefon.clear();
    Gonderi iptal = gonderi(4, QStringLiteral("İPTAL"), QStringLiteral("Y"), 9, 999.0);
    iptal.iptal = true;
    // The cancelled one comes first on purpose: the next shipment must still land in row 2, the
    // last in row 3 and the total in row 4.
    const QByteArray kitap =
        gonderiXlsxOlustur({iptal, telefonsuz, gonderi(2, QStringLiteral("B"), QStringLiteral("C"), 1, 10.0)},
                           QStringLiteral("Gönderiler"));
    const QString sayfa = QString::fromUtf8(test::zipParcasi(kitap, "xl/worksheets/sheet1.xml"));
    // One row is frozen and A2 is the first cell that scrolls, so the header stays in view.
    EXPECT_THAT(sayfa.toStdString(),
                HasSubstr(R"(<pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/>)"));
    EXPECT_THAT(sayfa.toStdString(), HasSubstr(R"(<col min="1" max="1" width="16.0" customWidth="1"/>)"));
    EXPECT_THAT(sayfa.toStdString(), Not(HasSubstr("İPTAL")));
    // row 2 is the phone-less sender without a fee: neither D2 nor K2 exists
    EXPECT_THAT(sayfa.toStdString(), Not(HasSubstr(R"(r="D2")")));
    EXPECT_THAT(sayfa.toStdString(), Not(HasSubstr(R"(r="K2")")));
    EXPECT_THAT(sayfa.toStdString(), HasSubstr(R"(<c r="K3" s="3"><v>10.0</v></c>)"));
    // The count is 2 because the cancelled shipment is left out, and C4 is present without a value
    // to carry the total row's style.
    EXPECT_THAT(
        sayfa.toStdString(),
        HasSubstr(
            R"(<row r="4"><c r="A4" s="4" t="inlineStr"><is><t xml:space="preserve">TOPLAM</t></is></c>)"
            R"(<c r="B4" s="4" t="inlineStr"><is><t xml:space="preserve">2 gönderi</t></is></c>)"
            R"(<c r="C4" s="4"/>)"));
    // Pieces are 2 + 1 = 3 and the missing fee adds nothing to 10.0. The closing sheetData tag in
    // the expected text shows that no row follows the total.
    EXPECT_THAT(
        sayfa.toStdString(),
        HasSubstr(
            R"(<c r="I4" s="6"><v>3</v></c><c r="J4" s="4"/><c r="K4" s="5"><v>10.0</v></c></row></sheetData>)"));
}

TEST(XlsxPaketi, UzunBaslikIlkOtuzBirKarakterineKesilir)
{
    const QString kirk = QStringLiteral("ABCDEFGHIJ").repeated(4);
    const QByteArray kitap = gonderiXlsxOlustur({}, kirk);
    const QString kitapXml = QString::fromUtf8(test::zipParcasi(kitap, "xl/workbook.xml"));
    // The closing quote directly after the 31st character proves the cut: 40 characters go in, and
    // the kept part is three full runs of ten plus an A.
    EXPECT_TRUE(kitapXml.contains(QStringLiteral(R"(<sheet name=")") + kirk.left(31) +
                                  QStringLiteral(R"(" sheetId="1" r:id="rId1"/>)")))
        << qPrintable(kitapXml);
}

// The workbook as LibreOffice reads it: every value, the total row and the sheet name.
TEST(XlsxElektronikTablo, LibreOfficeHerDegeriVeSayfaAdiniOkur)
{
    // The macro must stand in the test body itself, because FAIL and GTEST_SKIP return from the
    // function they are written in.
    LIBREOFFICE_GEREK();
    // This row gathers what is likely to break on the way: a leading apostrophe, markup
    // characters, double quotes, a line break, control characters and an empty phone.
    Gonderi zor =
        gonderi(7, QStringLiteral("'Ali & <Veli>"), QStringLiteral("Ayşe \"Kargo\" Ltd."), 3, 1234.5);
    // The two control characters disappear while the line break stays inside the cell, so the
    // address reads back as two lines in one field.
    zor.alici.adres =
        QStringLiteral("Kızılay\nAnkara") + QChar(0x0B) + QChar(0x01) + QStringLiteral(" <merkez>");
    zor.gonderen.telefon.clear();
    Gonderi ucretsiz = gonderi(6, QStringLiteral("ÇİÇEK"), QStringLiteral("ŞÜKRÜ"), 1, std::nullopt);
    Gonderi iptal = gonderi(5, QStringLiteral("İPTAL"), QStringLiteral("Z"), 4, 50.0);
    iptal.iptal = true;
    Gonderi idsiz = gonderi(4, QStringLiteral("Id yok"), QStringLiteral("Q"), 2, 0.1);
    // The id is cleared after the time was derived from it, so the row keeps 09:09 but shows a
    // dash as its slip number.
    idsiz.id.reset();

    const test::TabloOkumasi okuma = test::libreOfficeIleOku(
        gonderiXlsxOlustur({zor, ucretsiz, iptal, idsiz}, QStringLiteral("'Ali & <Veli>")));
    ASSERT_TRUE(okuma.hata.isEmpty()) << qPrintable(okuma.hata);
    EXPECT_EQ(okuma.sayfaAdi, QStringLiteral("Ali & <Veli>"));
    const QStringList baslik{"Fiş No", "Tarih", "Gönderici", "Gönderici Tel", "Alıcı",    "Alıcı Tel",
                             "Varış",  "Kargo", "Adet",      "Araç",          "Ücret (₺)"};
    // Rows keep the order of the input without the cancelled one. The total counts 3 shipments, 3
    // + 1 + 2 = 6 pieces and 1234.5 + 0.1 = 1234.6; the shipment without a fee has an empty field,
    // not a zero.
    const QList<QStringList> beklenen{
        baslik,
        {"F-2026-000007", "17.12.2026 09:12", "'Ali & <Veli>", "", "Ayşe \"Kargo\" Ltd.", "0555 444 55 66",
         "Kızılay\nAnkara <merkez>", "KOLİ", "3", "34 ABC 123", "1234.5"},
        {"F-2026-000006", "17.12.2026 09:11", "ÇİÇEK", "0532 111 22 33", "ŞÜKRÜ", "0555 444 55 66",
         "KAHRAMANMARAŞ", "KOLİ", "1", "34 ABC 123", ""},
        {"—", "17.12.2026 09:09", "Id yok", "0532 111 22 33", "Q", "0555 444 55 66", "KAHRAMANMARAŞ", "KOLİ",
         "2", "34 ABC 123", "0.1"},
        {"TOPLAM", "3 gönderi", "", "", "", "", "", "", "6", "", "1234.6"},
    };
    EXPECT_THAT(okuma.satirlar, ElementsAreArray(beklenen));
}

// An empty list is valid input: the header and the total row are still written, with real zeros
// for pieces and fees instead of blanks.
TEST(XlsxElektronikTablo, BosListeBaslikVeSifirToplamliKitapOlur)
{
    LIBREOFFICE_GEREK();
    const test::TabloOkumasi okuma =
        test::libreOfficeIleOku(gonderiXlsxOlustur({}, QStringLiteral("Gönderiler")));
    ASSERT_TRUE(okuma.hata.isEmpty()) << qPrintable(okuma.hata);
    EXPECT_EQ(okuma.sayfaAdi, QStringLiteral("Gönderiler"));
    // Stops the test on a wrong row count, since the next line indexes the second row.
    ASSERT_EQ(okuma.satirlar.size(), 2);
    EXPECT_EQ(okuma.satirlar[1], (QStringList{"TOPLAM", "0 gönderi", "", "", "", "", "", "", "0", "", "0"}));
}

} // namespace
} // namespace nuvelo
