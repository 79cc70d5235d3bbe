// The widget-free decisions of the printer setup controls: a model applied to the settings, the
// language choice and proposal, the keyed drop-downs, rounding of darkness and the diagnostic
// print's outcome texts.
#include "labels/etiket_ayarlari.h"
#include "print/baski_basari_metni.h"
#include "print/etiket_baski_hatasi.h"
#include "settings/yazici_ayari_durumu.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <stdexcept>

namespace nuvelo {
namespace {

// Settings whose profile has every field away from both its default and the models' values, so
// that a field carried over or overwritten by mistake shows.
Ayarlar ozelAyarlar()
{
    // The tests rely on these values differing from the models': applying tsc_ttp244pro, for
    // example, has to turn epl, 300 dpi and darkness 80 into tspl, 203 and 50.
    YaziciProfili p;
    p.dil = YaziciDili::epl;
    p.dpi = 300;
    p.koyuluk = 80;
    p.hiz = YaziciHizi::hizli;
    p.kagit = KagitTuru::dogrudanTermal;
    p.solOfsetMm = 1.5;
    p.ustOfsetMm = -2.0;
    p.yaziciYazisi = true;
    p.surucudeNetResim = false;
    p.komutlaBas = false;
    p.varisGri = true;
    Ayarlar a = varsayilanAyarlar().kopyala({.etiketYazici = QStringLiteral("Depo Yazıcısı"),
                                             .etiketGenislikMm = 58.0,
                                             .etiketYukseklikMm = 40.0,
                                             .subeTelefon = QStringLiteral("0212 000 00 00"),
                                             .etiketHazirAyari = QStringLiteral("ozel")});
    // The profile travels inside the settings as yaziciProfiliJson. It is written with this helper
    // and read back with yaziciProfiliOku().
    return yaziciProfiliIle(a, p);
}

TEST(YaziciModeliUygula, ModelinBoyutuVeYaziciDegerleriDigerleriAyni)
{
    const Ayarlar once = ozelAyarlar();
    // The key has to exist in the model table, because the lookup result is dereferenced at once.
    const Ayarlar sonra = yaziciModeliUygula(*yaziciModeliBul(QStringLiteral("tsc_ttp244pro")), once);

    EXPECT_EQ(sonra.etiketHazirAyari, QStringLiteral("100x150"));
    EXPECT_DOUBLE_EQ(sonra.etiketGenislikMm, 100.0);
    EXPECT_DOUBLE_EQ(sonra.etiketYukseklikMm, 150.0);
    const YaziciProfili p = yaziciProfiliOku(sonra);
    EXPECT_EQ(p.dil, YaziciDili::tspl);
    EXPECT_EQ(p.dpi, 203);
    EXPECT_EQ(p.koyuluk, 50);
    EXPECT_EQ(p.hiz, YaziciHizi::normal);
    EXPECT_EQ(p.kagit, KagitTuru::ribonlu);
    // Offsets and switches are the clerk's own and stay.
    const YaziciProfili eski = yaziciProfiliOku(once);
    EXPECT_EQ(p.solOfsetMm, eski.solOfsetMm);
    EXPECT_EQ(p.ustOfsetMm, eski.ustOfsetMm);
    EXPECT_EQ(p.yaziciYazisi, eski.yaziciYazisi);
    EXPECT_EQ(p.surucudeNetResim, eski.surucudeNetResim);
    EXPECT_EQ(p.komutlaBas, eski.komutlaBas);
    EXPECT_EQ(p.varisGri, eski.varisGri);
    // Nothing outside the size and the profile moves.
    EXPECT_EQ(sonra.kopyala({.etiketGenislikMm = 58.0,
                             .etiketYukseklikMm = 40.0,
                             .yaziciProfiliJson = once.yaziciProfiliJson,
                             .etiketHazirAyari = QStringLiteral("ozel")}),
              once);
}

TEST(YaziciModeliUygula, HerModelTablodakiDegerleriniVerir)
{
    // Runs over the table itself, so a newly added model is covered without a change here.
    for (const YaziciModeli& m : yaziciModelleri()) {
        SCOPED_TRACE(m.anahtar.toStdString());
        const Ayarlar sonra = yaziciModeliUygula(m, ozelAyarlar());
        const YaziciProfili p = yaziciProfiliOku(sonra);
        EXPECT_EQ(p.dil, m.dil);
        EXPECT_EQ(p.dpi, m.dpi);
        EXPECT_EQ(p.koyuluk, m.koyuluk);
        EXPECT_EQ(p.hiz, m.hiz);
        EXPECT_EQ(p.kagit, m.kagit);
        // This also checks that each model names a known label size: an unknown key would leave
        // "ozel" in place, as the next test shows.
        EXPECT_EQ(sonra.etiketHazirAyari, m.etiketBoyutuAnahtari);
    }
}

TEST(YaziciModeliUygula, BilinmeyenBoyutAnahtariBoyutuDegistirmez)
{
    // A copy, so that the changed size key below does not reach the shared table.
    YaziciModeli m = *yaziciModeliBul(QStringLiteral("zebra_gk420d"));
    m.etiketBoyutuAnahtari = QStringLiteral("200x300");
    const Ayarlar once = ozelAyarlar();
    const Ayarlar sonra = yaziciModeliUygula(m, once);
    EXPECT_EQ(sonra.etiketHazirAyari, once.etiketHazirAyari);
    EXPECT_EQ(sonra.etiketGenislikMm, once.etiketGenislikMm);
    EXPECT_EQ(sonra.etiketYukseklikMm, once.etiketYukseklikMm);
    // Only the size is skipped for an unknown key. The printer values are still applied, so the
    // language goes from epl to zpl.
    EXPECT_EQ(yaziciProfiliOku(sonra).dil, YaziciDili::zpl);
}

TEST(YaziciModeliUygula, AyniDegerlerProfiliDegistirmez)
{
    const YaziciModeli m = *yaziciModeliBul(QStringLiteral("zebra_zd421"));
    const Ayarlar ilk = yaziciModeliUygula(m, ozelAyarlar());
    const Ayarlar ikinci = yaziciModeliUygula(m, ilk);
    // Whole settings are compared, including yaziciProfiliJson, so applying a model twice must
    // also leave the stored profile identical.
    EXPECT_EQ(ikinci, ilk);
}

TEST(DilSecimi, SecimlerVeOneri)
{
    // An empty beklenen means that the choice yields no language.
    struct Durum
    {
        const char* secim;
        std::optional<YaziciDili> oneri;
        std::optional<YaziciDili> beklenen;
    };
    // "__oneri__" takes the proposal, or nothing when there is none. A language key wins over the
    // proposal: "zpl" with tspl proposed gives zpl. Keys match exactly, so "ZPL" and the label
    // "ZPL (Zebra)" give nothing, and they do not fall back to the proposal either.
    const Durum durumlar[] = {
        {"__oneri__", YaziciDili::tspl, YaziciDili::tspl},
        {"__oneri__", std::nullopt, std::nullopt},
        {"zpl", YaziciDili::tspl, YaziciDili::zpl},
        {"surucu", std::nullopt, YaziciDili::surucu},
        {"epl", std::nullopt, YaziciDili::epl},
        {"", YaziciDili::zpl, std::nullopt},
        {"ZPL", YaziciDili::zpl, std::nullopt},
        {"ZPL (Zebra)", YaziciDili::zpl, std::nullopt},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.secim);
        EXPECT_EQ(dilSecimiCoz(QString::fromUtf8(d.secim), d.oneri), d.beklenen);
    }
}

TEST(DilSecimi, TanimaDiliProfilDilineKarsilikGelir)
{
    EXPECT_EQ(onerilenYaziciDili(std::nullopt), std::nullopt);
    // Detection and profile use separate enums, so the mapping is checked pair by pair. A language
    // added to both needs a row here.
    const std::pair<TanimaDili, YaziciDili> eslesmeler[] = {{TanimaDili::zpl, YaziciDili::zpl},
                                                            {TanimaDili::tspl, YaziciDili::tspl},
                                                            {TanimaDili::epl, YaziciDili::epl},
                                                            {TanimaDili::surucu, YaziciDili::surucu}};
    for (const auto& [tanima, profil] : eslesmeler) {
        YaziciTahmini t;
        t.dil = tanima;
        EXPECT_EQ(onerilenYaziciDili(t), profil);
    }
    // The language's own label already has brackets, so they end up nested: "TSPL (TSC)" goes
    // whole into the outer pair.
    EXPECT_EQ(oneriSecenegiMetni(YaziciDili::tspl), QStringLiteral("Otomatik öneri (TSPL (TSC))"));
    EXPECT_EQ(oneriSecenegiMetni(YaziciDili::surucu), QStringLiteral("Otomatik öneri (Windows sürücüsü)"));
}

TEST(SeciciAnahtarlari, ProfilVeOneriyleDegisir)
{
    YaziciProfili p;
    p.dil = YaziciDili::zpl;
    EXPECT_EQ(dilSeciciAnahtari(p, YaziciDili::tspl), QStringLiteral("profil-dil-zpl-tspl"));
    // A missing proposal is spelled "null" in the key, which keeps it distinct from every real
    // proposal.
    EXPECT_EQ(dilSeciciAnahtari(p, std::nullopt), QStringLiteral("profil-dil-zpl-null"));

    const QString anahtar = modelSeciciAnahtari(p);
    EXPECT_TRUE(anahtar.startsWith(QStringLiteral("profil-model-")));
    // Equal profiles must give equal keys, so the key may depend on the values only and not on the
    // object.
    EXPECT_EQ(modelSeciciAnahtari(p.kopyala()), anahtar);
    EXPECT_NE(modelSeciciAnahtari(p.kopyala({.koyuluk = 51})), anahtar);
    // The offset counts too, although applying a model leaves offsets alone: the key follows more
    // of the profile than the fields a model sets.
    EXPECT_NE(modelSeciciAnahtari(p.kopyala({.solOfsetMm = 0.5})), anahtar);
}

TEST(KoyulukYuvarla, YarimlarSifirdanUzaga)
{
    // 50.5 tells this rounding from half-to-even, which would give 50. -0.5 tells it from floor(x
    // + 0.5), which would give 0 instead of -1.
    const std::pair<double, int> durumlar[] = {{0.0, 0},   {49.49, 49}, {49.5, 50},
                                               {50.5, 51}, {99.6, 100}, {-0.5, -1}};
    for (const auto& [deger, beklenen] : durumlar)
        EXPECT_EQ(koyulukYuvarla(deger), beklenen) << deger;
    // The presets are read by position, so their order from light to dark is fixed here as well.
    EXPECT_EQ(koyulukHazirAyarlari[0].metin, QStringLiteral("Açık 35"));
    EXPECT_EQ(koyulukHazirAyarlari[1].deger, 50);
    EXPECT_EQ(koyulukHazirAyarlari[2].metin, QStringLiteral("Koyu 65"));
}

QCoro::Task<bool> cevapla(bool cevap)
{
    co_return cevap;
}

// Fails inside the coroutine, so the error appears when the task is awaited. The unreachable
// co_return is needed to make this a coroutine. The last row of the table below covers the other
// case: its lambda is no coroutine and throws during the call, before there is any task to await.
QCoro::Task<bool> firlat(std::exception_ptr hata)
{
    std::rethrow_exception(hata);
    co_return false;
}

TEST(TaniEtiketiGonder, HerSonucunMetni)
{
    struct Durum
    {
        const char* ad;
        TaniBasici basici;
        TaniSonucu beklenen;
        // Rows that leave this out get an ordinary printer. Only the "pdf" row sets "__pdf__", and
        // with the same true answer it expects the saved-file text, so the wording depends on the
        // printer name.
        QString yazici = QStringLiteral("Zebra ZD220");
    };
    const Durum durumlar[] = {
        {"gonderildi",
         [](Ayarlar) { return cevapla(true); },
         {QStringLiteral("Tanı etiketi gönderildi. Çıktıyı aşağıdaki maddelere göre inceleyin."), true}},
        // The PDF printer printed nothing: the card says where the file is.
        {"pdf",
         [](Ayarlar) { return cevapla(true); },
         {QStringLiteral("Tanı etiketi PDF olarak kaydedildi: ") +
              pdfKlasoruYazisi(QStringLiteral("/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları")),
          true},
         QStringLiteral("__pdf__")},
        {"gonderilemedi",
         [](Ayarlar) { return cevapla(false); },
         {QStringLiteral("Tanı etiketi gönderilemedi. Yazıcının açık ve bağlı olduğunu kontrol edin."),
          false}},
        {"baski hatasi",
         [](Ayarlar) {
             return firlat(
                 std::make_exception_ptr(EtiketBaskiHatasi(QStringLiteral("Yazıcı bulunamadı: Depo"))));
         },
         {QStringLiteral("Tanı etiketi gönderilemedi: Yazıcı bulunamadı: Depo"), false}},
        {"baska hata",
         [](Ayarlar) { return firlat(std::make_exception_ptr(std::runtime_error("kuyruk kapalı"))); },
         {QStringLiteral("Tanı etiketi gönderilemedi: kuyruk kapalı"), false}},
        {"cagrida hata",
         [](Ayarlar) -> QCoro::Task<bool> { throw std::runtime_error("hemen düştü"); },
         {QStringLiteral("Tanı etiketi gönderilemedi: hemen düştü"), false}},
    };
    // Every row gets the PDF folder, but only the "pdf" row may show it in its text. Comparing the
    // whole TaniSonucu checks the message and the success flag together. Errors have to come back
    // as a result too, since one escaping from waitFor() would fail the test.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_EQ(
            QCoro::waitFor(taniEtiketiGonder(d.basici, ozelAyarlar().kopyala({.etiketYazici = d.yazici}),
                                             QStringLiteral("/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları"))),
            d.beklenen);
    }
}

TEST(TaniEtiketiGonder, AyarlarOlduguGibiGider)
{
    // Stays empty unless the print function is really called, which the ASSERT below checks before
    // the value is read.
    std::optional<Ayarlar> giden;
    // Captures giden by reference, which is valid because waitFor() finishes the task before this
    // scope ends.
    const TaniBasici basici = [&giden](Ayarlar a) {
        giden = a;
        return cevapla(true);
    };
    QCoro::waitFor(taniEtiketiGonder(basici, ozelAyarlar(), QString()));
    ASSERT_TRUE(giden);
    // ozelAyarlar() builds equal settings on each call, so a fresh one can serve as the expected
    // value.
    EXPECT_EQ(*giden, ozelAyarlar());
}

} // namespace
} // namespace nuvelo
