// Cloud backup: the daily upload of the newest daily copy, sealed in the encrypted container, to the
// storage addresses the back-end hands out; the list of uploaded backups and the download of one
// for a restore; the last-upload file. The container's password is the credential `anahtar` that
// the back-end also receives with every call.
#pragma once

#include "backups/bulut_aktarimi.h"
#include "core/kurulum_degerleri.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace nuvelo {

// The two credential texts sent with every call. Kept out of the settings table (every backup
// copies that in clear) and out of every log line and error text.
struct BulutKimligi
{
    QString anahtar;
    QString makineKodu;

    bool operator==(const BulutKimligi&) const = default;
};

// One cloud backup as the back-end lists it.
struct BulutYedekKaydi
{
    QString ad;    // the back-end's name, sent back to download it
    QString tur;   // "aylik" marks a monthly backup
    QString tarih; // yyyy-MM-dd or yyyy-MM
    qint64 boyut = 0;

    bool operator==(const BulutYedekKaydi&) const = default;
};

enum class BulutYuklemeSonucu { yuklendi, guncel, atlandi, hata };

// The last-upload file: data folder + "bulut_yedek_son.txt", milliseconds since 1970 UTC.
QString sonYedekDosyasiYolu(const QString& veriKlasoru);
// None for a missing file, text that is not an integer or a time out of range.
std::optional<QDateTime> sonYedekZamaniOku(const QString& veriKlasoru);
// Replaces the file in one step; a failure only writes a console line.
void sonYedekZamaniniYaz(const QString& veriKlasoru, const QDateTime& zaman);

// "07.03.2024" for 2024-03-07, "03.2024 (aylık)" for 2024-03, anything else unchanged.
QString bulutYedekTarihMetni(const QString& tarih);
// "1024 KB" below 1 MiB (rounded up), else "1.5 MB".
QString bulutYedekBoyutMetni(qint64 bayt);

// Cheap to copy: it holds only its inputs, and every call works on a copy of them, so a caller
// that goes away while a call waits on the network leaves nothing dangling.
class BulutYedekServisi
{
public:
    struct Girdiler
    {
        QString veriKlasoru;
        QString tabanAdresi; // https, without a trailing slash
        // Answers both texts or none.
        std::function<std::optional<BulutKimligi>()> kimlik;
        std::function<QDateTime()> saat = [] { return QDateTime::currentDateTime(); };
        BulutSureleri sureler = {};
        // The largest container uploaded and, the same figure, downloaded.
        qint64 yedekSiniri = bulutYedekSiniri;
    };

    explicit BulutYedekServisi(Girdiler girdiler) : g_(std::move(girdiler)) {}
    // The installation's service: base address and credentials from kurulum.ini.
    static BulutYedekServisi kurulumdan(const QString& veriKlasoru, const KurulumDegerleri& kurulum);

    const Girdiler& girdiler() const { return g_; }

    // A call with the configured base address; a failure to reach the back-end becomes a
    // retryable BulutYedekHatasi telling that the internet is not reachable.
    QCoro::Task<QJsonObject> istek(QString ad, QJsonObject govde) const;
    QCoro::Task<std::optional<BulutKimligi>> kimlikBilgileri() const;

    // The daily run: guncel when today's upload is done, else the newest "gunluk_" file of
    // `yedekKlasoru` goes up (atlandi without one).
    QCoro::Task<BulutYuklemeSonucu> yedekle(QString yedekKlasoru) const;
    // Seals `dosya` and PUTs the same bytes to every address handed out; the last-upload file is
    // written only when every PUT succeeded. A file whose container would pass `yedekSiniri` is
    // refused (hata) before anything is sent.
    QCoro::Task<BulutYuklemeSonucu> yukle(QString dosya) const;

    // Throws BulutYedekHatasi with the message for the clerk, cleaned of the credentials; the same
    // words go to the console and the day's log.
    QCoro::Task<QList<BulutYedekKaydi>> yedekleriListele() const;
    // Downloads, opens and writes the plain backup to `hedef` through hedef + ".indiriliyor";
    // answers `hedef`. A failure leaves no file at `hedef`.
    QCoro::Task<QString> yedekIndir(BulutYedekKaydi kayit, QString hedef) const;

    QCoro::Task<std::optional<QDateTime>> sonYedekZamani() const;

private:
    Girdiler g_;
};

// The start-up run, started without awaiting by the daily backup step: logs "Bulut yedeği
// yüklendi" or "Bulut yedeği yüklenemedi" with the reason its console line gave (category "yedek");
// shows nothing and never throws.
QCoro::Task<> bulutYedegiCalistir(BulutYedekServisi servis, QString yedekKlasoru);

} // namespace nuvelo
