// The stored form of the settings' designs and printer profile: whatever form a row was read in,
// the next save writes the compact form of its model, with the same values.
#include "core/ayarlar.h"
#include "core/sqlite.h"
#include "documents/belge_tasarimi.h"
#include "labels/etiket_ayarlari.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace nuvelo;

namespace {

class AyarDepolamaBicimi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(klasor.isValid());
        db = sqlite::Baglanti(klasor.filePath(QStringLiteral("nuvelo.db")));
        db.calistir("CREATE TABLE ayarlar (anahtar TEXT PRIMARY KEY, deger TEXT NOT NULL)");
    }

    QString satir(const char* anahtar)
    {
        return ayarOku(db, QString::fromLatin1(anahtar)).value_or(QStringLiteral("(yok)"));
    }

    QTemporaryDir klasor;
    sqlite::Baglanti db;
};

std::size_t anahtarSayisi(const QString& metin)
{
    return nlohmann::ordered_json::parse(metin.toStdString()).size();
}

// "Kurulumu sonra tamamla" on a fresh book saves the settings it read from an empty table.
TEST_F(AyarDepolamaBicimi, BosDefterdeTasarimlarTamVeSikistirilmisYazilir)
{
    ayarlariKaydet(db, ayarlariOku(db).kopyala({.kurulumTamam = true}));
    for (const char* anahtar : {"etiket_tasarimi", "etiket_tasarimi_yeni"}) {
        SCOPED_TRACE(anahtar);
        EXPECT_EQ(satir(anahtar), varsayilanEtiketTasarimi.jsonMetni());
        EXPECT_EQ(anahtarSayisi(satir(anahtar)), 40u);
    }
    EXPECT_EQ(satir("yazici_profili"), yaziciProfiliOku(ayarlariOku(db)).jsonMetni());
    EXPECT_EQ(anahtarSayisi(satir("yazici_profili")), 11u);
    EXPECT_EQ(
        satir("fis_tasarimi"),
        QStringLiteral(
            R"({"sablon":"klasik","buyukHarf":false,"logoGoster":true,"acikGri":false,"kimlikGizle":false})"));
    EXPECT_EQ(satir("liste_tasarimi"), satir("fis_tasarimi"));
}

// Rows in another form (older, hand-edited, partial): read as before, and the next save writes
// the model's form of the same values; a second save changes nothing.
TEST_F(AyarDepolamaBicimi, BaskaBicimdekiSatirlarSonrakiKayittaDuzelir)
{
    const QString tasarim =
        QStringLiteral("{ \"yaziOlcegi\" : 1.25,\n  \"aile\": \"lato\", \"bilinmeyen\": 7 }");
    const QString belge = QStringLiteral("{\n  \"logoGoster\": false,\n  \"sablon\": \"klasik\"\n}");
    ayarYaz(db, QStringLiteral("yazici_profili"), QStringLiteral(R"({"dpi":250})"));
    ayarYaz(db, QStringLiteral("etiket_tasarimi"), tasarim);
    ayarYaz(db, QStringLiteral("etiket_tasarimi_yeni"), QStringLiteral("{bozuk"));
    ayarYaz(db, QStringLiteral("fis_tasarimi"), belge);

    const Ayarlar okunan = ayarlariOku(db);
    const EtiketTasarimi tasarimDegeri = etiketTasarimiOku(okunan);
    const YaziciProfili profilDegeri = yaziciProfiliOku(okunan);
    const BelgeTasarimi belgeDegeri = fisTasarimi(okunan);
    EXPECT_FALSE(belgeDegeri.logoGoster);

    ayarlariKaydet(db, okunan);
    EXPECT_EQ(satir("etiket_tasarimi"), tasarimDegeri.jsonMetni());
    EXPECT_EQ(satir("etiket_tasarimi_yeni"), varsayilanEtiketTasarimi.jsonMetni());
    EXPECT_EQ(satir("yazici_profili"), profilDegeri.jsonMetni());
    EXPECT_EQ(anahtarSayisi(satir("yazici_profili")), 11u);
    EXPECT_EQ(satir("fis_tasarimi"), belgeTasarimiMetni(belgeDegeri));

    // Nothing lost: the rewritten rows read back as the same values.
    const Ayarlar yeniden = ayarlariOku(db);
    EXPECT_EQ(etiketTasarimiOku(yeniden), tasarimDegeri);
    EXPECT_EQ(yaziciProfiliOku(yeniden).jsonMetni(), profilDegeri.jsonMetni());
    EXPECT_EQ(fisTasarimi(yeniden), belgeDegeri);
    EXPECT_EQ(etiketTasarimiOku(yeniden).yaziOlcegi, 1.25);

    const QString ilkProfil = satir("yazici_profili");
    ayarlariKaydet(db, yeniden);
    EXPECT_EQ(satir("yazici_profili"), ilkProfil);
    EXPECT_EQ(satir("etiket_tasarimi"), tasarimDegeri.jsonMetni());
}

} // namespace
