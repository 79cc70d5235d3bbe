// Receipt test fixture: the sample shipment's values, stored under id 123, and the catalogue.
#pragma once

#include "core/gonderi.h"
#include "core/yazi_tipi_katalogu.h"
#include "printkit/belge_yapi_taslari.h"

#include <QString>
#include <QStringList>

namespace nuvelo::test {

Gonderi fisOrnekGonderisi(bool deneme = false);
YaziTipiKatalogu fisKatalogu();
SubeKimligi fisOrnekKimligi();

// Runs a poppler tool and answers its standard output (a failed run fails the test).
QString popplerCalistir(const QString& program, const QStringList& argumanlar);

} // namespace nuvelo::test
