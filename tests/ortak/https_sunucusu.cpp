#include "ortak/https_sunucusu.h"

#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace nuvelo::test {

namespace {

using Anahtar = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Sertifika = std::unique_ptr<X509, decltype(&X509_free)>;

void gerekli(bool kosul, const char* ne)
{
    if (!kosul)
        throw std::runtime_error(std::string("test sertifikası yapılamadı: ") + ne);
}

Anahtar anahtarUret()
{
    Anahtar a(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    gerekli(a != nullptr, "anahtar");
    return a;
}

void uzantiEkle(X509* sertifika, X509* veren, int nid, const char* deger)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, veren, sertifika, nullptr, nullptr, 0);
    X509_EXTENSION* uzanti = X509V3_EXT_conf_nid(nullptr, &ctx, nid, deger);
    gerekli(uzanti != nullptr, "uzantı");
    X509_add_ext(sertifika, uzanti, -1);
    X509_EXTENSION_free(uzanti);
}

// A certificate for `ad`, signed by `veren` (itself when null) with `verenAnahtari`.
Sertifika sertifikaYap(EVP_PKEY* anahtar, const char* ad, long seriNo, X509* veren, EVP_PKEY* verenAnahtari,
                       bool kok)
{
    Sertifika s(X509_new(), &X509_free);
    gerekli(s != nullptr, "X509_new");
    X509_set_version(s.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(s.get()), seriNo);
    X509_gmtime_adj(X509_getm_notBefore(s.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(s.get()), 7L * 24 * 3600);
    X509_set_pubkey(s.get(), anahtar);
    X509_NAME* isim = X509_get_subject_name(s.get());
    X509_NAME_add_entry_by_txt(isim, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(ad), -1, -1,
                               0);
    X509_set_issuer_name(s.get(), veren ? X509_get_subject_name(veren) : isim);
    X509* imzalayan = veren ? veren : s.get();
    if (kok) {
        uzantiEkle(s.get(), imzalayan, NID_basic_constraints, "critical,CA:TRUE");
        uzantiEkle(s.get(), imzalayan, NID_key_usage, "critical,keyCertSign,cRLSign");
        uzantiEkle(s.get(), imzalayan, NID_subject_key_identifier, "hash");
    } else {
        uzantiEkle(s.get(), imzalayan, NID_basic_constraints, "critical,CA:FALSE");
        uzantiEkle(s.get(), imzalayan, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        uzantiEkle(s.get(), imzalayan, NID_ext_key_usage, "serverAuth");
        uzantiEkle(s.get(), imzalayan, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    }
    gerekli(X509_sign(s.get(), verenAnahtari, EVP_sha256()) > 0, "imza");
    return s;
}

QByteArray pem(X509* s)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> b(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_X509(b.get(), s);
    char* veri = nullptr;
    const long n = BIO_get_mem_data(b.get(), &veri);
    return QByteArray(veri, int(n));
}

QByteArray pem(EVP_PKEY* a)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> b(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_PrivateKey(b.get(), a, nullptr, nullptr, 0, nullptr, nullptr);
    char* veri = nullptr;
    const long n = BIO_get_mem_data(b.get(), &veri);
    return QByteArray(veri, int(n));
}

struct TestSertifikalari
{
    QSslCertificate kok;
    QSslCertificate sunucu;
    QSslKey sunucuAnahtari;
};

// Made once per test process: a CA, and a certificate for 127.0.0.1 signed by it.
const TestSertifikalari& sertifikalar()
{
    static const TestSertifikalari s = [] {
        Anahtar kokAnahtari = anahtarUret();
        Sertifika kok =
            sertifikaYap(kokAnahtari.get(), "Nuvelo Test CA", 1, nullptr, kokAnahtari.get(), true);
        Anahtar sunucuAnahtari = anahtarUret();
        Sertifika sunucu =
            sertifikaYap(sunucuAnahtari.get(), "127.0.0.1", 2, kok.get(), kokAnahtari.get(), false);
        return TestSertifikalari{QSslCertificate(pem(kok.get())), QSslCertificate(pem(sunucu.get())),
                                 QSslKey(pem(sunucuAnahtari.get()), QSsl::Ec)};
    }();
    return s;
}

QByteArray durumMetni(int durum)
{
    switch (durum) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

QSslCertificate testKokSertifikasi()
{
    return sertifikalar().kok;
}

void testKokunuGuvenilirYap()
{
    QSslConfiguration yapi = QSslConfiguration::defaultConfiguration();
    if (!yapi.caCertificates().contains(testKokSertifikasi())) {
        yapi.addCaCertificate(testKokSertifikasi());
        QSslConfiguration::setDefaultConfiguration(yapi);
    }
}

HttpsSunucusu::HttpsSunucusu(QObject* ust) : QTcpServer(ust)
{
    if (!listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("HTTPS test sunucusu dinleyemedi: " + errorString().toStdString());
}

void HttpsSunucusu::yolEkle(const QByteArray& yol, std::function<HttpsCevap(const HttpsIstek&)> isleyici)
{
    yollar_.insert(yol, std::move(isleyici));
}

void HttpsSunucusu::erkenCevapEkle(const QByteArray& yol, const HttpsCevap& cevap)
{
    erkenCevaplar_.insert(yol, cevap);
}

void HttpsSunucusu::zincirEkle(const QList<QByteArray>& yollar, const QByteArray& son, int durum)
{
    for (qsizetype i = 0; i < yollar.size(); ++i) {
        const QByteArray sonraki = i + 1 < yollar.size() ? yollar[i + 1] : son;
        // A path of this server becomes its full address; any other address goes out as it is.
        const QByteArray konum = sonraki.startsWith('/') ? adres().toUtf8() + sonraki : sonraki;
        yolEkle(yollar[i], [durum, konum](const HttpsIstek&) {
            HttpsCevap cevap;
            cevap.durum = durum;
            cevap.basliklar = {{"Location", konum}};
            return cevap;
        });
    }
}

QString HttpsSunucusu::adres() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(serverPort());
}

QString HttpsSunucusu::yerelAdres() const
{
    return QStringLiteral("https://localhost:%1").arg(serverPort());
}

bool HttpsSunucusu::gordu(const QByteArray& parca) const
{
    const QByteArray aranan = parca.toLower();
    const QByteArray kodlu = QUrl::toPercentEncoding(QString::fromUtf8(parca)).toLower();
    for (const HttpsIstek& i : istekler_) {
        QByteArray hepsi = i.yontem + ' ' + i.yol + '\n' + i.govde;
        for (auto it = i.basliklar.begin(); it != i.basliklar.end(); ++it)
            hepsi += '\n' + it.key() + ": " + it.value();
        hepsi = hepsi.toLower();
        if (hepsi.contains(aranan) || hepsi.contains(kodlu))
            return true;
    }
    return false;
}

void HttpsSunucusu::incomingConnection(qintptr tanitici)
{
    auto* soket = new QSslSocket(this);
    if (!soket->setSocketDescriptor(tanitici)) {
        delete soket;
        return;
    }
    soket->setLocalCertificate(sertifikalar().sunucu);
    soket->setPrivateKey(sertifikalar().sunucuAnahtari);
    soket->setPeerVerifyMode(QSslSocket::VerifyNone); // clients show no certificate
    auto* tampon = new QByteArray;
    connect(soket, &QObject::destroyed, [tampon] { delete tampon; });
    connect(soket, &QSslSocket::readyRead, this, [this, soket, tampon] {
        tampon->append(soket->readAll());
        isle(soket, tampon);
    });
    connect(soket, &QSslSocket::disconnected, soket, &QObject::deleteLater);
    soket->startServerEncryption();
}

void HttpsSunucusu::isle(QSslSocket* soket, QByteArray* tampon)
{
    const qsizetype son = tampon->indexOf("\r\n\r\n");
    if (son < 0)
        return;
    HttpsIstek istek;
    const QList<QByteArray> satirlar = tampon->left(son).split('\n');
    const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
    istek.yontem = ilk.value(0);
    istek.yol = ilk.value(1);
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        const qsizetype iki = satirlar[i].indexOf(':');
        if (iki > 0)
            istek.basliklar.insert(satirlar[i].left(iki).trimmed().toLower(),
                                   satirlar[i].mid(iki + 1).trimmed());
    }
    const QByteArray yol =
        istek.yol.left(istek.yol.indexOf('?') < 0 ? istek.yol.size() : istek.yol.indexOf('?'));
    const qsizetype uzunluk = istek.basliklar.value("content-length", "0").toLongLong();
    HttpsCevap cevap;
    if (const auto erken = erkenCevaplar_.constFind(yol); erken != erkenCevaplar_.constEnd()) {
        if (soket->property("cevaplandi").toBool())
            return; // the rest of a body nobody reads
        soket->setProperty("cevaplandi", true);
        istek.govde = tampon->mid(son + 4, uzunluk);
        istekler_ << istek;
        cevap = *erken;
    } else {
        if (tampon->size() < son + 4 + uzunluk)
            return; // the body is still coming
        istek.govde = tampon->mid(son + 4, uzunluk);
        tampon->clear();
        istekler_ << istek;
        if (const auto bulunan = yollar_.constFind(yol); bulunan != yollar_.constEnd())
            cevap = (*bulunan)(istek);
        else
            cevap.durum = 404;
    }

    QPointer<QSslSocket> korunan(soket);
    auto gonder = [korunan, cevap] {
        if (!korunan)
            return;
        if (cevap.kopar) {
            korunan->abort();
            return;
        }
        QByteArray yanit =
            "HTTP/1.1 " + QByteArray::number(cevap.durum) + ' ' + durumMetni(cevap.durum) + "\r\n";
        for (const auto& [ad, deger] : cevap.basliklar)
            yanit += ad + ": " + deger + "\r\n";
        if (!cevap.uzunluksuz)
            yanit += "Content-Length: " + QByteArray::number(cevap.govde.size()) + "\r\n";
        yanit += "Connection: close\r\n\r\n";
        if (cevap.parcaAraMs <= 0) {
            korunan->write(yanit + cevap.govde);
            korunan->disconnectFromHost(); // after the written bytes have gone
            return;
        }
        korunan->write(yanit);
        auto* saat = new QTimer(korunan);
        auto kalan = std::make_shared<QByteArray>(cevap.govde);
        QObject::connect(saat, &QTimer::timeout, korunan, [korunan, saat, kalan, boy = cevap.parcaBoyu] {
            if (!korunan)
                return;
            if (kalan->isEmpty()) {
                saat->stop();
                korunan->disconnectFromHost();
                return;
            }
            korunan->write(kalan->left(boy));
            kalan->remove(0, std::min(boy, kalan->size()));
        });
        saat->start(cevap.parcaAraMs);
    };
    if (cevap.gecikmeMs > 0)
        QTimer::singleShot(cevap.gecikmeMs, soket, gonder);
    else
        gonder();
}

SessizSunucu::SessizSunucu(QObject* ust) : QTcpServer(ust)
{
    listen(QHostAddress::LocalHost);
    // Accepted connections are kept open and never answered.
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = nextPendingConnection())
            s->setParent(this);
    });
}

QString SessizSunucu::adres() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(serverPort());
}

} // namespace nuvelo::test
