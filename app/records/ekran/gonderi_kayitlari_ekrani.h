// The page "Gönderi Kayıtları": every stored shipment, newest first, narrowed by a search, a period
// and a contact, loaded a hundred rows at a time while the clerk scrolls.
#pragma once

#include "core/gonderi.h"
#include "records/gonderi_kayitlari_durumu.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;

namespace nuvelo {

class FirmaFiltresi;
class GonderiFiltresi;
class GonderiTablosu;
class SayfaBasligi;
class TarihAraligiDugmesi;
class VeritabaniServisi;

// What the page hands to other features: the shell fills these in, so the records feature
// depends on neither the export nor the detail dialog.
struct GonderiKayitlariIslevleri
{
    // "Excel'e Aktar": writes every valid shipment under the filter and search to a spreadsheet
    // (the spreadsheet export's gonderileriExceleAktar). Without it the button stays disabled.
    std::function<QCoro::Task<>(QWidget* sayfa, VeritabaniServisi& veritabani, const GonderiFiltresi& filtre,
                                QString arama)>
        exceleAktar;
    // A tap on a row: opens the shipment's detail dialog and answers the changed shipment, or none
    // when nothing changed. Without it a tap does nothing.
    std::function<QCoro::Task<std::optional<Gonderi>>(QWidget* sayfa, Gonderi gonderi)> detayAc;
};

class GonderiKayitlariEkrani : public QWidget
{
    Q_OBJECT
public:
    // Loads within this distance of the end of the list start the next page.
    static constexpr int devamMesafesi = 300;

    GonderiKayitlariEkrani(VeritabaniServisi& veritabani, GonderiFiltresi& filtre,
                           GonderiKayitlariIslevleri islevler = {}, QWidget* ust = nullptr);
    ~GonderiKayitlariEkrani() override;

    GonderiKayitlariDurumu& durum() { return *durum_; }
    QLineEdit* aramaKutusu() const;
    QPushButton* exceleAktarDugmesi() const { return excel_; }
    TarihAraligiDugmesi* donemDugmesi() const { return donem_; }
    FirmaFiltresi* firmaFiltresi() const { return firma_; }
    GonderiTablosu* tablo() const { return tablo_; }
    QLabel* altBaslik() const;
    // The empty-state card is shown instead of the table (loading, no rows, or a failed load).
    bool bosDurumGorunuyor() const;

private:
    void durumuGoster();
    void bosDurumuKur();
    void filtreDegisti();
    void kaydirmaDenetle();
    QCoro::Task<> detayiAc(Gonderi gonderi);

    GonderiKayitlariDurumu* durum_;
    GonderiKayitlariIslevleri islevler_;
    VeritabaniServisi& veritabani_;
    SayfaBasligi* baslik_;
    QLineEdit* arama_;
    QPushButton* excel_;
    QLabel* okunamayan_;
    TarihAraligiDugmesi* donem_;
    FirmaFiltresi* firma_;
    QStackedLayout* yigin_;
    QWidget* bosKart_;
    GonderiTablosu* tablo_;
    bool detayAcik_ = false;
};

} // namespace nuvelo
