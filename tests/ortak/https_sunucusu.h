// A real HTTPS server for tests of the network roads: it runs in the test's own event loop on
// 127.0.0.1, with a certificate signed by a CA made when the test process starts. The program under
// test verifies TLS as always; the test process adds that CA to its trusted roots, nothing else.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

#include <functional>

namespace nuvelo::test {

struct HttpsIstek
{
    QByteArray yontem;
    QByteArray yol;                         // path with its query, as sent
    QMap<QByteArray, QByteArray> basliklar; // names in lower case
    QByteArray govde;
};

struct HttpsCevap
{
    int durum = 200;
    QList<QPair<QByteArray, QByteArray>> basliklar = {};
    QByteArray govde = {};
    bool uzunluksuz = false; // no Content-Length: the body ends when the connection closes
    int gecikmeMs = 0;       // answer only after this delay
    bool kopar = false;      // close the connection without an answer
    // When above 0: the headers at once, then the body in pieces of `parcaBoyu` bytes, one every
    // `parcaAraMs` (a slow line, or a server that falls silent half-way).
    int parcaAraMs = 0;
    qsizetype parcaBoyu = 1;
};

// A TCP listener on 127.0.0.1 that accepts and then says nothing: a TLS handshake never ends.
class SessizSunucu : public QTcpServer
{
public:
    explicit SessizSunucu(QObject* ust = nullptr);
    QString adres() const; // "https://127.0.0.1:<port>"
};

class HttpsSunucusu : public QTcpServer
{
public:
    explicit HttpsSunucusu(QObject* ust = nullptr);

    // Handler of one path (matched without its query). Unknown paths get 404.
    void yolEkle(const QByteArray& yol, std::function<HttpsCevap(const HttpsIstek&)> isleyici);
    // `yol` answers `cevap` as soon as a request's headers are in, without reading its body, and
    // closes the connection: a server that "accepts" an upload it never read.
    void erkenCevapEkle(const QByteArray& yol, const HttpsCevap& cevap);
    // A chain of redirects: `yollar[0]` → `yollar[1]` → … → `son` (a path of this server or any
    // address), each hop answered with `durum` and a Location of this server's full address.
    void zincirEkle(const QList<QByteArray>& yollar, const QByteArray& son, int durum = 302);
    QString adres() const;      // "https://127.0.0.1:<port>"
    QString yerelAdres() const; // "https://localhost:<port>": the same server, another origin
    QList<HttpsIstek> istekler() const { return istekler_; }
    // Whether any request so far held `parca` anywhere (request line, header, body), in any case
    // and also percent-encoded.
    bool gordu(const QByteArray& parca) const;

protected:
    void incomingConnection(qintptr tanitici) override;

private:
    void isle(class QSslSocket* soket, QByteArray* tampon);

    QMap<QByteArray, std::function<HttpsCevap(const HttpsIstek&)>> yollar_;
    QMap<QByteArray, HttpsCevap> erkenCevaplar_;
    QList<HttpsIstek> istekler_;
};

// The CA of this test process, and the same CA added to the process's default TLS configuration.
QSslCertificate testKokSertifikasi();
void testKokunuGuvenilirYap();

} // namespace nuvelo::test
