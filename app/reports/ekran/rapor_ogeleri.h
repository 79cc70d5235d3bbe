// Pieces the analysis and end-of-day pages share: the grid of summary cards (four a row from
// 760 px, two from 420 px, else one), the "Yenile" icon button, the busy indicator and a grey note.
#pragma once

#include "core/kayit_okuma.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include <functional>

class QPushButton;

class QGridLayout;
class QVBoxLayout;

namespace nuvelo {

class KartIzgarasi : public QWidget
{
    Q_OBJECT
public:
    explicit KartIzgarasi(QList<QWidget*> kartlar, QWidget* ust = nullptr);
    // Columns for a width: 4 from 760, 2 from 420, else 1.
    static int sutunSayisi(int genislik);
    int sutun() const { return sutun_; }

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    void yerlestir(int sutun);

    QList<QWidget*> kartlar_;
    QGridLayout* izgara_;
    int sutun_ = 0;
};

// Puts a freshly built header at the top of `duzen` and a body just above its final stretch, in
// place of the previous ones (hidden at once, deleted later). Pages rebuild these two on every
// state change and keep their filter row, so an open menu or a focused field is never torn away.
void baslikVeGovdeyiYenile(QVBoxLayout* duzen, QWidget*& baslik, QWidget*& govde, QWidget* yeniBaslik,
                           QWidget* yeniGovde);

// "Excel'e Aktar" of a page: a click runs the export while the button turns and refuses a second
// click, so a long export is seen to be working.
void aktarimDugmesiBagla(QPushButton* dugme, std::function<QCoro::Task<>()> aktar);

// The round icon button with the tooltip "Yenile".
QToolButton* yenileDugmesi(QWidget* ust = nullptr);
// The turning arc with 40 px above and below it.
QWidget* ilerlemeAlani(QWidget* ust = nullptr);
// The card that stands for the results when the records could not be read.
QWidget* okumaHatasiAlani(const QString& metin, QWidget* ust = nullptr);
// The line naming the rows a report page leaves out, for the top of the page above its cards;
// with its spacing below. None when every row read.
QWidget* okunamayanlarUyarisi(const QList<OkunamayanSatir>& okunamayanlar, const QString& neye,
                              QWidget* ust = nullptr);
// A line of grey text (12.5 px) that wraps.
QLabel* griNot(const QString& metin, QWidget* ust = nullptr);

} // namespace nuvelo
