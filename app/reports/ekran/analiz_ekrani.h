// The page "Analiz": the shared filter's period and contact, summary cards compared with the
// previous period, warnings, the daily and monthly spread, the busiest names and the newest
// shipments, with the spreadsheet export.
#pragma once

#include "reports/analiz_ekrani_durumu.h"

#include <QWidget>

class QVBoxLayout;

namespace nuvelo {

class FirmaFiltresi;
class TarihAraligiDugmesi;

class AnalizEkrani : public QWidget
{
    Q_OBJECT
public:
    AnalizEkrani(VeritabaniServisi& veritabani, GonderiFiltresi& filtre, bool masrafModu,
                 QWidget* ust = nullptr);

    AnalizEkraniDurumu& durum() { return *durum_; }
    TarihAraligiDugmesi* donemDugmesi() const { return donem_; }
    FirmaFiltresi* firmaFiltresi() const { return firma_; }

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
    TarihAraligiDugmesi* donem_;
    FirmaFiltresi* firma_;
    QVBoxLayout* duzen_;
    QWidget* baslik_ = nullptr;
    QWidget* govde_ = nullptr;
    bool genis_ = true;
};

} // namespace nuvelo
