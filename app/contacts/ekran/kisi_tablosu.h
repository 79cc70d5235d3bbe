// The contacts table: a model over the loaded contacts, a delegate that draws a row (bold name,
// phone, grey address, the sender/recipient badge, two action icons) and the view that reports
// which action a tap chose. The view takes the height of all its rows; the page scrolls.
#pragma once

#include "core/kisi.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

namespace nuvelo {

class KisiTablosuModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Sutun { ad, telefon, adres, tip, eylemler, sutunSayisi };

    using QAbstractTableModel::QAbstractTableModel;
    void satirlariAyarla(QList<KisiKaydi> satirlar);
    const KisiKaydi& kayit(int satir) const { return satirlar_.at(satir); }

    int rowCount(const QModelIndex& ust = {}) const override;
    int columnCount(const QModelIndex& ust = {}) const override;
    // Display texts: the name, the phone or "—", the address or "—", "Alıcı" or "Gönderici".
    QVariant data(const QModelIndex& indeks, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol = Qt::DisplayRole) const override;

private:
    QList<KisiKaydi> satirlar_;
};

class KisiSatiriCizici : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int satirYuksekligi = 52;
    static constexpr int eylemGenisligi = 96;
    static constexpr int metinKenari = 12; // a cell's text from either edge
    enum class Eylem { yok, analiz, duzenle };

    using QStyledItemDelegate::QStyledItemDelegate;
    // Where an action's icon button sits in the actions cell.
    static QRect eylemAlani(const QRect& hucre, Eylem eylem);
    static Eylem eylemBul(const QRect& hucre, const QPoint& nokta);

    void paint(QPainter* boyaci, const QStyleOptionViewItem& secenek,
               const QModelIndex& indeks) const override;
    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const override;
    bool helpEvent(QHelpEvent* olay, QAbstractItemView* gorunum, const QStyleOptionViewItem& secenek,
                   const QModelIndex& indeks) override;
};

class KisiTablosu : public QTableView
{
    Q_OBJECT
public:
    explicit KisiTablosu(QWidget* ust = nullptr);
    KisiTablosuModeli* model() const { return model_; }
    void satirlariAyarla(QList<KisiKaydi> satirlar);
    // The row under the mouse pointer, or -1: the whole row lights up, not the cell alone.
    int fareSatiri() const { return fareSatiri_; }

Q_SIGNALS:
    void analizIstendi(const KisiKaydi& kayit);
    void duzenlemeIstendi(const KisiKaydi& kayit);

protected:
    void resizeEvent(QResizeEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void leaveEvent(QEvent* olay) override;

private:
    void sutunlariYerlestir();
    void yuksekligiAyarla();

    KisiTablosuModeli* model_;
    int fareSatiri_ = -1;
};

} // namespace nuvelo
