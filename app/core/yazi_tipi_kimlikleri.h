// The ids of the twelve font families, for readers of stored designs that must not load fonts.
#pragma once
#include <QString>

namespace nuvelo {

// True when the font catalogue has a family with exactly this id.
bool yaziTipiVarMi(const QString& kimlik);

} // namespace nuvelo
