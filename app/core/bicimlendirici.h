// Shared text formatters: dates, money, receipt numbers, zero padding and the folded search key.
// Labels, documents, tables and the stored search columns all go through these, so they must agree.
#pragma once

#include <QDateTime>
#include <QString>

namespace nuvelo {

// "dd.MM.yyyy HH:mm" with ASCII digits, whatever the system language.
QString tarihSaatYaz(const QDateTime& zaman);

// Turkish grouping ("." thousands, "," decimals); "#,##0" for whole amounts, "#,##0.00" otherwise.
// No currency sign: callers append " ₺" on screen and " TL" in documents.
QString paraYaz(double tutar);

// "F-" + year + "-" + number; "—" when the number text is empty.
QString belgeNoYaz(const QDateTime& tarih, const QString& numara);

// Left-padded with "0"; a longer text stays as it is.
QString altiHane(qint64 sayi);
QString ikiHane(qint64 sayi);
QString ikiHane(const QString& metin);

// "İ" → "i" and "I" → "ı" first, then the ordinary Unicode lower case.
QString turkceKucukHarf(const QString& metin);

// Folded key for searching: Turkish lower case, Turkish letters to plain Latin, every run of
// other characters to one blank, trimmed ("DOĞU-BATI (İZMİR)" → "dogu bati izmir").
QString aramaAnahtari(const QString& metin);

} // namespace nuvelo
