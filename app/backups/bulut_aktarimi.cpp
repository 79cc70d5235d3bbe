// The JSON calls and the raw transfers of cloud backups, over one transfer routine with a whole-
// operation timer, a stall limit, a size cap and a body that goes to memory or to a file.
#include "backups/bulut_aktarimi.h"

#include "core/ek_kok_sertifikasi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include <qcoro/qcorosignal.h>

#include <memory>

namespace nuvelo {

namespace {

enum class AktarimSorunu { yok, zamanAsimi, ag, sinir, yazma };

struct Aktarim
{
    QByteArray yontem; // "POST", "PUT" or "GET"
    QUrl adres;
    BulutBasliklari basliklar;
    QByteArray govde;
    std::chrono::milliseconds baglanti;
    std::chrono::milliseconds butun;
    qint64 sinir;
    QFile* hedef = nullptr; // the body of a 200 goes here; without it, into the answer's `govde`
};

struct AktarimSonucu
{
    AktarimSorunu sorun = AktarimSorunu::yok;
    QString hataMetni; // of a network or write failure, queries hidden
    int durum = 0;
    QByteArray govde;
    qint64 alinan = 0;
};

struct SonraSil
{
    void operator()(QObject* o) const { o->deleteLater(); }
};

// Errors of the network itself (no usable HTTP answer), as opposed to an HTTP status that Qt also
// reports as an error.
bool agHatasiMi(QNetworkReply::NetworkError h)
{
    const int k = int(h);
    return (k >= 1 && k <= 199) || (k >= 301 && k <= 399);
}

QCoro::Task<AktarimSonucu> aktar(Aktarim a)
{
    ekKokSertifikasiniYukle();
    // Both are deleted later, not here: the coroutine resumes inside the reply's own signal.
    std::unique_ptr<QNetworkAccessManager, SonraSil> ag(new QNetworkAccessManager);
    QNetworkRequest istek(a.adres);
    istek.setTransferTimeout(int(a.baglanti.count()));
    for (const auto& [ad, deger] : a.basliklar)
        istek.setRawHeader(ad, deger);
    std::unique_ptr<QNetworkReply, SonraSil> cevap;
    if (a.yontem == "GET") {
        cevap.reset(ag->get(istek));
    } else {
        istek.setHeader(QNetworkRequest::ContentLengthHeader, a.govde.size());
        cevap.reset(ag->sendCustomRequest(istek, a.yontem, a.govde));
    }
    QNetworkReply* c = cevap.get();
    // Qt keeps no more than this ahead of what is read, so a large download never piles up in memory.
    c->setReadBufferSize(256 * 1024);

    AktarimSonucu s;
    // Aborts are queued: abort() finishes the reply at once, which would resume this coroutine
    // inside the slot that called it.
    const auto durdur = [&s, c](AktarimSorunu sorun, const QString& metin = {}) {
        if (s.sorun != AktarimSorunu::yok)
            return;
        s.sorun = sorun;
        s.hataMetni = metin;
        QMetaObject::invokeMethod(c, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    const auto durum = [c] { return c->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };
    const auto dosyayaMi = [&] { return a.hedef && durum() == 200; };
    const auto oku = [&] {
        while (s.sorun == AktarimSorunu::yok && c->bytesAvailable() > 0) {
            const QByteArray parca = c->read(64 * 1024);
            s.alinan += parca.size();
            if (s.alinan > a.sinir)
                return durdur(AktarimSorunu::sinir);
            if (dosyayaMi()) {
                if (a.hedef->write(parca) != parca.size())
                    return durdur(AktarimSorunu::yazma, a.hedef->errorString());
            } else if (!a.hedef) {
                s.govde += parca;
            }
            // A refused download's body is only drained.
        }
    };
    QObject baglam;
    QObject::connect(c, &QNetworkReply::metaDataChanged, &baglam, [&] {
        const QVariant uzunluk = c->header(QNetworkRequest::ContentLengthHeader);
        if (uzunluk.isValid() && uzunluk.toLongLong() > a.sinir && (dosyayaMi() || !a.hedef))
            durdur(AktarimSorunu::sinir);
    });
    QObject::connect(c, &QNetworkReply::readyRead, &baglam, oku);
    QTimer saat;
    saat.setSingleShot(true);
    QObject::connect(&saat, &QTimer::timeout, &baglam, [&] { durdur(AktarimSorunu::zamanAsimi); });
    saat.start(a.butun);

    if (!c->isFinished()) {
        // A named awaitable (core/isci_gorevi.h).
        auto bitti = qCoro(c, &QNetworkReply::finished);
        co_await bitti;
    }
    saat.stop();
    oku();
    s.durum = durum();
    if (s.sorun != AktarimSorunu::yok)
        co_return s;
    const QNetworkReply::NetworkError hata = c->error();
    // Without a flag of ours a cancelled reply is the stall limit of the request.
    if (hata == QNetworkReply::OperationCanceledError || hata == QNetworkReply::TimeoutError)
        s.sorun = AktarimSorunu::zamanAsimi;
    else if (agHatasiMi(hata) || (hata != QNetworkReply::NoError && s.durum == 0)) {
        s.sorun = AktarimSorunu::ag;
        s.hataMetni = sorgulariGizle(c->errorString(), a.adres);
    }
    co_return s;
}

QString durumMetni(int durum)
{
    return QStringLiteral("(HTTP %1)").arg(durum);
}

} // namespace

QString adresGorunumu(const QUrl& adres)
{
    return adres.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

QString sorgulariGizle(QString metin)
{
    // A signed address carries its signature (and the credential's name) in the query.
    static const QRegularExpression sorgu(QStringLiteral(R"((\b[A-Za-z][A-Za-z0-9+.\-]*://[^\s?#"'<>]*)[?#][^\s"'<>]*)"));
    return metin.replace(sorgu, QStringLiteral("\\1"));
}

QString sorgulariGizle(QString metin, const QUrl& adres)
{
    metin = sorgulariGizle(std::move(metin));
    const QUrlQuery sorgu(adres);
    for (const QUrl::ComponentFormattingOption bicim : {QUrl::FullyEncoded, QUrl::FullyDecoded})
        for (const auto& [ad, deger] : sorgu.queryItems(bicim))
            // Short values ("1", "GET") are no secret and would blank out ordinary words.
            if (deger.size() >= 8)
                metin.replace(deger, QStringLiteral("…"));
    return metin;
}

void httpsAdresiniDenetle(const QUrl& adres, const QString& ne)
{
    if (adres.isValid() && adres.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && !adres.host().isEmpty())
        return;
    const QString gorunum = adresGorunumu(adres);
    throw BulutYedekHatasi(ne + QStringLiteral(" kabul edilmedi: yalnızca güvenli (https://) adresler kullanılır")
                               + (gorunum.isEmpty() ? QString() : QStringLiteral(" (") + gorunum + QStringLiteral(")"))
                               + QLatin1Char('.'),
                           false);
}

QCoro::Task<QJsonObject> bulutIstegiGonder(QString ad, QJsonObject istek, QString taban, std::chrono::milliseconds sure)
{
    httpsAdresiniDenetle(QUrl(taban), QStringLiteral("Bulut adresi"));
    Aktarim a{.yontem = "POST",
              .adres = QUrl(taban + QLatin1Char('/') + ad),
              .basliklar = {{"Content-Type", "application/json; charset=utf-8"}},
              .govde = QJsonDocument(istek).toJson(QJsonDocument::Compact),
              .baglanti = sure,
              .butun = sure,
              .sinir = bulutCevapSiniri};
    auto gorev = aktar(std::move(a));
    const AktarimSonucu s = co_await std::move(gorev);
    switch (s.sorun) {
    case AktarimSorunu::zamanAsimi:
        throw BulutBaglantiHatasi(QStringLiteral("Zaman aşımı"));
    case AktarimSorunu::ag:
    case AktarimSorunu::yazma:
        throw BulutBaglantiHatasi(s.hataMetni);
    case AktarimSorunu::sinir:
        throw BulutBaglantiHatasi(QStringLiteral("Sunucu cevabı okunamadı ") + durumMetni(s.durum));
    case AktarimSorunu::yok:
        break;
    }
    // Read as UTF-8 text first, as the reply is specified; the JSON reader then sees valid text.
    const QJsonDocument belge = QJsonDocument::fromJson(QString::fromUtf8(s.govde).toUtf8());
    if (!belge.isObject())
        throw BulutBaglantiHatasi(QStringLiteral("Sunucu cevabı okunamadı ") + durumMetni(s.durum));
    co_return belge.object();
}

QCoro::Task<> yedegiPutIleYukle(QString adres, QByteArray baytlar, BulutBasliklari basliklar, BulutSureleri sureler)
{
    const QUrl url(adres);
    httpsAdresiniDenetle(url, QStringLiteral("Sunucunun verdiği yükleme adresi"));
    Aktarim a{.yontem = "PUT",
              .adres = url,
              .basliklar = std::move(basliklar),
              .govde = std::move(baytlar),
              .baglanti = sureler.baglanti,
              .butun = sureler.aktarim,
              .sinir = bulutCevapSiniri};
    auto gorev = aktar(std::move(a));
    const AktarimSonucu s = co_await std::move(gorev);
    switch (s.sorun) {
    case AktarimSorunu::zamanAsimi:
        throw BulutYedekHatasi(QStringLiteral("Yükleme zaman aşımına uğradı."), true);
    case AktarimSorunu::ag:
    case AktarimSorunu::yazma:
        throw BulutYedekHatasi(s.hataMetni, true);
    case AktarimSorunu::sinir:
        throw BulutYedekHatasi(QStringLiteral("Yükleme reddedildi ") + durumMetni(s.durum), false);
    case AktarimSorunu::yok:
        break;
    }
    if (s.durum < 200 || s.durum > 299) {
        // Storage services echo parts of the signed request in their error bodies.
        const QString govde = sorgulariGizle(QString::fromUtf8(s.govde), url).simplified().left(300);
        throw BulutYedekHatasi(QStringLiteral("Yükleme reddedildi ") + durumMetni(s.durum) + QLatin1Char(' ') + govde, false);
    }
}

QCoro::Task<qint64> yedegiIndir(QString adres, QString hedef, BulutSureleri sureler, qint64 sinir)
{
    const QUrl url(adres);
    httpsAdresiniDenetle(url, QStringLiteral("Sunucunun verdiği indirme adresi"));
    QDir().mkpath(QFileInfo(hedef).absolutePath());
    auto dosya = std::make_unique<QFile>(hedef);
    if (!dosya->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw BulutYedekHatasi(QStringLiteral("İndirilen yedek diske yazılamadı: ") + dosya->errorString(), false);
    Aktarim a{.yontem = "GET",
              .adres = url,
              .basliklar = {},
              .govde = {},
              .baglanti = sureler.baglanti,
              .butun = sureler.aktarim,
              .sinir = sinir,
              .hedef = dosya.get()};
    auto gorev = aktar(std::move(a));
    const AktarimSonucu s = co_await std::move(gorev);
    const bool yazildi = dosya->flush();
    const QString yazmaHatasi = dosya->errorString();
    dosya->close();
    const auto hata = [&](const QString& mesaj, bool tekrar) {
        dosya->remove();
        return BulutYedekHatasi(mesaj, tekrar);
    };
    switch (s.sorun) {
    case AktarimSorunu::zamanAsimi:
        throw hata(QStringLiteral("İndirme zaman aşımına uğradı."), true);
    case AktarimSorunu::ag:
        throw hata(s.hataMetni, true);
    case AktarimSorunu::yazma:
        throw hata(QStringLiteral("İndirilen yedek diske yazılamadı: ") + s.hataMetni, false);
    case AktarimSorunu::sinir:
        throw hata(QStringLiteral("İndirilen yedek çok büyük (en çok %1 MB kabul edilir).").arg(sinir / (1024 * 1024)), false);
    case AktarimSorunu::yok:
        break;
    }
    if (s.durum != 200)
        throw hata(QStringLiteral("İndirme reddedildi ") + durumMetni(s.durum), false);
    if (!yazildi)
        throw hata(QStringLiteral("İndirilen yedek diske yazılamadı: ") + yazmaHatasi, false);
    co_return s.alinan;
}

} // namespace nuvelo
