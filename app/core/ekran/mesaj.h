// Short messages to the clerk: a snack bar at the bottom of the window, one at a time.
#pragma once

#include <QString>

class QWidget;

namespace nuvelo {

inline constexpr int mesajSuresiMs = 5000;

// Shows `metin` for 5 seconds (or `sureMs`) over the window of `ekran`, replacing the bar shown
// there; orange for a warning. Answers the bar, or null (and does nothing) when the screen is gone
// or not shown. In a dialog the bar never lies over a button: unless the dialog set aside a strip
// itself (mesajIcinYerAyir), one is made right above its last row of buttons (the dialog grows by
// the bar's height while it shows), so every dialog says its refusal in the same place.
QWidget* mesajGoster(QWidget* ekran, const QString& metin, int sureMs = mesajSuresiMs, bool turuncu = false);

// Bars over the window of `oge` stand above `oge` (a dialog's button row, say) rather than over it.
void mesajUstundeDursun(QWidget* oge);

// For a window whose controls leave no free strip (a small dialog): an empty `yer` in its layout,
// placed right above the `mesajUstundeDursun` row, is hidden until a bar is shown, then takes the
// bar's height (the window grows) and holds the bar, so that it covers no control.
void mesajIcinYerAyir(QWidget* yer);

// Takes down the bar shown over the window of `ekran`, if any (a screen's own message replaces it).
void mesajiKapat(QWidget* ekran);

// The bar currently shown over that window, or null (tests and screens that must close it).
QWidget* gosterilenMesaj(QWidget* ekran);

} // namespace nuvelo
