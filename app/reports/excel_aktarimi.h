// The spreadsheet export of the shipment pages (`gonderileriExceleAktar`): every valid shipment
// under a filter into a workbook, saved where the clerk chooses, the outcome told in one message.
// The page supplies the save step and the message bar; the query and the workbook are built on a
// worker thread, so a year of shipments never freezes the window.
#pragma once

#include "records/gonderi_filtresi.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace nuvelo {

class VeritabaniServisi;

// What one export reads, taken from the filter when the export starts (a later change of the
// shared filter does not reach a running export).
struct ExcelAktarimIstegi
{
    GonderiSorgusu sorgu;               // always with `iptalHaric`
    std::optional<TarihAraligi> aralik; // for the file name
    std::optional<QString> kisiUnvani;  // sheet title and file name; none without a contact
};

ExcelAktarimIstegi excelAktarimIstegi(const GonderiFiltresi& filtre, const QString& arama = {});
// A throw-away request of a period alone (the end-of-day page: no contact, no role).
ExcelAktarimIstegi excelAktarimIstegi(const TarihAraligi& aralik);

// "gonderiler", the contact's name part (when given and not blank) and the range text with
// " – " as "_", joined with "_", then ".xlsx".
QString xlsxDosyaAdi(const std::optional<TarihAraligi>& aralik, const std::optional<QString>& kisiUnvani);

struct HazirKitap
{
    QByteArray baytlar;
    qsizetype gonderiSayisi = 0;
};

// The query and the workbook, on a connection of its own opened read-only on `veritabaniYolu`
// (callable from any thread). Throws what the query or the writer throws, and KayitBicimHatasi
// naming the receipt numbers of rows that do not read.
HazirKitap excelKitabiHazirla(const QString& veritabaniYolu, const ExcelAktarimIstegi& istek);

// Chooses the location and writes the bytes there; none when the clerk cancels.
using XlsxKaydedici =
    std::function<QCoro::Task<std::optional<QString>>(QByteArray baytlar, QString onerilenAd)>;
// `hata`: the message tells a failure (the page shows it as a warning).
using Bildirici = std::function<void(const QString& metin, bool hata)>;

inline constexpr int aktarimMesajiMs = 4000;

// Builds, asks, writes, and tells: "<n> gönderi Excel'e aktarıldı: <path>" or "Excel dosyası
// kaydedilemedi: <error>"; nothing when the clerk cancels.
QCoro::Task<> gonderileriExceleAktar(VeritabaniServisi& veritabani, ExcelAktarimIstegi istek,
                                     XlsxKaydedici kaydet, Bildirici bildir);

} // namespace nuvelo
