// Shared screen elements that every page is put together from: page header, section heading,
// caption, titled card, option card, choice button, search field, empty state, hover row and a
// description line with its buttons. They hold no data of their own and call no service.
#pragma once

#include "core/ekran/kart_golgesi.h"
#include "core/kayit_okuma.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QPainter;
class QVariantAnimation;

namespace nuvelo {

class AkisDuzeni;

// A text block with actions: one row at or above `kirilma` px of width, else the block above the
// actions, which wrap. The page header and the description line are both this arrangement.
class DuyarliSatir : public QWidget
{
    Q_OBJECT
public:
    struct Olculer
    {
        int kirilma;      // width where the row begins
        int satirBoslugu; // between the block and the first action in a row
        int sutunBoslugu; // between the block and the actions in a column
        bool ustHizali;   // wrapped actions sit at the top of their run
    };
    DuyarliSatir(QWidget* blok, QList<QWidget*> eylemler, Olculer olculer, QWidget* ust = nullptr);
    bool tekSatirMi() const { return tekSatir_; }

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    void duzenle(bool tekSatir);

    QWidget* blok_;
    QList<QWidget*> eylemler_;
    Olculer olculer_;
    bool tekSatir_ = false;
    bool kuruldu_ = false;
};

// The page header: title (22 px, 800) and optional subtitle, with actions at the right from
// 760 px of width and wrapped under the title below it.
class SayfaBasligi : public QWidget
{
    Q_OBJECT
public:
    SayfaBasligi(const QString& baslik, const std::optional<QString>& altBaslik = std::nullopt,
                 QList<QWidget*> eylemler = {}, QWidget* ust = nullptr);
    // Null with an empty action list.
    DuyarliSatir* satir() const { return satir_; }
    QLabel* altBaslikEtiketi() const { return altBaslik_; }

private:
    DuyarliSatir* satir_ = nullptr;
    QLabel* altBaslik_ = nullptr;
};

// An upper-case section heading (12.5 px, 800, letter spacing 0.7) with 10 px below.
QLabel* bolumBasligi(const QString& metin, QWidget* ust = nullptr);
// A small caption above a field (12.5 px, 600, muted) with 6 px below.
QLabel* kucukNot(const QString& metin, QWidget* ust = nullptr);
// The warning line of a page whose load set unreadable rows aside (okunamayanlarMetni, plain
// text, in the error colour); hidden while there are none. With `neye` it also says what the rows
// are left out of, in the words of okunamayanlarDahilDegilMetni.
QLabel* okunamayanNotu(QWidget* ust = nullptr);
void okunamayanNotunuAyarla(QLabel* not_, const QList<OkunamayanSatir>& okunamayanlar,
                            const QString& neye = {});
// A field with its caption above it, so a filled field still says what it holds.
QWidget* basliklaAlan(const QString& baslik, QWidget* alan, QWidget* ust = nullptr);

// The white card with 12 px corners that frames a block of a page. With an empty title there is
// no heading row, whatever the icon.
class BaslikliKart : public QFrame
{
    Q_OBJECT
public:
    BaslikliKart(const QString& baslik, QWidget* icerik, const QString& simge = {}, int dolgu = 20,
                 QWidget* ust = nullptr);
    // A faint shadow one pixel down, around the 12 px corners.
    static inline const GolgeOlculeri golgeOlculeri{QColor(0x17, 0x20, 0x2A, 10), QPointF(0, 1), 3, 12};
    QWidget* baslikSatiri() const { return baslikSatiri_; }
    // The white card inside the widget: the rest is the shadow's room.
    QRect kartAlani() const { return rect().marginsRemoved(golgeKenarlari(golgeOlculeri)); }

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    QWidget* baslikSatiri_ = nullptr;
};

// One choice among several (a grid of templates): accent border and tint with a check mark when
// selected. Every tap calls the action, also when already selected.
class SecenekKarti : public QFrame
{
    Q_OBJECT
public:
    SecenekKarti(const QString& baslik, const QString& aciklama, bool secili,
                 std::function<void()> dokununca = {}, QWidget* ust = nullptr);
    bool secili() const { return secili_; }
    void seciliAyarla(bool secili);

protected:
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;

private:
    bool secili_;
    std::function<void()> dokununca_;
    QLabel* isaret_;
};

// A two-state choice button (tabs, modes); `anahtar` is its object name.
class SecimDugmesi : public QPushButton
{
    Q_OBJECT
public:
    SecimDugmesi(const QString& anahtar, const QString& metin, bool secili, std::function<void()> dokununca,
                 QWidget* ust = nullptr);
    bool secili() const { return isChecked(); }
    void seciliAyarla(bool secili);
};

// The search field of a list page, exactly `genislik` wide; the page listens to textChanged.
class AramaKutusu : public QLineEdit
{
    Q_OBJECT
public:
    AramaKutusu(const QString& ipucu, int genislik, QWidget* ust = nullptr);
};

// The placeholder of an empty list: a spinner while loading, else the icon in a light circle
// over the text.
class BosDurum : public QWidget
{
    Q_OBJECT
public:
    BosDurum(const QString& metin, const QString& simge, bool yukleniyor, QWidget* ust = nullptr);
    bool yukleniyor() const { return yukleniyor_; }

private:
    bool yukleniyor_;
};

// A list row that lights up under the mouse pointer; a tap anywhere calls the action. Tables that
// paint their rows (a widget per row does not scale to a year of shipments) take the same inset
// and hover from `icKenar` and `zeminCiz`.
class VurguluKart : public QFrame
{
    Q_OBJECT
public:
    static constexpr QMargins icKenar{16, 12, 16, 12};

    explicit VurguluKart(QWidget* icerik, std::function<void()> dokununca = {}, QWidget* ust = nullptr);
    bool fareUstunde() const { return fareUstunde_; }
    // The hover tint over `alan` while the pointer is over the row; nothing otherwise.
    static void zeminCiz(QPainter* p, const QRect& alan, bool fareUstunde);

protected:
    void enterEvent(QEnterEvent* olay) override;
    void leaveEvent(QEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;

private:
    bool fareUstunde_ = false;
    std::function<void()> dokununca_;
};

// A description (12.5 px, muted, line height 1.45) with its buttons: one row from 620 px.
class AciklamaliEylemSatiri : public DuyarliSatir
{
    Q_OBJECT
public:
    AciklamaliEylemSatiri(const QString& metin, QList<QWidget*> eylemler, QWidget* ust = nullptr);
};

// The turning arc of a wait: `yay` wide in a square of `boyut`, in the accent colour. It turns
// only while it is on screen: a spinner kept in a hidden page would otherwise wake the program at
// every frame for nothing.
class Donen : public QWidget
{
    Q_OBJECT
public:
    explicit Donen(QWidget* ust = nullptr, int boyut = 28, qreal yay = 22, qreal kalinlik = 3);
    bool donuyor() const;

protected:
    void paintEvent(QPaintEvent* olay) override;
    void showEvent(QShowEvent* olay) override;
    void hideEvent(QHideEvent* olay) override;

private:
    qreal yay_;
    qreal kalinlik_;
    int aci_ = 0;
    QVariantAnimation* donus_;
};

// While work runs, a button shows a small turning arc in place of its icon; afterwards its own
// icon again. Without a colour: white on a filled button, the accent colour on an outlined one.
class DugmeDonencesi : public QObject
{
    Q_OBJECT
public:
    explicit DugmeDonencesi(QPushButton* dugme);
    DugmeDonencesi(QPushButton* dugme, const QColor& renk);
    void calis(bool donuyor);
    bool donuyor() const { return zamanlayici_.isActive(); }

private:
    void ciz();

    QPushButton* dugme_;
    QIcon normal_;
    QColor renk_;
    QTimer zamanlayici_;
    int aci_ = 0;
};

// One line of text that gives way to its neighbours: cut with an ellipsis at the right when narrow,
// the whole text then in its tooltip.
class TekSatirYazi : public QLabel
{
    Q_OBJECT
public:
    explicit TekSatirYazi(const QString& metin = {}, QWidget* ust = nullptr);
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    // What is drawn: the text, or its cut form.
    QString gorunenMetin() const;

protected:
    void resizeEvent(QResizeEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;

private:
    // The whole text while it is cut, else none; set when the width or (at the next paint) the
    // text changed.
    void ipucunuGuncelle(const QString& gorunen);
};

// A name, a place or any other text a clerk typed, set apart from the text around it in its own
// direction (Unicode first-strong isolate): an Arabic sender stays on its side of the arrow.
inline QString yonuAyrik(const QString& metin)
{
    return QChar(0x2068) + metin + QChar(0x2069);
}

// A button in the frame's style: filled (accent) or outlined.
QPushButton* dugme(const QString& metin, bool cizgili = false, const QString& simge = {},
                   QWidget* ust = nullptr);

} // namespace nuvelo
