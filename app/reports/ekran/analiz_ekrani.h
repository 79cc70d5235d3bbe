// The page "Analiz": the shared filter's period and contact, summary cards compared with the
// previous period, warnings, the daily and monthly spread, the busiest names and the newest
// shipments, with the spreadsheet export.
#pragma once

#include "reports/analiz_ekrani_durumu.h"
#include "reports/ekran/rapor_parcalari.h"

#include <QWidget>

class QVBoxLayout;

namespace nuvelo {

class AnalizEkrani : public QWidget
{
    Q_OBJECT
public:
    AnalizEkrani(VeritabaniServisi& veritabani, GonderiFiltresi& filtre, bool masrafModu, RaporParcalari parcalar,
                 QWidget* ust = nullptr);

    AnalizEkraniDurumu& durum() { return *durum_; }
    QWidget* donemDugmesi() const { return donem_.oge; }
    QWidget* firmaFiltresi() const { return firma_.oge; }

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    void guncelle();
    QWidget* baslikOlustur();
    QWidget* govdeOlustur();
    QWidget* kartlarOlustur();
    QWidget* dagilimOlustur();

    VeritabaniServisi& vt_;
    AnalizEkraniDurumu* durum_;
    RaporParcalari parcalar_;
    DonemDenetimi donem_;
    FirmaDenetimi firma_;
    QVBoxLayout* duzen_;
    QWidget* baslik_ = nullptr;
    QWidget* govde_ = nullptr;
    bool genis_ = true;
};

} // namespace nuvelo
