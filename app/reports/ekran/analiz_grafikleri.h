// The analysis page's pictures: the daily chart (one bar per calendar day, its tooltip, the line
// under it) and a list of named entries each with a bar (months, names).
#pragma once

#include "reports/analiz_verisi.h"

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
