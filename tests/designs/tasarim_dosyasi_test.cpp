// Design files: every refusal message and the order of the checks, the exact written layout, the
// round trip, the size limit on disk and the extension of saved files.
#include "designs/tasarim_dosyasi.h"
#include "labels/designed/hazir_etiket_ayari.h"
#include "ortak/dolu_disk.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nuvelo;
namespace m = nuvelo::tasarim_dosyasi_mesaji;

namespace {

// This callback gives etiketTasarimDosyasiOku its idea of a known preset. hazirAyarBul answers an
// unknown id with a null pointer, so ids such as "y-yok" and "klasik" are refused with
// m::sablonYok.
bool hazirVar(const QString& id)
{
    return hazirAyarBul(id) != nullptr;
}

// A label file around a design map, with the fields the test leaves out or changes.
QByteArray etiketDosyasi(const QString& ek = {},
                         const QString& tasarim = QStringLiteral(R"({"sablon":"y-rota"})"))
{
    // `ek` lands between the motor value and the comma that opens "tasarim", so it must start with
    // its own comma and end without one: `,"belge":null` gives
    // `"motor":"yeni","belge":null,"tasarim":...`.
    return (QStringLiteral(R"({"tur":"nuvelo-tasarim","surum":1,"motor":"yeni")") + ek +
            QStringLiteral(R"(,"tasarim":)") + tasarim + QLatin1Char('}'))
        .toUtf8();
}

// The message a reader throws, or "kabul" when it accepts the bytes.
template <typename F> QString sonuc(F oku)
{
    // Just the format error becomes a message. An exception of another type leaves this helper and
    // fails the test, so it can't pass for a refusal.
    try {
        oku();
        return QStringLiteral("kabul");
    } catch (const TasarimDosyasiBicimHatasi& h) {
        return h.mesaj();
    }
}

QString etiketSonucu(const QByteArray& b)
{
    return sonuc([&] { etiketTasarimDosyasiOku(b, hazirVar); });
}

QString belgeSonucu(const QByteArray& b, const QString& sayfa)
{
    // The reader takes the allowed ids from its caller, so they have to match the page: "fis" gets
    // the receipt ids, another page name gets the list ids.
    const QStringList sablonlar =
        sayfa == QLatin1String("fis") ? fisSablonKimlikleri() : listeSablonKimlikleri();
    return sonuc([&] { belgeTasarimDosyasiOku(b, sayfa, sablonlar); });
}

QByteArray belgeDosyasi(const QString& belge,
                        const QString& tasarim = QStringLiteral(R"({"sablon":"klasik"})"),
                        const QString& surum = QStringLiteral("1"))
{
    // All three arguments go in as raw JSON text. A string value must therefore bring its own
    // quotes, while null, 5 or {} can be passed as they are, and a version can be written as 1.0
    // and stay distinct from 1.
    return (QStringLiteral(R"({"tur":"nuvelo-tasarim","surum":)") + surum + QStringLiteral(R"(,"belge":)") +
            belge + QStringLiteral(R"(,"tasarim":)") + tasarim + QLatin1Char('}'))
        .toUtf8();
}

// The same bytes padded with blanks inside the object to exactly `boyut` bytes.
QByteArray boyutaGetir(QByteArray b, int boyut)
{
    // Index 1 is just behind the opening brace, where JSON allows blanks, so the content keeps its
    // meaning and only the length changes. `boyut` must not be smaller than the current size.
    b.insert(1, QByteArray(boyut - b.size(), ' '));
    return b;
}

} // namespace

// Several rows carry more than one defect, and the expected message then tells which check comes
// first. {"tur":1,"surum":"x"} has a wrong kind and a wrong version but must answer m::degil.
TEST(TasarimDosyasi, EtiketOkuyucusuDenetimSirasiylaReddeder)
{
    struct Satir
    {
        // Used only in the failure output, to tell which row went wrong.
        const char* aciklama;
        QByteArray baytlar;
        // Either "kabul" or the exact message of the refusal, as sonuc returns it.
        QString beklenen;
    };
    // The rows pin this order: size before decoding (65537 bytes of invalid UTF-8 answer m::degil,
    // not m::bozuk), then the kind, then the version, which must be a whole number written without
    // a fraction. Version 2 wins over a "belge" field and a missing motor, and a wrong motor wins
    // over a design without a template.
    const std::vector<Satir> tablo{
        {"gecerli", etiketDosyasi(), QStringLiteral("kabul")},
        {"tam sinirda", boyutaGetir(etiketDosyasi(), 65536), QStringLiteral("kabul")},
        {"siniri bir asan (bozuk olsa da M1)", QByteArray(65537, '\xFC'), m::degil},
        {"Latin-1 ü",
         QByteArray("{\"tur\":\"nuvelo-tasarim\",\"surum\":1,\"motor\":\"yeni\",\"not\":\"\xFC\","
                    "\"tasarim\":{\"sablon\":\"y-rota\"}}"),
         m::bozuk},
        {"yarim UTF-8 dizisi", QByteArray("{\"tur\":\"nuvelo-tasarim\xC3\"}"), m::bozuk},
        {"bos dosya", QByteArray(), m::bozuk},
        {"sozdizimi", QByteArray("{\"tur\":"), m::bozuk},
        {"dizi", QByteArray("[1,2]"), m::bozuk},
        {"sayi", QByteArray("42"), m::bozuk},
        {"null", QByteArray("null"), m::bozuk},
        {"tur yok", QByteArray(R"({"surum":1,"motor":"yeni","tasarim":{}})"), m::degil},
        {"tur baska", QByteArray(R"({"tur":"nuvelo-ayar","surum":1})"), m::degil},
        {"tur surumden once", QByteArray(R"({"tur":1,"surum":"x"})"), m::degil},
        {"surum yok", QByteArray(R"({"tur":"nuvelo-tasarim","motor":"yeni","tasarim":{}})"), m::bozuk},
        {"surum 0", QByteArray(R"({"tur":"nuvelo-tasarim","surum":0,"motor":"yeni"})"), m::bozuk},
        {"surum -3", QByteArray(R"({"tur":"nuvelo-tasarim","surum":-3,"motor":"yeni"})"), m::bozuk},
        {"surum metin", QByteArray(R"({"tur":"nuvelo-tasarim","surum":"1","motor":"yeni"})"), m::bozuk},
        {"surum 1.0", QByteArray(R"({"tur":"nuvelo-tasarim","surum":1.0,"motor":"yeni"})"), m::bozuk},
        {"surum 2", QByteArray(R"({"tur":"nuvelo-tasarim","surum":2,"belge":"fis"})"), m::yeniSurum},
        {"belge null kabul", etiketDosyasi(QStringLiteral(R"(,"belge":null)")), QStringLiteral("kabul")},
        {"belge fis motordan once", etiketDosyasi(QStringLiteral(R"(,"belge":"fis")")), m::belgeDosyasi},
        {"belge sayi", etiketDosyasi(QStringLiteral(R"(,"belge":5)")), m::belgeDosyasi},
        {"motor mevcut", QByteArray(R"({"tur":"nuvelo-tasarim","surum":1,"motor":"mevcut","tasarim":{}})"),
         m::motorDegil},
        {"motor yok", QByteArray(R"({"tur":"nuvelo-tasarim","surum":1,"tasarim":{}})"), m::motorDegil},
        {"tasarim yok", QByteArray(R"({"tur":"nuvelo-tasarim","surum":1,"motor":"yeni"})"), m::bozuk},
        {"tasarim dizi", etiketDosyasi({}, QStringLiteral("[]")), m::bozuk},
        {"olmayan hazir ayar", etiketDosyasi({}, QStringLiteral(R"({"sablon":"y-yok"})")), m::sablonYok},
        {"klasik (hazir ayar degil)", etiketDosyasi({}, QStringLiteral(R"({"sablon":"klasik"})")),
         m::sablonYok},
        {"sablonsuz tasarim", etiketDosyasi({}, QStringLiteral("{}")), m::sablonYok},
        {"bozuk tarih hata degil", etiketDosyasi(QStringLiteral(R"(,"olusturma":"dun")")),
         QStringLiteral("kabul")},
    };
    // The limit row proves something only if the padding really reached 65536 bytes. It is found
    // by its index, so a row added above it would shift this check to another row.
    ASSERT_EQ(tablo[1].baytlar.size(), 65536);
    for (const Satir& s : tablo)
        EXPECT_EQ(etiketSonucu(s.baytlar), s.beklenen) << s.aciklama;
}

// On the receipt page, a "belge" value that is neither null nor "fis" is reported as a list
// design, hence the same message for 5 and for "liste". A missing or null "belge" marks a label
// file.
TEST(TasarimDosyasi, BelgeOkuyucusuTurVeSablonuDenetler)
{
    struct Satir
    {
        const char* aciklama;
        QByteArray baytlar;
        // Given to the reader as the open page and also used to pick the template ids that page
        // accepts.
        const char* sayfa;
        QString beklenen;
    };
    // The 1.0 row holds a list file on the receipt page and still expects m::bozuk, so the version
    // is checked before the document type. The last row takes its expectation from
    // listeSablonKimlikleri(), so it stays right if "rota" joins the list templates.
    const std::vector<Satir> tablo{
        {"fis sayfasinda fis", belgeDosyasi(QStringLiteral("\"fis\"")), "fis", QStringLiteral("kabul")},
        {"liste sayfasinda liste", belgeDosyasi(QStringLiteral("\"liste\"")), "liste",
         QStringLiteral("kabul")},
        {"etiket dosyasi", etiketDosyasi(), "fis", m::etiketDosyasi},
        {"belge null", belgeDosyasi(QStringLiteral("null")), "liste", m::etiketDosyasi},
        {"fis dosyasi liste sayfasinda", belgeDosyasi(QStringLiteral("\"fis\"")), "liste",
         QStringLiteral("Bu dosya bir teslim fişi tasarımı; bu sayfa irsaliye içindir.")},
        {"liste dosyasi fis sayfasinda", belgeDosyasi(QStringLiteral("\"liste\"")), "fis",
         QStringLiteral("Bu dosya bir irsaliye tasarımı; bu sayfa teslim fişi içindir.")},
        {"belge 5 fis sayfasinda", belgeDosyasi(QStringLiteral("5")), "fis",
         QStringLiteral("Bu dosya bir irsaliye tasarımı; bu sayfa teslim fişi içindir.")},
        {"surum 1.0 tur denetiminden once",
         belgeDosyasi(QStringLiteral("\"liste\""), QStringLiteral("{}"), QStringLiteral("1.0")), "fis",
         m::bozuk},
        {"surum 2", belgeDosyasi(QStringLiteral("\"fis\""), QStringLiteral("{}"), QStringLiteral("2")), "fis",
         m::yeniSurum},
        {"tasarim metin", belgeDosyasi(QStringLiteral("\"fis\""), QStringLiteral("\"klasik\"")), "fis",
         m::bozuk},
        {"sablon yok", belgeDosyasi(QStringLiteral("\"fis\""), QStringLiteral("{}")), "fis", m::sablonYok},
        {"sablon sayi", belgeDosyasi(QStringLiteral("\"fis\""), QStringLiteral(R"({"sablon":3})")), "fis",
         m::sablonYok},
        {"bilinmeyen sablon",
         belgeDosyasi(QStringLiteral("\"liste\""), QStringLiteral(R"({"sablon":"hayali"})")), "liste",
         m::sablonYok},
        {"fise ozgu sablon listede",
         belgeDosyasi(QStringLiteral("\"liste\""), QStringLiteral(R"({"sablon":"rota"})")), "liste",
         listeSablonKimlikleri().contains(QStringLiteral("rota")) ? QStringLiteral("kabul") : m::sablonYok},
    };
    for (const Satir& s : tablo)
        EXPECT_EQ(belgeSonucu(s.baytlar, QString::fromLatin1(s.sayfa)), s.beklenen) << s.aciklama;
}

TEST(TasarimDosyasi, BaytSiraIsaretiOkunur)
{
    // Windows editors save UTF-8 with a byte-order mark; the file is still ours and is read.
    const QByteArray bom("\xEF\xBB\xBF");
    // Both readers have to drop the mark, so each is tried with a file that is valid without it.
    EXPECT_EQ(etiketSonucu(bom + etiketDosyasi()), QStringLiteral("kabul"));
    EXPECT_EQ(belgeSonucu(bom + belgeDosyasi(QStringLiteral("\"fis\"")), QStringLiteral("fis")),
              QStringLiteral("kabul"));
    // Only one mark, and only at the very start.
    EXPECT_EQ(etiketSonucu(bom + bom + etiketDosyasi()), m::bozuk);
    // JSON itself allows blanks before the object, but here the mark is no longer at offset 0. It
    // stays in the text as a character that JSON does not allow.
    EXPECT_EQ(etiketSonucu(" " + bom + etiketDosyasi()), m::bozuk);
}

// The whole text is compared byte for byte, so key order, indentation and the final line feed are
// all part of the format. The creation time differs on each run, so it is captured from the output
// and put into the expected text.
TEST(TasarimDosyasi, BelgeDosyasiBelirliBicimdeYazilir)
{
    // logoGoster, acikGri and kimlikGizle keep their defaults here, yet the expected text lists
    // them: the writer does not leave out default values.
    BelgeTasarimi tasarim;
    tasarim.sablon = QStringLiteral("rota");
    tasarim.yaziAilesi = QStringLiteral("lato");
    tasarim.buyukHarf = true;
    const QString metin = belgeTasarimDosyasiYaz(QStringLiteral("fis"), tasarim);
    // The raw string needs the delimiter `re` because the pattern contains `)"`, which would end a
    // plain one. The closing quote right after the three millisecond digits leaves no room for a
    // zone suffix.
    const QRegularExpression zaman(
        QStringLiteral(R"re("olusturma": "(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3})")re"));
    const QRegularExpressionMatch eslesme = zaman.match(metin);
    // Must stop the test here, since without a match captured(1) is empty and the comparison below
    // would only show a misleading difference.
    ASSERT_TRUE(eslesme.hasMatch()) << metin.toStdString();
    // The application version is a literal here and in the label file test, so both have to follow
    // when the writer puts out another value.
    const QString beklenen = QStringLiteral("{\n"
                                            "  \"tur\": \"nuvelo-tasarim\",\n"
                                            "  \"surum\": 1,\n"
                                            "  \"belge\": \"fis\",\n"
                                            "  \"uygulama\": \"1.5.1\",\n"
                                            "  \"olusturma\": \"%1\",\n"
                                            "  \"tasarim\": {\n"
                                            "    \"sablon\": \"rota\",\n"
                                            "    \"yaziAilesi\": \"lato\",\n"
                                            "    \"buyukHarf\": true,\n"
                                            "    \"logoGoster\": true,\n"
                                            "    \"acikGri\": false,\n"
                                            "    \"kimlikGizle\": false\n"
                                            "  }\n"
                                            "}\n")
                                 .arg(eslesme.captured(1));
    EXPECT_EQ(metin.toUtf8(), beklenen.toUtf8());
    // Local time without a zone, close to now.
    const QDateTime yazilan = QDateTime::fromString(eslesme.captured(1), Qt::ISODateWithMs);
    // The text has no zone and is parsed as local time, so a time written in UTC would be off by
    // the zone offset wherever that is not zero. Five seconds leave room for a slow run, in either
    // direction.
    EXPECT_LE(std::abs(yazilan.secsTo(QDateTime::currentDateTime())), 5);
}

TEST(TasarimDosyasi, EtiketDosyasiBelirliBicimdeYazilir)
{
    // The scale is set to a whole number on purpose: 1.0 must not be shortened to 1 in the file.
    // The brand text supplies the non-ASCII letters.
    const EtiketTasarimi tasarim =
        hazirAyarBul(QStringLiteral("y-rota"))
            ->tasarim.kopyala({.yaziOlcegi = 1.0, .markaYazisi = QStringLiteral("ÇAĞRI TURİZM")});
    const QString metin = etiketTasarimDosyasiYaz(tasarim);
    const QStringList satirlar = metin.split(QLatin1Char('\n'));
    // The highest fixed index used below is 7 + 41 = 48, so more than 48 lines are needed before
    // the list may be indexed.
    ASSERT_GT(satirlar.size(), 48);
    EXPECT_EQ(satirlar[0], QStringLiteral("{"));
    EXPECT_EQ(satirlar[1], QStringLiteral("  \"tur\": \"nuvelo-tasarim\","));
    EXPECT_EQ(satirlar[2], QStringLiteral("  \"surum\": 1,"));
    EXPECT_EQ(satirlar[3], QStringLiteral("  \"motor\": \"yeni\","));
    EXPECT_EQ(satirlar[4], QStringLiteral("  \"uygulama\": \"1.5.1\","));
    EXPECT_TRUE(satirlar[5].startsWith(QStringLiteral("  \"olusturma\": \"")));
    EXPECT_EQ(satirlar[6], QStringLiteral("  \"tasarim\": {"));
    EXPECT_EQ(satirlar[7], QStringLiteral("    \"sablon\": \"y-rota\","));
    // Reals stay reals; non-ASCII text is written as UTF-8, not escaped.
    EXPECT_TRUE(satirlar.contains(QStringLiteral("    \"yaziOlcegi\": 1.0,")));
    EXPECT_TRUE(satirlar.contains(QStringLiteral("    \"markaYazisi\": \"ÇAĞRI TURİZM\",")));
    // 40 design keys, closing braces, and one final line feed.
    EXPECT_EQ(satirlar.size(), 7 + 40 + 2 + 1);
    EXPECT_EQ(satirlar[7 + 40], QStringLiteral("  }"));
    EXPECT_EQ(satirlar[7 + 41], QStringLiteral("}"));
    // Splitting a text that ends in a line feed leaves an empty last piece; the next check rules
    // out a second line feed.
    EXPECT_EQ(satirlar.last(), QString());
    EXPECT_FALSE(metin.endsWith(QStringLiteral("\n\n")));
}

// Runs each label preset and each receipt and list template through writer and reader, so a
// template added later is covered without a change here.
TEST(TasarimDosyasi, DisariAktarIceAktarAyniTasarimiVerir)
{
    for (const HazirEtiketAyari& hazir : hazirAyarlar()) {
        // The values are chosen to be easy to lose: a fraction, a zero that must not be taken for
        // a missing value, an enum and a text with a non-ASCII character.
        const EtiketTasarimi tasarim =
            hazir.tasarim.kopyala({.yaziOlcegi = 1.25,
                                   .harfAraligiOlcegi = 0.0,
                                   .varisStili = VarisStili::gri,
                                   .altYazi = QStringLiteral("KIRILIR · BU YANI YUKARI")});
        const QByteArray baytlar = etiketTasarimDosyasiYaz(tasarim).toUtf8();
        EXPECT_EQ(etiketTasarimDosyasiOku(baytlar, hazirVar).tasarim, tasarim) << hazir.id.toStdString();
    }
    for (const QString& belge : {QStringLiteral("fis"), QStringLiteral("liste")}) {
        const QStringList sablonlar =
            belge == QLatin1String("fis") ? fisSablonKimlikleri() : listeSablonKimlikleri();
        for (const QString& sablon : sablonlar) {
            BelgeTasarimi tasarim;
            tasarim.sablon = sablon;
            // logoGoster and acikGri differ from their defaults, because a key lost on the way
            // would otherwise come back as the default and go unnoticed.
            tasarim.yaziAilesi = QStringLiteral("pt-serif");
            tasarim.logoGoster = false;
            tasarim.acikGri = true;
            // True for lists and false for receipts, so both values make the round trip.
            tasarim.kimlikGizle = belge == QLatin1String("liste");
            const QByteArray baytlar = belgeTasarimDosyasiYaz(belge, tasarim).toUtf8();
            EXPECT_EQ(belgeTasarimDosyasiOku(baytlar, belge, sablonlar).tasarim, tasarim)
                << sablon.toStdString();
        }
    }
}

TEST(TasarimDosyasi, KlasigeDonulmusTasarimYazilirAmaOkunmaz)
{
    // The writer does not check the template, but the reader accepts only ids that hazirVar knows,
    // and "klasik" is not among them.
    const QByteArray baytlar = etiketTasarimDosyasiYaz(varsayilanEtiketTasarimi).toUtf8();
    EXPECT_EQ(etiketSonucu(baytlar), m::sablonYok);
}

TEST(TasarimDosyasi, OnerilenDosyaAdlari)
{
    // A one-digit month and day show the zero padding: 7 March 2026 becomes 20260307. For labels
    // the "y-" of the preset id is dropped, so "y-rota" gives "rota".
    const QDate gun(2026, 3, 7);
    EXPECT_EQ(etiketTasarimDosyaAdi(hazirAyarBul(QStringLiteral("y-rota"))->tasarim, gun),
              QStringLiteral("etiket-rota-20260307.nuvelo-tasarim"));
    EXPECT_EQ(etiketTasarimDosyaAdi(varsayilanEtiketTasarimi, gun),
              QStringLiteral("etiket-klasik-20260307.nuvelo-tasarim"));
    BelgeTasarimi tasarim;
    tasarim.sablon = QStringLiteral("rota");
    EXPECT_EQ(belgeTasarimDosyaAdi(QStringLiteral("fis"), tasarim, gun),
              QStringLiteral("fis-rota-20260307.nuvelo-tasarim"));
}

TEST(TasarimDosyasi, DiskteYazmaVeOkuma)
{
    QTemporaryDir dizin;
    ASSERT_TRUE(dizin.isValid());
    struct Satir
    {
        const char* secilen;
        const char* son;
    };
    // The extension is added only if it is missing, compared without regard to case. Another
    // extension is kept and extended, not replaced: "d.json" becomes "d.json.nuvelo-tasarim".
    const std::vector<Satir> tablo{
        {"a", "a.nuvelo-tasarim"},
        {"b.nuvelo-tasarim", "b.nuvelo-tasarim"},
        {"C.NUVELO-TASARIM", "C.NUVELO-TASARIM"},
        {"d.json", "d.json.nuvelo-tasarim"},
    };
    for (const Satir& s : tablo) {
        // The writer returns the path it really used, which can differ from the chosen one, so
        // later reads must go through the returned path.
        const QString yol =
            tasarimDosyasiniYaz(dizin.filePath(QString::fromLatin1(s.secilen)), QStringLiteral("ğ\n"));
        EXPECT_EQ(yol, dizin.filePath(QString::fromLatin1(s.son)));
        // "ğ" must arrive as the two UTF-8 bytes C4 9F, and the line feed as a single byte with no
        // carriage return added.
        EXPECT_EQ(tasarimDosyasiniOku(yol), QByteArray("\xC4\x9F\n"));
    }
    // An existing file is replaced whole.
    const QString yol = tasarimDosyasiniYaz(dizin.filePath(QStringLiteral("a")), QStringLiteral("x"));
    // The loop left three bytes under this same name, so a rest of the old content would show
    // behind the "x".
    EXPECT_EQ(tasarimDosyasiniOku(yol), QByteArray("x"));

    // Larger than a design file: not read, and refused with M1.
    QFile buyuk(dizin.filePath(QStringLiteral("buyuk.nuvelo-tasarim")));
    ASSERT_TRUE(buyuk.open(QIODevice::WriteOnly));
    // The content is a valid label file padded one byte over the limit, so the size is the only
    // ground for refusing it.
    buyuk.write(boyutaGetir(etiketDosyasi(), 65537));
    // Closing flushes the buffer; the reader opens the file on its own and has to find all 65537
    // bytes.
    buyuk.close();
    const QByteArray okunan = tasarimDosyasiniOku(buyuk.fileName());
    // In place of the content the reader hands back 65537 zero bytes. That length is enough for
    // the label reader's size check to answer m::degil.
    EXPECT_EQ(okunan, QByteArray(65537, '\0'));
    EXPECT_EQ(etiketSonucu(okunan), m::degil);

    EXPECT_THROW(tasarimDosyasiniOku(dizin.filePath(QStringLiteral("yok"))), std::runtime_error);
    // Missing parent folders are not created; the write fails instead.
    EXPECT_THROW(tasarimDosyasiniYaz(dizin.filePath(QStringLiteral("yok/alt/a")), QStringLiteral("x")),
                 std::runtime_error);
}

TEST(TasarimDosyasi, DoluDiskteYazmaHataVerirDosyaKalmaz)
{
    test::DoluDisk disk;
    DOLU_DISK_GEREK(disk);
    // The name already ends in the extension, so this is also the path the writer would use, and
    // the existence check below looks in the right place.
    const QString yol = disk.yol(QStringLiteral("a.nuvelo-tasarim"));
    EXPECT_THROW(tasarimDosyasiniYaz(yol, QString::fromUtf8(etiketDosyasi())), std::runtime_error);
    // A failed write must not leave a partial file that would later look like a saved design.
    EXPECT_FALSE(QFile::exists(yol));
}
