// The delivery list document in its ten templates, read back through poppler's tools: pages,
// page numbers, repeated header rows, every line exactly once, grouping, fee and identity.
#include "core/bicimlendirici.h"
#include "documents/liste_belgesi.h"
#include "ortak/fis_ornek.h"
#include "ortak/test_yardimci.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// Prints delivery lists built from numbered lines and reads them back as text, mostly with all
// blanks removed so that cell wrapping and letter-spacing do not matter. Data runs from kalem
// through ornekListe to belge, and from there through a saved PDF to sayfaMetinleri. The
// parameterised test checks paging and completeness in each template; the others cover grouping,
// fees, identity, logo and cutting time. Because line ids, destinations and piece counts follow
// from the index, expected totals can be worked out by hand.
const QStringList varislar{QStringLiteral("ANKARA"), QStringLiteral("İzmir"), QStringLiteral("Çanakkale"),
                           QString(), QStringLiteral("KAHRAMANMARAŞ")};

// The id drives the variation: multiples of 7 get a recipient name long enough to strain its
// column, multiples of 5 have no phone, and 35 has both. The number is also part of the sender's
// name, so each row can be traced in the text.
ListeKalemi kalem(qint64 id, const QString& varis = QStringLiteral("ANKARA"), int adet = 1,
                  std::optional<double> masraf = std::nullopt)
{
    ListeKalemi k;
    k.id = id;
    k.fisNo = altiHane(id);
    k.tarih = QDateTime(QDate(2025, 3, 14), QTime(9, 30));
    k.gonderen = QStringLiteral("GÖNDEREN TİCARET %1").arg(id);
    k.gonderenTel = QStringLiteral("0532 111 22 33");
    k.alici =
        id % 7 == 0
            ? QStringLiteral("ÇOK UZUN ADLI ALICI FİRMA İNŞAAT SANAYİ VE TİCARET LİMİTED ŞİRKETİ %1").arg(id)
            : QStringLiteral("ALICI ŞAHİN %1").arg(id);
    k.aliciTel = id % 5 == 0 ? QString() : QStringLiteral("0555 444 55 66");
    k.varis = varis;
    k.adet = adet;
    k.masraf = masraf;
    return k;
}

// A cut list of n lines, destinations and pieces varying.
TeslimListesi ornekListe(int n, qint64 id = 7)
{
    // Counting starts at 1, so the destinations begin with İzmir, Çanakkale and an empty one, and
    // the pieces run 2, 3, 1: three lines make 6 pieces. With n = 0 the result is an empty list
    // with its cutting time set, which tests refill with their own lines.
    QList<ListeKalemi> kalemler;
    for (int i = 1; i <= n; ++i)
        kalemler << kalem(i, varislar[i % varislar.size()], 1 + i % 3);
    TeslimListesi l;
    l.id = id;
    l.ad = QStringLiteral("ANKARA");
    l.acilis = QDateTime(QDate(2025, 3, 14), QTime(8, 0));
    return l.kalemlerleKopyala(QStringLiteral("34 ABC 123 · Metro"), std::nullopt, kalemler,
                               QDateTime(QDate(2025, 3, 14), QTime(18, 45)));
}

// A design passed in t takes the place of the template name, which is then ignored; callers using
// it pass an empty name.
YerlesikBelge belge(const TeslimListesi& l, const QString& sablon, bool masrafGoster = true,
                    const BelgeTasarimi* t = nullptr)
{
    return listePdfOlustur(l, fisKatalogu(), QStringLiteral("AYŞE YILMAZ"), fisOrnekKimligi(),
                           QStringLiteral("DENEME ŞUBESİ"), t ? *t : sablonTasarimi(sablon), masrafGoster);
}

// The text of every page (pdftotext separates pages with a form feed).
QStringList sayfaMetinleri(const QString& pdf)
{
    // Each page ends with a form feed, so two pages split into three parts, the last one empty.
    // Just that one part is dropped, so that the number of entries can be compared with the page
    // count.
    QStringList sayfalar =
        popplerCalistir(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
    if (!sayfalar.isEmpty() && sayfalar.last().trimmed().isEmpty())
        sayfalar.removeLast();
    return sayfalar;
}

// Letter-spaced captions come out of pdftotext with blanks between their letters.
QString bosluksuz(QString metin)
{
    // Line breaks go as well, which joins neighbouring cells: a row number 4 and its receipt
    // number become "4F-2025-000002".
    return metin.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Gives -1 when pdfinfo reports no page count, a value no list of pages can match.
int pdfSayfaSayisi(const QString& pdf)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(popplerCalistir(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The most lines that still fit on one page.
int birSayfalikSatir(const QString& sablon)
{
    // Tries one more line at a time until a second page appears, so the limit comes from the
    // layout itself and keeps up with changes to row heights. Each step lays out a whole document,
    // and the result n is the last size that stayed on one page.
    int n = 1;
    while (belge(ornekListe(n + 1), sablon).sayfalar.size() == 1)
        ++n;
    return n;
}

} // namespace

class ListeSablonuTesti : public ::testing::TestWithParam<QString>
{
};

TEST_P(ListeSablonuTesti, SayfalarNumaraliBaslikSatiriTekrarliHerSatirBirKez)
{
    const QString sablon = GetParam();
    const int tamSayfa = birSayfalikSatir(sablon);
    // Guards the measurement: a template that leaves room for only one or two rows would make the
    // sizes tested below meaningless.
    EXPECT_GE(tamSayfa, 3) << "too few lines fit on a page";
    EXPECT_EQ(belge(ornekListe(tamSayfa + 1), sablon).sayfalar.size(), 2u);
    // The sizes are the smallest list, one that fills its page exactly, and one that must run over
    // many pages.
    for (int n : {1, tamSayfa, 250}) {
        SCOPED_TRACE(n);
        const QString pdf =
            pdfKaydet(belge(ornekListe(n), sablon), QStringLiteral("liste_%1_%2").arg(sablon).arg(n));
        const QStringList sayfalar = sayfaMetinleri(pdf);
        const int sayfaSayisi = pdfSayfaSayisi(pdf);
        // Later checks index the page texts by page number, so the test stops here if the two
        // counts differ.
        ASSERT_EQ(sayfalar.size(), sayfaSayisi);
        // The long list gets a lower bound on its pages. Pages without totals and signatures hold
        // more rows than a single-page list, by at most 12: if 18 fit on one page, 250 / 30 gives
        // at least 8 pages.
        if (n <= tamSayfa)
            EXPECT_EQ(sayfaSayisi, 1);
        else
            EXPECT_GE(sayfaSayisi, 250 / (tamSayfa + 12)); // the totals and signatures take a few rows' room
        // Line breaks become single blanks, so a sender's name wrapped inside its cell is still
        // found.
        const QString hepsi = sayfalar.join(QStringLiteral(" ")).simplified();
        for (int k = 1; k <= sayfaSayisi; ++k) {
            const QString sayfa = bosluksuz(sayfalar[k - 1]);
            // The page number and the total must both be right and appear once, so a caption drawn
            // twice on a page fails too.
            EXPECT_EQ(sayfa.count(QStringLiteral("Sayfa%1/%2").arg(k).arg(sayfaSayisi)), 1) << "page " << k;
            // Every page the table runs over repeats its column header row.
            if (sayfa.contains(QStringLiteral("F-2025-"))) {
                EXPECT_TRUE(sayfa.contains(QStringLiteral("GÖNDERİCİ")))
                    << "header row missing on page " << k;
            }
            // The three templates named here are let through without the waybill number on every
            // page.
            EXPECT_TRUE(sayfa.contains(QStringLiteral("İR-000007")) ||
                        sablon == QStringLiteral("yan-baslik") ||
                        sablon == QStringLiteral("kurumsal-tablo") || sablon == QStringLiteral("ozet-kutulu"))
                << "page header missing on page " << k;
            EXPECT_TRUE(sayfa.contains(bosluksuz(listeDipnotu))) << k;
        }
        // The lookahead stops a number from matching the start of a longer one: without it
        // "GÖNDEREN TİCARET 1" would also be counted in 10 to 19 and 100 to 199. A count of
        // exactly one catches rows lost at a page break as well as rows printed twice.
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(hepsi.count(QRegularExpression(QStringLiteral("F-2025-%1(?!\\d)").arg(altiHane(i)))), 1)
                << "receipt " << i;
            EXPECT_EQ(hepsi.count(QRegularExpression(QStringLiteral("GÖNDEREN TİCARET %1(?!\\d)").arg(i))), 1)
                << "sender " << i;
        }
        // The totals after the table.
        if (sablon != QStringLiteral("ozet-kutulu")) {
            const QString bitisik = bosluksuz(hepsi);
            // klasik writes its totals in capitals after TOPLAM; the others use the wording of
            // sayimMetni.
            const QString toplam = sablon == QStringLiteral("klasik")
                                       ? QStringLiteral("TOPLAM:%1GÖNDERİ").arg(n)
                                       : bosluksuz(sayimMetni(ornekListe(n)));
            // A missing total gives -1, which is below the last receipt's position, so absence
            // fails along with wrong order.
            EXPECT_GT(bitisik.lastIndexOf(toplam), bitisik.lastIndexOf(QStringLiteral("F-2025-")));
            // Totals and signatures stand together on the last page.
            EXPECT_TRUE(bosluksuz(sayfalar.last()).contains(toplam));
        }
        // The signature caption must be on the last page in every template, including the one
        // skipped above.
        EXPECT_TRUE(bosluksuz(sayfalar.last()).contains(QStringLiteral("TESLİMALAN")));
    }
}

// Test names may hold only letters, digits and underscores, so the hyphens in template ids are
// replaced: varisa-gore runs as varisa_gore.
INSTANTIATE_TEST_SUITE_P(
    Onda, ListeSablonuTesti,
    ::testing::ValuesIn(std::vector<QString>(listeSablonKimlikleri().begin(), listeSablonKimlikleri().end())),
    [](const auto& bilgi) { return QString(bilgi.param).replace('-', '_').toStdString(); });

TEST(ListeBelgesi, VarisaGoreGruplaTurkceAnahtarVeKodSirasi)
{
    // Ids follow the order of the list, 1 to 7, so the ids within a group show whether that order
    // was kept. Two destinations occur twice, apart from each other.
    QList<ListeKalemi> kalemler;
    const QStringList sira{QStringLiteral("İzmir"),  QStringLiteral("Çanakkale"), QString(),
                           QStringLiteral("Ceyhan"), QStringLiteral("Istanbul"),  QStringLiteral("İzmir"),
                           QStringLiteral("Ceyhan")};
    for (int i = 0; i < sira.size(); ++i)
        kalemler << kalem(i + 1, sira[i]);
    const auto gruplar = varisaGoreGrupla(kalemler);
    // Lower-case keys ceyhan, izmir, çanakkale (ç U+00E7), ıstanbul (ı U+0131), — (U+2014): by code.
    std::vector<QString> anahtarlar;
    std::vector<std::vector<qint64>> kimlikler;
    for (const auto& [anahtar, grup] : gruplar) {
        anahtarlar.push_back(anahtar);
        kimlikler.emplace_back();
        for (const ListeKalemi& k : grup)
            kimlikler.back().push_back(k.id);
    }
    EXPECT_EQ(anahtarlar, (std::vector<QString>{QStringLiteral("Ceyhan"), QStringLiteral("İzmir"),
                                                QStringLiteral("Çanakkale"), QStringLiteral("Istanbul"),
                                                QStringLiteral("—")}));
    EXPECT_EQ(kimlikler, (std::vector<std::vector<qint64>>{{4, 7}, {1, 6}, {2}, {5}, {3}}));
}

TEST(ListeBelgesi, VarisaGoreVeVarisOndeSiraVeAraToplam)
{
    TeslimListesi l = ornekListe(0);
    // The two ANKARA lines are kept apart by others, so the printed order can only be right if the
    // lines are regrouped. Their pieces, 2 and 1, give the subtotal of 2 shipments and 3 pieces.
    l = l.kalemlerleKopyala({}, std::nullopt,
                            {kalem(1, QStringLiteral("ANKARA"), 2), kalem(2, QString()),
                             kalem(3, QStringLiteral("İZMİR")), kalem(4, QStringLiteral("ANKARA"), 1)},
                            *l.kesilis);
    BelgeTasarimi t = sablonTasarimi(QStringLiteral("varisa-gore")).kopyala({.buyukHarf = true});
    const QString gruplu =
        bosluksuz(sayfaMetinleri(pdfKaydet(belge(l, {}, true, &t), QStringLiteral("liste_gruplu"))).join(""));
    for (const char* beklenen :
         {"ANKARAaratoplam:2gönderi·3parça", "İZMİRaratoplam:1gönderi·1parça", "—aratoplam:1gönderi·1parça"})
        EXPECT_TRUE(gruplu.contains(QString::fromUtf8(beklenen))) << beklenen;
    // Numbered 1, 2 (ANKARA), 3 (İZMİR), 4 (no destination), in that order.
    const auto a = gruplu.indexOf(QStringLiteral("1F-2025-000001")),
               b = gruplu.indexOf(QStringLiteral("2F-2025-000004")),
               c = gruplu.indexOf(QStringLiteral("3F-2025-000003")),
               d = gruplu.indexOf(QStringLiteral("4F-2025-000002"));
    // Only the first position needs the check against -1: if a later row is missing, its -1 breaks
    // the rising chain.
    EXPECT_TRUE(a >= 0 && a < b && b < c && c < d) << gruplu.toStdString();

    // varis-onde must list the lines in the same grouped order; here the receipt numbers are
    // compared without a row number in front.
    t = sablonTasarimi(QStringLiteral("varis-onde"));
    const QString onde =
        bosluksuz(sayfaMetinleri(pdfKaydet(belge(l, {}, true, &t), QStringLiteral("liste_onde"))).join(""));
    const auto e = onde.indexOf(QStringLiteral("F-2025-000001")),
               f = onde.indexOf(QStringLiteral("F-2025-000004")),
               g = onde.indexOf(QStringLiteral("F-2025-000003")),
               h = onde.indexOf(QStringLiteral("F-2025-000002"));
    EXPECT_TRUE(e >= 0 && e < f && f < g && g < h) << onde.toStdString();
}

TEST(ListeBelgesi, UcretYalnizcaGirildiyseVeGosterilecekse)
{
    struct Durum
    {
        std::optional<double> listeMasrafi;
        std::optional<double> kalemMasrafi;
        bool masrafGoster;
        const char* beklenen; // none: no "ÜCRET" anywhere
    };
    // A fee counts as entered whether it stands on the list or on a line: 1250.5 on the list
    // prints when shown and disappears when hidden, 150 on a single line is enough, and a line fee
    // of 0 leaves the list's 1000 as it is.
    const std::vector<Durum> durumlar{
        {std::nullopt, std::nullopt, true, nullptr},
        {std::nullopt, std::nullopt, false, nullptr},
        {1250.5, std::nullopt, false, nullptr},
        {1250.5, std::nullopt, true, "1.250,50 TL"},
        {1000, 0, true, "1.000 TL"},
        {std::nullopt, 150, true, "150 TL"},
    };
    for (const QString& sablon : listeSablonKimlikleri()) {
        for (const Durum& d : durumlar) {
            SCOPED_TRACE(sablon.toStdString() + " " + (d.beklenen ? d.beklenen : "-"));
            TeslimListesi l = ornekListe(0);
            // The second line never has a fee, so one line with a fee among others without must be
            // enough to bring the caption out.
            l = l.kalemlerleKopyala({}, d.listeMasrafi, {kalem(1, {}, 1, d.kalemMasrafi), kalem(2)},
                                    *l.kesilis);
            const QString metin =
                sayfaMetinleri(pdfKaydet(belge(l, sablon, d.masrafGoster), QStringLiteral("liste_ucret")))
                    .join(QString());
            // The caption and the amount belong together: without a fee to print, the word ÜCRET
            // may not appear anywhere, not even as an empty column's heading.
            EXPECT_EQ(bosluksuz(metin).contains(QStringLiteral("ÜCRET")), d.beklenen != nullptr);
            if (d.beklenen) {
                EXPECT_TRUE(bosluksuz(metin).contains(bosluksuz(QString::fromUtf8(d.beklenen))));
            }
        }
    }
}

TEST(ListeBelgesi, IrsaliyeNumarasiAltiHaneVeUzunu)
{
    // Short ids are padded with zeros to six digits, while longer ones are kept whole and not cut
    // to six.
    EXPECT_EQ(irsaliyeNoMetni(7), QStringLiteral("İR-000007"));
    EXPECT_EQ(irsaliyeNoMetni(1234567), QStringLiteral("İR-1234567"));
    // The same two ids are then followed onto the printed page, to show that the document uses
    // this form.
    for (qint64 id : {7, 1234567}) {
        const QString metin =
            bosluksuz(sayfaMetinleri(pdfKaydet(belge(ornekListe(2, id), QStringLiteral("klasik")),
                                               QStringLiteral("liste_no")))
                          .join(""));
        EXPECT_TRUE(metin.contains(irsaliyeNoMetni(id)));
    }
}

TEST(ListeBelgesi, KimlikGizleSubeTelefonVeDuzenleyeniBasmaz)
{
    for (const QString& sablon : listeSablonKimlikleri()) {
        SCOPED_TRACE(sablon.toStdString());
        BelgeTasarimi t = sablonTasarimi(sablon);
        const QString acik = bosluksuz(
            sayfaMetinleri(pdfKaydet(belge(ornekListe(3), {}, true, &t), QStringLiteral("liste_kimlik")))
                .join(""));
        // First makes sure the name is printed normally; otherwise its absence below would prove
        // nothing.
        EXPECT_TRUE(acik.contains(QStringLiteral("AYŞEYILMAZ")));
        EXPECT_TRUE(acik.contains(QStringLiteral("DENEMEŞUBESİ")) || acik.contains(QStringLiteral("ŞUBESİ")));
        // The same design with only the identity hidden.
        t = t.kopyala({.kimlikGizle = true});
        const QString gizli = bosluksuz(
            sayfaMetinleri(pdfKaydet(belge(ornekListe(3), {}, true, &t), QStringLiteral("liste_gizli")))
                .join(""));
        // The captions are checked as well as the values, so that no label is left standing
        // without its text. "0212555" is the start of the office phone once blanks are removed.
        for (const char* yok : {"DENEMEŞUBESİ", "Tel:", "0212555", "DÜZENLEYEN", "AYŞEYILMAZ"})
            EXPECT_FALSE(gizli.contains(QString::fromUtf8(yok))) << yok;
    }
}

TEST(ListeBelgesi, KesilmisListeToplaminiDonukSatirlardanAlir)
{
    // The live counts dropped after a cancellation; the waybill must still agree with its table.
    TeslimListesi l = ornekListe(3);
    // These counts contradict the three lines on purpose. The document must add up its own rows, 3
    // shipments and 2 + 3 + 1 = 6 pieces, and ignore the fields.
    l.gonderiSayisi = 2;
    l.toplamAdet = 1;
    for (const QString& sablon : listeSablonKimlikleri()) {
        SCOPED_TRACE(sablon.toStdString());
        const QString metin = bosluksuz(
            sayfaMetinleri(pdfKaydet(belge(l, sablon), QStringLiteral("liste_yeniden_") + sablon)).join(""));
        if (sablon == QStringLiteral("klasik"))
            EXPECT_TRUE(metin.contains(QStringLiteral("TOPLAM:3GÖNDERİ·6PARÇA")));
        else if (sablon == QStringLiteral("ozet-kutulu"))
            EXPECT_TRUE(metin.contains(QStringLiteral("GÖNDERİPARÇAANKARA36"))); // captions, then the values
        else
            EXPECT_TRUE(metin.contains(QStringLiteral("3gönderi·6parça")));
        // The total from the list's field must not show up anywhere beside the right one.
        EXPECT_FALSE(metin.contains(QStringLiteral("2gönderi")));
    }
}

TEST(ListeBelgesi, BilinmeyenSablonKlasikBasarVeBuyukHarf)
{
    // An id that belongs to no template, combined with upper case, so the fallback is shown to
    // keep the rest of the design.
    BelgeTasarimi t = sablonTasarimi(QStringLiteral("olmayan")).kopyala({.buyukHarf = true});
    TeslimListesi l = ornekListe(0);
    l = l.kalemlerleKopyala(QStringLiteral("plaka 34 abc"), std::nullopt,
                            {kalem(1, QStringLiteral("istanbul"))}, *l.kesilis);
    const QString metin =
        bosluksuz(sayfaMetinleri(pdfKaydet(belge(l, {}, true, &t), QStringLiteral("liste_buyuk"))).join(""));
    // The capitalised TOPLAM line is klasik's own wording, which shows that klasik was drawn.
    EXPECT_TRUE(metin.contains(QStringLiteral("TOPLAM:1GÖNDERİ")));
    EXPECT_TRUE(metin.contains(QStringLiteral("İSTANBUL")));
    // The vehicle text stays as typed even with upper case on; only the destination was converted
    // above.
    EXPECT_TRUE(metin.contains(QStringLiteral("plaka34abc")));
}

TEST(ListeBelgesi, LogoYalnizcaKlasikVeKurumsalTablodaBasilir)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    logo.save(&tampon, "PNG");
    SubeKimligi kimlik = fisOrnekKimligi();
    kimlik.belgeLogosu = png;
    for (const QString& sablon : listeSablonKimlikleri()) {
        SCOPED_TRACE(sablon.toStdString());
        // Calls listePdfOlustur directly, because the belge helper always uses the sample
        // identity, which has no logo.
        const YerlesikBelge b =
            listePdfOlustur(ornekListe(2), fisKatalogu(), QStringLiteral("AYŞE"), kimlik,
                            QStringLiteral("DENEME ŞUBESİ"), sablonTasarimi(sablon), false);
        const QString resimler =
            popplerCalistir(QStringLiteral("pdfimages"),
                            {QStringLiteral("-list"), pdfKaydet(b, QStringLiteral("liste_logo"))});
        // pdfimages prints two header lines even when there is nothing to list, so a third line
        // means a picture.
        const bool logoVar = resimler.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() > 2;
        EXPECT_EQ(logoVar, sablon == QStringLiteral("klasik") || sablon == QStringLiteral("kurumsal-tablo"));
    }
}

// The first page of every template for a long list side by side in one picture, for the eye.
TEST(ListeBelgesi, TemaSayfasiPng)
{
    const QStringList sablonlar = listeSablonKimlikleri();
    const int w = 842, h = 594; // A5 landscape at 102 dpi
    // Two columns and five rows, one cell for each of the ten templates.
    QImage sayfa(w * 2, h * 5, QImage::Format_RGB32);
    sayfa.fill(Qt::white);
    QPainter p(&sayfa);
    for (int i = 0; i < sablonlar.size(); ++i) {
        const QString pdf =
            pdfKaydet(belge(ornekListe(40), sablonlar[i]), QStringLiteral("liste_tema_") + sablonlar[i]);
        const QString kok = QDir(ciktiDizini()).filePath(QStringLiteral("liste_tema_") + sablonlar[i]);
        // Only the first page is drawn (-f 1 -l 1). With -singlefile the tool adds just .png to
        // the given name, without a page number.
        popplerCalistir(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("102"), QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                         QStringLiteral("-l"), QStringLiteral("1"), pdf, kok});
        const QImage resim(kok + QStringLiteral(".png"));
        ASSERT_FALSE(resim.isNull());
        // Cells fill row by row: index 3 goes to the second column of the second row, at 842, 594.
        // Drawing into a rectangle scales the page to fit, so a dot of rounding in its size does
        // not matter.
        const QRect hedef((i % 2) * w, (i / 2) * h, w, h);
        p.drawImage(hedef, resim);
        p.setPen(QPen(Qt::red, 2));
        // Moved in by one pixel so that the 2-pixel frame stays inside its own cell.
        p.drawRect(hedef.adjusted(1, 1, -1, -1));
    }
    // The painter has to let go of the image before it is saved.
    p.end();
    EXPECT_TRUE(sayfa.save(QDir(ciktiDizini()).filePath(QStringLiteral("liste_temalari.png"))));
}

TEST(ListeBelgesi, AcikListeKesimeSimdikiZamaniBasar)
{
    TeslimListesi acik = ornekListe(2);
    // Without a cutting time the list counts as still open, and the document must fall back on the
    // current time.
    acik.kesilis.reset();
    // The clock is read before and after printing, because the minute may turn in between: a page
    // started at 10:59 may carry 10:59 or 11:00, and both are right.
    const QDateTime once = QDateTime::currentDateTime();
    const QString metin =
        sayfaMetinleri(pdfKaydet(belge(acik, QStringLiteral("sade")), QStringLiteral("liste_acik")))
            .join(" ");
    const QDateTime sonra = QDateTime::currentDateTime();
    EXPECT_TRUE(metin.contains(tarihSaatYaz(once)) || metin.contains(tarihSaatYaz(sonra)))
        << metin.toStdString();
    // The sample's original cutting time must not survive the reset.
    EXPECT_FALSE(metin.contains(QStringLiteral("14.03.2025 18:45")));
}
