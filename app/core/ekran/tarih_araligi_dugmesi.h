// The period control of the shipment pages: a button naming the period (`TarihAraligiDugmesi`)
// that opens, right under itself, the preset list beside a month calendar (`TarihAraligiSecici`)
// in which a custom range is picked with two taps.
//
// Use: make the button with `tumuGoster` (offer "Tümü"), give it the current period with `ayarla`,
// and listen to `degisti`. The button reports the choice only; the page stores it (usually with
// GonderiFiltresi::donemSec), reloads, and calls `ayarla` with the new period. Dismissing the menu
// (a click outside, Escape) reports nothing.
#pragma once

#include "core/donem_secimi.h"

#include <QDateTime>
#include <QFrame>
#include <QPointer>
#include <QPushButton>

#include <optional>

class QLabel;
class QToolButton;

namespace nuvelo {

class GunIzgarasi;

// The menu's content: presets at the left ("Tümü" only with `tumuGoster`), the calendar at the
// right. Emits `secildi` once, when the clerk chooses; the owner closes the menu.
class TarihAraligiSecici : public QWidget
{
    Q_OBJECT
public:
    TarihAraligiSecici(const std::optional<TarihFiltresi>& donem, const std::optional<TarihAraligi>& aralik,
                       bool tumuGoster, const QDateTime& simdi, QWidget* ust = nullptr);

    const TarihAraligiSeciciDurumu& durum() const { return durum_; }
    // The calendar cell of a day of the month shown, in this widget's coordinates (empty when the
    // day is not shown); for tests and scripts.
    QRect gunHucresi(const QDate& gun) const;
    void gunDokun(const QDate& gun);

Q_SIGNALS:
    void secildi(const nuvelo::DonemSecimi& secim);

private:
    QWidget* donemListesi(const std::optional<TarihFiltresi>& donem, bool tumuGoster, const QDateTime& simdi);
    QWidget* takvim();
    void takvimiGuncelle();

    TarihAraligiSeciciDurumu durum_;
    QLabel* ayBasligi_ = nullptr;
    QLabel* istem_ = nullptr;
    QToolButton* onceki_ = nullptr;
    QToolButton* sonraki_ = nullptr;
    GunIzgarasi* izgara_ = nullptr;
};

class TarihAraligiDugmesi : public QPushButton
{
    Q_OBJECT
public:
    explicit TarihAraligiDugmesi(bool tumuGoster, QWidget* ust = nullptr);

    // The period shown; active look with a period, inactive without.
    void ayarla(const std::optional<TarihFiltresi>& donem, const std::optional<TarihAraligi>& aralik);
    QString etiket() const;
    bool aktifMi() const { return donem_.has_value(); }

    // Opens the menu under the button; `simdi` is the moment the presets and the calendar's limits
    // refer to while it is open.
    void menuyuAc(const QDateTime& simdi = QDateTime::currentDateTime());
    // The open menu's content, or null.
    TarihAraligiSecici* acikSecici() const { return secici_; }

Q_SIGNALS:
    void degisti(const nuvelo::DonemSecimi& secim);

private:
    void gorunumuGuncelle();

    bool tumuGoster_;
    std::optional<TarihFiltresi> donem_;
    std::optional<TarihAraligi> aralik_;
    QLabel* takvimSimgesi_;
    QLabel* metin_;
    QLabel* ok_;
    QPointer<QFrame> menu_;
    QPointer<TarihAraligiSecici> secici_;
};

} // namespace nuvelo
