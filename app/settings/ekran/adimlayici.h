// The millimetre stepper of the settings cards.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace nuvelo {

// "−  104 mm  +" with its caption, and "Sıfırla" for the offsets while the value is not 0.
class Adimlayici : public QWidget
{
    Q_OBJECT
public:
    struct Metinler
    {
        QString baslik;
        QString azaltIpucu;
        QString artirIpucu;
        bool sifirlanir = false; // offers "Sıfırla" while the value is not 0
        bool baslikUstte = true; // the caption above the row (sizes) or at its left (offsets)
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

} // namespace nuvelo
