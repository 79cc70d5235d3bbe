// The update service of the process: checks the manifest once per start and, on the clerk's
// word, downloads, verifies and starts the installer, then ends the program. The banner listens
// to `degisti` and reads the stage.
#pragma once

#include "update/guncelleme_bilgisi.h"
#include "update/guncelleme_islemleri.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace nuvelo {

enum class GuncellemeAsamasi { yok, hazir, indiriliyor, dogrulaniyor, baslatiliyor, hata };

namespace guncelleme_metni {
inline const QString baskiSuruyor =
    QStringLiteral("Baskı sürerken güncelleme başlatılmaz. Baskı bitince tekrar deneyin.");
inline const QString indirilemedi =
    QStringLiteral("Güncelleme indirilemedi. İnternet bağlantısını kontrol edip tekrar deneyin.");
inline const QString dogrulanamadi =
    QStringLiteral("İndirilen dosya doğrulanamadı; güncelleme iptal edildi.");
inline const QString baslatilamadi = QStringLiteral("Kurulum başlatılamadı. Lütfen tekrar deneyin.");
} // namespace guncelleme_metni

// The installer's switches: no window, no message boxes, no restart of the computer.
inline const QStringList kurulumArgumanlari{
    QStringLiteral("/VERYSILENT"), QStringLiteral("/SUPPRESSMSGBOXES"), QStringLiteral("/NORESTART")};

// The service's reach into the world; each defaults to the real operation, tests put fakes in.
struct GuncellemeIslemleri
{
    std::function<QCoro::Task<std::optional<QString>>(QUrl, std::chrono::milliseconds)> surumDosyasiniGetir;
    std::function<QCoro::Task<>(QUrl, QString, IndirmeIlerlemesi)> dosyaIndir;
    std::function<QCoro::Task<>(QString, QStringList)> ayrikBaslat;
    std::function<QString()> klasorOlustur;
    std::function<void(int)> cik;
};

// The manifest's address from the installation value: the host's base address, with or without a
// closing "/", gets "surum.json"; an address ending in ".json" is taken as the manifest's own
// address. Empty: no address.
QUrl surumDosyasiAdresi(const QString& kurulumDegeri);

// "NuveloKurulum-" + version + ".exe" with every "/", "\" and ":" made "_", so that the file lies
// directly in the temporary folder whatever the manifest says.
QString kurulumProgramiAdi(const QString& surum);

class GuncellemeServisi : public QObject
{
    Q_OBJECT

public:
    // `mesgulMu` answers whether a print job is in flight. An empty address makes `denetle` answer
    // false without any connection.
    GuncellemeServisi(QUrl surumAdresi, std::function<bool()> mesgulMu, GuncellemeIslemleri islemler = {},
                      QString calisan = calisanSurum(), QObject* ust = nullptr);

    // True when a newer valid manifest was found. Fetches once per service; a later call answers
    // from what the first found. Never fails.
    QCoro::Task<bool> denetle();
    // The whole update from download to quit; reports only through the stages. Never fails.
    QCoro::Task<> guncelle();
    void asamaAyarla(GuncellemeAsamasi asama, std::optional<QString> hata = std::nullopt);

    GuncellemeAsamasi asama() const { return asama_; }
    const std::optional<GuncellemeBilgisi>& bilgi() const { return bilgi_; }
    // 0..1, or none while the size is unknown.
    std::optional<double> ilerleme() const { return ilerleme_; }
    const std::optional<QString>& hata() const { return hata_; }
    const QUrl& surumAdresi() const { return surumAdresi_; }
    // The stage's of `guncelle` that no second press may interrupt.
    bool calisiyor() const;

Q_SIGNALS:
    void degisti();

private:
    void ilerlemeAyarla(qint64 alinan, std::optional<qint64> toplam);
    QCoro::Task<> basarisiz(QString klasor, QString metin, QString neden);

    QUrl surumAdresi_;
    std::function<bool()> mesgulMu_;
    GuncellemeIslemleri islemler_;
    QString calisan_;
    GuncellemeAsamasi asama_ = GuncellemeAsamasi::yok;
    std::optional<GuncellemeBilgisi> bilgi_;
    std::optional<double> ilerleme_;
    std::optional<QString> hata_;
    bool denetimBasladi_ = false;
};

} // namespace nuvelo
