// Matching for the party blocks of the new-shipment form: phone keys, destination suggestions from
// the shipment history and the fixed list of provinces and terminals, and the last price of a
// destination.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace nuvelo {

class VeritabaniServisi;

// Digits of a phone number without the country code or the trunk 0, so that "+90 532…",
// "0532…" and "532…" meet.
QString telefonNormallestir(const QString& metin);
bool ayniTelefonMu(const QString& a, const QString& b);

// The fixed names (provinces, then bus terminals) that match `metin`: prefix matches first, then
// names with a word starting with it, then names containing it; at most `sinir`.
QStringList sabitVarisOnerileri(const QString& metin, int sinir);
// Up to 8 destinations for `metin`: history entries in the same three groups, then fixed names
// not already in the history. An empty text gives the 8 most used history entries.
QStringList varisOnerileriSirala(const QString& metin, const QStringList& gecmis);

// Destinations of not cancelled shipments, one per folded key in its most used written form,
// most used first; at most 500.
QStringList varisGecmisiGetir(VeritabaniServisi& vt);
// Price of the newest not cancelled priced shipment whose destination folds like `varis`.
std::optional<double> sonUcretBul(VeritabaniServisi& vt, const QString& varis);

} // namespace nuvelo
