// The guarded changes of a stored shipment: cancelling it with a reason, correcting its pieces and
// price (with a dated line in its correction log) and entering its expense. Each re-reads the row
// inside its statement or transaction and writes only a shipment that is still not cancelled.
#pragma once

#include "core/gonderi.h"
#include "core/sqlite.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace nuvelo {

// Amounts as the clerk sees them: equal when they agree to the kuruş (none equals none only).
bool tutarlarAyniMi(const std::optional<double>& a, const std::optional<double>& b);

// Pieces typed into a dialog: a whole number from 1 to 9999, else none.
std::optional<int> adetGecerliMi(const QString& metin);

// One correction log line: "dd.MM.yyyy HH:mm · Adet: 2 → 3, Ücret: 150 ₺ → 175,50 ₺", listing only
// what changed; empty when nothing changed.
QString duzeltmeSatiri(const QDateTime& zaman, int eskiAdet, const std::optional<double>& eskiUcret,
                       int yeniAdet, const std::optional<double>& yeniUcret);

class GonderiDegisiklikDeposu
{
public:
    explicit GonderiDegisiklikDeposu(sqlite::Baglanti& baglanti) : vt_(baglanti) {}

    // True when the shipment existed and was not cancelled; its list stays as it was.
    bool gonderiIptalEt(qint64 gonderiId, const QString& neden, const QDateTime& zaman);
    // The corrected shipment, or none (nothing written) when it is missing, cancelled or unchanged.
    std::optional<Gonderi> gonderiDuzelt(qint64 gonderiId, int adet, std::optional<double> ucret,
                                         const QDateTime& zaman = QDateTime::currentDateTime());
    // The shipment with its new expense (none removes it), or none when it is missing, cancelled
    // or the expense is the same. Writes no log line.
    std::optional<Gonderi> masrafKaydet(qint64 gonderiId, std::optional<double> masraf);

    // The id of the delivery list that holds the shipment, or none.
    std::optional<qint64> gonderiListesiId(qint64 gonderiId);

private:
    std::optional<Gonderi> gecerliSatir(qint64 gonderiId);
    sqlite::Baglanti& vt_;
};

} // namespace nuvelo
