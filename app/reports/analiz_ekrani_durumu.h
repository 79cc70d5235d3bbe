// State of the analysis page: it reads and changes the shared shipment filter (so the choice is
// kept between runs) and loads the summary, the previous period, the distributions and the newest
// shipments on a worker; loads are numbered and only the latest is shown.
#pragma once

#include "core/donem_secimi.h"
#include "records/gonderi_filtresi.h"
#include "reports/analiz_verisi.h"

#include <QCoro/QCoroTask>
#include <QObject>

namespace nuvelo {

class VeritabaniServisi;

class AnalizEkraniDurumu : public QObject
{
    Q_OBJECT
public:
    // `masrafModu`: the expense setting is `kargo` or `liste`.
    AnalizEkraniDurumu(VeritabaniServisi& veritabani, GonderiFiltresi& filtre, bool masrafModu,
                       QObject* ust = nullptr);

    GonderiFiltresi& filtre() const { return filtre_; }
    bool masrafModu() const { return masrafModu_; }
    const AnalizVerisi& veri() const { return veri_; }
    bool yukleniyor() const { return yukleniyor_; }
    quint64 yuklemeNo() const { return yuklemeNo_; }
    // What a load made now would ask for.
    AnalizIstegi istek() const;

    // The text to show instead of the results when the last load could not read the records
    // (empty after a good load).
    const QString& hata() const { return hata_; }

    // A failed load is logged and leaves hata() set until the next load.
    QCoro::Task<> yukle();
    // Each stores the choice in the shared filter, then loads.
    void donemSec(const DonemSecimi& secim);
    void kisiSec(const std::optional<KisiKaydi>& kisi);
    void rolSec(const std::optional<KisiRolu>& rol);

Q_SIGNALS:
    void degisti();

private:
    VeritabaniServisi& vt_;
    // The shell's, and read after every load's co_await: this state is its page's child, the
    // page never outlives the shell that held it (ogeyiBirak), so a load that finds its page
    // alive finds the filter too.
    GonderiFiltresi& filtre_;
    bool masrafModu_;
    AnalizVerisi veri_;
    bool yukleniyor_ = true;
    QString hata_;
    quint64 yuklemeNo_ = 0;
};

} // namespace nuvelo
