// Design files (".nuvelo-tasarim"): the writers of label and document design files, their strict
// readers with the refusal messages, the suggested file names and the file-system side of the
// open and save dialogs.
#pragma once

#include "documents/belge_tasarimi.h"
#include "labels/etiket_tasarimi.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace nuvelo {

inline const QString tasarimDosyasiUzantisi = QStringLiteral("nuvelo-tasarim");
inline const QString tasarimDosyasiTurAdi = QStringLiteral("Nuvelo tasarımı");
// A larger file is never a design file.
inline constexpr qint64 tasarimDosyasiSiniri = 65536;
// The program version written into every file.
inline const QString tasarimDosyasiUygulamaSurumu = QStringLiteral(NUVELO_SURUM);

// The refusal texts of the readers, in the order their checks run.
namespace tasarim_dosyasi_mesaji {
inline const QString degil = QStringLiteral("Bu bir Nuvelo tasarım dosyası değil.");
inline const QString bozuk =
    QStringLiteral("Tasarım dosyası okunamadı: dosya bozuk ya da bir Nuvelo tasarım dosyası değil.");
inline const QString yeniSurum = QStringLiteral("Bu tasarım dosyası programın daha yeni bir sürümüyle "
                                                "oluşturulmuş. Programı güncelleyip yeniden deneyin.");
inline const QString belgeDosyasi = QStringLiteral("Bu dosya bir teslim fişi / irsaliye tasarımı. Tasarım → "
                                                   "Teslim Fişi ya da İrsaliye sayfasından yükleyin.");
inline const QString motorDegil =
    QStringLiteral("Bu dosya Yeni etiket motorunun bir tasarımı değil, bu sürümde yüklenemez.");
inline const QString sablonYok = QStringLiteral("Bu tasarımın şablonu bu program sürümünde yok. Programı "
                                                "güncelleyip yeniden deneyin.");
inline const QString etiketDosyasi =
    QStringLiteral("Bu dosya bir etiket tasarımı. Tasarım → Etiket sayfasından yükleyin.");
// "Bu dosya bir teslim fişi tasarımı; bu sayfa irsaliye içindir."
QString baskaBelge(const QString& dosyaninTuru, const QString& sayfaninTuru);
} // namespace tasarim_dosyasi_mesaji

// A file refused by a reader; the message is shown to the clerk as it is.
class TasarimDosyasiBicimHatasi : public std::runtime_error
{
public:
    explicit TasarimDosyasiBicimHatasi(const QString& mesaj);
    QString mesaj() const { return QString::fromUtf8(what()); }
};

struct EtiketTasarimDosyasi
{
    EtiketTasarimi tasarim;
};

struct BelgeTasarimDosyasi
{
    BelgeTasarimi tasarim;
};

// The file texts: pretty JSON with two spaces per level and one final line feed, stamped with
// the current local time.
QString etiketTasarimDosyasiYaz(const EtiketTasarimi& tasarim);
// `belge` is the kind's name, "fis" or "liste".
QString belgeTasarimDosyasiYaz(const QString& belge, const BelgeTasarimi& tasarim);

// Throw TasarimDosyasiBicimHatasi with the first failing check's message. A UTF-8 byte-order
// mark at the very start is skipped: Windows editors put one there and the text is still ours.
EtiketTasarimDosyasi etiketTasarimDosyasiOku(const QByteArray& baytlar,
                                             const std::function<bool(const QString&)>& sablonVarMi);
// `sayfa` is the page's kind ("fis" or "liste"), `sablonlar` the template ids of that kind.
BelgeTasarimDosyasi belgeTasarimDosyasiOku(const QByteArray& baytlar, const QString& sayfa,
                                           const QStringList& sablonlar);

// Runs a reader; a refused file's message goes to `reddet` (awaited: the refusal dialog) and the
// answer is none. Other errors pass through.
template <typename T>
QCoro::Task<std::optional<T>> reddiGostererekOku(std::function<T()> oku,
                                                 std::function<QCoro::Task<>(QString)> reddet)
{
    QString red;
    try {
        co_return oku();
    } catch (const TasarimDosyasiBicimHatasi& h) {
        red = h.mesaj();
    }
    if (reddet) {
        auto pencere = reddet(red);
        co_await std::move(pencere);
    }
    co_return std::nullopt;
}

// "etiket-rota-20261217.nuvelo-tasarim" (the preset id without its "y-").
QString etiketTasarimDosyaAdi(const EtiketTasarimi& tasarim, const QDate& gun);
// "fis-klasik-20261217.nuvelo-tasarim".
QString belgeTasarimDosyaAdi(const QString& belge, const BelgeTasarimi& tasarim, const QDate& gun);

// What the open dialog hands the readers for the chosen file: all its bytes, or 65,537 zero
// bytes for a larger file, which is not read. Throws std::runtime_error when it cannot be read.
QByteArray tasarimDosyasiniOku(const QString& yol);
// Writes the text as UTF-8 in place of any existing file, through a temporary file that replaces
// it only once complete and flushed. The extension is appended when the path (in lower case)
// lacks it. Answers the final path; throws std::runtime_error with a Turkish text on failure.
QString tasarimDosyasiniYaz(const QString& yol, const QString& metin);

} // namespace nuvelo
