// Whole-file writes; see butun_dosya.h.
#include "core/butun_dosya.h"
#include "core/dosya_hatasi.h"

#include <QSaveFile>

namespace nuvelo {

std::optional<QString> butunDosyaYaz(const QString& yol, const QByteArray& baytlar)
{
    // QSaveFile collects the bytes in a temporary file, so until commit() the target keeps its old
    // content.
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        return dosyaHataNedeni(dosya);
    // The flush brings out a full disk while cancelling is still possible.
    if (dosya.write(baytlar) != baytlar.size() || !dosya.flush()) {
        const QString neden = dosyaHataNedeni(dosya);
        dosya.cancelWriting();
        return neden;
    }
    if (!dosya.commit())
        return dosyaHataNedeni(dosya);
    return std::nullopt;
}

} // namespace nuvelo
