// The save step of the spreadsheet export: where the clerk wants the workbook, and writing it.
#pragma once

#include "reports/excel_aktarimi.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace nuvelo {

// The save dialog with the type group "Excel" and the suggested name, opened in the Documents
// folder. The dialog adds ".xlsx" to a bare name itself, so it asks before replacing an existing
// workbook; a name ending otherwise gets ".xlsx" appended, with the same question when that file
// exists. None when the clerk cancels (the question included).
QCoro::Task<std::optional<QString>> xlsxKonumuSec(QString onerilenAd);

// The location, then the bytes written there. None when cancelled; write errors are thrown.
QCoro::Task<std::optional<QString>> xlsxKaydet(QByteArray baytlar, QString onerilenAd);

// "Excel'e Aktar" of a page: the export with the save dialog, its outcome in the page's snack bar
// for 4 seconds. The filter is read when the export starts.
QCoro::Task<> gonderileriExceleAktar(QWidget* ekran, VeritabaniServisi& veritabani,
                                     const GonderiFiltresi& filtre, QString arama = {});
QCoro::Task<> gonderileriExceleAktar(QWidget* ekran, VeritabaniServisi& veritabani, ExcelAktarimIstegi istek);

} // namespace nuvelo
