// Qt's own Turkish texts, so that its standard dialogs and buttons ("Evet", "Yazdır", "Ad") speak
// Turkish: qtbase_tr.qm from the "translations" folder beside the program (the Windows package)
// or from Qt's translations folder (Debian's qt6-translations-l10n).
#pragma once

namespace nuvelo {

// Makes Turkish (Turkey) the default locale, so that Qt's widgets write Turkish dates, and installs
// the translation on the application; false (with a warning in the log) when no qtbase_tr.qm can be
// found, and Qt's texts then stay English.
bool qtCevirileriniYukle();

} // namespace nuvelo
