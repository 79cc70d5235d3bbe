// The design page's dialogs: a card over a dimmed window that a tap outside closes without an
// answer, the unsaved-changes, engine and refusal questions, and the design-file dialogs.
#pragma once

#include "designs/tasarim_islemleri.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace nuvelo {

class TasarimPenceresi : public QWidget
{
    Q_OBJECT
public:
    struct Dugme
    {
        QString anahtar;
        QString metin;
        bool dolu = false;
        int cevap = 0;
    };

    // Covers the window of `ekran`; the card is `genislik` px wide at most.
    TasarimPenceresi(QWidget* ekran, const QString& anahtar, const QString& baslik, QWidget* icerik,
                     std::vector<Dugme> dugmeler, int genislik = 460);
    ~TasarimPenceresi() override;

    // Shows the dialog and answers the pressed button's answer, or none when it was closed
    // otherwise (a tap outside, Esc, the window going away). The dialog deletes itself.
    QCoro::Task<std::optional<int>> bekle();
    void kapat(std::optional<int> cevap);
    QWidget* kart() const { return kart_; }

Q_SIGNALS:
    void kapandi();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;

private:
    QWidget* kart_;
    std::optional<int> cevap_;
    bool kapandi_ = false;
    bool yikiliyor_ = false;
};

// The unsaved-changes question; `etiket` picks the label variant (keys and text).
QCoro::Task<std::optional<CikisCevabi>> kaydedilmemisDegisiklikSor(QWidget* ekran, bool etiket);
// "Yeni motoru açayım mı?": true, false, or none for "Vazgeç".
QCoro::Task<std::optional<bool>> yeniMotorSor(QWidget* ekran);
// "Tasarım yüklenemedi" with the refusal message.
QCoro::Task<> yuklemeHatasiGoster(QWidget* ekran, QString mesaj);

// The design-file dialogs: the chosen file's bytes (or 65,537 zero bytes for a too large file),
// and the chosen path after the text was written there.
QCoro::Task<std::optional<QByteArray>> tasarimDosyasiAc();
QCoro::Task<std::optional<QString>> tasarimDosyasiKaydet(QString onerilenAd, QString metin);

} // namespace nuvelo
