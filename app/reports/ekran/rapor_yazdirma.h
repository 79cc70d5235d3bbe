// Printing a report through the system print dialog: the clerk picks the printer (or a file) in
// the dialog, the report is built for A4 and handed on.
#pragma once

#include "reports/rapor_gonderimi.h"

#include <QByteArray>
#include <QString>
#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace nuvelo {

// The system print dialog on A4 portrait with 20 mm margins, the printer's own stored settings not
// applied. None when the clerk cancels.
QCoro::Task<std::optional<BaskiHedefi>> yazdirmaDiyaloguAc(QString belgeAdi);

enum class RaporBaskiSonucu { vazgecildi, gonderildi, basarisiz };

// The dialog, then the builder's bytes to the chosen printer or file. The builder ignores the
// paper chosen in the dialog: the report is always A4. Not counted as a print road job.
QCoro::Task<RaporBaskiSonucu> pdfDiyalogaGonder(std::function<QByteArray()> uret, QString belgeAdi,
                                                std::shared_ptr<platform::BelgeYazdirmaServisi> servis);

} // namespace nuvelo
