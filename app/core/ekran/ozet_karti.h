// Two small shared elements of the shipment pages: the summary card that shows one figure of a
// period (`OzetKarti`) and a coloured pill badge (`RenkliRozet`).
#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>

#include <optional>

namespace nuvelo {

// A figure that keeps one line: its font shrinks as a whole until the text fits the width.
class SigdirilanYazi : public QLabel
{
    Q_OBJECT
public:
    SigdirilanYazi(const QString& metin, double pikselBoyutu, int agirlik, QWidget* ust = nullptr);
    // The size in use after fitting (tests).
    double kullanilanBoyut() const { return kullanilan_; }
    // No width of its own: the card's grid decides the width and the figure fits itself into it.
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    void sigdir();
    double boyut_;
    int agirlik_;
    double kullanilan_;
};

// The summary card: icon and caption, the figure (24 px, 800; shrinks, never wraps or is cut) and
// an optional note. `vurgulu` fills it with the accent colour.
// Example: new OzetKarti("Toplam Tutar", "12.450 ₺", "payments", true).
class OzetKarti : public QFrame
{
    Q_OBJECT
public:
    OzetKarti(const QString& etiket, const QString& deger, const QString& simge, bool vurgulu = false,
              const std::optional<QString>& not_ = std::nullopt, QWidget* ust = nullptr);

    QLabel* etiketYazisi() const { return etiket_; }
    SigdirilanYazi* degerYazisi() const { return deger_; }
    QLabel* notYazisi() const { return not_; } // null without a note

private:
    QLabel* etiket_;
    SigdirilanYazi* deger_;
    QLabel* not_ = nullptr;
};

// A small pill badge: `metin` (12 px, 700) in `yaziRengi` on `zemin`, inset 10 × 4. Tables that
// paint their rows draw the same badge with `ciz`.
class RenkliRozet : public QWidget
{
    Q_OBJECT
public:
    RenkliRozet(const QString& metin, const QColor& zemin, const QColor& yaziRengi, QWidget* ust = nullptr);

    const QString& metin() const { return metin_; }
    QSize sizeHint() const override { return boyut(metin_); }

    static QFont yazi();
    static QSize boyut(const QString& metin);
    // The badge with its top-left corner at `yer`.
    static void ciz(QPainter* p, const QPoint& yer, const QString& metin, const QColor& zemin,
                    const QColor& yaziRengi);

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    QString metin_;
    QColor zemin_;
    QColor yaziRengi_;
};

} // namespace nuvelo
