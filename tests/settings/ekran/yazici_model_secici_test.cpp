// The printer model and language selector: every control hands one changed copy of the settings
// to the owner's save, recognition proposes a language (and only the latest printer's answer
// counts), the driver language hides what the driver decides, and settings handed in are shown
// without a save.
#include "core/ekran/mesaj.h"
#include "labels/etiket_ayarlari.h"
#include "ortak/yazici_ayari_yardimci.h"
#include "settings/ekran/ayar_ogeleri.h"
#include "settings/ekran/koyuluk_secici.h"
#include "settings/ekran/tani_karti.h"
#include "settings/ekran/yazici_model_secici.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace nuvelo::test {
namespace {

using ElleTanima = ElleCevap<QString, YaziciTahmini>;

// The unnamed fields keep their defaults, and the tests lean on those: clicking the "normal" speed
// must count as no change, and one click on the print-by-command switch (or, under the driver
// language, the sharp-picture switch) must turn it from true to false. Changing a default in
// YaziciProfili therefore breaks rows here.
YaziciProfili zplProfili()
{
    YaziciProfili p;
    p.dil = YaziciDili::zpl;
    p.dpi = 203;
    p.koyuluk = 50;
    p.solOfsetMm = 1.0;
    p.ustOfsetMm = 0.5;
    return p;
}

// The printer name is not empty, so a selector built from these settings has a name to ask
// recognition about. The 104 x 101.6 mm label and its preset differ from the "100x150" preset of
// the TSC model, which lets the model test see that choosing a model changes more than the
// profile.
Ayarlar ayarlar(const YaziciProfili& p, const QString& yazici = QStringLiteral("Depo Zebra"))
{
    const Ayarlar a = varsayilanAyarlar().kopyala({.etiketYazici = yazici,
                                                   .etiketGenislikMm = 104.0,
                                                   .etiketYukseklikMm = 101.6,
                                                   .etiketHazirAyari = QStringLiteral("zebra_104x101")});
    // The profile is written last, on top of the copied settings, so a test that reads it back
    // with yaziciProfiliOku gets exactly the profile it passed in.
    return yaziciProfiliIle(a, p);
}

YaziciProfili surucuProfili()
{
    // Differs from zplProfili in the language alone. The 203 dpi, the darkness and the offsets
    // stay in the profile although their controls are hidden, so a later switch to TSPL can be
    // checked for keeping them.
    return zplProfili().kopyala({.dil = YaziciDili::surucu});
}

// Fills the selector's print argument. No test in this file presses the diagnostic print button,
// so the answer false is not examined.
QCoro::Task<bool> basilmaz(Ayarlar)
{
    co_return false;
}

// Searches all descendants, not just direct children, and gives null unless both the type and the
// object name match. A control renamed in the selector has to be renamed here as well.
template <typename T = QWidget> T* bul(const QWidget* kok, const QString& ad)
{
    return kok->findChild<T*>(ad);
}

// The keyed drop-downs change their names with the profile; found by the start of the name.
QComboBox* anahtarliKutu(const QWidget* kok, const QString& onEk)
{
    // The name carries profile values after the prefix: the language box goes from
    // "profil-dil-surucu-tspl" to "profil-dil-tspl-tspl" when TSPL is stored. Tests look the box
    // up again after new settings are shown instead of keeping the earlier pointer. The result is
    // null when no name has the prefix.
    for (QComboBox* k : kok->findChildren<QComboBox*>())
        if (k->objectName().startsWith(onEk))
            return k;
    return nullptr;
}

QComboBox* modelKutusu(const QWidget* k)
{
    return anahtarliKutu(k, QStringLiteral("profil-model-"));
}

QComboBox* dilKutusu(const QWidget* k)
{
    return anahtarliKutu(k, QStringLiteral("profil-dil-"));
}

bool gorunur(const QWidget* kok, const QString& ad)
{
    const QWidget* w = kok->findChild<QWidget*>(ad);
    // isVisibleTo asks whether the widget would show if the root were shown, so the answer follows
    // the selector's own hiding and not the window's state. A widget that does not exist counts as
    // hidden, which means a false result does not prove that it was built.
    return w && w->isVisibleTo(kok);
}

// The saved settings differ from `once` only in their profile.
void yalnizProfilDegisti(const Ayarlar& kayit, const Ayarlar& once)
{
    // Puts the old profile text back into the saved copy and compares everything at once. A save
    // that also touched, say, the printer name or the label size would fail here without each
    // field being listed.
    EXPECT_EQ(kayit.kopyala({.yaziciProfiliJson = once.yaziciProfiliJson}), once);
}

// Each row builds a new selector, performs one gesture and expects one save. The expected profile
// is the starting one with the row's change applied, so a gesture that alters a second profile
// field fails as well.
TEST(YaziciModelSecici, HerDenetimTekKayitlaTekDegisiklik)
{
    // beklenen holds just the fields that the gesture changes; kopyala lays them over baslangic.
    // The last row starts from the driver profile because its switch belongs to that language,
    // while the others start from ZPL.
    struct Durum
    {
        const char* ad;
        YaziciProfili baslangic;
        std::function<void(YaziciModelSecici&)> yap;
        YaziciProfiliDegisikligi beklenen;
    };
    const Durum durumlar[] = {
        {"dil",
         zplProfili(),
         [](YaziciModelSecici& s) { sec(dilKutusu(&s), dilKutusu(&s)->findData(QStringLiteral("tspl"))); },
         {.dil = YaziciDili::tspl}},
        {"surucu dili",
         zplProfili(),
         [](YaziciModelSecici& s) { sec(dilKutusu(&s), dilKutusu(&s)->findData(QStringLiteral("surucu"))); },
         {.dil = YaziciDili::surucu}},
        {"cozunurluk",
         zplProfili(),
         [](YaziciModelSecici& s) {
             bul<SecimDizisi>(&s, QStringLiteral("etiket-dpi"))->segment(QStringLiteral("300"))->click();
         },
         {.dpi = 300}},
        {"koyuluk",
         zplProfili(),
         [](YaziciModelSecici& s) {
             QSlider* k = bul<QSlider>(&s, QStringLiteral("profil-koyuluk"));
             // Plays a whole drag: press, move from 50 to 64, release. The single save expected
             // afterwards means that the move and the release together must not save twice.
             k->setSliderDown(true);
             k->setSliderPosition(64);
             k->setSliderDown(false);
         },
         {.koyuluk = 64}},
        {"kagit",
         zplProfili(),
         [](YaziciModelSecici& s) {
             auto* k = bul<QComboBox>(&s, QStringLiteral("profil-kagit"));
             sec(k, k->findData(QStringLiteral("ribonlu")));
         },
         {.kagit = KagitTuru::ribonlu}},
        {"hiz",
         zplProfili(),
         [](YaziciModelSecici& s) {
             bul<SecimDizisi>(&s, QStringLiteral("profil-hiz"))->segment(QStringLiteral("hizli"))->click();
         },
         {.hiz = YaziciHizi::hizli}},
        {"komutla bas",
         zplProfili(),
         [](YaziciModelSecici& s) {
             bul<AnahtarSatiri>(&s, QStringLiteral("profil-komutla-bas"))->dugme()->click();
         },
         {.komutlaBas = false}},
        {"net resim",
         surucuProfili(),
         [](YaziciModelSecici& s) {
             bul<AnahtarSatiri>(&s, QStringLiteral("profil-net-resim"))->dugme()->click();
         },
         {.surucudeNetResim = false}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        KayitDefteri defter;
        const Ayarlar once = ayarlar(d.baslangic);
        auto* s = new YaziciModelSecici(once, defter.kaydetici(), basilmaz,
                                        sabitTanici(tahmin(TanimaDili::zpl, {})));
        auto p = pencereIcinde(s);
        d.yap(*s);
        // Stops the row here when nothing was saved, because the lines below read the last entry
        // of the record.
        ASSERT_EQ(defter.sayi(), 1u);
        EXPECT_EQ(yaziciProfiliOku(defter.son()), d.baslangic.kopyala(d.beklenen));
        yalnizProfilDegisti(defter.son(), once);
        // Nothing was stored yet: the control still shows the owner's settings.
        EXPECT_EQ(s->ayarlar(), once);
    }
}

// 203 dpi and "normal" are what the profile already holds, so these clicks choose the current
// value again and must not reach the save.
TEST(YaziciModelSecici, SeciliOlanaYenidenDokunmakKaydetmez)
{
    KayitDefteri defter;
    auto* s = new YaziciModelSecici(ayarlar(zplProfili()), defter.kaydetici(), basilmaz,
                                    sabitTanici(tahmin(TanimaDili::zpl, {})));
    auto p = pencereIcinde(s);
    bul<SecimDizisi>(s, QStringLiteral("etiket-dpi"))->segment(QStringLiteral("203"))->click();
    bul<SecimDizisi>(s, QStringLiteral("profil-hiz"))->segment(QStringLiteral("normal"))->click();
    // Sends the signal by hand with -1, the index that stands for no entry. The handler has to
    // ignore it instead of reading a language from a missing item.
    emit dilKutusu(s)->activated(-1);
    EXPECT_EQ(defter.sayi(), 0u);
}

TEST(YaziciModelSecici, ModelSecimiModelinDegerleriniKaydeder)
{
    KayitDefteri defter;
    const Ayarlar once = ayarlar(zplProfili());
    // Declared before the callback because the lambda captures it by reference. It is still null
    // while the lambda is being made, and is used only once geriVer is true, long after the
    // selector has been assigned.
    YaziciModelSecici* s = nullptr;
    bool geriVer = false;
    const AyarKaydetici kaydet = [&](Ayarlar a) {
        defter.kaydetici()(a);
        // The settings screen shows what it saves at once.
        if (geriVer)
            s->ayarlariGoster(a);
        return bitmisKayit();
    };
    s = new YaziciModelSecici(once, kaydet, basilmaz, sabitTanici(tahmin(TanimaDili::zpl, {})));
    auto p = pencereIcinde(s);

    QComboBox* k = modelKutusu(s);
    ASSERT_TRUE(k);
    // No entry is current at the start, even though a profile exists: the list is an action that
    // applies a model's values, not a display of a stored model. Qt shows the placeholder text
    // only while the index is -1.
    EXPECT_EQ(k->currentIndex(), -1);
    EXPECT_EQ(k->placeholderText(), QStringLiteral("Model seçip ayarlarını uygula"));
    ASSERT_EQ(k->count(), int(yaziciModelleri().size()));
    // Fixes the order of the model list as well as the mark for an unverified model: the TSC entry
    // must be the fifth one.
    EXPECT_EQ(k->itemText(4), QStringLiteral("TSC TTP-244 Pro (doğrulanmadı)"));
    EXPECT_EQ(k->objectName(), modelSeciciAnahtari(zplProfili()));

    const YaziciModeli tsc = *yaziciModeliBul(QStringLiteral("tsc_ttp244pro"));
    sec(k, k->findData(tsc.anahtar));
    ASSERT_EQ(defter.sayi(), 1u);
    // Compared as whole settings, since a model brings label values too: the preset moves from
    // "zebra_104x101" to "100x150", which yalnizProfilDegisti would reject.
    EXPECT_EQ(defter.son(), yaziciModeliUygula(tsc, once));
    EXPECT_EQ(defter.son().etiketHazirAyari, QStringLiteral("100x150"));
    // The owner has not handed anything back yet, so the chosen model stays visible instead of
    // falling back to the hint.
    EXPECT_EQ(k->currentText(), QStringLiteral("TSC TTP-244 Pro (doğrulanmadı)"));

    // Once the owner hands back the changed profile, the list starts afresh at its hint.
    geriVer = true;
    // The first save was not shown to the selector, so this choice again starts from the ZPL
    // profile. This time the changed profile comes back during the save, and the list gets a new
    // name and index -1.
    sec(k, k->findData(tsc.anahtar));
    ASSERT_EQ(defter.sayi(), 2u);
    k = modelKutusu(s);
    EXPECT_EQ(k->currentIndex(), -1);
    EXPECT_EQ(k->objectName(), modelSeciciAnahtari(yaziciProfiliOku(defter.son())));
    EXPECT_EQ(dilKutusu(s)->currentData().toString(), QStringLiteral("tspl"));

    // The same model again changes no profile value: the chosen model stays shown.
    sec(k, k->findData(tsc.anahtar));
    ASSERT_EQ(defter.sayi(), 3u);
    // Entry 1 is the second save. Equal profiles give an equal list name, so the refresh has no
    // reason to reset the list and the chosen text survives.
    EXPECT_EQ(yaziciProfiliOku(defter.son()), yaziciProfiliOku((*defter.kayitlar)[1]));
    EXPECT_EQ(modelKutusu(s)->currentText(), QStringLiteral("TSC TTP-244 Pro (doğrulanmadı)"));
}

TEST(YaziciModelSecici, TanimaOnerisiVeUygulanmasi)
{
    KayitDefteri defter;
    const QString mesaj = QStringLiteral("TSC ailesi tanındı; TSPL dili önerilir.");
    auto* s = new YaziciModelSecici(ayarlar(surucuProfili(), QStringLiteral("TSC TE200")), defter.kaydetici(),
                                    basilmaz, sabitTanici(tahmin(TanimaDili::tspl, mesaj)));
    auto p = pencereIcinde(s);

    QComboBox* dil = dilKutusu(s);
    // The name joins the stored language and the proposed one, here driver and TSPL. A change of
    // either gives the box another name.
    EXPECT_EQ(dil->objectName(), QStringLiteral("profil-dil-surucu-tspl"));
    // One proposal entry plus the four languages. The proposal sits at index 0 and shifts the
    // languages by one, hence the i + 1 in the loop below.
    ASSERT_EQ(dil->count(), 5);
    EXPECT_EQ(dil->itemData(0).toString(), QStringLiteral("__oneri__"));
    EXPECT_EQ(dil->itemText(0), QStringLiteral("Otomatik öneri (TSPL (TSC))"));
    const QStringList diller{QStringLiteral("Windows sürücüsü"), QStringLiteral("ZPL (Zebra)"),
                             QStringLiteral("TSPL (TSC)"), QStringLiteral("EPL")};
    for (int i = 0; i < diller.size(); ++i)
        EXPECT_EQ(dil->itemText(i + 1), diller[i]);
    // Having a proposal does not select it: the current entry is still the stored language, at
    // index 1.
    EXPECT_EQ(dil->currentData().toString(), QStringLiteral("surucu"));

    EXPECT_TRUE(gorunur(s, QStringLiteral("profil-oneri")));
    EXPECT_EQ(bul<QLabel>(s, QStringLiteral("profil-oneri-metni"))->text(),
              QStringLiteral("Öneri: ") + mesaj);
    resimKaydet(p.get(), QStringLiteral("yazici_model_secici_oneri"));

    // Takes both ways to accept the proposal, the button and then entry 0 of the list. Neither
    // save is handed back, so both start from the driver profile and must store the same result.
    // The marker "__oneri__" itself must not end up as a language.
    bul<QPushButton>(s, QStringLiteral("oneri-uygula"))->click();
    sec(dil, 0);
    ASSERT_EQ(defter.sayi(), 2u);
    for (const Ayarlar& a : *defter.kayitlar)
        EXPECT_EQ(yaziciProfiliOku(a), surucuProfili().kopyala({.dil = YaziciDili::tspl}));
    // Until the owner hands the saved language back, the list shows the stored one.
    EXPECT_EQ(dil->currentData().toString(), QStringLiteral("surucu"));

    // With the proposed language in the profile the proposal item stays, the box goes.
    s->ayarlariGoster(defter.son());
    dil = dilKutusu(s);
    EXPECT_EQ(dil->objectName(), QStringLiteral("profil-dil-tspl-tspl"));
    EXPECT_EQ(dil->itemData(0).toString(), QStringLiteral("__oneri__"));
    EXPECT_EQ(dil->currentData().toString(), QStringLiteral("tspl"));
    EXPECT_FALSE(gorunur(s, QStringLiteral("profil-oneri")));
    EXPECT_EQ(s->tahmin()->mesaj, mesaj);
}

// ElleTanima holds each question until the test answers it by its index, so answers can come back
// in another order than they were asked. That is the case to guard: a slow answer about the old
// printer arriving after the new one's.
TEST(YaziciModelSecici, YalnizSonYazicininTanimasiSayilir)
{
    ElleTanima tanima;
    KayitDefteri defter;
    const Ayarlar eski = ayarlar(surucuProfili(), QStringLiteral("Eski Zebra"));
    auto* s = new YaziciModelSecici(eski, defter.kaydetici(), basilmaz, tanima.islev());
    auto p = pencereIcinde(s);
    ASSERT_EQ(tanima.sayi(), 1u);
    EXPECT_EQ(tanima.girdi(0), QStringLiteral("Eski Zebra"));
    EXPECT_EQ(s->istenenYazici(), QStringLiteral("Eski Zebra"));
    EXPECT_FALSE(s->tahmin());
    // Four languages and no proposal entry while the answer is outstanding.
    EXPECT_EQ(dilKutusu(s)->count(), 4);

    const Ayarlar yeni = eski.kopyala({.etiketYazici = QStringLiteral("Yeni TSC")});
    s->ayarlariGoster(yeni);
    ASSERT_EQ(tanima.sayi(), 2u);
    EXPECT_EQ(tanima.girdi(1), QStringLiteral("Yeni TSC"));

    // Answers the newer question first, leaving the one about "Eski Zebra" open.
    tanima.cevapla(1, tahmin(TanimaDili::tspl, QStringLiteral("TSC")));
    BEKLE_DOGRU(s->tahmin().has_value());
    EXPECT_EQ(s->tahmin()->dil, TanimaDili::tspl);

    tanima.cevapla(0, tahmin(TanimaDili::zpl, QStringLiteral("Zebra")));
    // Waits for the delivery count because the right outcome is that nothing changes. Checking the
    // guess straight after cevapla could pass merely because the late answer had not arrived yet.
    BEKLE_DOGRU(tanima.teslimEdilen() == 2);
    EXPECT_EQ(s->tahmin()->dil, TanimaDili::tspl);
    EXPECT_EQ(dilKutusu(s)->itemText(0), QStringLiteral("Otomatik öneri (TSPL (TSC))"));

    // Other changes keep the recognition and ask nothing.
    s->ayarlariGoster(yaziciProfiliIle(yeni, surucuProfili().kopyala({.surucudeNetResim = false})));
    // The handed-in settings differ in the sharp-picture switch alone. The printer name is the
    // same, so the count of questions stays at two and the TSPL guess remains.
    EXPECT_EQ(tanima.sayi(), 2u);
    EXPECT_EQ(s->tahmin()->dil, TanimaDili::tspl);

    // No label printer: no recognition, at once; a late answer for the old name is dropped.
    s->ayarlariGoster(yeni);
    s->ayarlariGoster(yeni.kopyala({.etiketYazici = QStringLiteral("Üçüncü")}));
    s->ayarlariGoster(yeni.kopyala({.etiketYazici = QString()}));
    // "Üçüncü" asked the third question; the empty name that followed asked none. The wanted name
    // is now empty, so the answer to question 2 below matches nothing.
    EXPECT_EQ(tanima.sayi(), 3u);
    EXPECT_FALSE(s->tahmin());
    EXPECT_TRUE(s->istenenYazici().isEmpty());
    tanima.cevapla(2, tahmin(TanimaDili::epl, QStringLiteral("EPL")));
    BEKLE_DOGRU(tanima.teslimEdilen() == 3);
    EXPECT_FALSE(s->tahmin());
    EXPECT_EQ(defter.sayi(), 0u);
}

// The selector is deleted while its question is still open. It is not put into a window here,
// since the test deletes it itself. The check is that the answer can be delivered after that
// without touching the deleted object.
TEST(YaziciModelSecici, KapanmisSeciciGecTanimayiAlmaz)
{
    ElleTanima tanima;
    KayitDefteri defter;
    auto* s = new YaziciModelSecici(ayarlar(zplProfili()), defter.kaydetici(), basilmaz, tanima.islev());
    ASSERT_EQ(tanima.sayi(), 1u);
    delete s;
    tanima.cevapla(0, tahmin(TanimaDili::zpl, {}));
    BEKLE_DOGRU(tanima.teslimEdilen() == 1);
}

TEST(YaziciModelSecici, VerilenAyarlarKaydetmedenGosterilir)
{
    KayitDefteri defter;
    auto* s = new YaziciModelSecici(ayarlar(zplProfili()), defter.kaydetici(), basilmaz,
                                    sabitTanici(tahmin(TanimaDili::zpl, {})));
    auto p = pencereIcinde(s);
    bul<AcilirBolum>(s, QStringLiteral("profil-gelismis"))->acikAyarla(true);

    // The values differ from the starting profile, for example 203 to 300 dpi and darkness 50 to
    // 72, so a control that was not refreshed would still show its old value.
    const YaziciProfili yeni = zplProfili().kopyala({.dil = YaziciDili::epl,
                                                     .dpi = 300,
                                                     .koyuluk = 72,
                                                     .hiz = YaziciHizi::yavas,
                                                     .kagit = KagitTuru::ribonlu,
                                                     .komutlaBas = false});
    // fisKopya lies outside the profile. Settings that change in both places at once must be taken
    // over without a save too.
    s->ayarlariGoster(ayarlar(yeni, QStringLiteral("Depo Zebra")).kopyala({.fisKopya = 3}));
    EXPECT_EQ(dilKutusu(s)->currentData().toString(), QStringLiteral("epl"));
    EXPECT_EQ(bul<SecimDizisi>(s, QStringLiteral("etiket-dpi"))->secili(), QStringLiteral("300"));
    // Setting a slider from code emits valueChanged just as a user's move does, so the zero saves
    // checked at the end also show that the refresh is not mistaken for a drag.
    EXPECT_EQ(bul<QSlider>(s, QStringLiteral("profil-koyuluk"))->value(), 72);
    EXPECT_EQ(bul<QLabel>(s, QStringLiteral("koyulukBasligi"))->text(), QStringLiteral("Koyuluk: 72"));
    EXPECT_EQ(bul<QComboBox>(s, QStringLiteral("profil-kagit"))->currentText(),
              QStringLiteral("Ribonlu (termal transfer)"));
    EXPECT_EQ(bul<SecimDizisi>(s, QStringLiteral("profil-hiz"))->secili(), QStringLiteral("yavas"));
    EXPECT_FALSE(bul<AnahtarSatiri>(s, QStringLiteral("profil-komutla-bas"))->acik());
    EXPECT_EQ(s->taniKarti()->findChild<QPushButton*>(QStringLiteral("tani-etiketi-bas"))->isEnabled(), true);

    // An empty printer name must disable the diagnostic print button and show the hint; the
    // settings before it named a printer and left the button enabled.
    s->ayarlariGoster(ayarlar(surucuProfili().kopyala({.surucudeNetResim = false}), QString()));
    EXPECT_FALSE(bul<AnahtarSatiri>(s, QStringLiteral("profil-net-resim"))->acik());
    EXPECT_FALSE(s->taniKarti()->findChild<QPushButton*>(QStringLiteral("tani-etiketi-bas"))->isEnabled());
    EXPECT_TRUE(gorunur(s, QStringLiteral("tani-ipucu")));
    EXPECT_EQ(defter.sayi(), 0u);
}

TEST(YaziciModelSecici, SurucuDiliSurucununKararlariniGizler)
{
    struct Durum
    {
        const char* ad;
        YaziciProfili profil;
        bool surucu;
    };
    // One flag drives the checks in both directions: what is visible under the driver language
    // must be hidden under ZPL and the reverse. Recognition proposes ZPL in both rows, so the
    // proposal box shows for the driver profile and not where ZPL is already stored.
    for (const Durum& d : {Durum{"surucu", surucuProfili(), true}, Durum{"zpl", zplProfili(), false}}) {
        SCOPED_TRACE(d.ad);
        KayitDefteri defter;
        auto* s = new YaziciModelSecici(
            ayarlar(d.profil), defter.kaydetici(), basilmaz,
            sabitTanici(tahmin(TanimaDili::zpl, QStringLiteral("Zebra ailesi; ZPL önerilir."))));
        auto p = pencereIcinde(s);
        auto* gelismis = bul<AcilirBolum>(s, QStringLiteral("profil-gelismis"));
        EXPECT_FALSE(gelismis->acik());
        // While the advanced section is closed both switches are hidden, including the one that
        // the language would allow. The section has to be opened before the language's own effect
        // can be seen.
        EXPECT_FALSE(gorunur(s, QStringLiteral("profil-net-resim")));
        EXPECT_FALSE(gorunur(s, QStringLiteral("profil-komutla-bas")));
        gelismis->baslikDugmesi()->click();
        EXPECT_TRUE(gelismis->acik());

        EXPECT_EQ(gorunur(s, QStringLiteral("profil-surucu-notu")), d.surucu);
        for (const char* ad :
             {"etiket-dpi", "profil-koyuluk", "profil-kagit", "profil-hiz", "profil-komutla-bas"})
            EXPECT_EQ(gorunur(s, QString::fromLatin1(ad)), !d.surucu) << ad;
        EXPECT_EQ(gorunur(s, QStringLiteral("profil-net-resim")), d.surucu);
        EXPECT_EQ(gorunur(s, QStringLiteral("profil-oneri")), d.surucu);
        EXPECT_TRUE(gorunur(s, QStringLiteral("tani-etiketi-bas")));
        resimKaydet(p.get(), QStringLiteral("yazici_model_secici_") + QString::fromLatin1(d.ad));
    }
}

TEST(YaziciModelSecici, KendiTanimasiBiriktiriciyeSorar)
{
    // Without a recogniser of its own the control asks the spooler; a queue that is not installed
    // is recognised from its name alone.
    KayitDefteri defter;
    // The name holds a known model but belongs to no installed queue, so the spooler has nothing
    // to add. The expected guess is therefore computed with both other inputs absent.
    const QString ad = QStringLiteral("TSC TTP-244 Pro Kurulu Degil");
    auto* s = new YaziciModelSecici(ayarlar(surucuProfili(), ad), defter.kaydetici(), basilmaz);
    auto p = pencereIcinde(s);
    BEKLE_DOGRU(s->tahmin().has_value());
    EXPECT_EQ(*s->tahmin(), yaziciTahminEt(ad, std::nullopt, std::nullopt));
    EXPECT_EQ(dilKutusu(s)->itemData(0).toString(), QStringLiteral("__oneri__"));
}

QCoro::Task<> kayitHatasi()
{
    throw std::runtime_error("veritabanı kilitli");
    // Not reached, but it makes the function a coroutine. Without it the exception would leave the
    // call itself; with it the exception is kept in the returned task and appears when the task is
    // resumed or awaited.
    co_return;
}

TEST(YaziciModelSecici, KaydedilemeyenDegisiklikGosterilir)
{
    // The save is not awaited, so its failure would otherwise vanish with the dropped task.
    int cagri = 0;
    auto* s = new YaziciModelSecici(
        ayarlar(zplProfili()),
        [&cagri](Ayarlar) {
            ++cagri;
            return kayitHatasi();
        },
        basilmaz, sabitTanici(tahmin(TanimaDili::zpl, {})));
    auto p = pencereIcinde(s);
    bul<SecimDizisi>(s, QStringLiteral("etiket-dpi"))->segment(QStringLiteral("300"))->click();
    // The save is called during the click, while its failure is reported later through the event
    // loop, which is why the message is waited for and the call count is not.
    EXPECT_EQ(cagri, 1);
    BEKLE_DOGRU(gosterilenMesaj(s));
    EXPECT_EQ(gosterilenMesaj(s)->findChild<QLabel*>(QStringLiteral("mesajMetni"))->text(),
              QStringLiteral("Kaydedilemedi: veritabanı kilitli"));
    // The failure must reach both the user's message and the log, each with the text of the
    // exception.
    EXPECT_TRUE(
        gunlukMetni().contains(QStringLiteral("Yazıcı ayarı kaydedilemedi | hata: veritabanı kilitli")));
}

} // namespace
} // namespace nuvelo::test
