// State of the end-of-day page: its own period (today when the page opens, never stored), the
// period's totals and its 200 newest valid shipments, loaded on a worker and numbered so that
// only the latest load shows.
#pragma once

#include "core/donem_secimi.h"
#include "core/gonderi.h"
#include "core/kayit_okuma.h"
#include "reports/analiz_deposu.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>

namespace nuvelo {

class VeritabaniServisi;

inline constexpr int gunSonuSatirSiniri = 200;

struct GunSonuVerisi
{
    AnalizOzeti ozet;
    QList<Gonderi> satirlar;
    QList<OkunamayanSatir> okunamayanlar; // every row of the period that did not read: in no figure
};

// The period's totals (no contact, no role) and its newest valid shipments, at most `sinir` (none:
// all of them, as the printed report takes them), read at one moment. Rows that do not read are
// left out of the totals as well as of the rows.
GunSonuVerisi gunSonuVerisiGetir(sqlite::Baglanti& baglanti, const TarihAraligi& aralik,
                                 std::optional<int> sinir = gunSonuSatirSiniri);

class GunSonuRaporuDurumu : public QObject
{
    Q_OBJECT
public:
    explicit GunSonuRaporuDurumu(VeritabaniServisi& veritabani,
                                 const QDateTime& simdi = QDateTime::currentDateTime(),
                                 QObject* ust = nullptr);

    TarihFiltresi donem() const { return donem_; }
    const TarihAraligi& aralik() const { return aralik_; }
    bool birGunMu() const { return aralik_.bas == aralik_.bit; }
    const AnalizOzeti& ozet() const { return veri_.ozet; }
    const QList<Gonderi>& satirlar() const { return veri_.satirlar; }
    const QList<OkunamayanSatir>& okunamayanlar() const { return veri_.okunamayanlar; }
    bool yukleniyor() const { return yukleniyor_; }
    quint64 yuklemeNo() const { return yuklemeNo_; }

    // The text to show instead of the results when the last load could not read the records
    // (empty after a good load).
    const QString& hata() const { return hata_; }

    // A failed load is logged and leaves hata() set until the next load.
    QCoro::Task<> yukle();
    // Only a choice with both a preset and a range changes the period (then a load starts).
    bool donemSec(const DonemSecimi& secim);
    // The period read anew for the printed report, every valid shipment in it; the rows that did
    // not read are logged. Database errors propagate.
    QCoro::Task<GunSonuVerisi> raporVerisi();

Q_SIGNALS:
    void degisti();

private:
    VeritabaniServisi& vt_;
    TarihFiltresi donem_ = TarihFiltresi::bugun;
    TarihAraligi aralik_;
    GunSonuVerisi veri_;
    bool yukleniyor_ = true;
    QString hata_;
    quint64 yuklemeNo_ = 0;
};

} // namespace nuvelo
