// The contact filter of the shipment pages (`FirmaFiltresi`): a contact search field with
// suggestions (`FirmaAramaKutusu`) until a contact is chosen, then a chip with the contact's name
// and the role choice "Gönderici" / "Alıcı" / "İkisi".
//
// Use: make it with the page's suggestion search (usually firmaSecenekleriGetir over the page's
// database), give it the filter's contact and role with `ayarla`, and listen to `kisiDegisti` and
// `rolDegisti` (usually GonderiFiltresi::kisiSec / rolSec, a reload, then `ayarla` again). The
// element changes nothing itself.
#pragma once

#include "core/ekran/kart_golgesi.h"
#include "core/kisi.h"

#include <QFrame>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QVBoxLayout;
class QPushButton;
class QScrollArea;

namespace nuvelo {

// The suggestions for the text in the field: at most 8 contacts, none for a blank text.
using FirmaOnerileri = std::function<QCoro::Task<QList<KisiKaydi>>(QString metin)>;

// The panel of suggestions under the field: a child of the field's window, so that the field
// keeps the focus while the clerk looks at it and clicks a row.
class FirmaOneriPaneli : public QFrame
{
    Q_OBJECT
public:
    explicit FirmaOneriPaneli(QWidget* ust);
    // A floating panel's deeper shadow, around its 10 px corners.
    static inline const GolgeOlculeri golgeOlculeri{QColor(0, 0, 0, 60), QPointF(0, 3), 12, 10};
    void ayarla(const QList<KisiKaydi>& kisiler);
    const QList<KisiKaydi>& kisiler() const { return kisiler_; }
    int vurgulu() const { return vurgulu_; }
    void vurguyuTasi(int adim);
    // The second line of a row: phone (when known), then the shipment counts.
    static QString ikinciSatir(const KisiKaydi& kisi);
    QWidget* satir(int sira) const;
    // The white panel inside the widget: the rest is the shadow's room.
    QRect kartAlani() const { return rect().marginsRemoved(golgeKenarlari(golgeOlculeri)); }
    // Moves the widget so that the white panel's top-left is at `nokta` of the parent.
    void kartiTasi(QPoint nokta);

Q_SIGNALS:
    void secildi(const nuvelo::KisiKaydi& kisi);

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    QList<KisiKaydi> kisiler_;
    QList<QWidget*> satirlar_;
    QVBoxLayout* liste_;
    QScrollArea* kaydirma_;
    int vurgulu_ = -1;
};

class FirmaAramaKutusu : public QLineEdit
{
    Q_OBJECT
public:
    explicit FirmaAramaKutusu(FirmaOnerileri oneriler, QWidget* ust = nullptr);
    ~FirmaAramaKutusu() override;

    FirmaOneriPaneli* panel() const { return panel_; }
    // The number of the latest search started (each change of the text starts one).
    int aramaNumarasi() const { return aramaNumarasi_; }

Q_SIGNALS:
    void secildi(const nuvelo::KisiKaydi& kisi);

protected:
    void focusInEvent(QFocusEvent* olay) override;
    void focusOutEvent(QFocusEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;
    bool event(QEvent* olay) override;

private:
    QCoro::Task<> ara(int numara);
    void paneliGuncelle();
    void sec(const KisiKaydi& kisi);

    FirmaOnerileri oneriler_;
    QPointer<FirmaOneriPaneli> panel_;
    QTimer kapanma_;
    int aramaNumarasi_ = 0;
};

class FirmaFiltresi : public QWidget
{
    Q_OBJECT
public:
    explicit FirmaFiltresi(FirmaOnerileri oneriler, QWidget* ust = nullptr);

    void ayarla(const std::optional<KisiKaydi>& kisi, const std::optional<KisiRolu>& rol);
    // Null while a contact is chosen.
    FirmaAramaKutusu* aramaKutusu() const { return arama_; }

Q_SIGNALS:
    void kisiDegisti(const std::optional<nuvelo::KisiKaydi>& kisi);
    void rolDegisti(const std::optional<nuvelo::KisiRolu>& rol);

private:
    QWidget* cip(const KisiKaydi& kisi);
    QWidget* rolSecimi(const std::optional<KisiRolu>& rol);

    FirmaOnerileri oneriler_;
    QPointer<FirmaAramaKutusu> arama_;
};

} // namespace nuvelo
