// The page "Gün Sonu Raporu": a period of its own (today when opened), the period's totals in four
// cards, its 200 newest valid shipments, the spreadsheet export and the A4 report printed through
// the system print dialog.
#pragma once

#include "core/yazi_tipi_katalogu.h"
#include "platform/belge_yazdirma.h"
#include "reports/gun_sonu_raporu_durumu.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace nuvelo {

class TarihAraligiDugmesi;

class GunSonuRaporuEkrani : public QWidget
{
    Q_OBJECT
public:
    GunSonuRaporuEkrani(
        VeritabaniServisi& veritabani, YaziTipiKatalogu yaziTipleri, QString sube,
        std::shared_ptr<platform::BelgeYazdirmaServisi> belgeYazdirma = platform::yerelBelgeYazdirmaOlustur(),
        const QDateTime& simdi = QDateTime::currentDateTime(), QWidget* ust = nullptr);

    GunSonuRaporuDurumu& durum() { return *durum_; }
    TarihAraligiDugmesi* donemDugmesi() const { return donem_; }

    QCoro::Task<> raporuBas();

private:
    void guncelle();
    QWidget* baslikOlustur();
    QWidget* govdeOlustur();

    VeritabaniServisi& vt_;
    YaziTipiKatalogu yaziTipleri_;
    QString sube_;
    std::shared_ptr<platform::BelgeYazdirmaServisi> belgeYazdirma_;
    GunSonuRaporuDurumu* durum_;
    TarihAraligiDugmesi* donem_;
    QVBoxLayout* duzen_;
    QWidget* baslik_ = nullptr;
    QWidget* govde_ = nullptr;
};

} // namespace nuvelo
