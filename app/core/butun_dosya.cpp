// Whole-file writes; see butun_dosya.h.
#include "core/butun_dosya.h"

#include <QSaveFile>

namespace nuvelo {

std::optional<QString> butunDosyaYaz(const QString& yol, const QByteArray& baytlar)
{
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        return dosya.errorString();
    if (dosya.write(baytlar) != baytlar.size() || !dosya.flush()) {
        const QString neden = dosya.errorString();
        dosya.cancelWriting();
        return neden;
    }
    if (!dosya.commit())
        return dosya.errorString();
    return std::nullopt;
}

} // namespace nuvelo
