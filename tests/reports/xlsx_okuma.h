// Reading a workbook back with programs we did not write: libzip for the package entries and
// LibreOffice (headless) for what a spreadsheet program makes of the sheet.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace nuvelo::test {

struct ZipParcasi
{
    QString ad;
    QByteArray icerik;
};

// The archive's entries in their stored order; an unreadable archive gives an empty list and a
// test failure.
QList<ZipParcasi> zipParcalari(const QByteArray& arsiv);
QByteArray zipParcasi(const QByteArray& arsiv, const char* ad);

bool libreOfficeVar();

// Without LibreOffice the round trip skips on a developer machine; under CI it fails, so a missing
// package never passes as "nothing to test".
#define LIBREOFFICE_GEREK()                                                                                  \
    do {                                                                                                     \
        if (!::nuvelo::test::libreOfficeVar()) {                                                             \
            if (!qEnvironmentVariableIsEmpty("CI"))                                                          \
                FAIL() << "soffice bulunamadı (scripts/deps libreoffice-calc-nogui kurar)";                  \
            GTEST_SKIP() << "soffice yok; scripts/deps ile kurun";                                           \
        }                                                                                                    \
    } while (0)

struct TabloOkumasi
{
    QString hata;                // empty when the conversion worked
    QString sayfaAdi;            // the one sheet's name as LibreOffice read it
    QList<QStringList> satirlar; // the sheet as CSV: raw values, not as shown
};

// Converts the workbook to CSV with LibreOffice in a profile of its own (tests run in parallel).
TabloOkumasi libreOfficeIleOku(const QByteArray& xlsx);

// RFC 4180 fields: quoted fields may hold separators, doubled quotes and line breaks.
QList<QStringList> csvCoz(const QString& metin);

} // namespace nuvelo::test
