// Texts and small rules of the first-run wizard, and its print roads over the print service.
#include "settings/kurulum_sihirbazi.h"

#include "core/deger_kumesi.h"
#include "core/yazi_tipi_katalogu.h"
#include "print/baski_basari_metni.h"
#include "print/test_etiketleri.h"
#include "print/yazici_tahmini_al.h"
#include "settings/ayarlar_ekrani_durumu.h"

#include <algorithm>

namespace nuvelo {

// Holds the number, title and explanation of each step in one place; both progress texts below
// take their number from here, so they cannot disagree with the step shown.
KurulumAdimBilgisi kurulumAdimBilgisi(KurulumAdimi adim)
{
    switch (adim) {
    case KurulumAdimi::hosGeldin:
        return {
            1, QStringLiteral("Hoş geldiniz"),
            QStringLiteral("Nuvelo bu bilgisayarda kullanıma hazır. Birkaç adımda fiş ve etiket baskısını "
                           "birlikte ayarlayalım.")};
    case KurulumAdimi::firma:
        return {
            2, QStringLiteral("Büro bilgileri"),
            QStringLiteral("Sorumlu kişinin adı ve büronun telefonu fişte ve etikette basılır. Logonuz varsa "
                           "onu da ekleyin.")};
    case KurulumAdimi::etiket:
        return {
            3, QStringLiteral("Etiket yazıcısı"),
            QStringLiteral("Kargo etiketini basan termal yazıcıyı (ör. Zebra) ve etiket rulosunun boyutunu "
                           "seçin, sonra hizalama testi basın.")};
    case KurulumAdimi::fis:
        return {4, QStringLiteral("Fiş yazıcısı"),
                QStringLiteral("Teslim fişini basan A5 lazer yazıcıyı seçin ve bir test fişi basın.")};
    // The last step leaves the switch and uses the return below it, which gives the function a
    // result on every path. With no `default`, a compiler can still warn when a new step is not
    // handled.
    case KurulumAdimi::deneme:
        break;
    }
    return {
        5, QStringLiteral("Deneme baskısı"),
        QStringLiteral("Seçtiğiniz yazıcılara birer deneme fişi ve etiketi basarak her şeyin doğru çıktığını "
                       "görün.")};
}

QString adimGostergesiMetni(KurulumAdimi adim)
{
    // The first `arg` fills %1 and the second %2, so the receipt step starts with "Adım 4 / "
    // followed by the number of steps.
    return QStringLiteral("Adım %1 / %2").arg(kurulumAdimBilgisi(adim).numara).arg(kurulumAdimSayisi);
}

QString adimIlerlemesiErisimAdi(KurulumAdimi adim)
{
    return QStringLiteral("Kurulum ilerlemesi: adım %1 / %2")
        .arg(kurulumAdimBilgisi(adim).numara)
        .arg(kurulumAdimSayisi);
}

// `cevap` has three states: empty when no printer was chosen, true when the print was sent, false
// when sending failed. The empty case must be handled first, because the later lines dereference
// it.
SihirbazBaskiSonucu baskiSonucuOlustur(std::optional<bool> cevap, const QString& konu,
                                       const QString& secilecek, const QString& yazici,
                                       const QString& pdfKlasoru)
{
    if (!cevap)
        return {QStringLiteral("Önce ") + secilecek + QStringLiteral(" seçin."), false};
    if (*cevap)
        return {baskiBasariMetni(konu, QStringLiteral("gönderildi."), yazici, pdfKlasoru), true};
    return {konu + QStringLiteral(" gönderilemedi. Yazıcının açık ve bağlı olduğunu kontrol edin."), false};
}

// Label and receipt are judged separately and get one line each, so a failure of one does not hide
// the result of the other.
SihirbazBaskiSonucu denemeBaskisiSonucu(std::optional<bool> etiket, std::optional<bool> fis,
                                        const Ayarlar& ayarlar, const QString& pdfKlasoru)
{
    const QString gonderildi = QStringLiteral("gönderildi.");
    const QString etiketSatiri =
        !etiket ? QStringLiteral("Etiket yazıcısı seçilmediği için etiket basılmadı (3. adım).")
        : *etiket
            ? baskiBasariMetni(QStringLiteral("Deneme etiketi"), gonderildi, ayarlar.etiketYazici, pdfKlasoru)
            : QStringLiteral("Deneme etiketi gönderilemedi: etiket yazıcısının bağlantısını kontrol edin.");
    const QString fisSatiri =
        !fis   ? QStringLiteral("Fiş yazıcısı seçilmediği için fiş basılmadı (4. adım).")
        : *fis ? baskiBasariMetni(QStringLiteral("Deneme fişi"), gonderildi, ayarlar.fisYazici, pdfKlasoru)
               : QStringLiteral("Deneme fişi gönderilemedi: fiş yazıcısının bağlantısını kontrol edin.");
    // A skipped print counts as not successful: with `etiket` true and `fis` empty, the text
    // reports the label as sent, yet the overall result is false.
    return {etiketSatiri + QLatin1Char('\n') + fisSatiri, etiket.value_or(false) && fis.value_or(false)};
}

SihirbazBaskiSonucu baskiHatasiSonucu(const QString& hata)
{
    return {QStringLiteral("Baskı sırasında hata oluştu: ") + hata, false};
}

// An empty name means that no printer is chosen, so it is answered without consulting the list.
QString yaziciGorunenAdi(const std::vector<KuruluYazici>& yazicilar, const QString& ad)
{
    return ad.isEmpty() ? QStringLiteral("Seçilmedi") : yaziciAdiGoster(yazicilar, ad);
}

// The recognised language comes first. If the set holds A, B and the driver, and B was recognised,
// the order is B, A, driver. If recognition yields the driver itself, it stays in front and the
// closing `ekle` adds nothing.
std::vector<YaziciDili> dilDenemeSirasi(TanimaDili taninan)
{
    // The command languages in their set's order, the driver last: it prints whatever the printer
    // speaks, so it is the fallback rather than a guess.
    std::vector<YaziciDili> sira{yaziciDiline(taninan)};
    // Adds a language only if it is not in the list yet, which keeps the recognised one from being
    // tried twice.
    auto ekle = [&sira](YaziciDili dil) {
        if (std::find(sira.begin(), sira.end(), dil) == sira.end())
            sira.push_back(dil);
    };
    // The driver is left out of the loop because its place in the set could otherwise put it ahead
    // of a command language.
    for (const auto& kayit : DegerKumesi<YaziciDili>::degerler)
        if (kayit.deger != YaziciDili::surucu)
            ekle(kayit.deger);
    ekle(YaziciDili::surucu);
    return sira;
}

const QStringList& ayarHarfleri()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList harfler = [] {
        QStringList l;
        for (const char h : koyulukHarfleri)
            l << QString(QLatin1Char(h));
        return l;
    }();
    return harfler;
}

std::optional<int> harfeGoreKoyuluk(const QString& harf, int taban)
{
    // Spaces and case do not matter: " b " is looked up as "B". Empty text, several letters or an
    // unlisted letter give -1 and therefore no darkness.
    const qsizetype sira = ayarHarfleri().indexOf(harf.trimmed().toUpper());
    if (sira < 0)
        return std::nullopt;
    // Letter and darkness are matched by position alone, so the steps for `taban` must have an
    // entry for each letter, in the same order. The cast is valid because negative positions have
    // already returned.
    return koyulukBasamaklari(taban)[static_cast<std::size_t>(sira)];
}

KurulumIslemleri kurulumIslemleri(BaskiServisi& baskiServisi, const YaziTipiKatalogu& yaziTipleri)
{
    // The functions below capture this pointer, so the print service must outlive the returned
    // object. The font catalogue is captured as a copy and may go away earlier.
    BaskiServisi* servis = &baskiServisi;
    const YaziTipiKatalogu katalog = yaziTipleri;
    KurulumIslemleri islemler;
    islemler.yazicilariListele = [servis] { return servis->yazicilariListele(); };
    // The raw sender is fetched from the service at each call, not once when the functions are set
    // up.
    islemler.yaziciTahminiAl = [servis](QString ad) {
        return yaziciTahminiAl(std::move(ad), servis->hamGonderici());
    };
    // Shipment and settings arrive by value and are moved on, so the print does not depend on the
    // wizard's own objects staying unchanged.
    islemler.etiketBas = [servis, katalog](Gonderi g, Ayarlar a) {
        return servis->etiketBas(std::move(g), std::move(a), katalog);
    };
    islemler.fisBas = [servis, katalog](Gonderi g, Ayarlar a) {
        return servis->fisBas(std::move(g), std::move(a), katalog);
    };
    islemler.pdfKlasoru = [servis] { return servis->pdfKlasoru(); };
    islemler.hizalamaSayfasiBas = [servis, katalog](Ayarlar a) {
        return hizalamaSayfasiBas(*servis, std::move(a), katalog);
    };
    islemler.dilTestiBas = [servis, katalog](Ayarlar a, YaziciDili dil) {
        return dilTestiBas(*servis, std::move(a), dil, katalog);
    };
    islemler.ayarEtiketiBas = [servis, katalog](Ayarlar a, int koyuluk) {
        return ayarEtiketiBas(*servis, std::move(a), katalog, koyuluk);
    };
    return islemler;
}

} // namespace nuvelo
