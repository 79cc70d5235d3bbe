// The darkness selector: a 0..100 slider with an optional row of preset chips. It only reports a
// new darkness; the owner stores it and hands the value back.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QSlider;

namespace nuvelo {

class SecimDugmesi;

class KoyulukSecici : public QWidget
{
    Q_OBJECT
public:
    KoyulukSecici(int koyuluk, std::function<void(int)> degisti, bool hazirlarGorunsun = false,
                  QWidget* ust = nullptr);

    // The owner's darkness. A value equal to the previous one leaves the slider alone, so a drag
    // in progress is not reset; another value moves the slider.
    void koyulukAyarla(int koyuluk);

    int koyuluk() const { return koyuluk_; }
    // The slider position, which runs ahead of `koyuluk` during a drag.
    double deger() const { return deger_; }
    QSlider* kaydirici() const { return kaydirici_; }

private:
    void degerGoster();
    void hazirlariGuncelle();

    int koyuluk_;
    double deger_;
    std::function<void(int)> degisti_;
    QLabel* baslik_ = nullptr;
    QLabel* degerEtiketi_ = nullptr;
    QSlider* kaydirici_ = nullptr;
    QList<SecimDugmesi*> hazirlar_;
};

} // namespace nuvelo
