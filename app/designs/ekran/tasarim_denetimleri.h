// The small controls of the design editors: a row of choice segments, a switch row, a scale
// slider, a text field that follows outside changes, and the painted label scene. They show the
// value they are given and report changes; the editor's draft is the only state.
#pragma once

#include "labels/scene/etiket_sahnesi.h"
#include "labels/scene/resim_haritasi.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLayout;
class QSlider;

namespace nuvelo {

class SecimDugmesi;

// Exactly one selected segment; a tap on another reports its key. Segment object names are the
// row's key, "-" and the segment's key.
class SecimSeridi : public QWidget
{
    Q_OBJECT
public:
    SecimSeridi(const QString& anahtar, const QList<std::pair<QString, QString>>& secenekler,
                std::function<void(const QString&)> secildi, QWidget* ust = nullptr);
    void seciliAyarla(const QString& anahtar);
    const QString& secili() const { return secili_; }

private:
    QList<std::pair<QString, SecimDugmesi*>> dugmeler_;
    QString secili_;
};

// A titled switch with an optional explanation; the box's object name is "anahtar-" + id.
class TasarimAnahtari : public QWidget
{
    Q_OBJECT
public:
    TasarimAnahtari(const QString& id, const QString& baslik, const QString& altBaslik,
                    std::function<void(bool)> degisti, QWidget* ust = nullptr);
    void ayarla(bool acik, const QString& baslik, const QString& altBaslik);
    QCheckBox* kutu() const { return kutu_; }

private:
    QCheckBox* kutu_;
    QLabel* baslik_;
    QLabel* altBaslik_;
};

// Caption, slider ("kaydirici-" + id) and the percentage of the value.
class OlcekKaydirici : public QWidget
{
    Q_OBJECT
public:
    static constexpr int adimSayisi = 1000;

    OlcekKaydirici(const QString& id, const QString& baslik, double enAz, double enCok,
                   std::function<void(double)> degisti, QWidget* ust = nullptr);
    void ayarla(double deger);
    QSlider* kaydirici() const { return kaydirici_; }
    QLabel* yuzde() const { return yuzde_; }
    // A slider position as reported: rounded to the nearest 0.05.
    double konumDegeri(int konum) const;

private:
    double enAz_;
    double enCok_;
    QSlider* kaydirici_;
    QLabel* yuzde_;
};

// "%105" for 1.05.
QString yuzdeMetni(double deger);

// A one-line text field ("metin-" + id) under its caption. Outside changes (a preset, an import, a
// revert) replace the text; an echo of what was typed leaves the cursor alone.
class TasarimMetinAlani : public QWidget
{
    Q_OBJECT
public:
    TasarimMetinAlani(const QString& id, const QString& baslik, const QString& ipucu, int enFazla,
                      std::function<void(const QString&)> degisti, QWidget* ust = nullptr);
    void ayarla(const QString& deger);
    QLineEdit* alan() const { return alan_; }

private:
    QLineEdit* alan_;
    QString onceki_;
};

// A label scene painted to the widget's width on white, as tall as the label's proportions say.
class SahneGorunumu : public QWidget
{
    Q_OBJECT
public:
    explicit SahneGorunumu(QWidget* ust = nullptr, int enGenis = 440, bool golge = true);
    void sahneAyarla(const EtiketSahnesi& sahne, const ResimHaritasi& resimler);
    const std::optional<EtiketSahnesi>& sahne() const { return sahne_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    std::optional<EtiketSahnesi> sahne_;
    ResimHaritasi resimler_;
    int enGenis_;
    bool golge_;
};

// A frame that is one tap target (cards of a grid): a release inside it calls the action.
class DokunulanKart : public QFrame
{
    Q_OBJECT
public:
    explicit DokunulanKart(std::function<void()> dokununca, QWidget* ust = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* olay) override;

private:
    std::function<void()> dokununca_;
};

// Takes every item out of a layout (the widgets stay) so that it can be filled anew.
void duzeniBosalt(QLayout* duzen);
// Small grey wrapping text (notes and hints); `anahtar` is its object name.
QLabel* griYazi(const QString& metin, QWidget* ust, const QString& anahtar = {});

// A coloured note box (amber warnings, green and grey notes).
QLabel* renkliNot(const QString& metin, const QString& anahtar, const QColor& yazi, const QColor& zemin,
                  QWidget* ust = nullptr);
inline const QColor kehribar{0xB4, 0x5F, 0x06};
inline const QColor kehribarZemin{0xFF, 0xF4, 0xE0};

} // namespace nuvelo
