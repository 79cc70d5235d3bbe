// The shipment table shared by the records, analysis and end-of-day pages: a table model
// over a list of shipments (`GonderiTablosuModeli`), the row look (`GonderiSatiriCizici`), the
// header (`GonderiTablosuBasligi`, cells in the `BaslikHucresi` style) and the view that puts them
// together (`GonderiTablosu`). Columns and their width shares: "FİŞ NO" 2, "GÖNDERİCİ" 3,
// "ALICI" 3, "ADET" 1, "ÜCRET" 2 and, with the date, "TARİH" 2.
//
// Use: `new GonderiTablosu(tarihGoster, kaydirir)`, then `gonderileriAyarla(list)`. A page that
// loads page by page appends with `gonderileriEkle` and replaces one shipment in place with
// `gonderiyiDegistir`, and while more pages exist shows a last item with a small arc
// (`devamGoster`) that turns only while a page loads. `satirSecildi` reports a click on a row.
#pragma once

#include "core/ekran/ortak_ogeler.h"
#include "core/gonderi.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

namespace nuvelo {

struct GonderiSutunu
{
    QString baslik;
    int pay; // share of the row width
};
// The columns of a shipment table, in order.
QList<GonderiSutunu> gonderiSutunlari(bool tarihGoster);
// Column widths that fill `genislik`: by share, except that a column is never narrower than its
// `asgari` (0: no floor), the width of its longest text; the other columns give way. A column is
// never below 0, so at a width below the floors the row is wider than the view.
QList<int> sutunGenislikleri(const QList<GonderiSutunu>& sutunlar, const QList<int>& asgari, int genislik);

// A column heading as a label (11.5 px, 800, letter spacing 0.6, muted) for pages that lay out
// their own header row; give it `pay` as its stretch.
QLabel* baslikHucresi(const QString& metin, QWidget* ust = nullptr);
// Where a receipt number and, for a cancelled shipment, its "İPTAL" badge go in a cell's text
// area: the full number first (cut only when it alone is too wide), the badge beside it when both
// fit, else under it.
struct FisNoYerlesimi
{
    QString metin;    // as drawn
    QRect metinAlani; // drawn left-aligned and vertically centred in it
    QRect rozet;      // empty without the badge
};
FisNoYerlesimi fisNoYerlesimi(const QRect& alan, const QString& metin, bool iptal);

// The red "İPTAL" pill of a cancelled shipment, as a label.
QLabel* iptalRozeti(QWidget* ust = nullptr);

class GonderiTablosuModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Sutun { fisNo, gonderici, alici, adet, ucret, tarih };

    explicit GonderiTablosuModeli(bool tarihGoster, QObject* ust = nullptr);

    int rowCount(const QModelIndex& ust = {}) const override;
    int columnCount(const QModelIndex& ust = {}) const override;
    // DisplayRole: the cell's text as shown; ToolTipRole: "Bu fiş düzeltildi" on a corrected price.
    QVariant data(const QModelIndex& indeks, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol = Qt::DisplayRole) const override;

    const QList<Gonderi>& gonderiler() const { return gonderiler_; }
    const Gonderi& gonderi(int satir) const { return gonderiler_.at(satir); }
    bool tarihGoster() const { return tarihGoster_; }
    // A shipment shows the corrected mark when it has a correction log and is not cancelled.
    static bool duzeltildiMi(const Gonderi& g) { return !g.duzeltme.isEmpty() && !g.iptal; }

    void gonderileriAyarla(QList<Gonderi> gonderiler);
    void gonderileriEkle(const QList<Gonderi>& gonderiler);
    // The "more rows" item after the last shipment: a row of its own with no shipment.
    void devamSatiriAyarla(bool var);
    bool devamSatiriMi(int satir) const { return devamSatiri_ && satir == gonderiler_.size(); }
    // Replaces the first row with the same id; false when there is none.
    bool gonderiyiDegistir(const Gonderi& gonderi);

private:
    QList<Gonderi> gonderiler_;
    bool tarihGoster_;
    bool devamSatiri_ = false;
};

// Paints a row: bold green receipt number (grey, struck through and followed by "İPTAL" when
// cancelled), names cut with an ellipsis, the amber mark after a corrected price, the date in
// grey, the hover tint and a divider under every row but the last.
class GonderiSatiriCizici : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int satirYuksekligi = 46;
    static constexpr int kenar = VurguluKart::icKenar.left(); // inset of the first and last column

    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const override;
    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const override;
    bool helpEvent(QHelpEvent* olay, QAbstractItemView* gorunum, const QStyleOptionViewItem& secenek,
                   const QModelIndex& indeks) override;
};

// The header row: headings in the BaslikHucresi style on #F8FAFB, rounded top corners and a line
// under it.
class GonderiTablosuBasligi : public QHeaderView
{
    Q_OBJECT
public:
    explicit GonderiTablosuBasligi(QWidget* ust = nullptr);

protected:
    void paintEvent(QPaintEvent* olay) override;
    void paintSection(QPainter* p, const QRect& alan, int bolum) const override;
};

class GonderiTablosu : public QTableView
{
    Q_OBJECT
public:
    // `kaydirir` false: the table is as tall as its rows and the page scrolls it (analysis,
    // end-of-day); true: it fills the height it gets and scrolls itself (records).
    GonderiTablosu(bool tarihGoster, bool kaydirir, QWidget* ust = nullptr);

    GonderiTablosuModeli* modeli() const { return model_; }
    void gonderileriAyarla(QList<Gonderi> gonderiler) { model_->gonderileriAyarla(std::move(gonderiler)); }
    void gonderileriEkle(const QList<Gonderi>& gonderiler) { model_->gonderileriEkle(gonderiler); }
    bool gonderiyiDegistir(const Gonderi& gonderi) { return model_->gonderiyiDegistir(gonderi); }
    // The row under the mouse pointer, or -1 (the delegate tints it).
    int fareSatiri() const { return fareSatiri_; }
    // The on-screen rectangle of a row, in viewport coordinates (tests click there).
    QRect satirAlani(int satir) const;
    // The "more rows" item: shown while `var`; its arc turns only while `yukleniyor`, so an idle
    // list costs nothing.
    void devamGoster(bool var, bool yukleniyor);
    bool devamDonuyor() const { return donus_.isActive(); }
    int devamAcisi() const { return devamAcisi_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void satirSecildi(const nuvelo::Gonderi& gonderi);

protected:
    void resizeEvent(QResizeEvent* olay) override;
    void leaveEvent(QEvent* olay) override;
    bool viewportEvent(QEvent* olay) override;

private:
    void sutunlariYay();
    int icerikYuksekligi() const;
    // The receipt number and the date are read whole: their columns keep the width of the
    // longest of them (text area margins included). Measured from row `ilk` on.
    void asgariGenislikleriOlc(int ilk);

    GonderiTablosuModeli* model_;
    bool kaydirir_;
    int fareSatiri_ = -1;
    QTimer donus_;
    int devamAcisi_ = 0;
    int fisNoGenisligi_ = 0;
    int tarihGenisligi_ = 0;
};

} // namespace nuvelo
