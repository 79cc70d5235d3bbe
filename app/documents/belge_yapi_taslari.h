// Building blocks shared by the receipt, the list document and the label road: Turkish
// upper-casing, text measuring, the office identity, the font choice and the test watermark.
#pragma once

#include <QString>

namespace nuvelo {

// "i" → "İ" and "ı" → "I" first, then ordinary Unicode upper-casing, so izmir → İZMİR.
QString turkceBuyukHarf(const QString& metin);

} // namespace nuvelo
