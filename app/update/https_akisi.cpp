#include "update/https_akisi.h"

#include "core/ek_kok_sertifikasi.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace nuvelo {

namespace {

constexpr qint64 parcaBoyu = 64 * 1024;

bool httpsMi(const QUrl& adres)
{
    return adres.isValid() && adres.scheme() == QLatin1String("https") && !adres.host().isEmpty();
}

} // namespace

QString adresiGizle(const QString& metin)
{
    // scheme://anything-but-blank, cut at the first "?" or "#".
    static const QRegularExpression adres(QStringLiteral(R"(([A-Za-z][A-Za-z0-9+.\-]*://[^\s?#"'<>]*)[?#][^\s"'<>]*)"));
    QString s = metin;
    s.replace(adres, QStringLiteral("\\1"));
    return s;
}

QCoro::Task<HttpsAkisSonucu> httpsAkisi(QUrl adres, HttpsAkisAyarlari ayarlar, HttpsBasladi basladi,
                                        HttpsParcaAl parcaAl)
{
    HttpsAkisSonucu sonuc;
    if (!httpsMi(adres)) {
        sonuc.hata = QStringLiteral("Yalnızca https adresleri kullanılır");
        co_return sonuc;
    }

    // The documented extra root for a test server, if the environment names one; never a skip.
    ekKokSertifikasiniYukle();
    auto istemci = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest istek(adres);
    istek.setTransferTimeout(int(ayarlar.baglantiZamanAsimi.count()));
    // Each hop of a redirect is checked here: a plain http or file address is refused.
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // What is read is written on at once; the reply keeps no more than this in memory.
    QPointer<QNetworkReply> cevap = istemci->get(istek);
    cevap->setReadBufferSize(4 * parcaBoyu);

    std::optional<QString> durdurmaNedeni;
    bool basladiCagrildi = false;
    bool zamanAsti = false;
    const auto durdur = [&](QString neden) {
        if (!durdurmaNedeni)
            durdurmaNedeni = std::move(neden);
        if (cevap && cevap->isRunning())
            cevap->abort();
    };

    QObject::connect(cevap, &QNetworkReply::redirected, cevap, [&](const QUrl& yeni) {
        if (httpsMi(yeni))
            Q_EMIT cevap->redirectAllowed();
        else
            durdur(QStringLiteral("Yönlendirme https olmayan bir adrese gidiyor"));
    });
    const auto oku = [&]() {
        if (durdurmaNedeni)
            return;
        const int durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (durum != 200) {
            // A redirect's own body is not the file: Qt follows it once allowed.
            if (durum >= 300 && durum < 400)
                return;
            sonuc.durum = durum;
            durdur(QStringLiteral("HTTP ") + QString::number(durum));
            return;
        }
        if (!basladiCagrildi) {
            basladiCagrildi = true;
            bool var = false;
            const qint64 uzunluk = cevap->header(QNetworkRequest::ContentLengthHeader).toLongLong(&var);
            if (var && uzunluk >= 0)
                sonuc.toplam = uzunluk;
            if (auto neden = basladi ? basladi(sonuc.toplam) : std::nullopt) {
                durdur(*neden);
                return;
            }
        }
        while (cevap && cevap->bytesAvailable() > 0 && !durdurmaNedeni) {
            const QByteArray parca = cevap->read(parcaBoyu);
            if (parca.isEmpty())
                break;
            sonuc.alinan += parca.size();
            if (auto neden = parcaAl(parca))
                durdur(*neden);
        }
    };
    QObject::connect(cevap, &QNetworkReply::readyRead, cevap, oku);

    QTimer toplamSure;
    if (ayarlar.toplamZamanAsimi) {
        toplamSure.setSingleShot(true);
        QObject::connect(&toplamSure, &QTimer::timeout, cevap, [&]() {
            zamanAsti = true;
            durdur(QStringLiteral("Zaman aşımı"));
        });
        toplamSure.start(*ayarlar.toplamZamanAsimi);
    }

    // Named locals, not co_await temporaries (core/isci_gorevi.h).
    if (!cevap->isFinished()) {
        auto sarici = qCoro(cevap.data());
        auto bitis = sarici.waitForFinished();
        co_await std::move(bitis);
    }
    toplamSure.stop();
    if (cevap && !durdurmaNedeni && cevap->error() == QNetworkReply::NoError)
        oku(); // bytes that came with the end of the answer

    sonuc.durum = sonuc.durum ? sonuc.durum : (cevap ? cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0);
    if (durdurmaNedeni) {
        sonuc.hata = durdurmaNedeni;
    } else if (!cevap) {
        sonuc.hata = QStringLiteral("Bağlantı kapandı");
    } else if (cevap->error() == QNetworkReply::OperationCanceledError && !zamanAsti) {
        // setTransferTimeout ends a silent transfer this way.
        sonuc.hata = QStringLiteral("Zaman aşımı");
    } else if (cevap->error() != QNetworkReply::NoError) {
        sonuc.hata = sonuc.durum && sonuc.durum != 200 ? QStringLiteral("HTTP ") + QString::number(sonuc.durum)
                                                       : adresiGizle(cevap->errorString());
    } else if (sonuc.durum != 200) {
        sonuc.hata = QStringLiteral("HTTP ") + QString::number(sonuc.durum);
    } else {
        sonuc.tamam = true;
        if (!basladiCagrildi && basladi) {
            // An empty body: the receiver still learns the length.
            bool var = false;
            const qint64 uzunluk = cevap->header(QNetworkRequest::ContentLengthHeader).toLongLong(&var);
            if (var && uzunluk >= 0)
                sonuc.toplam = uzunluk;
            if (auto neden = basladi(sonuc.toplam)) {
                sonuc.tamam = false;
                sonuc.hata = neden;
            }
        }
    }
    if (cevap) {
        // Forcibly closed on every path, then deleted with the client.
        cevap->disconnect();
        cevap->abort();
    }
    istemci.reset();
    co_return sonuc;
}

} // namespace nuvelo
