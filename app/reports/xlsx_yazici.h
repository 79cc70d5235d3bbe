// The spreadsheet workbook of a list of shipments: one sheet written by hand as SpreadsheetML
// (inline strings, a fixed style sheet, a frozen title row, a total row) and zipped with libzip.
#pragma once

#include "core/gonderi.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <stdexcept>
#include <variant>

namespace nuvelo {

enum class XlsxBicim { metin, sayi, para };

struct XlsxSutunu
{
    QString baslik;
    double genislik; // in characters
    XlsxBicim bicim;
};

inline constexpr int xlsxSutunSayisi = 11;
// The export's columns in sheet order (A to K).
const std::array<XlsxSutunu, xlsxSutunSayisi>& xlsxSutunlari();

// One cell's value: none, a text, a whole number or a real.
using XlsxDegeri = std::variant<std::monostate, QString, qint64, double>;
using XlsxSatiri = std::array<XlsxDegeri, xlsxSutunSayisi>;

// The ZIP writer failed; the message is the Turkish text shown after "Excel dosyası kaydedilemedi: ".
class XlsxYazmaHatasi : public std::runtime_error
{
public:
    explicit XlsxYazmaHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}
};

// 0 → "A", 25 → "Z", 26 → "AA".
QString sutunHarfi(int sira);

// Safe inside an XML element or a double-quoted attribute: "&", "<", ">" and the double quote as
// entities, and every character XML 1.0 cannot carry dropped: C0 controls other than tab, line
// feed and carriage return, U+FFFE, U+FFFF and surrogates without their partner.
QString xmlKacis(const QString& metin);

// A real in its shortest form that reads back as the same value; whole values end in ".0".
QString xlsxGercekYaz(double deger);

// The XML of one cell (row 1-based, column 0-based); empty for an empty value outside the total row.
QString xlsxHucresi(int satir, int sutun, const XlsxDegeri& deger, bool toplamSatiri = false);

// The sheet name a title becomes: the characters \ / ? * [ ] : as blanks, trimmed, apostrophes
// at either end removed; "Sayfa1" when nothing is left. Not yet escaped.
QString xlsxSayfaAdi(const QString& baslik);

// The six parts zipped in package order. Throws XlsxYazmaHatasi.
QByteArray xlsxPaketle(const QList<XlsxSatiri>& satirlar, const QString& sayfaBasligi,
                       const XlsxSatiri& toplam);

// The workbook of the valid (not cancelled) shipments, in the given order, with the total row.
QByteArray gonderiXlsxOlustur(const QList<Gonderi>& gonderiler, const QString& sayfaBasligi);

// A part of a file name: trimmed, every run of characters that are neither letters nor digits
// (in any script) as one "_", one "_" at either end removed.
QString dosyaAdiParcasi(const QString& metin);

// The entry names of the package in their order (tests check the archive against it).
const std::array<const char*, 6>& xlsxParcaAdlari();

} // namespace nuvelo
