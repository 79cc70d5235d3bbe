// Closing a delivery list after its waybill printed: one guarded transaction that stores the cut
// time, description and expense and freezes exactly the printed lines.
#pragma once

#include "core/teslim_listesi.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace nuvelo {

class VeritabaniServisi;

// The cut list, or none (nothing written) when the list is gone, already cut, has no live line,
// or its live lines are no longer the ones printed (`basilanKalemler`): a shipment joined, left,
// was cancelled or corrected between the print and the close.
std::optional<TeslimListesi> listeKes(VeritabaniServisi& vt, qint64 listeId, const QString& aciklama,
                                      std::optional<double> masraf, const QDateTime& kesilis,
                                      const QList<ListeKalemi>& basilanKalemler);

} // namespace nuvelo
