// State of the application root: the start-up sequence behind the loading screen, the long-lived
// services it creates and the start-up error. Holds no widgets; the root widget shows the screen
// that `ekran()` names whenever `degisti` is emitted.
#pragma once

#include "core/kurulum_degerleri.h"
#include "core/veritabani_servisi.h"
#include "core/yazi_tipi_katalogu.h"
#include "print/baski_servisi.h"
#include "update/guncelleme_servisi.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace nuvelo {

// Name of the environment variable that points the program at another data folder (tests, tools,
// a second installation on one machine).
inline constexpr auto veriKlasoruDegiskeni = "NUVELO_VERI_KLASORU";

// The data folder: `istenen` when given, else NUVELO_VERI_KLASORU, else the user's
// application-support folder; empty when none can be found.
QString veriKlasorunuBul(const QString& istenen = {});

struct UygulamaSecenekleri
{
    QString veriKlasoru; // empty: veriKlasorunuBul()
    // Builds the font catalogue; the process's catalogue unless a test gives another folder.
    std::function<YaziTipiKatalogu()> yaziTipleriniYukle;
    // Pause after each step's text is shown, so that the loading screen paints it.
    std::chrono::milliseconds adimBeklemesi{16};
    // Starts the program again and ends this one; empty: the platform's own (tests replace it).
    std::function<void()> yenidenBaslat;
};

class UygulamaDurumu : public QObject
{
    Q_OBJECT

public:
    enum class Ekran { yukleme, hata, anaEkran };

    explicit UygulamaDurumu(UygulamaSecenekleri secenekler = {}, QObject* ust = nullptr);
    ~UygulamaDurumu() override;

    // Runs the start-up sequence once; never throws. A failing step ends it on the error screen.
    QCoro::Task<> yuklemeyiBaslat();
    // One step: shows `etiket`, pauses, awaits `adim`; the step's exceptions pass through.
    QCoro::Task<> adimCalistir(const QString& etiket, std::function<QCoro::Task<>()> adim);

    Ekran ekran() const;
    const QString& adimMetni() const { return adimMetni_; }
    const std::optional<QString>& hataMetni() const { return hataMetni_; }
    const std::optional<QString>& veriKlasoru() const { return veriKlasoru_; }
    const std::optional<QString>& veritabaniYolu() const { return veritabaniYolu_; }
    // The error screen's text: the error, then the database path when it is known.
    QString acilisHatasiMetni() const;
    // When the database failed to open right after a restore: the copy taken before that restore,
    // which the error screen offers to put back. None otherwise.
    const std::optional<QString>& oncekiKopya() const { return oncekiKopya_; }
    // Puts the pre-restore copy back in place of the database and restarts the program. Answers
    // the text to show when it could not (the database is then as it was).
    QCoro::Task<std::optional<QString>> oncekiKopyayiGeriKoy();

    VeritabaniServisi* veritabani() const { return veritabani_.get(); }
    const YaziTipiKatalogu* yaziTipleri() const { return yaziTipleri_ ? &*yaziTipleri_ : nullptr; }
    BaskiServisi* baskiServisi() const { return baskiServisi_.get(); }
    const KurulumDegerleri& kurulum() const { return kurulum_; }
    const QString& sube() const { return kurulum_.subeAdi; }
    // Made once the home shell is on screen; null before.
    GuncellemeServisi* guncellemeServisi() const { return guncellemeServisi_; }

Q_SIGNALS:
    void degisti();

private:
    QCoro::Task<> veriKlasorunuHazirla();
    void basarisizOldu(const QString& hata, bool veritabaniAcilmadi);

    UygulamaSecenekleri secenekler_;
    QString adimMetni_;
    std::optional<QString> hataMetni_;
    std::optional<QString> veriKlasoru_;
    std::optional<QString> veritabaniYolu_;
    std::optional<QString> oncekiKopya_;
    KurulumDegerleri kurulum_;
    std::unique_ptr<VeritabaniServisi> veritabani_;
    std::optional<YaziTipiKatalogu> yaziTipleri_;
    std::unique_ptr<BaskiServisi> baskiServisi_;
    GuncellemeServisi* guncellemeServisi_ = nullptr;
};

} // namespace nuvelo
