// The label design editor ("Etiket" tab): header with file actions, engine strip, option panel
// and live preview with its checks, in two columns when wide and a fixed preview on top when
// narrow.
#pragma once

#include "designs/etiket_tasarim_durumu.h"

#include <QWidget>

#include <map>

class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace nuvelo {

class BaskiServisi;
class EtiketTasarimPaneli;
class SahneGorunumu;
class SecimSeridi;
class TasarimIslemCubugu;

class EtiketTasarimSayfasi : public QWidget
{
    Q_OBJECT
public:
    static constexpr int genisSinir = 980;

    // `testBas` replaces the print road (tests); empty: the print service's label road.
    EtiketTasarimSayfasi(Ayarlar ayarlar, const YaziTipiKatalogu& katalog, BaskiServisi* baskiServisi,
                         QString sube, TasarimIslemleri islemler, QWidget* ust = nullptr);
    ~EtiketTasarimSayfasi() override;

    EtiketTasarimSayfasiDurumu& durum() { return *durum_; }
    bool genis() const { return genis_; }
    // The page header (title and the file actions): the design page puts it above its tabs.
    QWidget* baslik() const { return baslik_; }

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    void yenile();
    void duzenUygula(bool genis);
    QWidget* hazirIzgarasiKur();
    void izgarayiDiz();
    QWidget* onizlemePaneliKur();

    EtiketTasarimSayfasiDurumu* durum_;
    bool genis_ = true;
    bool duzenKuruldu_ = false;
    QWidget* baslik_;
    QWidget* mevcutSerit_;
    QWidget* denemeSerit_;
    EtiketTasarimPaneli* panel_;
    QWidget* izgara_;
    std::map<QString, QWidget*> kartlar_;
    std::map<QString, SahneGorunumu*> kartSahneleri_;
    int izgaraSutunu_ = 0;
    TasarimIslemCubugu* islemCubugu_;
    SahneGorunumu* onizleme_;
    QWidget* onizlemePaneli_;
    QLabel* boyutYazisi_;
    SecimSeridi* ornekSecimi_;
    QWidget* okunurluk_;
    QVBoxLayout* okunurlukSatirlari_;
    QLabel* okunurlukUyarisi_;
    QLabel* sigmiyor_;
    QWidget* kontroller_;
    QVBoxLayout* kontrollerDuzeni_;
    QWidget* onizlemeSutunu_;
    QVBoxLayout* onizlemeSutunuDuzeni_;
    QWidget* sabitOnizleme_;
    QVBoxLayout* sabitDuzen_;
};

} // namespace nuvelo
