// A cloud back-end for tests on the real HTTPS server: the three calls under "/api", two storage
// addresses that keep what is PUT to them and serve it back, and a service pointed at it.
#pragma once

#include "backups/bulut_yedek_servisi.h"
#include "backups/yedek_yardimci.h"
#include "ortak/https_sunucusu.h"

#include <QDir>
#include <QTemporaryDir>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <chrono>
#include <functional>

namespace nuvelo::test {

inline HttpsCevap jsonCevap(const QJsonObject& o, int durum = 200)
{
    return {durum,
            {{"Content-Type", "application/json; charset=utf-8"}},
            QJsonDocument(o).toJson(QJsonDocument::Compact)};
}

inline QJsonObject jsonGovde(const HttpsIstek& i)
{
    return QJsonDocument::fromJson(i.govde).object();
}

// A folder with daily copies; the newest holds `icerik`.
struct YedekKlasoru
{
    QTemporaryDir veri;
    QString klasor = veri.filePath(QStringLiteral("yedek"));
    QByteArray icerik = QByteArray("SQLite format 3") + '\0' + QByteArray(5000, 'x') + "son";

    YedekKlasoru()
    {
        QDir().mkpath(klasor);
        dosyaYaz(QDir(klasor).filePath(QStringLiteral("gunluk_2026-12-15.db")), "eski");
        dosyaYaz(QDir(klasor).filePath(QStringLiteral("gunluk_2026-12-16.db")), icerik);
        dosyaYaz(QDir(klasor).filePath(QStringLiteral("manuel_2026-12-17_0900.db")), "elle alinmis");
    }
    QString veriKlasoru() const { return veri.path(); }
};

struct SahteBulut
{
    static constexpr auto imza = "X-Amz-Signature=gizli-imza-123";
    // The upload's token, as the back-end hands it out with each storage address.
    static constexpr auto yuklemeJetonu = "Bearer yukleme-jetonu-5150";

    HttpsSunucusu sunucu;
    QMap<QByteArray, QByteArray> depo; // storage path → bytes PUT there
    QMap<QByteArray, int> putDurumu;   // storage path → status of its PUT (200 when absent)
    QJsonArray yedekler;               // what "yedekListele" answers
    QList<QByteArray> yuklemeYollari{"/depo/a", "/depo/b"};

    SahteBulut()
    {
        testKokunuGuvenilirYap();
        sunucu.yolEkle("/api/yedekYukle", [this](const HttpsIstek&) {
            QJsonArray yuklemeler;
            for (const QByteArray& yol : yuklemeYollari)
                yuklemeler.append(
                    QJsonObject{{QStringLiteral("adres"), adres(yol)},
                                {QStringLiteral("basliklar"),
                                 QJsonObject{{QStringLiteral("x-amz-meta-sube"), QStringLiteral("merkez")},
                                             {QStringLiteral("Authorization"), QLatin1String(yuklemeJetonu)},
                                             {QStringLiteral("Content-Type"),
                                              QStringLiteral("application/octet-stream")}}}});
            return jsonCevap({{QStringLiteral("ok"), true}, {QStringLiteral("yuklemeler"), yuklemeler}});
        });
        sunucu.yolEkle("/api/yedekListele", [this](const HttpsIstek&) {
            return jsonCevap({{QStringLiteral("ok"), true}, {QStringLiteral("yedekler"), yedekler}});
        });
        sunucu.yolEkle("/api/yedekIndir", [this](const HttpsIstek&) {
            return jsonCevap({{QStringLiteral("ok"), true}, {QStringLiteral("adres"), adres("/depo/a")}});
        });
        for (const QByteArray& yol : {QByteArray("/depo/a"), QByteArray("/depo/b")})
            sunucu.yolEkle(yol, [this, yol](const HttpsIstek& i) {
                if (i.yontem == "PUT") {
                    const int durum = putDurumu.value(yol, 200);
                    if (durum >= 200 && durum < 300)
                        depo[yol] = i.govde;
                    return HttpsCevap{
                        durum, {}, durum < 300 ? QByteArray() : QByteArray("<Error>AccessDenied</Error>")};
                }
                if (!depo.contains(yol))
                    return HttpsCevap{404, {}, "yok"};
                return HttpsCevap{200, {{"Content-Type", "application/octet-stream"}}, depo.value(yol)};
            });
    }

    // A signed storage address of this server.
    QString adres(const QByteArray& yol) const
    {
        return sunucu.adres() + QString::fromLatin1(yol) + QLatin1Char('?') + QLatin1String(imza);
    }

    QString taban() const { return sunucu.adres() + QStringLiteral("/api"); }

    // How many requests went to `yol` (without query) so far.
    int istekSayisi(const QByteArray& yol) const
    {
        int n = 0;
        for (const HttpsIstek& i : sunucu.istekler())
            n += i.yol.split('?').first() == yol;
        return n;
    }

    BulutYedekServisi servis(const QString& veriKlasoru,
                             std::optional<BulutKimligi> kimlik = BulutKimligi{QStringLiteral("anahtar-ÇĞ-1"),
                                                                               QStringLiteral("MAKINE-7")},
                             std::function<QDateTime()> saat = {}) const
    {
        BulutYedekServisi::Girdiler g;
        g.veriKlasoru = veriKlasoru;
        g.tabanAdresi = taban();
        g.kimlik = [kimlik] { return kimlik; };
        if (saat)
            g.saat = std::move(saat);
        // Short enough that a time-out case does not hold the suite up.
        g.sureler = {std::chrono::milliseconds(3000), std::chrono::milliseconds(3000),
                     std::chrono::milliseconds(5000)};
        return BulutYedekServisi(std::move(g));
    }
};

} // namespace nuvelo::test
