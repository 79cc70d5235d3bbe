// The label step's block that settles the printer's language and darkness from real output: the
// recognition box with the language trial, and the darkness control with the calibration labels.
#pragma once

#include "settings/kurulum_sihirbazi_durumu.h"

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace nuvelo {

class BaskiDugmesi;
class BaskiSonucuKutusu;
class Donen;
class KoyulukSecici;
class SoruCercevesi;

class DilKoyulukBlogu : public QWidget
{
    Q_OBJECT
public:
    explicit DilKoyulukBlogu(KurulumSihirbaziDurumu& durum, QWidget* ust = nullptr);
    void guncelle();

    QFrame* tahminKutusu() const { return tahminKutusu_; }
    // The trial's question "Düzgün çıktı mı?" with "Evet" and "Hayır".
    SoruCercevesi* dilSorusu() const { return soru_; }
    // The calibration labels' panel.
    SoruCercevesi* ayarPaneliCercevesi() const { return panel_; }
    BaskiDugmesi* dilDugmesi() const { return dilDugmesi_; }
    QPushButton* evet() const { return evet_; }
    QPushButton* hayir() const { return hayir_; }
    QPushButton* ayarEtiketiAc() const { return ayarAc_; }
    QPushButton* ayarEtiketiBas() const { return ayarBas_; }
    QPushButton* ayarYenidenDene() const { return ayarYeniden_; }
    QPushButton* harf(int sira) const { return harfler_.at(static_cast<std::size_t>(sira)); }
    KoyulukSecici* koyuluk() const { return koyuluk_; }

private:
    QWidget* dilBolumu();
    QWidget* ayarPaneli();
    void dilGuncelle();
    void ayarGuncelle();

    KurulumSihirbaziDurumu& durum_;
    QWidget* tahminBolumu_ = nullptr;
    QFrame* tahminKutusu_ = nullptr;
    QLabel* tahminBasligi_ = nullptr;
    QLabel* tahminAyrintisi_ = nullptr;
    BaskiDugmesi* dilDugmesi_ = nullptr;
    QLabel* sayac_ = nullptr;
    QLabel* gonderiliyor_ = nullptr;
    BaskiSonucuKutusu* dilSonucu_ = nullptr;
    SoruCercevesi* soru_ = nullptr;
    QPushButton* evet_ = nullptr;
    QPushButton* hayir_ = nullptr;

    QLabel* surucuNotu_ = nullptr;
    QWidget* koyulukBolumu_ = nullptr;
    SoruCercevesi* panel_ = nullptr;
    QLabel* onay_ = nullptr;
    QPushButton* ayarBas_ = nullptr;
    QWidget* ilerlemeSatiri_ = nullptr;
    Donen* donen_ = nullptr;
    QLabel* ilerleme_ = nullptr;
    QPushButton* ayarYeniden_ = nullptr;
    QLabel* soruMetni_ = nullptr;
    QWidget* harfSatiri_ = nullptr;
    std::array<QPushButton*, 5> harfler_{};
    QPushButton* tekrar_ = nullptr;
    QPushButton* vazgec_ = nullptr;
    BaskiSonucuKutusu* panelSonucu_ = nullptr;
    KoyulukSecici* koyuluk_ = nullptr;
    QPushButton* ayarAc_ = nullptr;
    BaskiSonucuKutusu* ayarSonucu_ = nullptr;
};

} // namespace nuvelo
