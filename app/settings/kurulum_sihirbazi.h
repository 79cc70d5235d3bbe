// The first-run wizard's values without a screen: its five steps and their texts, its print
// sub-steps and their result texts, the order of the language trial, the darkness of a calibration
// letter, and the print roads the wizard calls (the print service's, or stand-ins in tests).
#pragma once

#include "core/ayarlar.h"
#include "core/gonderi.h"
#include "labels/printer/yazici_kumeleri.h"
#include "labels/printer/yazici_tahmini.h"
#include "print/baski_servisi.h"

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace nuvelo {

class YaziTipiKatalogu;

// ---- steps ----

enum class KurulumAdimi { hosGeldin, firma, etiket, fis, deneme };
inline constexpr int kurulumAdimSayisi = 5;

struct KurulumAdimBilgisi
{
    int numara = 1; // 1..5 as shown
    QString baslik;
    QString aciklama;
};
KurulumAdimBilgisi kurulumAdimBilgisi(KurulumAdimi adim);

// "Adım 3 / 5" and the progress bar's accessible name.
QString adimGostergesiMetni(KurulumAdimi adim);
QString adimIlerlemesiErisimAdi(KurulumAdimi adim);

// ---- print sub-steps ----

enum class SihirbazBaskisi { etiket, fis, hizalama, dilTesti, ayarEtiketi, deneme };

struct SihirbazBaskiSonucu
{
    QString metin; // may hold a line break
    bool basarili = false;

    bool operator==(const SihirbazBaskiSonucu&) const = default;
};

// The result of a single print from its answer: sent, not sent, or none for no printer chosen.
// `konu` names what was printed ("Test etiketi"), `secilecek` what to choose ("etiket yazıcısını");
// a job for the PDF pseudo printer `yazici` tells that it was saved in `pdfKlasoru`.
SihirbazBaskiSonucu baskiSonucuOlustur(std::optional<bool> cevap, const QString& konu,
                                       const QString& secilecek, const QString& yazici,
                                       const QString& pdfKlasoru);

// The test step's two lines (label, then receipt); a success only when both were sent.
SihirbazBaskiSonucu denemeBaskisiSonucu(std::optional<bool> etiket, std::optional<bool> fis,
                                        const Ayarlar& ayarlar, const QString& pdfKlasoru);

// "Baskı sırasında hata oluştu: " + the error.
SihirbazBaskiSonucu baskiHatasiSonucu(const QString& hata);

// ---- printers ----

// "Seçilmedi" for no printer, "PDF olarak kaydet" for "__pdf__", else the listed display name or
// the stored name itself.
QString yaziciGorunenAdi(const std::vector<KuruluYazici>& yazicilar, const QString& ad);

// ---- language trial and calibration ----

// The recognised language first, then the command languages in their set's order (zpl, tspl,
// epl) and the driver last, each once.
std::vector<YaziciDili> dilDenemeSirasi(TanimaDili taninan);

enum class AyarAsamasi { onay, gonder, secim };

// The calibration letters "A".."E" as shown on the buttons.
const QStringList& ayarHarfleri();

// The darkness of a letter (trimmed, any case) among koyulukBasamaklari(taban); none for any other
// text.
std::optional<int> harfeGoreKoyuluk(const QString& harf, int taban);

// ---- what the wizard calls outside ----

// The print roads and the recognition the wizard uses, made from the print service in the
// program and replaced by tests. Every label road answers for the settings it is given.
struct KurulumIslemleri
{
    std::function<QCoro::Task<std::vector<KuruluYazici>>()> yazicilariListele;
    std::function<QCoro::Task<YaziciTahmini>(QString)> yaziciTahminiAl;
    std::function<QCoro::Task<std::optional<bool>>(Gonderi, Ayarlar)> etiketBas;
    std::function<QCoro::Task<std::optional<bool>>(Gonderi, Ayarlar)> fisBas;
    std::function<QCoro::Task<std::optional<bool>>(Ayarlar)> hizalamaSayfasiBas;
    std::function<QCoro::Task<bool>(Ayarlar, YaziciDili)> dilTestiBas;
    std::function<QCoro::Task<bool>(Ayarlar, int)> ayarEtiketiBas;
    // Where the PDF pseudo printer saves, for the messages; none names no folder.
    std::function<QString()> pdfKlasoru;
};

// The program's roads over the print service (which outlives the wizard) and the font catalogue.
KurulumIslemleri kurulumIslemleri(BaskiServisi& baskiServisi, const YaziTipiKatalogu& yaziTipleri);

} // namespace nuvelo
