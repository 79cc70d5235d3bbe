// Readers and formatters of the form fields that many screens share: phone numbers and amounts.
#pragma once

#include <QString>

#include <optional>

namespace nuvelo {

// Display form of a Turkish phone number: "0532 123 45 67" for any way of typing a mobile or
// landline number (with or without 0, +90 or 0090); anything else comes back trimmed as typed.
QString telefonBicimle(const QString& metin);

// An amount typed into a price or expense field: "1.250,50", "1.250", "1.25", "12,5 TL", "12 ₺".
// None for an empty, unreadable, infinite or negative amount.
std::optional<double> tutarOku(const QString& metin);

} // namespace nuvelo
