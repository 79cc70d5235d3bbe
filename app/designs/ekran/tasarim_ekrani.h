// The design page ("Tasarım"): the tab bar and the editor of the chosen tab, built anew on every
// tab change, and the guard the shell awaits before it leaves the page.
#pragma once

#include "core/ayarlar.h"
#include "core/yazi_tipi_katalogu.h"
#include "designs/tasarim_ekrani_durumu.h"
#include "designs/tasarim_islemleri.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace nuvelo {

class BaskiServisi;
class BelgeTasarimSayfasi;
class EtiketTasarimSayfasi;
class SecimSeridi;

class TasarimEkrani : public QWidget
{
    Q_OBJECT
public:
    // `islemler.dosyaAc` and `dosyaKaydet` default to the design-file dialogs when empty.
    TasarimEkrani(Ayarlar ayarlar, const YaziTipiKatalogu& katalog, BaskiServisi* baskiServisi, QString sube,
                  TasarimIslemleri islemler, QWidget* ust = nullptr);
    ~TasarimEkrani() override;

    TasarimEkraniDurumu& durum() { return *durum_; }
    EtiketTasarimSayfasi* etiketSayfasi() const;
    BelgeTasarimSayfasi* belgeSayfasi() const;
    const Ayarlar& ayarlar() const { return ayarlar_; }

private:
    void editoruKur();

    TasarimEkraniDurumu* durum_;
    Ayarlar ayarlar_;
    YaziTipiKatalogu katalog_;
    BaskiServisi* baskiServisi_;
    QString sube_;
    TasarimIslemleri islemler_;
    SecimSeridi* sekmeler_;
    QVBoxLayout* duzen_;
    QPointer<QWidget> editor_;
    // The editor's header, shown above the tabs as every page's title stands first.
    QPointer<QWidget> baslik_;
};

} // namespace nuvelo
