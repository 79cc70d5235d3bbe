// The printer set-up jobs: the diagnostic and calibration labels and their scenes, the darkness
// steps they share with the first-run wizard, the language trial, the alignment page and the
// engine comparison. All of them go through the label road of the print service and print with a
// copy of the settings; none of them stores anything.
#pragma once

#include "core/ayarlar.h"
#include "core/etiket_tasarimi_kumeleri.h"
#include "core/gonderi.h"
#include "core/yazi_tipi_katalogu.h"
#include "labels/printer/yazici_kumeleri.h"
#include "labels/scene/etiket_sahnesi.h"
#include "print/baski_servisi.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <qcoro/qcorotask.h>

#include <array>
#include <optional>
#include <stdexcept>

namespace nuvelo {

// The step letters "A".."E", in the order of koyulukBasamaklari.
inline constexpr std::array<char, 5> koyulukHarfleri{'A', 'B', 'C', 'D', 'E'};

// Five darknesses 15 apart inside 0..100, with the current darkness as the middle step C
// whenever it lies in 30..70.
std::array<int, 5> koyulukBasamaklari(int koyuluk);

// The step letter ('A'..'E') of the step closest to `koyuluk` among koyulukBasamaklari(mevcut).
char koyulukHarfi(int koyuluk, int mevcutKoyuluk);

// `dilYazisi` is the display text of the profile's language, `hizSirasi` the position of its
// speed in yavas, normal, hizli (0..2).
EtiketSahnesi taniEtiketiSahnesi(const QString& dilYazisi, int dpi, int hizSirasi, int koyuluk,
                                 const QString& yaziciAdi, double genislikMm, double yukseklikMm);
EtiketSahnesi ayarEtiketiSahnesi(const QString& dilYazisi, int dpi, int hizSirasi, int buKoyuluk,
                                 int mevcutKoyuluk, const QString& yaziciAdi, double genislikMm,
                                 double yukseklikMm);

// The sample shipment of the engine comparison: the office field names the engine, no test flag.
Gonderi karsilastirmaGonderisiYap(EtiketMotoru motor);

// A page format the alignment page cannot be drawn on (no area) or a PDF writer failure.
class HizalamaSayfasiHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The alignment page: millimetre rulers on all four edges, a centre line and a box reporting the
// page size, the label size of the settings and the unprintable edges. One page of the format's
// size, no margins. On the thread that loaded the fonts.
QByteArray hizalamaSayfasiPdf(const QPageLayout& sayfa, const YaziTipiKatalogu& katalog,
                              double etiketGenislikMm, double etiketYukseklikMm);

// Print entry points. false when no label printer is chosen or the driver road fails; errors of
// the road (EtiketBaskiHatasi on a direct printer) pass to the caller unchanged.
QCoro::Task<bool> taniEtiketiBas(BaskiServisi& servis, Ayarlar ayarlar, YaziTipiKatalogu katalog);
// Throws EtiketBaskiHatasi on a driver profile: the driver keeps its own darkness.
QCoro::Task<bool> ayarEtiketiBas(BaskiServisi& servis, Ayarlar ayarlar, YaziTipiKatalogu katalog,
                                 int koyuluk);
QCoro::Task<bool> dilTestiBas(BaskiServisi& servis, Ayarlar ayarlar, YaziciDili dil,
                              YaziTipiKatalogu katalog);
// None when no label printer is chosen.
QCoro::Task<std::optional<bool>> hizalamaSayfasiBas(BaskiServisi& servis, Ayarlar ayarlar,
                                                    YaziTipiKatalogu katalog);
// The classic engine's label, then the design-based one; true only when both were sent.
QCoro::Task<bool> motorKarsilastirmaBas(BaskiServisi& servis, Ayarlar ayarlar, YaziTipiKatalogu katalog);

} // namespace nuvelo
