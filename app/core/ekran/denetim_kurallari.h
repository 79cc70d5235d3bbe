// Rules that hold for every control of the program: the mouse wheel scrolls the page over a
// drop-down or stepper the clerk is not using, tooltips keep their one look, and a control that a
// running job takes out of use gives its focus back afterwards instead of sending the page to the
// next control.
#pragma once

#include <QString>

class QWidget;

namespace nuvelo {

namespace tema {
// The declarations of a tooltip (white 12 px text on the main text colour), in the window's style
// sheet and on every tooltip label.
QString ipucuKurali();
} // namespace tema

// Installs, once per process, the application-wide rules:
// - a drop-down (QComboBox), a spin box or a slider changes with the wheel only while it has the
//   focus (opened or reached with Tab); otherwise the wheel goes on to the scroll area around it.
//   Such controls no longer take the focus from a wheel turn either.
// - a tooltip is white text on the dark ground whatever style sheet the control under it has (an
//   ancestor's rules would otherwise colour the tooltip's label like the control's own text).
void denetimKurallariniKur();

// Takes a control out of use (disabled, or with `gizle` hidden) or gives it back; a row, a card
// or a whole page taken out of use with the controls inside it goes through here as well. Qt
// would hand the focus of a control taken out of use to the next control in the chain, a size
// drop-down or a darkness chip that the clerk's next key would change, and the scroll area would
// scroll to it; here the focus is parked on the window instead (also when another window is in
// front), where no key changes anything, and returns to the control that had it once that
// control is usable again, unless the clerk has put the focus somewhere else meanwhile.
// Every hiding or disabling of a widget that may hold the focus goes through here.
// Inside a form page (`odakKapsamiYap`) the focus goes to the form instead, see odagiGeriVer.
void kullanimdaAyarla(QWidget* denetim, bool kullanilir, bool gizle = false);

// Makes `sayfa` a form page: a page whose own keys (F2, F9) and fields are what the clerk's keys
// are for. It remembers the text field last in use inside it.
void odakKapsamiYap(QWidget* sayfa);

// Called before `giden` is deleted (a bar, a row, a card): a focus inside it goes back to the
// form it belongs to, the text field last in use on the form page around it, or the page itself
// when that field is gone or out of use, so that the page's keys and typing work at once. Outside
// a form page (settings, dialogs) the focus is parked on the window, where no key changes
// anything. Qt alone would leave the window with no focus at all: no key would reach the page.
// kullanimdaAyarla hands the focus on the same way.
void odagiGeriVer(QWidget* giden);

} // namespace nuvelo
