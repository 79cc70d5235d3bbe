// State of the records page (`GonderiKayitlariDurumu`): the rows loaded so far, the total under the
// filter and search, and the page-by-page loading. Loads run on a worker with their own read-only
// connection, so a slow search over a large database never freezes the window; a generation
// counter lets only the newest first-page load publish and drops next pages of an older one.
#pragma once

#include "core/gonderi.h"
#include "core/kayit_okuma.h"
#include "records/gonderi_filtresi.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

namespace nuvelo {

class VeritabaniServisi;

class GonderiKayitlariDurumu : public QObject
{
    Q_OBJECT
public:
    static constexpr int sayfaBoyutu = 100;
    static constexpr int aramaBeklemesiMs = 250;

    GonderiKayitlariDurumu(VeritabaniServisi& veritabani, GonderiFiltresi& filtre, QObject* ust = nullptr);

    // First page, then the count, under the filter and the current search text. The newest call
    // wins: an older load publishes nothing once a newer one has started.
    QCoro::Task<> sayfaYukle();
    // Appends the next page; does nothing while a load runs or when nothing more exists.
    QCoro::Task<> devamYukle();
    // A change of the search field: the first page loads 250 ms after the last change.
    void aramaDegisti(const QString& metin);
    // The detail dialog's answer: replaces the first row with the same id in place (no reload).
    bool gonderiyiDegistir(const Gonderi& gonderi);

    GonderiFiltresi& filtre() { return filtre_; }
    const QString& arama() const { return arama_; }
    const QList<Gonderi>& satirlar() const { return satirlar_; }
    qint64 toplam() const { return toplam_; }
    // Rows of the loaded pages that did not read; they are counted in toplam() but not shown.
    const QList<OkunamayanSatir>& okunamayanlar() const { return okunamayanlar_; }
    bool yukleniyor() const { return yukleniyor_; }
    // The first page is shown and its total is still being counted.
    bool sayiliyor() const { return sayiliyor_; }
    bool dahaYukleniyor() const { return dahaYukleniyor_; }
    bool dahaVar() const { return dahaVar_; }
    int yuklemeSayaci() const { return yuklemeSayaci_; }
    // The Turkish reason of the last failed first-page load; empty after a successful one.
    const QString& hata() const { return hata_; }
    bool aramaBekliyor() const { return aramaZamanlayicisi_.isActive(); }

Q_SIGNALS:
    // The first page replaced every row.
    void sayfaDegisti();
    // Rows [ilk, ilk + adet) were appended.
    void satirlarEklendi(int ilk, int adet);
    void satirDegisti(int sira);
    // A flag, the total or the error changed.
    void durumDegisti();

private:
    // Rows taken from the table so far, shown or set aside: where the next page starts.
    int okunanSatirSayisi() const { return int(satirlar_.size() + okunamayanlar_.size()); }

    VeritabaniServisi& veritabani_;
    // The shell's, and read after every load's co_await: this state is its page's child, the
    // page never outlives the shell that held it (ogeyiBirak), so a load that finds its page
    // alive finds the filter too.
    GonderiFiltresi& filtre_;
    QString arama_;
    QList<Gonderi> satirlar_;
    QList<OkunamayanSatir> okunamayanlar_;
    qint64 toplam_ = 0;
    bool yukleniyor_ = true;
    bool sayiliyor_ = true;
    bool dahaYukleniyor_ = false;
    bool dahaVar_ = false;
    int yuklemeSayaci_ = 0;
    QString hata_;
    QTimer aramaZamanlayicisi_;
};

} // namespace nuvelo
