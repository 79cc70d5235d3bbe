// The document design editor ("Teslim Fişi" and "İrsaliye" tabs): template cards, font and
// options, and the debounced preview of a sample document with save, revert, export, import and
// test print.
#pragma once

#include "core/yazi_tipi_katalogu.h"
#include "designs/belge_tasarim_durumu.h"

#include <QWidget>

#include <map>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace nuvelo {

class BaskiServisi;
class SecenekKarti;
class SecimSeridi;
class TasarimAnahtari;
class BelgeOnizlemeAlani;

class BelgeTasarimSayfasi : public QWidget
{
    Q_OBJECT
public:
    static constexpr int genisSinir = 980;

    BelgeTasarimSayfasi(BelgeTuru tur, Ayarlar ayarlar, const YaziTipiKatalogu& katalog,
                        BaskiServisi* baskiServisi, QString sube, TasarimIslemleri islemler,
                        std::function<void(bool)> onDegisiklik, QWidget* ust = nullptr);
    ~BelgeTasarimSayfasi() override;

    BelgeTasarimSayfasiDurumu& durum() { return *durum_; }
    bool genis() const { return genis_; }
    // The page header: the design page puts it above its tabs.
    QWidget* baslik() const { return baslik_; }

    // The kind's sample PDF and print roads from the print service (the list ones only when the
    // list document is part of the program).
    static BelgeTasarimSorulari belgeYollari(BelgeTuru tur, const YaziTipiKatalogu& katalog,
                                             BaskiServisi* baskiServisi, const QString& sube);

protected:
    void resizeEvent(QResizeEvent* olay) override;
    void showEvent(QShowEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void yenile();
    void duzenUygula(bool genis);
    void sablonlariDiz();

    BelgeTasarimSayfasiDurumu* durum_;
    bool genis_ = true;
    bool duzenKuruldu_ = false;
    bool ilkOnizleme_ = false;
    QWidget* baslik_;
    QWidget* kontroller_;
    QWidget* onizlemePaneli_;
    QWidget* sablonIzgarasi_;
    int sablonSutunu_ = 0;
    std::map<QString, SecenekKarti*> sablonKartlari_;
    QComboBox* yaziAilesi_;
    std::map<QString, TasarimAnahtari*> anahtarlar_;
    QLabel* sablonYazisi_;
    QLabel* rozet_;
    SecimSeridi* ornekSecimi_;
    BelgeOnizlemeAlani* onizleme_;
    QPushButton* kaydet_;
    QPushButton* vazgec_;
    QPushButton* test_;
    QVBoxLayout* solDuzen_;
    QWidget* sag_;
    QVBoxLayout* sagDuzen_;
};

} // namespace nuvelo
