// The HTTPS server that the network tests run against: a client of this process reaches it only
// once the test CA is trusted, so TLS checks stay on in every network test.
#include "ortak/https_sunucusu.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

struct Sonuc
{
    QNetworkReply::NetworkError hata;
    int durum;
    QByteArray govde;
};

Sonuc iste(const QByteArray& yontem, const QUrl& adres, const QByteArray& govde = {})
{
    QNetworkAccessManager ag;
    QNetworkRequest istek(adres);
    istek.setTransferTimeout(5000);
    if (!govde.isEmpty())
        istek.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    QNetworkReply* cevap = ag.sendCustomRequest(istek, yontem, govde);
    QEventLoop dongu;
    QObject::connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    dongu.exec();
    Sonuc s{cevap->error(), cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            cevap->readAll()};
    cevap->deleteLater();
    return s;
}

} // namespace

TEST(HttpsTestSunucusu, GuvenilmeyenKokleBaglantiReddedilirGuvenilinceCevapGelir)
{
    test::HttpsSunucusu sunucu;
    sunucu.yolEkle("/yukle", [](const test::HttpsIstek& i) {
        return test::HttpsCevap{.durum = 201, .basliklar = {}, .govde = "alindi:" + i.govde};
    });
    sunucu.yolEkle("/uzunluksuz", [](const test::HttpsIstek&) {
        return test::HttpsCevap{
            .durum = 200, .basliklar = {}, .govde = QByteArray(100000, 'x'), .uzunluksuz = true};
    });

    // Before the CA is trusted the certificate is refused: nothing in the process skips the check.
    const Sonuc once = iste("GET", QUrl(sunucu.adres() + QStringLiteral("/yukle")));
    EXPECT_EQ(once.hata, QNetworkReply::SslHandshakeFailedError);

    test::testKokunuGuvenilirYap();
    const Sonuc put = iste("PUT", QUrl(sunucu.adres() + QStringLiteral("/yukle?imza=gizli")), "ABC");
    EXPECT_EQ(put.hata, QNetworkReply::NoError);
    EXPECT_EQ(put.durum, 201);
    EXPECT_EQ(put.govde, "alindi:ABC");
    ASSERT_EQ(sunucu.istekler().size(), 1); // the refused handshake never became a request
    EXPECT_EQ(sunucu.istekler()[0].yontem, "PUT");
    EXPECT_EQ(sunucu.istekler()[0].yol, "/yukle?imza=gizli");
    EXPECT_EQ(sunucu.istekler()[0].basliklar.value("content-length"), "3");

    const Sonuc uzun = iste("GET", QUrl(sunucu.adres() + QStringLiteral("/uzunluksuz")));
    EXPECT_EQ(uzun.hata, QNetworkReply::NoError);
    EXPECT_EQ(uzun.govde.size(), 100000);

    const Sonuc yok = iste("GET", QUrl(sunucu.adres() + QStringLiteral("/baska")));
    EXPECT_EQ(yok.durum, 404);
}
