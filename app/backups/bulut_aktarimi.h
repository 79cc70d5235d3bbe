// The network side of cloud backups: the back-end's JSON calls and the raw PUT and GET transfers
// to the storage addresses it hands out. Only https addresses are used, certificate errors are
// never ignored, a signed address's query string never reaches an error text, and a download is
// written to disk as it arrives and stopped at a size cap.
#pragma once

#include "backups/bulut_yedek_hatasi.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <stdexcept>

namespace nuvelo {

// A failure of a JSON call itself (no reply object); the text form is "BulutBaglantiHatasi: " +
// the message.
class BulutBaglantiHatasi : public std::runtime_error
{
public:
    explicit BulutBaglantiHatasi(const QString& mesaj)
        : std::runtime_error((QStringLiteral("BulutBaglantiHatasi: ") + mesaj).toStdString()), mesaj_(mesaj) {}
    const QString& mesaj() const { return mesaj_; }

private:
    QString mesaj_;
};

using BulutBasliklari = QList<QPair<QByteArray, QByteArray>>;

// The limits of the calls; tests make them short. `baglanti` is how long a transfer may go without
// any progress (connecting included), `aktarim` the whole PUT or GET.
struct BulutSureleri
{
    std::chrono::milliseconds istek{15000};
    std::chrono::milliseconds baglanti{15000};
    std::chrono::milliseconds aktarim{120000};
};

// A cloud download is refused beyond this many bytes (the container is opened in memory).
inline constexpr qint64 bulutIndirmeSiniri = qint64(512) * 1024 * 1024;
// A back-end reply larger than this is not a reply of the protocol.
inline constexpr qint64 bulutCevapSiniri = qint64(4) * 1024 * 1024;

// The address without its query, fragment and user part: what an error text may show of it.
QString adresGorunumu(const QUrl& adres);
// `metin` with the query string of every address in it cut off.
QString sorgulariGizle(QString metin);
// The same, and also every longer value of `adres`'s query wherever it stands alone in `metin`
// (storage services echo the signed request's parts in their error bodies).
QString sorgulariGizle(QString metin, const QUrl& adres);
// Throws BulutYedekHatasi (not retryable) unless `adres` is an absolute https address with a host.
// `ne` names the address in the message ("Bulut adresi", "Sunucunun verdiği adres").
void httpsAdresiniDenetle(const QUrl& adres, const QString& ne);

// POST of `istek` as JSON to `taban` + "/" + `ad`; answers the reply object whatever the status.
// Throws BulutBaglantiHatasi "Zaman aşımı", "Sunucu cevabı okunamadı (HTTP n)" or the network error's
// text; BulutYedekHatasi for a base address that is not https.
QCoro::Task<QJsonObject> bulutIstegiGonder(QString ad, QJsonObject istek, QString taban,
                                           std::chrono::milliseconds sure = std::chrono::milliseconds(15000));

// PUT of `baytlar` with `basliklar` and the content length; any 2xx is success. Throws
// BulutYedekHatasi: "Yükleme reddedildi (HTTP n) " + body (not retryable), "Yükleme zaman aşımına
// uğradı." or the network error's text (retryable).
QCoro::Task<> yedegiPutIleYukle(QString adres, QByteArray baytlar, BulutBasliklari basliklar, BulutSureleri sureler = {});

// GET of `adres` written into the file `hedef` as it arrives (created or replaced; removed again on
// any failure); only 200 is success. Throws BulutYedekHatasi: "İndirme reddedildi (HTTP n)" or a
// download beyond `sinir` bytes (not retryable), "İndirme zaman aşımına uğradı." or the network
// error's text (retryable). Answers the byte count.
QCoro::Task<qint64> yedegiIndir(QString adres, QString hedef, BulutSureleri sureler = {}, qint64 sinir = bulutIndirmeSiniri);

} // namespace nuvelo
