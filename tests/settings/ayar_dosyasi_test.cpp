// The settings file: the exact text of an export, the strict reader's messages and clamps, the
// printer matching, how a file lands on the settings, the list of differences, and a printer name
// from a file reaching the spooler.
#include "labels/etiket_ayarlari.h"
#include "ortak/bekle.h"
#include "ortak/ortam_yardimci.h"
#include "ortak/sahte_biriktirici.h"
#include "print/test_etiketleri.h"
#include "settings/ayar_dosyasi.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

// The export of untouched settings, as a file on disk holds it.
const char* const varsayilanDosya = R"({
  "tur": "nuvelo-ayar",
  "surum": 2,
  "etiketYazici": "",
  "fisYazici": "",
  "etiketHazirAyari": "",
  "etiketGenislikMm": 104.0,
  "etiketYukseklikMm": 101.6,
  "etiketSolOfsetMm": 0.0,
  "etiketSurucuAyari": true,
  "baskiYontemi": "surucu",
  "etiketDpi": 203,
  "etiketKoyuluk": "normal",
  "yaziciProfili": {
    "dil": "surucu",
    "dpi": 203,
    "koyuluk": 50,
    "hiz": "normal",
    "kagit": "dogrudanTermal",
    "solOfsetMm": 0.0,
    "ustOfsetMm": 0.0,
    "yaziciYazisi": false,
    "surucudeNetResim": true,
    "komutlaBas": true,
    "varisGri": false
  },
  "fisKopya": 1,
  "kopyalarAltAlta": true,
  "fisAltNotu": "Bu fiş gönderinin teslim alındığını gösterir. Teslimatta ibrazı gereklidir."
}
)";

// Turns the outcome of a read into text the table can compare. When nothing is thrown the
// bracketed marker comes back, which equals none of the expected messages, so a file accepted by
// mistake shows up as a mismatch. An exception of another type is not caught here and fails the
// test by itself.
QString hataMesaji(const QByteArray& baytlar)
{
    try {
        ayarDosyasiOku(baytlar);
    } catch (const AyarDosyasiHatasi& e) {
        return e.mesaj();
    }
    return QStringLiteral("(hata yok)");
}

// Wraps a fragment into a version 2 file. The fragment has to bring its own leading comma:
// ,"fisKopya":99 becomes {"tur":"nuvelo-ayar","surum":2,"fisKopya":99}. Nothing is escaped, so
// quotes inside a text value are the caller's job.
QByteArray dosya(const QString& govde)
{
    return (QStringLiteral("{\"tur\":\"nuvelo-ayar\",\"surum\":2") + govde + QStringLiteral("}")).toUtf8();
}

// Builds the message expected for a value of the wrong type or choice. Both texts go into a single
// arg call, so a percent sign in the first could not be taken for a placeholder by the second;
// they are decoded as UTF-8 because the type names contain Turkish letters.
QString degerHatasi(const char* anahtar, const char* tur)
{
    return QStringLiteral("Ayar dosyasındaki \"%1\" değeri hatalı (%2 olmalı). Dosya bozuk olabilir.")
        .arg(QString::fromUtf8(anahtar), QString::fromUtf8(tur));
}

// Settings that differ from the defaults in every field a file carries, and in every field it must
// never touch.
Ayarlar doluAyarlar()
{
    // The copy starts from a default profile, so a field not named here, such as the paper kind,
    // keeps its default. The language, 300 dpi, darkness 61 and the two offsets are the numbers
    // the derivation tests further down start from.
    const YaziciProfili profil = YaziciProfili{}.kopyala({.dil = YaziciDili::tspl,
                                                          .dpi = 300,
                                                          .koyuluk = 61,
                                                          .hiz = YaziciHizi::hizli,
                                                          .solOfsetMm = -2.5,
                                                          .ustOfsetMm = 1.5});
    // duzenleyen, subeTelefon, logoVar, kurulumTamam, ekYedekKlasoru, masrafModu, teslimListesi
    // and etiketMotoru have no key in the exported text. They get unusual values here so that an
    // import which reset one of them would be noticed.
    const Ayarlar a = varsayilanAyarlar().kopyala({
        .duzenleyen = QStringLiteral("AYŞE"),
        .fisYazici = QStringLiteral("HP LaserJet"),
        .etiketYazici = QStringLiteral("Zebra GK420d"),
        .fisKopya = 3,
        .kopyalarAltAlta = false,
        .etiketGenislikMm = 100.0,
        .etiketYukseklikMm = 150.0,
        .etiketSurucuAyari = false,
        .subeTelefon = QStringLiteral("0212 000 00 00"),
        .fisAltNotu = QStringLiteral("Kırılacak eşya sigortasızdır."),
        .logoVar = true,
        .etiketHazirAyari = QStringLiteral("ozel"),
        .kurulumTamam = true,
        .ekYedekKlasoru = QStringLiteral("/media/usb"),
        .masrafModu = MasrafModu::liste,
        .teslimListesi = true,
        .etiketMotoru = EtiketMotoru::yeni,
    });
    // The profile is laid on last, over the finished plain fields, so yaziciProfiliOku on the
    // result gives back this TSPL profile.
    return yaziciProfiliIle(a, profil);
}

// The two names must stay the same as those in doluAyarlar; otherwise the round trip would report
// a missing printer instead of reaching its comparison.
const std::vector<YaziciAdayi> kurulu =
    yaziciAdaylari({{QStringLiteral("Zebra GK420d"), true}, {QStringLiteral("HP LaserJet"), false}});

// The naming callback that farklar uses for its printer lines: the identifier of the PDF pseudo
// printer becomes a readable label, and a real printer's name passes through as it is.
QString adiGoster(const QString& ad)
{
    return ad == pdfYazicisi ? QStringLiteral("PDF olarak kaydet") : ad;
}

} // namespace

TEST(AyarDosyasiYazimi, VarsayilanAyarlarBaytiBaytinaYazilir)
{
    const QByteArray yazilan = ayarDosyasiYaz(varsayilanAyarlar()).toUtf8();
    // Every byte counts here: the key order, the two-space indent, whole millimetres written as
    // 104.0 rather than 104, and the newline after the closing brace. A new key in the export
    // needs a new line in the text above.
    EXPECT_EQ(yazilan.toStdString(), std::string(varsayilanDosya));
    // The reader accepts a byte order mark, but the writer does not produce one. The equality
    // above already implies this; the line keeps it as a rule of its own.
    EXPECT_FALSE(yazilan.startsWith("\xEF\xBB\xBF"));
}

TEST(AyarDosyasiYazimi, GeriOkunanDosyaHicbirSeyiDegistirmez)
{
    const Ayarlar a = doluAyarlar();
    // The file is laid back onto the settings it came from, so equality means that values such as
    // -2.5 mm and darkness 61 pass through text and back unaltered, profile included.
    const AyarDosyasi d = ayarDosyasiOku(ayarDosyasiYaz(a).toUtf8());
    const YaziciEslesmesi e(d, kurulu);
    // uygula receives the matched printers, not the names in the file, so both must have been
    // found before the comparison below means anything.
    ASSERT_FALSE(e.eksikEtiket);
    ASSERT_FALSE(e.eksikFis);
    const Ayarlar yeni = d.uygula(a, e.etiket, e.fis);
    EXPECT_EQ(yeni, a);
    EXPECT_TRUE(AyarDosyasi::farklar(a, yeni, adiGoster).isEmpty());
}

TEST(AyarDosyasiYazimi, BosAltNotVarsayilanNotOlarakGelir)
{
    // An empty QString given to kopyala is a value like any other and clears the footnote; leaving
    // the field out would keep the default one.
    const Ayarlar a = varsayilanAyarlar().kopyala({.fisAltNotu = QString()});
    const Ayarlar yeni = ayarDosyasiOku(ayarDosyasiYaz(a).toUtf8()).uygula(a, std::nullopt, std::nullopt);
    EXPECT_EQ(yeni.fisAltNotu, varsayilanFisAltNotu());
    // The empty note is read back as the default text, so the import does change something, and
    // the list names that one change without quoting the note.
    EXPECT_EQ(AyarDosyasi::farklar(a, yeni, adiGoster), QStringList{QStringLiteral("Fişin alt notu")});
}

TEST(AyarDosyasiOkuma, HataliDosyalarSiradakiIlkHatayiSoyler)
{
    const QString degil = QStringLiteral("Bu dosya bir Nuvelo ayar dosyası değil.");
    const QString bozuk =
        QStringLiteral("Ayar dosyası okunamadı: dosya bozuk ya da bir Nuvelo ayar dosyası değil.");
    const QString yeni = QStringLiteral("Bu ayar dosyası programın daha yeni bir sürümüyle oluşturulmuş. "
                                        "Programı güncelleyip yeniden deneyin.");
    // The letters alone fill 64 KiB and the wrapper pushes the file past it. The text is valid
    // JSON with a valid type, so the size is the one thing that can be refused; the answer is "not
    // a settings file", not "corrupt".
    const QByteArray cokBuyuk =
        dosya(QStringLiteral(",\"fisAltNotu\":\"") + QString(65536, QLatin1Char('a')) + QStringLiteral("\""));
    // Each row but the last two breaks a single thing. A wrong kind of file gives degil,
    // unreadable text or an unusable version gives bozuk, and a version above 2 gives yeni: 1.5
    // and 0 count as corrupt while 3 counts as newer. A resolution of 200 is refused although it
    // lies near 203, because it is a choice between two values and not a range.
    const struct
    {
        const char* ad;
        QByteArray baytlar;
        QString mesaj;
    } satirlar[] = {
        {"64 KiB'tan büyük", cokBuyuk, degil},
        {"UTF-8 değil", QByteArray("{\"tur\":\"nuvelo-ayar\",\"surum\":2,\"fisAltNotu\":\"\xff\"}"), bozuk},
        {"JSON söz dizimi", QByteArray("{\"tur\":\"nuvelo-ayar\",\"surum\":2,"), bozuk},
        {"nesne değil", QByteArray("[1,2]"), degil},
        {"tur yok", QByteArray("{\"surum\":2}"), degil},
        {"tur başka", QByteArray("{\"tur\":\"nuvelo-tasarim\",\"surum\":2}"), degil},
        {"surum yok", QByteArray("{\"tur\":\"nuvelo-ayar\"}"), bozuk},
        {"surum metin", QByteArray("{\"tur\":\"nuvelo-ayar\",\"surum\":\"2\"}"), bozuk},
        {"surum kesirli", QByteArray("{\"tur\":\"nuvelo-ayar\",\"surum\":1.5}"), bozuk},
        {"surum 0", QByteArray("{\"tur\":\"nuvelo-ayar\",\"surum\":0}"), bozuk},
        {"surum 3", QByteArray("{\"tur\":\"nuvelo-ayar\",\"surum\":3}"), yeni},
        {"profil nesne değil", dosya(QStringLiteral(",\"yaziciProfili\":[]")),
         degerHatasi("yaziciProfili", "nesne")},
        {"alt not sayı", dosya(QStringLiteral(",\"fisAltNotu\":5")), degerHatasi("fisAltNotu", "metin")},
        {"etiket yazıcısı sayı", dosya(QStringLiteral(",\"etiketYazici\":1")),
         degerHatasi("etiketYazici", "metin")},
        {"fiş yazıcısı mantıksal", dosya(QStringLiteral(",\"fisYazici\":true")),
         degerHatasi("fisYazici", "metin")},
        {"hazır ayar nesne", dosya(QStringLiteral(",\"etiketHazirAyari\":{}")),
         degerHatasi("etiketHazirAyari", "metin")},
        {"genişlik metin", dosya(QStringLiteral(",\"etiketGenislikMm\":\"104\"")),
         degerHatasi("etiketGenislikMm", "sayı")},
        {"yükseklik mantıksal", dosya(QStringLiteral(",\"etiketYukseklikMm\":false")),
         degerHatasi("etiketYukseklikMm", "sayı")},
        {"kayma metin", dosya(QStringLiteral(",\"etiketSolOfsetMm\":\"1\"")),
         degerHatasi("etiketSolOfsetMm", "sayı")},
        {"sürücü ayarı sayı", dosya(QStringLiteral(",\"etiketSurucuAyari\":1")),
         degerHatasi("etiketSurucuAyari", "true ya da false")},
        {"yöntem sayı", dosya(QStringLiteral(",\"baskiYontemi\":1")), degerHatasi("baskiYontemi", "metin")},
        {"yöntem bilinmiyor", dosya(QStringLiteral(",\"baskiYontemi\":\"Surucu\"")),
         degerHatasi("baskiYontemi", "\"dogrudan\" ya da \"surucu\"")},
        {"dpi 200", dosya(QStringLiteral(",\"etiketDpi\":200")), degerHatasi("etiketDpi", "203 ya da 300")},
        {"dpi metin", dosya(QStringLiteral(",\"etiketDpi\":\"203\"")),
         degerHatasi("etiketDpi", "203 ya da 300")},
        {"koyuluk metin değil", dosya(QStringLiteral(",\"etiketKoyuluk\":2")),
         degerHatasi("etiketKoyuluk", "metin")},
        {"koyuluk bilinmiyor", dosya(QStringLiteral(",\"etiketKoyuluk\":\"orta\"")),
         degerHatasi("etiketKoyuluk", "\"acik\", \"normal\" ya da \"koyu\"")},
        {"kopya kesirli", dosya(QStringLiteral(",\"fisKopya\":2.5")), degerHatasi("fisKopya", "tam sayı")},
        {"kopya metin", dosya(QStringLiteral(",\"fisKopya\":\"2\"")), degerHatasi("fisKopya", "tam sayı")},
        {"alt alta metin", dosya(QStringLiteral(",\"kopyalarAltAlta\":\"evet\"")),
         degerHatasi("kopyalarAltAlta", "true ya da false")},
        // Several faults: the fixed order names the profile first, then the footnote.
        {"ilk hata profil", dosya(QStringLiteral(",\"fisKopya\":2.5,\"fisAltNotu\":1,\"yaziciProfili\":3")),
         degerHatasi("yaziciProfili", "nesne")},
        {"ilk hata alt not", dosya(QStringLiteral(",\"etiketDpi\":1,\"fisAltNotu\":1")),
         degerHatasi("fisAltNotu", "metin")},
    };
    // The row's name is added to the output, and EXPECT lets the remaining rows run after a
    // mismatch.
    for (const auto& s : satirlar)
        EXPECT_EQ(hataMesaji(s.baytlar), s.mesaj) << s.ad;
}

TEST(AyarDosyasiOkuma, SinirlarKirpilirVeBicimlerKabulEdilir)
{
    // One file carries several out-of-range numbers, an unknown key and a null. The strictness is
    // about types and choices; numbers beyond a limit and keys the reader does not know do not
    // stop the import.
    const AyarDosyasi d =
        ayarDosyasiOku(dosya(QStringLiteral(",\"etiketGenislikMm\":500,\"etiketYukseklikMm\":3,"
                                            "\"etiketSolOfsetMm\":-40,\"fisKopya\":0,\"etiketDpi\":300.0,"
                                            "\"etiketKoyuluk\":\"koyu\",\"baskiYontemi\":\"dogrudan\","
                                            "\"bilinmeyen\":[1],\"etiketYazici\":null")));
    // Out-of-range numbers move to the nearest bound: width 500 to 200, height 3 to 20, offset -40
    // to -15, copies 0 to 1 and, further down, 99 to 10.
    EXPECT_EQ(d.etiketGenislikMm, 200.0);
    EXPECT_EQ(d.etiketYukseklikMm, 20.0);
    EXPECT_EQ(d.etiketSolOfsetMm, -15.0);
    EXPECT_EQ(d.fisKopya, 1);
    // The file says 300.0. A whole number is accepted in either spelling, unlike the 2.5 copies
    // that the error table refuses.
    EXPECT_EQ(d.etiketDpi, 300);
    EXPECT_EQ(d.etiketKoyuluk, ZplKoyuluk::koyu);
    EXPECT_EQ(d.baskiYontemi, BaskiYontemi::dogrudan);
    EXPECT_FALSE(d.etiketYazici) << "null means not given";
    // The key is absent, so the field stays unset. That differs from a note that is present but
    // empty, which turns into the default text.
    EXPECT_FALSE(d.fisAltNotu);
    // The fragment adds a second surum after the 2 that dosya writes; both 1 and 2 are versions
    // the reader accepts, so the copy count is what is looked at.
    EXPECT_EQ(ayarDosyasiOku(dosya(QStringLiteral(",\"fisKopya\":2.0,\"surum\":1"))).fisKopya, 2);
    EXPECT_EQ(ayarDosyasiOku(dosya(QStringLiteral(",\"fisKopya\":99"))).fisKopya, 10);
}

TEST(AyarDosyasiOkuma, AltNotKirpilirKesilirYaDaVarsayilanOlur)
{
    // Puts a note into a file and returns what was read. Only double quotes are escaped, so a
    // backslash passes through on purpose: the "\\t" below arrives as the JSON escape \t, that is,
    // a tab, and the whole note is blank.
    const auto altNot = [](const QString& metin) {
        QString json = metin;
        json.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        return ayarDosyasiOku(dosya(QStringLiteral(",\"fisAltNotu\":\"") + json + QStringLiteral("\"")))
            .fisAltNotu;
    };
    EXPECT_EQ(altNot(QString()), varsayilanFisAltNotu());
    EXPECT_EQ(altNot(QStringLiteral("   \\t  ")), varsayilanFisAltNotu());
    EXPECT_EQ(altNot(QStringLiteral("  Teşekkürler  ")), QStringLiteral("Teşekkürler"));
    // 300 code points, one of them outside the BMP: the cut counts code points, not UTF-16 units.
    const QString uzun = QStringLiteral("😀") + QString(299, QChar(u'ş'));
    // The key is present, so the optional holds a value and may be dereferenced.
    const QString kesilmis = *altNot(uzun);
    // The emoji takes two UTF-16 units, so the cut text has 160 code points but 161 units; size()
    // on the string itself would give 161. A cut by units would leave one letter fewer.
    EXPECT_EQ(kesilmis.toUcs4().size(), 160);
    EXPECT_EQ(kesilmis, QStringLiteral("😀") + QString(159, QChar(u'ş')));
}

TEST(AyarDosyasiOkuma, BaytSiraIsaretiAtilir)
{
    const QByteArray govde = ayarDosyasiYaz(doluAyarlar()).toUtf8();
    // Whole objects are compared, so the three mark bytes must neither stop the parser nor change
    // any value it reads.
    EXPECT_EQ(ayarDosyasiOku(QByteArray("\xEF\xBB\xBF") + govde), ayarDosyasiOku(govde));
}

TEST(AyarDosyasiUygulama, EskiAnahtarlardanProfilTuretilir)
{
    // surum 1 without a profile: language and darkness follow the old keys, the rest stays.
    const Ayarlar a = doluAyarlar();
    // The common base of the expectations below: TSPL, 300 dpi, darkness 61, fast, offsets -2.5
    // and 1.5. Each case names just the fields that should differ from it.
    const YaziciProfili eski = yaziciProfiliOku(a);
    const AyarDosyasi d1 = ayarDosyasiOku(
        QByteArray(R"({"tur":"nuvelo-ayar","surum":1,"baskiYontemi":"dogrudan","etiketKoyuluk":"koyu"})"));
    const YaziciProfili p1 = yaziciProfiliOku(d1.uygula(a, std::nullopt, std::nullopt));
    // "dogrudan" gives ZPL and "koyu" gives darkness 65, while 300 dpi, the speed and both offsets
    // come from the stored profile.
    EXPECT_EQ(p1, eski.kopyala({.dil = YaziciDili::zpl, .koyuluk = 65}));

    // A TSPL profile and only a resolution: the method is derived as direct, so ZPL.
    const AyarDosyasi d2 = ayarDosyasiOku(QByteArray(R"({"tur":"nuvelo-ayar","surum":2,"etiketDpi":203})"));
    const YaziciProfili p2 = yaziciProfiliOku(d2.uygula(a, std::nullopt, std::nullopt));
    // The file says nothing about darkness, yet 61 becomes 65, the number that "koyu" gave above.
    // Deriving a profile goes through the coarse presets, so a finely set darkness lands on the
    // value of its preset.
    EXPECT_EQ(p2, eski.kopyala({.dil = YaziciDili::zpl, .dpi = 203, .koyuluk = 65}));

    // Only an offset and a driver profile: the driver language stays, the darkness preset is kept.
    const Ayarlar surucu = yaziciProfiliIle(a, eski.kopyala({.dil = YaziciDili::surucu, .koyuluk = 40}));
    const AyarDosyasi d3 =
        ayarDosyasiOku(QByteArray(R"({"tur":"nuvelo-ayar","surum":2,"etiketSolOfsetMm":3.5})"));
    const YaziciProfili p3 = yaziciProfiliOku(d3.uygula(surucu, std::nullopt, std::nullopt));
    // Darkness 40 lands on 35 in the same way, and the offset 3.5 replaces -2.5. The resolution,
    // speed and top offset are still the stored ones.
    EXPECT_EQ(p3, eski.kopyala({.dil = YaziciDili::surucu, .koyuluk = 35, .solOfsetMm = 3.5}));

    // A whole profile wins over the old keys.
    const AyarDosyasi d4 = ayarDosyasiOku(QByteArray(
        R"({"tur":"nuvelo-ayar","surum":2,"baskiYontemi":"dogrudan","yaziciProfili":{"dil":"epl","dpi":300}})"));
    const YaziciProfili p4 = yaziciProfiliOku(d4.uygula(a, std::nullopt, std::nullopt));
    // The method key alone would have led to ZPL. With a profile in the file the old keys no
    // longer decide the language.
    EXPECT_EQ(p4.dil, YaziciDili::epl);
    EXPECT_EQ(p4.dpi, 300);
    // Neither the stored 61 nor a preset: a field missing from the file's profile object takes the
    // profile default of 50, so a partial profile replaces the stored one instead of merging with
    // it.
    EXPECT_EQ(p4.koyuluk, 50);

    // No profile keys at all: the profile text stays exactly as stored.
    const AyarDosyasi d5 = ayarDosyasiOku(QByteArray(R"({"tur":"nuvelo-ayar","surum":2,"fisKopya":4})"));
    // The stored text is compared, not the parsed profile, so even an equivalent rewrite with
    // another spacing or key order would fail.
    EXPECT_EQ(d5.uygula(a, std::nullopt, std::nullopt).yaziciProfiliJson, a.yaziciProfiliJson);
}

TEST(AyarDosyasiUygulama, IceAktarmaninDokunmadigiAyarlarDegismez)
{
    const Ayarlar a = doluAyarlar();
    // An optional that holds an empty name counts as a choice, so both stored printers are
    // cleared, as the checks at the end show.
    const Ayarlar yeni =
        ayarDosyasiOku(ayarDosyasiYaz(varsayilanAyarlar()).toUtf8()).uygula(a, QString(), QString());
    EXPECT_EQ(yeni.duzenleyen, a.duzenleyen);
    EXPECT_EQ(yeni.subeTelefon, a.subeTelefon);
    EXPECT_EQ(yeni.logoVar, a.logoVar);
    EXPECT_EQ(yeni.kurulumTamam, a.kurulumTamam);
    EXPECT_EQ(yeni.ekYedekKlasoru, a.ekYedekKlasoru);
    EXPECT_EQ(yeni.masrafModu, a.masrafModu);
    EXPECT_EQ(yeni.teslimListesi, a.teslimListesi);
    EXPECT_EQ(yeni.etiketMotoru, a.etiketMotoru);
    EXPECT_EQ(yeni.etiketTasarimiJson, a.etiketTasarimiJson);
    EXPECT_EQ(yeni.fisTasarimiJson, a.fisTasarimiJson);
    // The empty choice ("Seçmeden devam et") leaves no printer chosen.
    EXPECT_EQ(yeni.etiketYazici, QString());
    EXPECT_EQ(yeni.fisYazici, QString());
    // The copies go from 3 to the file's 1. This shows that the file was really applied and that
    // the equalities above do not hold merely because nothing happened.
    EXPECT_EQ(yeni.fisKopya, 1);
}

TEST(AyarDosyasiEslesme, UcGecisVeEksikYazicilar)
{
    // A candidate has an identifier, a shown name and a flag. The names collide deliberately:
    // "Zebra Ofis" is the shown name of the second and the identifier of the third. Exact
    // identifiers are tried over the whole list first, then exact shown names, then both without
    // regard to case in list order, so "ZEBRA OFIS" stops at the second. The result is the
    // identifier, not the shown name.
    const std::vector<YaziciAdayi> adaylar{{pdfYazicisi, pdfYazicisi, false},
                                           {QStringLiteral("zebra"), QStringLiteral("Zebra Ofis"), false},
                                           {QStringLiteral("Zebra Ofis"), QStringLiteral("Başka"), false},
                                           {QStringLiteral("İşlem-Lazer"), QStringLiteral("HP"), true}};
    const struct
    {
        const char* ad;
        std::optional<QString> beklenen;
    } satirlar[] = {
        {"__pdf__", pdfYazicisi},
        {"Zebra Ofis", QStringLiteral("Zebra Ofis")}, // an identifier beats an earlier display name
        {"HP", QStringLiteral("İşlem-Lazer")},
        {"ZEBRA OFIS", QStringLiteral("zebra")}, // lower-case pass: identifier "zebra" does not match,
                                                 // its display name does
        {"hp", QStringLiteral("İşlem-Lazer")},
        {"Canon", std::nullopt},
    };
    for (const auto& s : satirlar)
        EXPECT_EQ(yaziciEsle(QString::fromUtf8(s.ad), adaylar), s.beklenen) << s.ad;

    const AyarDosyasi d = ayarDosyasiOku(QByteArray(
        R"({"tur":"nuvelo-ayar","surum":2,"etiketYazici":"zebra gk420D","fisYazici":"Canon","etiketDpi":203})"));
    const YaziciEslesmesi e(d, kurulu);
    // The file's "zebra gk420D" matches without regard to case, and the result carries the
    // installed spelling, which is the one that goes into the settings.
    EXPECT_EQ(e.etiket, QStringLiteral("Zebra GK420d"));
    EXPECT_FALSE(e.eksikEtiket);
    EXPECT_FALSE(e.fis);
    // An unmatched printer leaves the match empty and keeps the name from the file, so the user
    // can be told which one is missing.
    EXPECT_EQ(e.eksikFis, QStringLiteral("Canon"));
    // An empty name is not looked for and not missing.
    const YaziciEslesmesi bos(ayarDosyasiOku(dosya(QStringLiteral(",\"etiketYazici\":\"\""))), kurulu);
    EXPECT_FALSE(bos.etiket);
    EXPECT_FALSE(bos.eksikEtiket);
}

TEST(AyarDosyasiFarklar, HerDegisenAyarIcinSiraliSatir)
{
    const Ayarlar eski = varsayilanAyarlar().kopyala({.fisYazici = QStringLiteral("HP")});
    const YaziciProfili p =
        YaziciProfili{}.kopyala({.dil = YaziciDili::zpl, .dpi = 300, .koyuluk = 30, .solOfsetMm = 2.25});
    // The profile is laid on after the plain fields. Four of the expected lines come from it
    // alone: the offset 2,25 mm, the direct method, 300 dpi and the light preset for darkness 30.
    const Ayarlar yeni = yaziciProfiliIle(eski.kopyala({.fisYazici = QString(),
                                                        .etiketYazici = pdfYazicisi,
                                                        .fisKopya = 2,
                                                        .kopyalarAltAlta = false,
                                                        .etiketGenislikMm = 101.6,
                                                        .etiketSurucuAyari = false,
                                                        .fisAltNotu = QStringLiteral("Başka not")}),
                                          p);
    // The order of the lines is part of the check. The size line shows both dimensions although
    // only the width changed, numbers use a decimal comma, and the cleared receipt printer reads
    // as not chosen.
    EXPECT_EQ(
        AyarDosyasi::farklar(eski, yeni, adiGoster),
        (QStringList{
            QStringLiteral("Etiket yazıcısı: PDF olarak kaydet"), QStringLiteral("Fiş yazıcısı: seçilmedi"),
            QStringLiteral("Etiket boyutu: 101,6 × 101,6 mm"), QStringLiteral("Baskı kayması: 2,25 mm"),
            QStringLiteral("Yazıcının kendi kâğıt ayarı: kapalı"),
            QStringLiteral("Baskı yöntemi: Doğrudan (Zebra)"), QStringLiteral("Yazıcı çözünürlüğü: 300 dpi"),
            QStringLiteral("Koyuluk: Açık"), QStringLiteral("Fiş kopyası: 2"),
            QStringLiteral("Kopyalar alt alta: kapalı"), QStringLiteral("Fişin alt notu")}));
}

// A printer name from a file, however odd, reaches the spooler unchanged as the argument of its
// open call: nothing on the way treats it as a command or a path.
TEST(AyarDosyasiYazicisi, TuhafAdBiriktiriciyeOlduguGibiGider)
{
    test::ortamiHazirla();
    const QString ad = QStringLiteral("Zebra \"Depo\"; rm -rf ~ $(reboot) & | `id` Şube");
    // Built as a JSON object, because the name contains double quotes that the writer must escape;
    // the text helper dosya would produce a broken file. The local variable hides that helper
    // here.
    QJsonObject dosya{{QStringLiteral("tur"), QStringLiteral("nuvelo-ayar")},
                      {QStringLiteral("surum"), 2},
                      {QStringLiteral("etiketYazici"), ad},
                      {QStringLiteral("baskiYontemi"), QStringLiteral("dogrudan")}};
    const AyarDosyasi d = ayarDosyasiOku(QJsonDocument(dosya).toJson());
    // The one installed printer bears exactly this name, so the match hands it on without having
    // to change its spelling.
    const YaziciEslesmesi e(d, yaziciAdaylari({{ad, false}}));
    ASSERT_EQ(e.etiket, ad);
    const Ayarlar a = d.uygula(varsayilanAyarlar(), e.etiket, e.fis);
    ASSERT_EQ(a.etiketYazici, ad);

    // Shared ownership lets the test keep the fake and read the recorded name after the service
    // has used it.
    auto biriktirici = std::make_shared<test::SahteBiriktirici>();
    BaskiServisi servis(std::nullopt, biriktirici);
    const YaziTipiKatalogu katalog = yaziTipleriniYukle();
    EXPECT_TRUE(test::bekle(taniEtiketiBas(servis, a, katalog)));
    EXPECT_EQ(QString::fromStdString(biriktirici->acilanAd), ad);
}
