// The preview card's content on the new-shipment screen: tabs "Fiş" and "Etiket", the page picture
// on a white sheet, and the page size under it.
#pragma once

#include "core/ekran/kart_golgesi.h"
#include "shipments/onizleme_paneli_durumu.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QProgressBar;

namespace nuvelo {

class OnizlemeResmi;

class GonderiOnizlemePaneli : public QWidget
{
    Q_OBJECT
public:
    static constexpr int enFazlaGenislik = GonderiOnizlemePaneliDurumu::enFazlaGenislik;
    // The sheet's shadow; its outline is a 4 px rounded rectangle inset by half its 1 px border.
    static inline const GolgeOlculeri resimGolgesi{QColor(0, 0, 0, 30), QPointF(0, 1), 10, 4.5};

    explicit GonderiOnizlemePaneli(OnizlemeGirdisi girdi, QWidget* ebeveyn = nullptr);
    ~GonderiOnizlemePaneli() override;

    // The form's inputs after every change of its fields.
    void girdiDegisti(OnizlemeGirdisi girdi);

    GonderiOnizlemePaneliDurumu& durum() { return *durum_; }
    QPushButton* sekmeDugmesi(OnizlemeTuru tur) const;
    QPushButton* yenidenDeneDugmesi() const { return yenidenDene_; }
    QLabel* hataYazisi() const { return hataYazisi_; }
    QLabel* altYazi() const { return altYazi_; }

private:
    void guncelle();

    GonderiOnizlemePaneliDurumu* durum_;
    QPushButton* fisSekmesi_;
    QPushButton* etiketSekmesi_;
    OnizlemeResmi* resim_;
    QLabel* hataYazisi_;
    QPushButton* yenidenDene_;
    QProgressBar* donen_;
    QLabel* altYazi_;
};

} // namespace nuvelo
