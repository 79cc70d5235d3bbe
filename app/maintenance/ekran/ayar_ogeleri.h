// Small controls of the settings cards: a switch row, a millimetre stepper, a single-choice
// segment row and the spinner that stands in for a busy button's icon.
#pragma once

#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace nuvelo {

class SecimDugmesi;

// A title with a grey subtitle and a switch at the right; a tap reports the new state and the
// switch keeps the state the page gives it.
class AnahtarSatiri : public QWidget
{
    Q_OBJECT
public:
    AnahtarSatiri(const QString& anahtar, const QString& baslik, const QString& altBaslik,
                  std::function<void(bool)> degisince, QWidget* ust = nullptr);
    void durumAyarla(bool acik);
    bool acik() const;
    QCheckBox* anahtar() const { return anahtar_; }

private:
    QCheckBox* anahtar_;
};

// "−  104 mm  +" with its caption, and "Sıfırla" for the offsets while the value is not 0.
class Adimlayici : public QWidget
{
    Q_OBJECT
public:
    struct Metinler {
        QString baslik;
        QString azaltIpucu;
        QString artirIpucu;
        bool sifirlanir = false;     // offers "Sıfırla" while the value is not 0
        bool baslikUstte = true;     // the caption above the row (sizes) or at its left (offsets)
    };
    Adimlayici(const QString& anahtar, Metinler metinler, std::function<void(int yon)> adim,
               std::function<void()> sifirla = {}, QWidget* ust = nullptr);
    void degerAyarla(double mm);
    QToolButton* azalt() const { return azalt_; }
    QToolButton* artir() const { return artir_; }
    QPushButton* sifirla() const { return sifirla_; }
    QLabel* deger() const { return deger_; }

private:
    QToolButton* azalt_;
    QToolButton* artir_;
    QLabel* deger_;
    QPushButton* sifirla_ = nullptr;
};

// A row of choice buttons of which exactly one is selected; a tap on another reports its value.
class SegmentliSecim : public QWidget
{
    Q_OBJECT
public:
    struct Segment {
        QString deger;
        QString yazi;
    };
    SegmentliSecim(const QString& anahtar, std::vector<Segment> segmentler, std::function<void(const QString&)> secilince,
                   QWidget* ust = nullptr);
    void seciliAyarla(const QString& deger);
    QString secili() const { return secili_; }
    SecimDugmesi* dugme(const QString& deger) const;

private:
    std::vector<std::pair<QString, SecimDugmesi*>> dugmeler_;
    QString secili_;
};

// Turns a button's icon into a turning arc while it is busy, then gives the icon back.
class BeklemeSimgesi : public QObject
{
    Q_OBJECT
public:
    explicit BeklemeSimgesi(QPushButton* dugme);
    void calisiyor(bool evet);
    bool donuyor() const { return zamanlayici_.isActive(); }

private:
    void ciz();

    QPointer<QPushButton> dugme_;
    QIcon asilSimge_;
    QTimer zamanlayici_;
    int aci_ = 0;
};

} // namespace nuvelo
