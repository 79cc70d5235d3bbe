// The A4 report of a period's shipments: a header on every page, four summary boxes, the number
// of cancelled receipts and a table of every valid shipment flowing over as many pages as needed.
#pragma once

#include "core/gonderi.h"
#include "core/kayit_okuma.h"
#include "core/tarih_filtresi.h"
#include "core/yazi_tipi_katalogu.h"
#include "documents/yerlesim_sayfa.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace nuvelo {

// A4 portrait in points.
inline constexpr double a4GenislikPt = 595.275590551181;
inline constexpr double a4YukseklikPt = 841.8897637795276;

// What the end-of-day page and its printout say the unreadable rows are left out of.
inline const QString gunSonuHaricNeye = QStringLiteral("rapora");

// The report laid out on its pages (for the PDF and for looking at it as pictures). Rows of the
// period that did not read (`okunamayanlar`) are named under the boxes: the paper says what it
// leaves out.
YerlesikBelge gunSonuRaporuBelgesi(const QList<Gonderi>& gonderiler, const YaziTipiKatalogu& katalog,
                                   const TarihAraligi& aralik, int iptalSayisi, const QString& sube,
                                   const QList<OkunamayanSatir>& okunamayanlar = {});
// Its PDF bytes. Throws BelgeYazmaHatasi.
QByteArray gunSonuRaporuPdf(const QList<Gonderi>& gonderiler, const YaziTipiKatalogu& katalog,
                            const TarihAraligi& aralik, int iptalSayisi, const QString& sube,
                            const QList<OkunamayanSatir>& okunamayanlar = {});

// The print job's name: "rapor_" and the range text with " – " as "_".
QString raporBelgeAdi(const TarihAraligi& aralik);

} // namespace nuvelo
