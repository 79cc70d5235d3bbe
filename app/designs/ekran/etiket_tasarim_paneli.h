// The label editor's option panel (one card per group of settings, every control replacing one
// value of the draft) and its action bar (save, revert, test print).
#pragma once

#include "core/yazi_tipi_katalogu.h"
#include "labels/etiket_tasarimi.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace nuvelo {

class DugmeDonencesi;
class OlcekKaydirici;
class SecimSeridi;
class TasarimAnahtari;
class TasarimMetinAlani;

class EtiketTasarimPaneli : public QWidget
{
    Q_OBJECT
public:
    using Degistir = std::function<void(const EtiketTasarimi&)>;

    // `hazirIzgara` is the editor's preset grid, shown in the first card.
    EtiketTasarimPaneli(const YaziTipiKatalogu& katalog, QWidget* hazirIzgara, Degistir degistir,
                        std::function<void()> hazirAyaraDon, QWidget* ust = nullptr);

    // Shows the draft; `hazirAdi` is the chosen preset's name while the draft differs from it.
    void guncelle(const EtiketTasarimi& taslak, const std::optional<QString>& hazirAdi);

private:
    void degis(const EtiketTasarimiDegisikligi& degisiklik);
    QWidget* yaziTipiKarti(const YaziTipiKatalogu& katalog);
    QWidget* kalinlikKarti(const YaziTipiKatalogu& katalog);
    QWidget* boyutKarti();
    QWidget* yerlesimKarti();
    QWidget* gorunurlukKarti();
    QWidget* yaziKarti();

    Degistir degistir_;
    EtiketTasarimi taslak_;
    QWidget* hazirDegisti_;
    QLabel* hazirDegistiYazisi_;
    std::map<QString, QWidget*> aileKartlari_;
    std::map<QString, QLabel*> aileIsaretleri_;
    QComboBox* vurguAilesi_;
    std::map<QString, SecimSeridi*> seritler_;
    std::map<QString, OlcekKaydirici*> kaydiricilar_;
    std::map<QString, TasarimAnahtari*> anahtarlar_;
    std::map<QString, TasarimMetinAlani*> metinler_;
    QLabel* griNotu_;
    QPushButton* varsayilanaDon_;
};

class TasarimIslemCubugu : public QWidget
{
    Q_OBJECT
public:
    TasarimIslemCubugu(std::function<void()> testBas, std::function<void()> kaydet,
                       std::function<void()> vazgec, QWidget* ust = nullptr);
    void guncelle(bool yaziciVar, bool testBasiliyor, bool degisti);

private:
    QLabel* kayitli_;
    QLabel* rozet_;
    QPushButton* vazgec_;
    QPushButton* kaydet_;
    QPushButton* test_;
    DugmeDonencesi* donence_;
    QLabel* aciklama_;
};

} // namespace nuvelo
