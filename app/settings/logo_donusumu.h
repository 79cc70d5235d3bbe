// The office logo as the office card makes it: a chosen picture becomes the colour document logo
// "logo.png" and the dithered black-and-white label logo "logo_etiket.png", written as one pair.
#pragma once

#include "printkit/logolar.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <qcoro/qcorotask.h>

#include <stdexcept>

namespace nuvelo {

// A picture the logo cannot be made from; the message is the text shown to the clerk.
class LogoBicimHatasi : public std::runtime_error
{
public:
    explicit LogoBicimHatasi(const QString& metin) : std::runtime_error(metin.toStdString()) {}
};

// Writing, renaming or restoring a logo file failed; the message names the file and the cause.
class LogoDosyasiHatasi : public std::runtime_error
{
public:
    explicit LogoDosyasiHatasi(const QString& metin) : std::runtime_error(metin.toStdString()) {}
};

inline constexpr qint64 enFazlaLogoBayti = 20'971'520; // 20 MiB
inline const QSize belgeLogosuKutusu{600, 600};
inline const QSize etiketLogosuKutusu{225, 136};
inline constexpr auto yeniDosyaEki = ".yeni";

inline const QString okunamayanResimMesaji =
    QStringLiteral("Resim okunamadı. PNG ya da JPG bir dosya seçin.");
inline const QString buyukDosyaMesaji = QStringLiteral("Resim çok büyük. 20 MB'tan küçük bir dosya seçin.");
inline const QString buyukResimMesaji =
    QStringLiteral("Resim çok büyük. Daha küçük çözünürlüklü bir dosya seçin.");

// The size a picture gets in a box: never enlarged, the aspect kept, each side at least 1.
QSize kutuyaSigdir(QSize boyut, QSize kutu);
// An opaque RGB picture: the source alpha-blended over white.
QImage beyazaDuzlestir(const QImage& resim);
// Resized to kutuyaSigdir with the covered source pixels averaged; unchanged when it already fits.
QImage kutuyaSigdirResim(const QImage& resim, QSize kutu);
// One grey channel: round(0.299 R + 0.587 G + 0.114 B).
QImage griyeCevir(const QImage& resim);
// Floyd–Steinberg error diffusion of a grey picture into 0 and 255; 128 and above is white.
QImage floydSteinberg(const QImage& gri, int esik = 128);

// Picture bytes (PNG, JPEG, anything the decoders recognise) → the pair of PNG bytes. Throws
// LogoBicimHatasi for an unreadable picture and for one above the pixel limit, which is checked
// from the header before decoding. Pure; the card runs it on a worker.
Logolar logoResimleriniHazirla(const QByteArray& baytlar);

// Both files through their ".yeni" twins: written, then renamed in order. When the second rename
// fails the first is put back, so the folder never holds a half-new pair. Leftover ".yeni" files
// are removed in every outcome. Throws LogoDosyasiHatasi.
void logoCiftiniYaz(const Logolar& logolar, const QString& klasor);

// Size check, the processing on a worker, then logoCiftiniYaz. Answers the written pair.
QCoro::Task<Logolar> logoDosyalariniYaz(QByteArray baytlar, QString klasor);

// Deletes both files where they exist; throws LogoDosyasiHatasi when one stays.
QCoro::Task<> logoDosyalariniSil(QString klasor);

} // namespace nuvelo
