// The wizard's three printer steps: the label printer (picker, language and darkness, size,
// alignment, offset, test label), the receipt printer, and the test print of both.
#pragma once

#include "settings/kurulum_sihirbazi_durumu.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace nuvelo {

class Adimlayici;
class BaskiDugmesi;
class BaskiSonucuKutusu;
class DilKoyulukBlogu;
class SihirbazYaziciSecici;

class EtiketAdimi : public QWidget
{
    Q_OBJECT
public:
    explicit EtiketAdimi(KurulumSihirbaziDurumu& durum, QWidget* ust = nullptr);
    void guncelle();

    SihirbazYaziciSecici* secici() const { return secici_; }
    DilKoyulukBlogu* dilKoyuluk() const { return blok_; }
    QComboBox* hazirAyar() const { return hazirAyar_; }
    QLabel* ozelNot() const { return ozelNot_; }
    BaskiDugmesi* hizalama() const { return hizalama_; }
    BaskiDugmesi* testEtiketi() const { return testEtiketi_; }
    Adimlayici* kayma() const { return kayma_; }
    QLabel* yaziciYokNotu() const { return yaziciYok_; }

private:
    KurulumSihirbaziDurumu& durum_;
    SihirbazYaziciSecici* secici_;
    DilKoyulukBlogu* blok_;
    QComboBox* hazirAyar_;
    QLabel* ozelNot_;
    BaskiDugmesi* hizalama_;
    BaskiSonucuKutusu* hizalamaSonucu_;
    Adimlayici* kayma_;
    BaskiDugmesi* testEtiketi_;
    BaskiSonucuKutusu* etiketSonucu_;
    QLabel* yaziciYok_;
};

class FisAdimi : public QWidget
{
    Q_OBJECT
public:
    explicit FisAdimi(KurulumSihirbaziDurumu& durum, QWidget* ust = nullptr);
    void guncelle();

    SihirbazYaziciSecici* secici() const { return secici_; }
    BaskiDugmesi* testFisi() const { return testFisi_; }
    QLabel* yaziciYokNotu() const { return yaziciYok_; }

private:
    KurulumSihirbaziDurumu& durum_;
    SihirbazYaziciSecici* secici_;
    BaskiDugmesi* testFisi_;
    BaskiSonucuKutusu* sonuc_;
    QLabel* yaziciYok_;
};

class DenemeAdimi : public QWidget
{
    Q_OBJECT
public:
    explicit DenemeAdimi(KurulumSihirbaziDurumu& durum, QWidget* ust = nullptr);
    void guncelle();

    QLabel* etiketYazicisi() const { return etiketYazici_; }
    QLabel* fisYazicisi() const { return fisYazici_; }
    BaskiDugmesi* denemeDugmesi() const { return deneme_; }
    BaskiSonucuKutusu* sonuc() const { return sonuc_; }
    QLabel* yaziciYokNotu() const { return yaziciYok_; }

private:
    KurulumSihirbaziDurumu& durum_;
    QLabel* etiketYazici_;
    QLabel* fisYazici_;
    BaskiDugmesi* deneme_;
    BaskiSonucuKutusu* sonuc_;
    QLabel* yaziciYok_;
};

} // namespace nuvelo
