// The analysis page's pictures: the daily chart (one bar per calendar day, its tooltip, the line
// under it) and a list of named entries each with a bar (months, names).
#pragma once

#include "reports/analiz_verisi.h"

#include <QLabel>
#include <QWidget>

namespace nuvelo {

class GunlukGrafik : public QWidget
{
    Q_OBJECT
public:
    static constexpr int cubukYuksekligi = 110;

    GunlukGrafik(const TarihAraligi& aralik, const QList<AnalizGunSatiri>& gunler, QWidget* ust = nullptr);
    const QList<GunCubugu>& cubuklar() const { return cubuklar_; }
    // The bar's rectangle at the full height of the chart area (tests and tooltips).
    QRectF cubukAlani(int sira) const;

protected:
    void paintEvent(QPaintEvent* olay) override;
    bool event(QEvent* olay) override;

private:
    QList<GunCubugu> cubuklar_;
    qint64 enYogun_;
};

// One entry: bold label with its figures beside it, and below a 6 px bar with rounded ends.
struct DagilimGirdisi
{
    QString etiket;
    QString ayrinti;
    double oran = 0; // 0..1
};

// A name on at most `enFazlaSatir` lines, wrapped between words (inside a word longer than a
// line); what does not fit ends the last line with an ellipsis. The whole text is its tooltip.
class SatirSinirliYazi : public QLabel
{
public:
    SatirSinirliYazi(const QString& metin, int enFazlaSatir, QWidget* ust = nullptr);
    // The lines drawn in `genislik` pixels.
    QStringList satirlar(int genislik) const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    int enFazlaSatir_;
};

class DagilimListesi : public QWidget
{
    Q_OBJECT
public:
    // `ikiSatir`: the label may take two lines (names), else one.
    DagilimListesi(const QList<DagilimGirdisi>& girdiler, bool ikiSatir, QWidget* ust = nullptr);
};

QList<DagilimGirdisi> aylikGirdiler(const QList<AnalizAySatiri>& aylar);
QList<DagilimGirdisi> kisiGirdileri(const QList<AnalizKisiSatiri>& kisiler);

} // namespace nuvelo
