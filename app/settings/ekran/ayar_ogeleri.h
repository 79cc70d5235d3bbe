// Small controls of the printer setup screens: a joined single choice of segments, a switch row
// with its explanation and an expandable section. Like the shared elements they hold no data of
// their own: they show what they are given and report taps.
#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QWidget>

#include <functional>
#include <utility>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace nuvelo {

// Adds `oge`, narrower than the layout by its maximum width, so that its height is asked for the
// width it really gets: Qt asks for the height at the layout's width, and a wrapped text inside
// would get the height of fewer lines than it draws and overlap what stands above it.
void darOgeEkle(QBoxLayout* duzen, QWidget* oge);

// A wrapping note in small grey type under a setting; `ad` is its object name.
QLabel* griNot(const QString& metin, const QString& ad, QWidget* ust, double punto = 12.5);

// One of a few values as joined segments; exactly one is selected, without a check mark. A tap on
// another segment reports its key and leaves the selection to the owner; a tap on the selected
// one does nothing.
class SecimDizisi : public QFrame
{
    Q_OBJECT
public:
    struct Secenek
    {
        QString anahtar;
        QString metin;
    };
    SecimDizisi(const QString& anahtar, QList<Secenek> secenekler,
                std::function<void(const QString&)> secildi, QWidget* ust = nullptr);
    void seciliAyarla(const QString& anahtar);
    const QString& secili() const { return secili_; }
    QPushButton* segment(const QString& anahtar) const;

private:
    void gorunumuGuncelle();

    QList<std::pair<QString, QPushButton*>> segmentler_;
    QString secili_;
};

// The on/off switch painted as a pill with a knob. It shows the state it is given; a tap reports
// the opposite state through `clicked`.
class Anahtar : public QAbstractButton
{
    Q_OBJECT
public:
    explicit Anahtar(QWidget* ust = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* olay) override;
};

// A titled switch row with an explanation; a tap anywhere on the row flips the switch.
class AnahtarSatiri : public QFrame
{
    Q_OBJECT
public:
    AnahtarSatiri(const QString& anahtar, const QString& baslik, const QString& aciklama, bool acik,
                  std::function<void(bool)> degisti, QWidget* ust = nullptr);
    void acikAyarla(bool acik);
    bool acik() const;
    Anahtar* dugme() const { return anahtar_; }

protected:
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;

private:
    void dokun();

    Anahtar* anahtar_;
    std::function<void(bool)> degisti_;
};

// A section under a header that opens and closes it; closed at first.
class AcilirBolum : public QWidget
{
    Q_OBJECT
public:
    AcilirBolum(const QString& anahtar, const QString& baslik, QWidget* icerik, QWidget* ust = nullptr);
    bool acik() const;
    void acikAyarla(bool acik);
    QPushButton* baslikDugmesi() const { return baslik_; }

private:
    QPushButton* baslik_;
    QLabel* ok_;
    QWidget* icerik_;
};

} // namespace nuvelo
