// One GET over TLS, its body handed over chunk by chunk as it arrives, so that a large download
// never sits whole in memory. Shared by the manifest fetch and the installer download.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace nuvelo {

struct HttpsAkisAyarlari {
    // Longest silence of the connection (also while connecting).
    std::chrono::milliseconds baglantiZamanAsimi{15000};
    // Limit on the whole transfer; none: no limit.
    std::optional<std::chrono::milliseconds> toplamZamanAsimi;
};

struct HttpsAkisSonucu {
    bool tamam = false;
    int durum = 0;                  // HTTP status; 0 when no answer came
    std::optional<QString> hata;    // why it failed; never carries an address's query string
    std::optional<qint64> toplam;   // the announced Content-Length
    qint64 alinan = 0;              // body bytes handed to the receiver
};

// Called once when the answer's headers are known with status 200: the announced length or none.
// A text stops the transfer with that text as its error.
using HttpsBasladi = std::function<std::optional<QString>(std::optional<qint64> toplam)>;
// Called for each chunk of the body in order; a text stops the transfer with that text as its error.
using HttpsParcaAl = std::function<std::optional<QString>(const QByteArray& parca)>;

// GETs `adres`, which must be https (anything else fails before any connection is made). TLS
// errors end the transfer; redirects are followed only to https addresses. A status other than
// 200 fails with "HTTP " + status and hands no body over. The client is closed on every path.
QCoro::Task<HttpsAkisSonucu> httpsAkisi(QUrl adres, HttpsAkisAyarlari ayarlar, HttpsBasladi basladi,
                                        HttpsParcaAl parcaAl);

// The text with every address's query string and fragment removed ("https://h/p?imza=…" →
// "https://h/p"): error texts of the network layer quote the address they failed on.
QString adresiGizle(const QString& metin);

} // namespace nuvelo
