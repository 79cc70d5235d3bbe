// Scene values: equality and hashes over every field, text forms, the emptiness rule and the logo
// size probe.
#include "labels/scene/etiket_sahnesi.h"
#include "labels/scene/resim_haritasi.h"
#include "ortak/sahne_ornegi.h"

#include <QHash>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

// The sample the single-field changes start from. rol and enKucukPunto hold values so that reset()
// is a real change, while kirp, tekSatir, ters, griZemin and dondurme stay at their defaults so
// that switching them on is one. The text form test prints this same sample, so a value altered
// here must be altered there too.
SahneYazisi ornekYazi()
{
    return SahneYazisi{.x = 1,
                       .y = 2,
                       .genislik = 30,
                       .yukseklik = 8,
                       .metin = QStringLiteral("ALICI"),
                       .yaziTipi = YaziTipi::kalin,
                       .punto = 11,
                       .istenenPunto = 12,
                       .enKucukPunto = 7,
                       .yatayHiza = YatayHiza::orta,
                       .dikeyHiza = DikeyHiza::orta,
                       .enFazlaSatir = 2,
                       .harfAraligi = 0.5,
                       .icBoslukX = 1,
                       .icBoslukY = 0.5,
                       .yaziAilesi = QStringLiteral("lato"),
                       .rol = QStringLiteral("aliciAd")};
}

} // namespace

// Every single-field change makes an item unequal; equal items hash alike.
TEST(SahneOgesi, HerAlanEsitligeKatilir)
{
    const SahneYazisi y = ornekYazi();
    // Each entry touches one field and must write a value that ornekYazi() does not already have,
    // or the inequality checks below fail for that entry.
    const std::vector<std::function<void(SahneYazisi&)>> yaziDegisiklikleri = {
        [](auto& o) { o.x = 1.5; },
        [](auto& o) { o.y = 0; },
        [](auto& o) { o.genislik = 31; },
        [](auto& o) { o.yukseklik = 9; },
        [](auto& o) { o.metin = QStringLiteral("ALICl"); },
        [](auto& o) { o.yaziTipi = YaziTipi::kalinItalik; },
        [](auto& o) { o.punto = 10; },
        [](auto& o) { o.istenenPunto = 11; },
        [](auto& o) { o.enKucukPunto.reset(); },
        [](auto& o) { o.yatayHiza = YatayHiza::sag; },
        [](auto& o) { o.dikeyHiza = DikeyHiza::ust; },
        [](auto& o) { o.enFazlaSatir = 3; },
        [](auto& o) { o.kirp = true; },
        [](auto& o) { o.tekSatir = true; },
        [](auto& o) { o.harfAraligi = 0; },
        [](auto& o) { o.icBoslukX = 0; },
        [](auto& o) { o.icBoslukY = 0; },
        [](auto& o) { o.ters = true; },
        [](auto& o) { o.griZemin = true; },
        [](auto& o) { o.dondurme = YaziDondurme::yukari90; },
        [](auto& o) { o.yaziAilesi = QStringLiteral("anton"); },
        [](auto& o) { o.rol.reset(); },
    };
    // A new field needs its own entry above and a higher count here.
    ASSERT_EQ(yaziDegisiklikleri.size(), 22u);
    for (size_t i = 0; i < yaziDegisiklikleri.size(); ++i) {
        // Every round starts from a fresh copy, so the changes do not pile up and a failure points
        // at one field.
        SahneYazisi degisik = y;
        yaziDegisiklikleri[i](degisik);
        EXPECT_NE(SahneOgesi(degisik), SahneOgesi(y)) << "alan " << i + 1;
        // Unequal values may share a hash in general, so this asks for more than the hash contract
        // does. With these fixed values it exposes a field that is left out of qHash.
        EXPECT_NE(qHash(SahneOgesi(degisik)), qHash(SahneOgesi(y))) << "alan " << i + 1;
    }
    SahneYazisi kopya = y;
    EXPECT_EQ(SahneOgesi(kopya), SahneOgesi(y));
    EXPECT_EQ(qHash(SahneOgesi(kopya)), qHash(SahneOgesi(y)));

    const SahneBarkodu b{.x = 1,
                         .y = 2,
                         .genislik = 50,
                         .yukseklik = 10,
                         .veri = QStringLiteral("TK0123456"),
                         .modulMm = 0.375,
                         .solBosluk = 3};
    // The shared position and size fields are not varied here, only the ones about the barcode
    // itself. yaziGoster is false in the sample, so setting it to true counts as a change.
    for (auto degistir : std::vector<std::function<void(SahneBarkodu&)>>{
             [](auto& o) { o.veri = QStringLiteral("TK0123457"); }, [](auto& o) { o.modulMm = 0.25; },
             [](auto& o) { o.solBosluk = 0; }, [](auto& o) { o.yaziGoster = true; }}) {
        SahneBarkodu d = b;
        degistir(d);
        EXPECT_NE(SahneOgesi(d), SahneOgesi(b));
    }
    // Same fields, different kinds.
    const SahneKutusu kutu{.x = 1, .y = 2, .genislik = 3, .yukseklik = 4};
    // Both items hold 1, 2, 3, 4 in the same order, so only the kind of item can tell them apart.
    const SahneCizgisi cizgi{.x = 1, .y = 2, .uzunluk = 3, .kalinlik = 4};
    EXPECT_NE(SahneOgesi(kutu), SahneOgesi(cizgi));
}

TEST(EtiketSahnesi, AyniIcerikliLogolarlaEsitVeAyniKarma)
{
    const QByteArray logo = test::ornekLogo();
    // Constructing from pointer and size copies the bytes. Plain assignment would share the
    // buffer, and a comparison of addresses alone would then be enough to pass.
    QByteArray ayniIcerik(logo.constData(), logo.size()); // another byte object with the same contents
    ASSERT_NE(logo.constData(), ayniIcerik.constData());
    const EtiketSahnesi a = test::ornekSahne(logo);
    const EtiketSahnesi b = test::ornekSahne(ayniIcerik);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(std::hash<EtiketSahnesi>()(a), std::hash<EtiketSahnesi>()(b));

    // Flips the lowest bit of one byte and keeps the length, so the contents themselves must be
    // compared. Writing detaches this array from its copies, which leaves scene b as it was.
    ayniIcerik[100] = char(ayniIcerik[100] ^ 1);
    EXPECT_NE(test::ornekSahne(ayniIcerik), a);

    // Size and items are taken over from a, so the flag in the last argument is the only
    // difference.
    const EtiketSahnesi denemesiz(a.genislikMm(), a.yukseklikMm(), a.ogeler(), false);
    EXPECT_NE(denemesiz, a);
    EXPECT_NE(qHash(denemesiz), qHash(a));
    std::vector<SahneOgesi> eksik = a.ogeler();
    // The scene built from this list differs from a by its missing last item; the one after it
    // differs only in height, 61 instead of 60.
    eksik.pop_back();
    EXPECT_NE(EtiketSahnesi(100, 60, eksik, true), a);
    EXPECT_NE(EtiketSahnesi(100, 61, a.ogeler(), true), a);
}

TEST(EtiketSahnesi, SifirVeEksiSifirAyniKarma)
{
    // The two zeros compare equal although their bit patterns differ. A hash over the raw bytes
    // would separate equal items and break lookups in hash containers, so the sign of zero must
    // not reach the hash.
    const SahneKutusu arti{.x = 0.0, .y = 0, .genislik = 3, .yukseklik = 4};
    const SahneKutusu eksi{.x = -0.0, .y = 0, .genislik = 3, .yukseklik = 4};
    EXPECT_EQ(SahneOgesi(arti), SahneOgesi(eksi));
    EXPECT_EQ(qHash(SahneOgesi(arti)), qHash(SahneOgesi(eksi)));
}

TEST(EtiketSahnesi, MetinBicimi)
{
    const EtiketSahnesi sahne(
        104, 101.6,
        {SahneKutusu{.x = 1, .y = 2.5, .genislik = 3, .yukseklik = 4, .renk = SahneRengi::gri},
         SahneCizgisi{.x = 0, .y = 1, .uzunluk = 10, .kalinlik = 0.3, .yatay = false},
         SahneResmi{.x = 0,
                    .y = 0,
                    .genislik = 5,
                    .yukseklik = 5,
                    .resim = QByteArray(12, 'a'),
                    .pikselGenislik = 4,
                    .pikselYukseklik = 4}},
        false);
    // Whole reals keep one decimal, so 104 becomes 104.0, and an image is written as its byte
    // count instead of its contents. Fields that the initialisers leave out, such as the last
    // number of the box, appear with their defaults.
    EXPECT_EQ(
        metin(sahne),
        QStringLiteral("EtiketSahnesi(104.0×101.6, deneme=false, [SahneKutusu(1.0, 2.5, 3.0, 4.0, "
                       "SahneRengi.gri, 0.0), SahneCizgisi(0.0, 1.0, 10.0, 0.3, false, SahneRengi.siyah), "
                       "SahneResmi(0.0, 0.0, 5.0, 5.0, <12 bayt>, 4, 4)])"));
    EXPECT_EQ(metin(SahneOgesi(ornekYazi())),
              QStringLiteral(
                  "SahneYazisi(1.0, 2.0, 30.0, 8.0, ALICI, YaziTipi.kalin, 11.0, 12.0, 7.0, YatayHiza.orta, "
                  "DikeyHiza.orta, 2, false, false, 0.5, 1.0, 0.5, false, false, YaziDondurme.yok, lato, "
                  "aliciAd)"));
    EXPECT_EQ(metin(SahneOgesi(SahneBarkodu{.veri = QStringLiteral("A")})),
              QStringLiteral("SahneBarkodu(0.0, 0.0, 0.0, 0.0, BarkodTuru.code128, A, 0.0, 0.0, false)"));
    SahneYazisi bos;
    bos.enFazlaSatir.reset();
    bos.rol.reset();
    // Only the tail is compared: the default font family, then null for the empty rol.
    EXPECT_TRUE(metin(SahneOgesi(bos)).endsWith(QStringLiteral("barlow-kosul-italik, null)")));
}

TEST(SahneOgesi, AlanKaplamayanOgeBos)
{
    struct Satir
    {
        SahneOgesi oge;
        bool bos;
    };
    // An item takes up space when its extents are positive and its numbers finite; for a line the
    // extents are uzunluk and kalinlik. There is no lower limit, so 0.01 × 0.01 still counts. A
    // negative position does not make an item empty: the image at -3 with a width of 5 still
    // reaches 2 mm into the label. A NaN or infinite position does, even when the size is fine.
    const Satir satirlar[] = {
        {SahneKutusu{.genislik = 1, .yukseklik = 1}, false},
        {SahneKutusu{.genislik = 0, .yukseklik = 1}, true},
        {SahneKutusu{.genislik = 1, .yukseklik = -2}, true},
        {SahneKutusu{.x = NAN, .genislik = 1, .yukseklik = 1}, true},
        {SahneYazisi{.genislik = INFINITY, .yukseklik = 1}, true},
        {SahneYazisi{.genislik = 0.01, .yukseklik = 0.01}, false},
        {SahneCizgisi{.uzunluk = 5, .kalinlik = 0}, true},
        {SahneCizgisi{.uzunluk = -5, .kalinlik = 1}, true},
        {SahneCizgisi{.uzunluk = 5, .kalinlik = 0.1}, false},
        {SahneBarkodu{.genislik = 50, .yukseklik = 0}, true},
        {SahneResmi{.y = -INFINITY, .genislik = 5, .yukseklik = 5}, true},
        {SahneResmi{.x = -3, .y = -3, .genislik = 5, .yukseklik = 5}, false},
    };
    for (const Satir& s : satirlar)
        EXPECT_EQ(ogeBos(s.oge), s.bos) << metin(s.oge).toStdString();
    // A scene is judged by its size, not by its items: 50 × 30 without a single item is not empty.
    EXPECT_TRUE(EtiketSahnesi(0, 50, {}).bos());
    EXPECT_TRUE(EtiketSahnesi(50, NAN, {}).bos());
    EXPECT_FALSE(EtiketSahnesi(50, 30, {}).bos());
}

// Foreign bytes, a truncated image, an empty array and an absent logo all end in nullopt, so
// callers have one failure case to handle.
TEST(LogoPikselBoyutu, CozulebilenResim)
{
    EXPECT_EQ(logoPikselBoyutu(test::ornekLogo()), QSize(40, 40));
    EXPECT_EQ(logoPikselBoyutu(QByteArray("PNG değil")), std::nullopt);
    EXPECT_EQ(logoPikselBoyutu(test::ornekLogo().left(30)), std::nullopt); // cut off after the header
    EXPECT_EQ(logoPikselBoyutu(QByteArray()), std::nullopt);
    EXPECT_EQ(logoPikselBoyutu(std::nullopt), std::nullopt);
}

TEST(ResimHaritasi, BaytNesnesineGoreBulur)
{
    const QByteArray logo = test::ornekLogo();
    ResimHaritasi harita;
    harita.ekle(logo, QImage::fromData(logo));
    const QByteArray paylasilan = logo; // a copy shares the buffer
    ASSERT_NE(harita.bul(paylasilan), nullptr);
    EXPECT_EQ(harita.bul(paylasilan)->size(), QSize(40, 40));
    // Equal bytes in another buffer are not found, because the lookup goes by the buffer and not
    // by its contents. Callers have to pass the array that was added or a copy still sharing its
    // data; a copy that has been written to no longer matches.
    const QByteArray ayniIcerik(logo.constData(), logo.size());
    EXPECT_EQ(harita.bul(ayniIcerik), nullptr);
    // The failed lookup added no entry.
    EXPECT_EQ(harita.boyut(), 1);
}
