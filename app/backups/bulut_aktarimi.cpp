// The JSON calls and the raw transfers of cloud backups: each turns the transfer's outcome into
// the errors and texts of the cloud road.
#include "backups/bulut_aktarimi.h"

#include "core/https_aktarimi.h"
#include "platform/ozel_klasor.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

namespace nuvelo {

namespace {

// A back-end reply the program cannot take, in the status words every other road uses.
QString okunamayanCevap(int durum)
{
    return QStringLiteral("Sunucu cevabı okunamadı: ") + httpDurumMetni(durum);
}

AktarimSureleri aktarimSureleri(const BulutSureleri& s)
{
    return {.baglanti = s.baglanti, .butun = s.aktarim, .durgunluk = std::nullopt};
}

// The frame the PUT and the GET share: the address check, the transfer, and the failures that read
// alike for both (a time-out in the road's own words, a broken network, an unsafe redirect).
// Status, size and file outcomes are left to the caller.
QCoro::Task<HttpsSonucu> hamAktarim(HttpsIstegi a, QString ne, QString zamanAsimiMetni)
{
    httpsAdresiniDenetle(a.adres, ne);
    auto gorev = httpsAktar(std::move(a));
    HttpsSonucu s = co_await std::move(gorev);
    if (s.sorun == AktarimSorunu::zamanAsimi)
        throw BulutYedekHatasi(zamanAsimiMetni, true);
    if (s.sorun == AktarimSorunu::adres || s.sorun == AktarimSorunu::yonlendirme)
        throw BulutYedekHatasi(s.hataMetni, false);
    if (s.sorun == AktarimSorunu::ag || s.sorun == AktarimSorunu::eksik)
        throw BulutYedekHatasi(s.hataMetni, true);
    co_return s;
}

} // namespace

void httpsAdresiniDenetle(const QUrl& adres, const QString& ne)
{
    if (!httpsMi(adres))
        throw BulutYedekHatasi(guvensizAdresMetni(ne, adres), false);
}

QString sunucuMetniniArindir(QString metin, const QStringList& gizliler)
{
    return mesajiArindir(std::move(metin), gizliler);
}

QCoro::Task<QJsonObject> bulutIstegiGonder(QString ad, QJsonObject istek, QString taban,
                                           std::chrono::milliseconds sure)
{
    httpsAdresiniDenetle(QUrl(taban), QStringLiteral("Bulut adresi"));
    HttpsIstegi a;
    a.yontem = "POST";
    a.adres = QUrl(taban + QLatin1Char('/') + ad);
    a.basliklar = {{"Content-Type", "application/json; charset=utf-8"}};
    a.govde = QJsonDocument(istek).toJson(QJsonDocument::Compact);
    a.sureler = {.baglanti = sure, .butun = sure, .durgunluk = std::nullopt};
    a.sinir = bulutCevapSiniri;
    auto gorev = httpsAktar(std::move(a));
    const HttpsSonucu s = co_await std::move(gorev);
    switch (s.sorun) {
    case AktarimSorunu::yok:
        break;
    case AktarimSorunu::zamanAsimi:
        throw BulutBaglantiHatasi(QStringLiteral("Zaman aşımı"));
    case AktarimSorunu::sinir:
        throw BulutBaglantiHatasi(okunamayanCevap(s.durum));
    case AktarimSorunu::adres:
    case AktarimSorunu::yonlendirme:
        // Said as it is: telling the clerk to check the internet would mislead.
        throw BulutYedekHatasi(s.hataMetni, false);
    default:
        throw BulutBaglantiHatasi(s.hataMetni);
    }
    // Read as UTF-8 text first, as the reply is specified; the JSON reader then sees valid text.
    const QJsonDocument belge = QJsonDocument::fromJson(QString::fromUtf8(s.govde).toUtf8());
    if (!belge.isObject())
        throw BulutBaglantiHatasi(okunamayanCevap(s.durum));
    co_return belge.object();
}

QCoro::Task<> yedegiPutIleYukle(QString adres, QByteArray baytlar, BulutBasliklari basliklar,
                                BulutSureleri sureler)
{
    const QUrl url(adres);
    HttpsIstegi a;
    a.yontem = "PUT";
    a.adres = url;
    a.basliklar = std::move(basliklar);
    a.govde = std::move(baytlar);
    a.sureler = aktarimSureleri(sureler);
    a.sinir = bulutCevapSiniri;
    auto gorev = hamAktarim(std::move(a), QStringLiteral("Sunucunun verdiği yükleme adresi"),
                            QStringLiteral("Yükleme zaman aşımına uğradı."));
    const HttpsSonucu s = co_await std::move(gorev);
    // An answer too long to read says nothing of whether the container was kept, whatever its
    // status: no stored backup, and no refusal either.
    if (s.sorun == AktarimSorunu::sinir)
        throw BulutYedekHatasi(QStringLiteral("Yükleme cevabı okunamadı: sunucunun cevabı çok uzun (") +
                                   httpDurumMetni(s.durum) + QStringLiteral("). Yedek yüklenmiş sayılmadı."),
                               false);
    // Only the answer to the request that carried the whole body says it was stored: the transfer
    // refuses every hop that would drop it, so a 2xx here is that answer.
    if (!s.tamam() || s.durum < 200 || s.durum > 299) {
        // Storage services echo parts of the signed request in their error bodies.
        const QString govde =
            sunucuMetniniArindir(sorgulariGizle(QString::fromUtf8(s.govde), url)).simplified().left(300);
        throw BulutYedekHatasi(QStringLiteral("Yükleme reddedildi: ") + httpDurumMetni(s.durum) +
                                   (govde.isEmpty() ? QString() : QLatin1Char(' ') + govde),
                               false);
    }
}

QCoro::Task<qint64> yedegiIndir(QString adres, QString hedef, BulutSureleri sureler, qint64 sinir)
{
    // The download lands beside the book; a folder made for it is as private as the book.
    ozelKlasorHazirla(QFileInfo(hedef).absolutePath());
    HttpsIstegi a;
    a.adres = QUrl(adres);
    a.sureler = aktarimSureleri(sureler);
    a.sinir = sinir;
    a.yalniz200 = true;
    a.dosya = hedef;
    a.eskiDosyayiSil = true; // a leftover of an earlier try
    auto gorev = hamAktarim(std::move(a), QStringLiteral("Sunucunun verdiği indirme adresi"),
                            QStringLiteral("İndirme zaman aşımına uğradı."));
    const HttpsSonucu s = co_await std::move(gorev);
    if (s.sorun == AktarimSorunu::reddedildi)
        throw BulutYedekHatasi(QStringLiteral("İndirme reddedildi: ") + httpDurumMetni(s.durum), false);
    if (s.sorun == AktarimSorunu::dosya)
        throw BulutYedekHatasi(QStringLiteral("İndirilen yedek diske yazılamadı: ") + s.hataMetni, false);
    if (s.sorun == AktarimSorunu::sinir)
        throw BulutYedekHatasi(QStringLiteral("İndirilen yedek çok büyük (en çok %1 MB kabul edilir).")
                                   .arg(sinir / (1024 * 1024)),
                               false);
    co_return s.alinan;
}

} // namespace nuvelo
