// Printing a report through the system print dialog: the clerk picks the printer (or a file) in
// the dialog, the report is built for A4 and handed on.
#pragma once

#include "reports/rapor_gonderimi.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace nuvelo {

// The name the print dialog is given for the document: `belgeAdi` with ".pdf". The dialog takes
// what follows the last dot of the name it is given for an ending and puts ".pdf" in its place
// when it suggests a file, so a name with dates ("rapor_07.12.2026") must come with its ending.
QString yazdirmaBelgeAdi(const QString& belgeAdi);

// The system print dialog on A4 portrait with 20 mm margins, the printer's own stored settings not
// applied. None when the clerk cancels.
QCoro::Task<std::optional<BaskiHedefi>> yazdirmaDiyaloguAc(QString belgeAdi);

enum class RaporBaskiSonucu { vazgecildi, gonderildi, basarisiz };

struct RaporBaskiCevabi
{
    RaporBaskiSonucu sonuc = RaporBaskiSonucu::vazgecildi;
    // For basarisiz: the clerk's message (raporuGonder).
    QString hata;
};

// The dialog, then the builder's bytes to the chosen printer or file. The builder ignores the
// paper chosen in the dialog: the report is always A4. Not counted as a print road job.
QCoro::Task<RaporBaskiCevabi> pdfDiyalogaGonder(std::function<QByteArray()> uret, QString belgeAdi,
                                                std::shared_ptr<platform::BelgeYazdirmaServisi> servis);

} // namespace nuvelo
