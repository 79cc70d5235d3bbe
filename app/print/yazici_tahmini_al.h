// Recognition of an installed printer: its driver information read through the spooler, then the
// same guess as for a typed name.
#pragma once
#include "labels/printer/yazici_tahmini.h"
#include "print/ham_baski_gonderici.h"

#include <qcoro/qcorotask.h>

namespace nuvelo {

// Never fails: a printer the spooler cannot describe is recognised from its name alone. The PDF
// pseudo printer is named by what it does, with no model.
QCoro::Task<YaziciTahmini> yaziciTahminiAl(QString yaziciAdi,
                                           const HamBaskiGonderici& gonderici = HamBaskiGonderici{});

} // namespace nuvelo
