// The network side of cloud backups: the back-end's JSON calls and the raw PUT and GET transfers
// to the storage addresses it hands out, over the program's one HTTPS transfer. A signed address's
// query string never reaches an error text, and a download goes to a private file as it arrives.
#pragma once

#include "backups/bulut_yedek_hatasi.h"
#include "backups/sifreli_yedek.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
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
        : std::runtime_error((QStringLiteral("BulutBaglantiHatasi: ") + mesaj).toStdString()), mesaj_(mesaj)
    {
    }
    const QString& mesaj() const { return mesaj_; }

private:
    QString mesaj_;
};

using BulutBasliklari = QList<QPair<QByteArray, QByteArray>>;

// The limits of the calls; tests make them short. `baglanti` is how long connecting may take
// (name lookup and TLS handshake), `aktarim` the whole PUT or GET; a JSON call has `istek` for both.
struct BulutSureleri
{
    std::chrono::milliseconds istek{15000};
    std::chrono::milliseconds baglanti{15000};
    std::chrono::milliseconds aktarim{120000};
};

// The largest container the cloud road moves, either way: the upload refuses a larger one, so
// every backup that went up can come down again for a restore. Both sides hold the container and
// the plain copy in memory at once, which is what bounds it.
inline constexpr qint64 bulutYedekSiniri = qint64(512) * 1024 * 1024;
// The container of a plain backup of `duzBoyu` bytes.
constexpr qint64 bulutKapBoyu(qint64 duzBoyu)
{
    return duzBoyu + sifreliYedekBaslikBoyu + sifreliYedekEtiketBoyu;
}
// A back-end reply larger than this is not a reply of the protocol.
inline constexpr qint64 bulutCevapSiniri = qint64(4) * 1024 * 1024;

// Throws BulutYedekHatasi (not retryable) unless `adres` is an absolute https address with a host.
// `ne` names the address in the message ("Bulut adresi", "Sunucunun verdiği adres").
void httpsAdresiniDenetle(const QUrl& adres, const QString& ne);

// Server-supplied text made fit for a console or log line: mesajiArindir with the credentials as
// `gizliler`.
QString sunucuMetniniArindir(QString metin, const QStringList& gizliler = {});

// POST of `istek` as JSON to `taban` + "/" + `ad`; answers the reply object whatever the status.
// Throws BulutBaglantiHatasi "Zaman aşımı", "Sunucu cevabı okunamadı: HTTP n (meaning)" or the network
// failure's Turkish text; BulutYedekHatasi for a base address that is not https and for a refused
// redirect (to another server, or one that would drop the request's body).
QCoro::Task<QJsonObject> bulutIstegiGonder(QString ad, QJsonObject istek, QString taban,
                                           std::chrono::milliseconds sure = std::chrono::milliseconds(15000));

// PUT of `baytlar` with `basliklar` and the content length; any 2xx to the PUT itself is success.
// Throws BulutYedekHatasi: "Yükleme reddedildi: HTTP n (meaning) " + body, an answer too long to
// read (whatever its status; nothing counts as stored) or a refused redirect (not retryable),
// "Yükleme zaman aşımına uğradı." or the network failure's text (retryable).
QCoro::Task<> yedegiPutIleYukle(QString adres, QByteArray baytlar, BulutBasliklari basliklar,
                                BulutSureleri sureler = {});

// GET of `adres` written into the new private file `hedef` as it arrives (a leftover of that name
// is replaced; the file is removed again on any failure); only 200 is success. Throws
// BulutYedekHatasi: "İndirme reddedildi: HTTP n (meaning)" or a download beyond `sinir` bytes (not
// retryable), "İndirme zaman aşımına uğradı." or the network failure's text (retryable). Answers
// the byte count.
QCoro::Task<qint64> yedegiIndir(QString adres, QString hedef, BulutSureleri sureler = {},
                                qint64 sinir = bulutYedekSiniri);

} // namespace nuvelo
