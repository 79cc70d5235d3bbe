// The application frame's look: colour roles, text sizes, the screen font "Plus Jakarta Sans",
// the style sheet every screen inherits, and where the brand images and icons are found.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

class QWidget;

namespace nuvelo::tema {

inline const QColor birincil{0x0F, 0x6E, 0x56};     // accent: filled buttons, selection, brand
inline const QColor ikincil{0x0B, 0x52, 0x40};      // text on the accent tint
inline const QColor acikBirincil{0xE6, 0xF2, 0xEE}; // accent tint
inline const QColor hata{0xC6, 0x28, 0x28};
inline const QColor murekkep{0x17, 0x20, 0x2A}; // main text; snack bars, tooltips
inline const QColor govde{0x37, 0x41, 0x4D};    // body text, section headings
inline const QColor soluk{0x68, 0x72, 0x80};    // captions, labels, step text
inline const QColor ipucu{0x9A, 0xA2, 0xAD};    // hints, icons inside fields
inline const QColor menuPasif{0x4A, 0x55, 0x62};
inline const QColor denetimCizgisi{0xCD, 0xD4, 0xDB}; // field and outlined-button borders
inline const QColor cizgi{0xE3, 0xE7, 0xEB};          // card borders, dividers
inline const QColor sayfa{0xF4, 0xF6, 0xF8};          // page background
inline const QColor yuzey{0xFF, 0xFF, 0xFF};
inline const QColor fareUstu{0xF1, 0xF8, 0xF5};
inline const QColor rozet{0xA4, 0x62, 0x0C};
inline const QColor mesajEylemi{0x7F, 0xD8, 0xBE};
inline const QColor uyari{0xE6, 0x51, 0x00}; // warning bars, refusals said in a dialog or a row

inline const QString yaziAilesi = QStringLiteral("Plus Jakarta Sans");

// Registers the Plus Jakarta Sans cuts from the program's fonts folder (once per process) and
// makes the family the application font. Answers false when a cut is missing: the screens then
// fall back to the system font, which still shows every Turkish letter.
bool ekranYaziTipleriniYukle();

// The screen font at a size in logical pixels and a weight (100..900).
QFont yazi(double pikselBoyutu, int agirlik = 400);

// The style sheet of the application frame (buttons, fields, scroll areas, tooltips).
QString stilSayfasi();
// Palette, font and style sheet on a root widget; everything under it inherits them.
void uygula(QWidget* kok);

// The application style: the platform's own with tooltips shown after 400 ms.
void uygulamaStiliniKur();

// The program's data folder ("data" beside the program): fonts/ and assets/. Tests and tools set
// it before the first screen is built.
void varlikDiziniAyarla(const QString& dizin);
QString varlikDizini();
// A brand image under assets/marka/ by file name.
QString markaDosyasi(const QString& dosyaAdi);

// An icon of the program's icon set (":/simgeler/<ad>.svg") painted in one colour at a size.
QIcon simge(const QString& ad, const QColor& renk, int boyut = 24);
QPixmap simgeResmi(const QString& ad, const QColor& renk, int boyut, qreal oran = 1.0);

// "#RRGGBB" for style sheets.
QString css(const QColor& renk);

} // namespace nuvelo::tema
