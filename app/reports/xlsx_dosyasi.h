// Where an exported workbook goes on disk: the ".xlsx" ending and the write that never leaves a
// half-written file behind.
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace nuvelo {

// The write failed; the message is Turkish and names the file.
class XlsxKayitHatasi : public std::runtime_error
{
public:
    explicit XlsxKayitHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}
};

// The path with ".xlsx" appended unless it already ends so (compared in lower case).
QString xlsxYolu(const QString& yol);

// Writes the bytes to the path, replacing an existing file only once the new one is complete
// and flushed. Throws XlsxKayitHatasi.
void xlsxDosyayaYaz(const QString& yol, const QByteArray& baytlar);

} // namespace nuvelo
