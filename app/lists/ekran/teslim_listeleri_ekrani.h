// The page "İrsaliyeler": open lists (left-overs in amber) with their content, cutting and
// deleting, and the lists cut in a chosen range with their frozen content and reprint.
#pragma once

#include "lists/teslim_listeleri_ekrani_durumu.h"

#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace nuvelo {

class BaskiServisi;
class SayfaBasligi;
class TarihAraligiDugmesi;
class VeritabaniServisi;

class TeslimListeleriEkrani : public QWidget
{
    Q_OBJECT
public:
    TeslimListeleriEkrani(VeritabaniServisi& veritabani, const Ayarlar& ayarlar,
                          const YaziTipiKatalogu& yaziTipleri, BaskiServisi& baskiServisi,
                          const QString& sube, std::function<void()> acikListeSayisiniYenile,
                          QWidget* ust = nullptr);

    TeslimListeleriEkraniDurumu& durum() { return *durum_; }
    TarihAraligiDugmesi* donemDugmesi() const { return donem_; }

private:
    void ciz();
    QWidget* acikListeKarti(const TeslimListesi& liste);
    QWidget* kesilenListeKarti(const TeslimListesi& liste);
    QWidget* kalemSatiri(const ListeKalemi& kalem, QWidget* dugme);

    TeslimListeleriEkraniDurumu* durum_;
    SayfaBasligi* baslik_;
    TarihAraligiDugmesi* donem_;
    QVBoxLayout* govdeDuzeni_;
    QWidget* govde_ = nullptr;
};

} // namespace nuvelo
