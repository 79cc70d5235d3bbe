// The page "Kişiler": the searchable contacts table, "Yeni Kişi" and the contact dialog, and the
// shortcut into one contact's analysis.
#pragma once

#include "contacts/kisiler_ekrani_durumu.h"

#include <QWidget>

#include <functional>

class QStackedLayout;

namespace nuvelo {

class AramaKutusu;
class KisiTablosu;
class SayfaBasligi;
class VeritabaniServisi;

class KisilerEkrani : public QWidget
{
    Q_OBJECT
public:
    // `kayitSonrasi` runs after a contact was added or changed; `analizAc` opens the analysis page
    // for a contact.
    KisilerEkrani(VeritabaniServisi& veritabani, std::function<void()> kayitSonrasi,
                  std::function<void(const KisiKaydi&)> analizAc, QWidget* ust = nullptr);

    KisilerEkraniDurumu& durum() { return *durum_; }
    KisiTablosu* tablo() const { return tablo_; }
    AramaKutusu* aramaKutusu() const { return arama_; }

private:
    void guncelle();

    KisilerEkraniDurumu* durum_;
    SayfaBasligi* baslik_;
    AramaKutusu* arama_;
    KisiTablosu* tablo_;
    QWidget* bosAlan_;
    QStackedLayout* yigin_;
};

} // namespace nuvelo
