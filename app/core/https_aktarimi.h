// The program's one HTTPS transfer: every address and every redirect hop must be https, TLS is
// verified as the system (plus the documented extra root) says, the connection, the whole transfer
// and silences have separate limits, and the body goes into memory or a private file as it arrives.
// What a request carries for its server (headers, a body, a login) never goes to another server, and
// a redirect never quietly drops the body it was sent. Cloud backup and the update service both move
// their bytes through it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace nuvelo {

// `baglanti` ends once the secure connection stands: a server that thinks long before its first
// byte is judged by the other two limits, never by the connection limit.
struct AktarimSureleri
{
    std::chrono::milliseconds baglanti{15000};          // name lookup, TCP and TLS handshake
    std::optional<std::chrono::milliseconds> butun;     // the whole transfer; none: no limit
    std::optional<std::chrono::milliseconds> durgunluk; // longest silence once connected; none: no limit
};

enum class AktarimSorunu {
    yok,
    adres,      // an address or redirect hop that is not https
    zamanAsimi, // one of the three limits ran out
    ag,         // no usable HTTP answer: refused, broken, TLS not verified, ...
    reddedildi, // a status other than 200 where only 200 is accepted
    sinir,      // a body larger than the request allows
    eksik,      // fewer bytes than the announced length
    dosya,      // the file sink could not be created or written
    // A redirect hop refused: it would take what the request carries for its own server to another
    // server, or repeat the request without the body it was sent with.
    yonlendirme,
};

// Bytes received so far and the announced length or none.
using AktarimIlerlemesi = std::function<void(qint64 alinan, std::optional<qint64> toplam)>;

struct HttpsIstegi
{
    QByteArray yontem = "GET"; // GET, or a method with `govde` (POST, PUT)
    QUrl adres;
    QList<QPair<QByteArray, QByteArray>> basliklar;
    QByteArray govde;
    AktarimSureleri sureler;
    qint64 sinir = 0;       // the largest body accepted
    bool yalniz200 = false; // another status ends the transfer without reading its body
    // When set, the body goes into this file, made new and private (0600) here and removed again
    // on any failure; else it is collected in the answer.
    QString dosya;
    bool eskiDosyayiSil = false; // a file already at `dosya` is replaced, not refused
    AktarimIlerlemesi ilerleme;  // after each chunk written or collected
};

struct HttpsSonucu
{
    AktarimSorunu sorun = AktarimSorunu::yok;
    QString hataMetni;            // Turkish, for the clerk or the log; never an address's query
    int durum = 0;                // HTTP status; 0 when no answer came
    QByteArray govde;             // the body, when no file was given
    std::optional<qint64> toplam; // the announced length
    qint64 alinan = 0;

    bool tamam() const { return sorun == AktarimSorunu::yok; }
};

// The transfer; never throws for a network, status or file failure, which come back as `sorun`.
// Redirects (301, 302, 303, 307, 308) are followed hop by hop, at most ten, each to an https
// address; only the final answer counts, and it is always the answer to the request as it was
// asked: a hop that would turn a request with a body into a GET (303; 301 or 302 after a POST) is
// refused, as is any hop of a server-bound request (kokeBagliMi) away from its first origin. A
// request that carries nothing of its own follows other origins, each from a fresh start (no cookie
// or cached login of an earlier server goes along).
QCoro::Task<HttpsSonucu> httpsAktar(HttpsIstegi istek);

// Scheme, host and port alike (443 where none is written): the reach of a credential.
bool ayniKokenMi(const QUrl& a, const QUrl& b);
// Whether the request carries something meant for its own server alone: a header, a body (any
// method but GET), or a login in the address. Such a request never leaves its first origin. The one
// place that tells the cloud back-end's calls and the PUT (bound) from the plain downloads of a
// backup container or the installer (free).
bool kokeBagliMi(const HttpsIstegi& istek);
// "HTTP 403 (erişim reddedildi)": the status with its meaning in Turkish where one is known.
QString httpDurumMetni(int durum);

// An absolute https address with a host: the only kind the program connects to.
bool httpsMi(const QUrl& adres);
// ne + " kabul edilmedi: yalnızca güvenli (https://) adresler kullanılır (address shown)."
QString guvensizAdresMetni(const QString& ne, const QUrl& adres);
// The address without its query, fragment and user part: what a message may show of it.
QString adresGorunumu(const QUrl& adres);
// `metin` with the query string and fragment of every address in it cut off (a signed address
// carries its signature and the credential's name there).
QString sorgulariGizle(QString metin);
// The same, and also every longer value of `adres`'s query wherever it stands alone in `metin`
// (storage services echo the signed request's parts in their error bodies).
QString sorgulariGizle(QString metin, const QUrl& adres);
// A failure text made fit for the clerk, the console and the log: address queries cut off (the
// punctuation after an address stays), every text of `gizliler` (configured credentials, any case,
// also percent-encoded) and bearer, JWT-like and random-looking tokens replaced by "…". Ordinary
// words, file names, addresses without a query and codes stay as they are.
QString mesajiArindir(QString metin, const QStringList& gizliler = {});
// The clerk's words for a failure of the network layer (Qt's own texts are English).
QString agHatasiMetni(QNetworkReply::NetworkError hata);

} // namespace nuvelo
