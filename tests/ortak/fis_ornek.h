// Receipt test fixture: the sample shipment's values, stored under id 123, and the catalogue.
#pragma once

#include "core/gonderi.h"
#include "core/yazi_tipi_katalogu.h"
#include "documents/belge_tasarimi.h"
#include "documents/yerlesim_sayfa.h"
#include "printkit/belge_yapi_taslari.h"

#include <QString>
#include <QStringList>

namespace nuvelo::test {

Gonderi fisOrnekGonderisi(bool deneme = false);
YaziTipiKatalogu fisKatalogu();
SubeKimligi fisOrnekKimligi();

// The document written under the artefact folder as <ad>.pdf; answers its path.
QString pdfKaydet(const YerlesikBelge& belge, const QString& ad);
// The default design with that template.
BelgeTasarimi sablonTasarimi(const QString& sablon);

// Runs a poppler tool and answers its standard output (a failed run fails the test).
QString popplerCalistir(const QString& program, const QStringList& argumanlar);

} // namespace nuvelo::test
