// Settings: defaults, older-key fallbacks, the 26 written keys, stored JSON kept verbatim, storage.
#include "core/ayarlar.h"
#include "core/sqlite.h"
#include "core/yazici_dili.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace nuvelo;
using Json = nlohmann::ordered_json;

namespace {

using Harita = QMap<QString, QString>;

Json profil(const Ayarlar& a)
{
    return Json::parse(a.yaziciProfiliJson.toStdString());
}

Ayarlar oku(const Harita& h)
{
    return Ayarlar::haritadanOlustur(h);
}

QString zplProfil()
{
    return QStringLiteral(R"({"dil":"zpl","dpi":203,"koyuluk":50,"hiz":"normal","kagit":"dogrudanTermal",)"
                          R"("solOfsetMm":0.0,"ustOfsetMm":0.0,"yaziciYazisi":false,"surucudeNetResim":true,)"
                          R"("komutlaBas":true,"varisGri":false})");
}

TEST(AyarlarOku, BosTablo)
{
    const Ayarlar a = oku({});
    EXPECT_EQ(a.fisYazici, QString());
    EXPECT_EQ(a.etiketYazici, QString());
    EXPECT_EQ(a.fisKopya, 1);
    EXPECT_TRUE(a.kopyalarAltAlta);
    EXPECT_EQ(a.etiketGenislikMm, 104.0);
    EXPECT_EQ(a.etiketYukseklikMm, 101.6);
    EXPECT_TRUE(a.etiketSurucuAyari);
    EXPECT_EQ(a.subeTelefon, QString());
    EXPECT_EQ(a.fisAltNotu,
              QStringLiteral("Bu fiş gönderinin teslim alındığını gösterir. Teslimatta ibrazı gereklidir."));
    EXPECT_FALSE(a.logoVar);
    EXPECT_EQ(a.etiketHazirAyari, QString());
    EXPECT_FALSE(a.kurulumTamam);
    EXPECT_EQ(a.ekYedekKlasoru, QString());
    EXPECT_EQ(a.masrafModu, MasrafModu::kapali);
    EXPECT_FALSE(a.teslimListesi);
    EXPECT_EQ(a.etiketTasarimiJson, QString()); // the default label design
    EXPECT_EQ(a.etiketMotoru, EtiketMotoru::mevcut);
    EXPECT_EQ(a.etiketTasarimiYeniJson, QString());
    EXPECT_EQ(Json::parse(a.fisTasarimiJson.toStdString())["sablon"], "klasik");
    EXPECT_EQ(Json::parse(a.listeTasarimiJson.toStdString())["sablon"], "klasik");
    EXPECT_EQ(a.yaziciProfiliJson, zplProfil());
    // Only the profile's language differs from the constant used before reading.
    EXPECT_EQ(a, varsayilanAyarlar().kopyala({.yaziciProfiliJson = zplProfil()}));
    EXPECT_EQ(profil(varsayilanAyarlar())["dil"], "surucu");
}

struct ProfilDurumu
{
    Harita harita;
    const char* dil;
    int dpi;
    int koyuluk;
    double solOfsetMm;
};

class EskiProfilTest : public ::testing::TestWithParam<ProfilDurumu>
{
};

TEST_P(EskiProfilTest, EskiAnahtarlardanKurulur)
{
    const Json p = profil(oku(GetParam().harita));
    EXPECT_EQ(p["dil"], GetParam().dil);
    EXPECT_EQ(p["dpi"], GetParam().dpi);
    EXPECT_EQ(p["koyuluk"], GetParam().koyuluk);
    EXPECT_EQ(p["solOfsetMm"].get<double>(), GetParam().solOfsetMm);
    EXPECT_EQ(p["varisGri"], false);
}

INSTANTIATE_TEST_SUITE_P(
    Tablo, EskiProfilTest,
    ::testing::Values(
        ProfilDurumu{{{"etiket_yazici", "ZDesigner"}}, "surucu", 203, 50, 0.0},
        ProfilDurumu{
            {{"etiket_yazici", "ZDesigner"}, {"etiket_baski_yontemi", "dogrudan"}}, "zpl", 203, 50, 0.0},
        ProfilDurumu{{{"etiket_baski_yontemi", "surucu"}}, "surucu", 203, 50, 0.0},
        ProfilDurumu{{{"etiket_yazici", "X"}, {"etiket_baski_yontemi", "Dogrudan"}}, "surucu", 203, 50, 0.0},
        ProfilDurumu{{{"etiket_dpi", "300"}}, "zpl", 300, 50, 0.0},
        ProfilDurumu{{{"etiket_dpi", "600"}}, "zpl", 203, 50, 0.0},
        ProfilDurumu{{{"etiket_dpi", "abc"}}, "zpl", 203, 50, 0.0},
        ProfilDurumu{{{"etiket_koyuluk", "koyu"}}, "zpl", 203, 65, 0.0},
        ProfilDurumu{{{"etiket_koyuluk", "acik"}}, "zpl", 203, 35, 0.0},
        ProfilDurumu{{{"etiket_koyuluk", "KOYU"}}, "zpl", 203, 50, 0.0},
        ProfilDurumu{{{"etiket_sol_ofset_mm", "2.5"}}, "zpl", 203, 50, 2.5},
        ProfilDurumu{{{"etiket_sol_ofset_mm", "-30"}}, "zpl", 203, 50, -15.0},
        ProfilDurumu{{{"etiket_sol_ofset_mm", "abc"}}, "zpl", 203, 50, 0.0},
        ProfilDurumu{{{"etiket_sol_ofset_mm", "nan"}}, "zpl", 203, 50, 0.0},
        // an unreadable stored profile counts as absent
        ProfilDurumu{{{"yazici_profili", "{bozuk"}, {"etiket_dpi", "300"}}, "zpl", 300, 50, 0.0},
        ProfilDurumu{{{"yazici_profili", "[1,2]"}, {"etiket_koyuluk", "koyu"}}, "zpl", 203, 65, 0.0},
        ProfilDurumu{{{"yazici_profili", ""}, {"etiket_yazici", "Y"}}, "surucu", 203, 50, 0.0}));

TEST(AyarlarOku, EskiAnahtarlarVeVarsayilanlar)
{
    EXPECT_EQ(oku({{"sube_telefon", ""}, {"duzenleyen_telefon", "0212 555 12 34"}}).subeTelefon,
              QStringLiteral("0212 555 12 34"));
    EXPECT_EQ(oku({{"sube_telefon", "0850"}, {"duzenleyen_telefon", "0212"}}).subeTelefon,
              QStringLiteral("0850"));

    EXPECT_EQ(oku({{"masraf_takibi", "1"}}).masrafModu, MasrafModu::kargo);
    EXPECT_EQ(oku({{"masraf_modu", "Kargo"}, {"masraf_takibi", "1"}}).masrafModu, MasrafModu::kargo);
    EXPECT_EQ(oku({{"masraf_modu", "Kargo"}}).masrafModu, MasrafModu::kapali);
    EXPECT_EQ(oku({{"masraf_modu", "liste"}, {"masraf_takibi", "1"}}).masrafModu, MasrafModu::liste);
    EXPECT_EQ(oku({{"masraf_takibi", "0"}}).masrafModu, MasrafModu::kapali);

    EXPECT_EQ(oku({{"fis_alt_notu", ""}}).fisAltNotu, QString());
    EXPECT_EQ(oku({{"fis_alt_notu", " not "}}).fisAltNotu, QStringLiteral(" not "));

    EXPECT_TRUE(oku({{"fis_yazici", "HP"}}).kurulumTamam);
    EXPECT_TRUE(oku({{"etiket_yazici", "Zebra"}}).kurulumTamam);
    EXPECT_FALSE(oku({{"fis_yazici", "HP"}, {"kurulum_tamam", "0"}}).kurulumTamam);
    EXPECT_TRUE(oku({{"kurulum_tamam", "1"}}).kurulumTamam);

    EXPECT_EQ(oku({{"fis_kopya", "3"}}).fisKopya, 3);
    EXPECT_EQ(oku({{"fis_kopya", "2.5"}}).fisKopya, 1);
    EXPECT_EQ(oku({{"fis_kopya", "abc"}}).fisKopya, 1);
    EXPECT_EQ(oku({{"etiket_genislik_mm", "100"}}).etiketGenislikMm, 100.0);
    EXPECT_EQ(oku({{"etiket_genislik_mm", "abc"}}).etiketGenislikMm, 104.0);
    EXPECT_EQ(oku({{"etiket_yukseklik_mm", "inf"}}).etiketYukseklikMm, 101.6);

    EXPECT_FALSE(oku({{"kopyalar_alt_alta", "true"}}).kopyalarAltAlta);
    EXPECT_FALSE(oku({{"etiket_surucu_ayari", "0"}}).etiketSurucuAyari);
    EXPECT_TRUE(oku({{"logo_var", "1"}}).logoVar);
    EXPECT_TRUE(oku({{"teslim_listesi", "1"}}).teslimListesi);
    EXPECT_EQ(oku({{"etiket_motoru", "yeni"}}).etiketMotoru, EtiketMotoru::yeni);
    EXPECT_EQ(oku({{"etiket_motoru", "Yeni"}}).etiketMotoru, EtiketMotoru::mevcut);
    EXPECT_EQ(oku({{"duzenleyen", "  Ayşe  "}}).duzenleyen, QStringLiteral("  Ayşe  "));
}

TEST(AyarlarOku, SaklananJsonOlduguGibiKalir)
{
    const QString tasarim =
        QStringLiteral(R"({ "sablon" : "y-muhur", "yaziOlcegi": 1.50, "bilinmeyen": [1] })");
    const QString belge = QStringLiteral(R"({"sablon":"modern","yaziAilesi":"lato"})");
    const QString p = QStringLiteral(R"({"dil":"tspl", "dpi":300})");
    const Ayarlar a = oku({{"etiket_tasarimi", tasarim},
                           {"etiket_tasarimi_yeni", tasarim},
                           {"fis_tasarimi", belge},
                           {"liste_tasarimi", belge},
                           {"yazici_profili", p}});
    EXPECT_EQ(a.etiketTasarimiJson, tasarim);
    EXPECT_EQ(a.etiketTasarimiYeniJson, tasarim);
    EXPECT_EQ(a.fisTasarimiJson, belge);
    EXPECT_EQ(a.listeTasarimiJson, belge);
    EXPECT_EQ(a.yaziciProfiliJson, p);

    // What cannot be read takes the default design.
    const Ayarlar b = oku({{"etiket_tasarimi", "{bozuk"},
                           {"fis_tasarimi", "[]"},
                           {"liste_tasarimi", "42"},
                           {"etiket_tasarimi_yeni", "\"metin\""}});
    EXPECT_EQ(b.etiketTasarimiJson, QString());
    EXPECT_EQ(b.etiketTasarimiYeniJson, QString());
    EXPECT_EQ(b.fisTasarimiJson, varsayilanBelgeTasarimiJson());
    EXPECT_EQ(b.listeTasarimiJson, varsayilanBelgeTasarimiJson());
}

TEST(AyarlarNormallestir, GriVarisBayragiBirKezTasarimlaraGecer)
{
    const Ayarlar a = oku({{"yazici_profili", R"({"dil":"zpl","varisGri":true,"dpi":300})"},
                           {"etiket_tasarimi", R"({"aile":"lato","varisStili":"bant","yaziOlcegi":1.0})"},
                           {"etiket_tasarimi_yeni", R"({"varisStili":"cerceve"})"}});
    EXPECT_EQ(a.yaziciProfiliJson, QStringLiteral(R"({"dil":"zpl","varisGri":false,"dpi":300})"));
    EXPECT_EQ(a.etiketTasarimiJson, QStringLiteral(R"({"aile":"lato","varisStili":"gri","yaziOlcegi":1.0})"));
    EXPECT_EQ(a.etiketTasarimiYeniJson, QStringLiteral(R"({"varisStili":"cerceve"})"));
    EXPECT_EQ(a.normallestir(), a);

    // A design without a usable style has the black band by default, so it turns grey too.
    const Ayarlar b = oku(
        {{"yazici_profili", R"({"varisGri":true})"}, {"etiket_tasarimi_yeni", R"({"varisStili":"Bant"})"}});
    EXPECT_EQ(b.etiketTasarimiJson, QStringLiteral(R"({"varisStili":"gri"})"));
    EXPECT_EQ(b.etiketTasarimiYeniJson, QStringLiteral(R"({"varisStili":"gri"})"));

    // Only a JSON true counts.
    const Ayarlar c =
        oku({{"yazici_profili", R"({"varisGri":"true"})"}, {"etiket_tasarimi", R"({"varisStili":"bant"})"}});
    EXPECT_EQ(c.etiketTasarimiJson, QStringLiteral(R"({"varisStili":"bant"})"));
}

QMap<QString, QString> haritaOlarak(const AyarSatirlari& satirlar)
{
    QMap<QString, QString> h;
    for (const auto& [k, v] : satirlar)
        h.insert(k, v);
    return h;
}

TEST(AyarlarYaz, YirmiAltiAnahtarSirasiylaVeDegerBicimleri)
{
    const Ayarlar a = varsayilanAyarlar().kopyala(
        {.fisYazici = QStringLiteral("HP"),
         .fisKopya = 2,
         .kopyalarAltAlta = false,
         .etiketGenislikMm = 100.0,
         .yaziciProfiliJson = QStringLiteral(R"({"dil":"tspl","dpi":300,"koyuluk":42,"solOfsetMm":-2.25})"),
         .kurulumTamam = true,
         .masrafModu = MasrafModu::liste,
         .etiketMotoru = EtiketMotoru::yeni});
    const AyarSatirlari satirlar = a.haritayaCevir();
    QStringList anahtarlar;
    for (const auto& s : satirlar)
        anahtarlar << s.first;
    EXPECT_EQ(
        anahtarlar.join(QLatin1Char(',')),
        QStringLiteral("sube_telefon,fis_alt_notu,logo_var,etiket_hazir_ayari,kurulum_tamam,ek_yedek_klasoru,"
                       "masraf_modu,teslim_listesi,etiket_tasarimi,etiket_motoru,etiket_tasarimi_yeni,"
                       "fis_tasarimi,liste_tasarimi,duzenleyen,fis_yazici,etiket_yazici,fis_kopya,"
                       "kopyalar_alt_alta,etiket_genislik_mm,etiket_yukseklik_mm,etiket_surucu_ayari,"
                       "etiket_sol_ofset_mm,etiket_baski_yontemi,etiket_dpi,etiket_koyuluk,yazici_profili"));
    const QMap<QString, QString> h = haritaOlarak(satirlar);
    EXPECT_EQ(h["logo_var"], QStringLiteral("0"));
    EXPECT_EQ(h["kurulum_tamam"], QStringLiteral("1"));
    EXPECT_EQ(h["masraf_modu"], QStringLiteral("liste"));
    EXPECT_EQ(h["etiket_motoru"], QStringLiteral("yeni"));
    EXPECT_EQ(h["fis_kopya"], QStringLiteral("2"));
    EXPECT_EQ(h["kopyalar_alt_alta"], QStringLiteral("0"));
    EXPECT_EQ(h["etiket_genislik_mm"], QStringLiteral("100.0"));
    EXPECT_EQ(h["etiket_yukseklik_mm"], QStringLiteral("101.6"));
    EXPECT_EQ(h["etiket_sol_ofset_mm"], QStringLiteral("-2.25"));
    EXPECT_EQ(h["etiket_baski_yontemi"], QStringLiteral("dogrudan"));
    EXPECT_EQ(h["etiket_dpi"], QStringLiteral("300"));
    EXPECT_EQ(h["etiket_koyuluk"], QStringLiteral("acik"));
    // The profile goes out in its normalised eleven-key form, and reading that back writes it again
    // unchanged.
    EXPECT_EQ(
        h["yazici_profili"],
        QStringLiteral(R"({"dil":"tspl","dpi":300,"koyuluk":42,"hiz":"normal","kagit":"dogrudanTermal",)"
                       R"("solOfsetMm":-2.25,"ustOfsetMm":0.0,"yaziciYazisi":false,"surucudeNetResim":true,)"
                       R"("komutlaBas":true,"varisGri":false})"));
    EXPECT_EQ(Ayarlar::haritadanOlustur(h).haritayaCevir(), satirlar);
}

TEST(AyarlarYaz, KoyulukEsikleriVeEskiBicimdenGeriOkuma)
{
    struct Durum
    {
        int koyuluk;
        const char* seviye;
        int geriOkunan;
    };
    for (const Durum& d : {Durum{0, "acik", 35}, Durum{35, "acik", 35}, Durum{42, "acik", 35},
                           Durum{43, "normal", 50}, Durum{50, "normal", 50}, Durum{57, "normal", 50},
                           Durum{58, "koyu", 65}, Durum{65, "koyu", 65}, Durum{100, "koyu", 65}}) {
        const Ayarlar a = varsayilanAyarlar().kopyala(
            {.yaziciProfiliJson = QStringLiteral(R"({"dil":"zpl","koyuluk":%1})").arg(d.koyuluk)});
        QMap<QString, QString> h = haritaOlarak(a.haritayaCevir());
        EXPECT_EQ(h["etiket_koyuluk"], QString::fromLatin1(d.seviye)) << d.koyuluk;
        h.remove(QStringLiteral("yazici_profili")); // a reader that lacks the profile
        EXPECT_EQ(profil(Ayarlar::haritadanOlustur(h))["koyuluk"], d.geriOkunan) << d.koyuluk;
    }
    // The profile's own tolerant rules: wrong types and out-of-range values take defaults or limits.
    const QMap<QString, QString> h =
        haritaOlarak(varsayilanAyarlar()
                         .kopyala({.yaziciProfiliJson = QStringLiteral(
                                       R"({"dil":"ZPL","dpi":250,"koyuluk":"60","solOfsetMm":-30})")})
                         .haritayaCevir());
    EXPECT_EQ(h["etiket_baski_yontemi"], QStringLiteral("surucu"));
    EXPECT_EQ(h["etiket_dpi"], QStringLiteral("203"));
    EXPECT_EQ(h["etiket_koyuluk"], QStringLiteral("normal"));
    EXPECT_EQ(h["etiket_sol_ofset_mm"], QStringLiteral("-15.0"));
}

TEST(AyarlarYaz, HerYaziciDiliEskiAnahtardaKendiYolunuBulur)
{
    // Readers without the profile learn the road from the older key: a profile language the
    // settings did not know would go out as the driver road.
    for (const auto& kayit : DegerKumesi<YaziciDili>::degerler) {
        const Ayarlar a = varsayilanAyarlar().kopyala(
            {.yaziciProfiliJson = QStringLiteral(R"({"dil":"%1"})").arg(QLatin1String(kayit.anahtar))});
        EXPECT_EQ(haritaOlarak(a.haritayaCevir())["etiket_baski_yontemi"],
                  kayit.deger == YaziciDili::surucu ? QStringLiteral("surucu") : QStringLiteral("dogrudan"))
            << kayit.anahtar;
    }
}

TEST(AyarlarKopyala, YalnizcaVerilenlerDegisir)
{
    const Ayarlar a = varsayilanAyarlar().kopyala(
        {.duzenleyen = QStringLiteral("Ali"), .subeTelefon = QStringLiteral("0850")});
    const Ayarlar b = a.kopyala({.fisKopya = 3, .subeTelefon = QString(), .teslimListesi = true});
    EXPECT_EQ(a.subeTelefon, QStringLiteral("0850"));
    EXPECT_EQ(a.fisKopya, 1);
    EXPECT_EQ(b.duzenleyen, QStringLiteral("Ali"));
    EXPECT_EQ(b.subeTelefon, QString());
    EXPECT_EQ(b.fisKopya, 3);
    EXPECT_TRUE(b.teslimListesi);
    EXPECT_EQ(b.kopyala({}), b);
}

TEST(AyarDegerleri, AnahtarlaBulunur)
{
    EXPECT_EQ(masrafModuCoz(QStringLiteral("kargo")), MasrafModu::kargo);
    EXPECT_EQ(masrafModuCoz(QStringLiteral("Kargo")), std::nullopt);
    EXPECT_EQ(masrafModuCoz(QString()), std::nullopt);
    EXPECT_EQ(etiketMotoruCoz(QStringLiteral("yeni")), EtiketMotoru::yeni);
    EXPECT_EQ(etiketMotoruCoz(QStringLiteral("mevcut ")), std::nullopt);
    EXPECT_EQ(etiketMotoruYazisi(EtiketMotoru::mevcut), QStringLiteral("Mevcut (önerilen)"));
}

// The settings table exactly as the schema creates it.
class AyarlarDepoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(klasor.isValid());
        db = sqlite::Baglanti(klasor.filePath(QStringLiteral("nuvelo.db")));
        db.calistir("CREATE TABLE ayarlar (anahtar TEXT PRIMARY KEY, deger TEXT NOT NULL)");
    }

    QMap<QString, QString> satirlar()
    {
        QMap<QString, QString> h;
        auto d = db.hazirla("SELECT anahtar, deger FROM ayarlar");
        while (d.adim())
            h.insert(d.metin(0), d.metin(1));
        return h;
    }

    QTemporaryDir klasor;
    sqlite::Baglanti db;
};

TEST_F(AyarlarDepoTest, KaydetOkuVeIkinciKayitAyniSatirlar)
{
    ayarYaz(db, QStringLiteral("filtre_tarih"), QStringLiteral("buAy"));
    ayarYaz(db, QStringLiteral("sube_adres"), QStringLiteral("eski adres"));
    ayarYaz(db, QStringLiteral("duzenleyen_telefon"), QStringLiteral("0212 000 00 00"));

    const Ayarlar okunan = ayarlariOku(db);
    EXPECT_EQ(okunan.subeTelefon, QStringLiteral("0212 000 00 00"));
    const Ayarlar a = okunan.kopyala({.duzenleyen = QString(), .fisYazici = QStringLiteral("HP LaserJet")});
    ayarlariKaydet(db, a);
    const QMap<QString, QString> ilk = satirlar();
    EXPECT_EQ(ilk.size(), 27); // 26 keys and the filter row
    EXPECT_EQ(ilk.value(QStringLiteral("filtre_tarih")), QStringLiteral("buAy"));
    EXPECT_FALSE(ilk.contains(QStringLiteral("sube_adres")));
    EXPECT_FALSE(ilk.contains(QStringLiteral("duzenleyen_telefon")));
    EXPECT_EQ(ilk.value(QStringLiteral("sube_telefon")), QStringLiteral("0212 000 00 00"));
    EXPECT_EQ(ilk.value(QStringLiteral("duzenleyen")), QString());

    // Read back, the settings write the same rows: designs and profile are stored in their own form.
    EXPECT_EQ(ayarlariOku(db).haritayaCevir(), a.haritayaCevir());
    ayarlariKaydet(db, ayarlariOku(db));
    EXPECT_EQ(satirlar(), ilk);
}

TEST_F(AyarlarDepoTest, VarsayilanlarKaydedilipGeriOkunur)
{
    ayarlariKaydet(db, varsayilanAyarlar());
    const Ayarlar okunan = ayarlariOku(db);
    EXPECT_EQ(okunan.kopyala({.yaziciProfiliJson = varsayilanAyarlar().yaziciProfiliJson,
                              .etiketTasarimiJson = QString(),
                              .etiketTasarimiYeniJson = QString()}),
              varsayilanAyarlar());
    EXPECT_EQ(okunan.haritayaCevir(), varsayilanAyarlar().haritayaCevir());
}

TEST_F(AyarlarDepoTest, BasarisizYazimOncekiAyarlariBirakir)
{
    const Ayarlar once = varsayilanAyarlar().kopyala({.fisYazici = QStringLiteral("Eski")});
    ayarlariKaydet(db, once);
    ayarYaz(db, QStringLiteral("duzenleyen_telefon"), QStringLiteral("0212"));
    const QMap<QString, QString> onceki = satirlar();
    db.calistir("CREATE TRIGGER engel BEFORE INSERT ON ayarlar WHEN NEW.anahtar = 'etiket_dpi' "
                "BEGIN SELECT RAISE(ABORT, 'yazılamadı'); END");

    EXPECT_THROW(ayarlariKaydet(db, once.kopyala({.fisYazici = QStringLiteral("Yeni")})),
                 sqlite::SqliteHatasi);
    EXPECT_EQ(satirlar(), onceki); // neither the deletion nor the earlier keys took effect
}

TEST_F(AyarlarDepoTest, AyarYazSatiriDegistirir)
{
    const qint64 id = ayarYaz(db, QStringLiteral("filtre_rol"), QStringLiteral("alici"));
    EXPECT_GT(id, 0);
    ayarYaz(db, QStringLiteral("filtre_rol"), QString());
    EXPECT_EQ(satirlar().value(QStringLiteral("filtre_rol"), QStringLiteral("yok")), QString());
    EXPECT_EQ(satirlar().size(), 1);
}

TEST(AyarlarDepo, TabloYoksaHataFirlar)
{
    QTemporaryDir klasor;
    sqlite::Baglanti db(klasor.filePath(QStringLiteral("bos.db")));
    EXPECT_THROW(ayarlariOku(db), sqlite::SqliteHatasi);
    EXPECT_THROW(ayarlariKaydet(db, varsayilanAyarlar()), sqlite::SqliteHatasi);
}

} // namespace
