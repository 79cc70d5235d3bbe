// The home shell: the side menu at the left and the chosen page at the right. Pages get the
// shell's services and settings from here and report changed settings back to the state.
#pragma once

#include "shell/ana_ekran_durumu.h"
#include "update/ekran/guncelleme_bandi.h"

#include <QPointer>
#include <QWidget>

class QHBoxLayout;

namespace nuvelo {

class VeritabaniServisi;
class YaziTipiKatalogu;
class BaskiServisi;
class YanMenu;
class KurulumSihirbaziEkrani;

class AnaEkran : public QWidget
{
    Q_OBJECT
public:
    // Below this width of the row the menu is compact.
    static constexpr int kompaktSiniri = 1100;
    static constexpr int sayfaEnGenis = 1240;

    AnaEkran(VeritabaniServisi& veritabani, const YaziTipiKatalogu& yaziTipleri, BaskiServisi& baskiServisi,
             const QString& sube, QWidget* ust = nullptr);

    AnaEkranDurumu& durum() { return *durum_; }
    YanMenu* menu() const { return menu_; }
    QWidget* sayfa() const { return sayfa_; }
    // The first-run wizard while it is shown, else null.
    KurulumSihirbaziEkrani* sihirbaz() const;
    // Puts the update banner across the top (once; later calls change nothing). Null: none.
    void guncellemeServisiniAyarla(GuncellemeServisi* servis);
    GuncellemeBandi* guncellemeBandi() const { return bant_; }

protected:
    void resizeEvent(QResizeEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

private:
    void guncelle();
    QWidget* sayfaOlustur(const QString& baslik);
    QWidget* tasarimEkraniKur();
    // Shows the wizard of the state's key (a new one when the key changed); false when setup is
    // complete and the wizard is gone.
    bool sihirbaziGoster();
    void bantKutusunuGoster();

    AnaEkranDurumu* durum_;
    const YaziTipiKatalogu& yaziTipleri_;
    BaskiServisi& baskiServisi_;
    YanMenu* menu_;
    QWidget* sayfaAlani_;
    QWidget* kaydirma_;
    QWidget* bantKutusu_;
    QPointer<GuncellemeBandi> bant_;
    QPointer<KurulumSihirbaziEkrani> sihirbaz_;
    QHBoxLayout* sayfaDuzeni_;
    QPointer<QWidget> sayfa_;
    QString sayfaBasligi_;
    bool olcumYazildi_ = false;
    QString bekleyenMesaj_;
};

} // namespace nuvelo
