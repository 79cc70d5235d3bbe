// Writing an exported workbook; see xlsx_dosyasi.h.
#include "reports/xlsx_dosyasi.h"

#include <QSaveFile>

namespace nuvelo {

QString xlsxYolu(const QString& yol)
{
    return yol.toLower().endsWith(QStringLiteral(".xlsx")) ? yol : yol + QStringLiteral(".xlsx");
}

void xlsxDosyayaYaz(const QString& yol, const QByteArray& baytlar)
{
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        throw XlsxKayitHatasi(QStringLiteral("%1 açılamadı (%2)").arg(yol, dosya.errorString()));
    if (dosya.write(baytlar) != baytlar.size()) {
        const QString hata = dosya.errorString();
        dosya.cancelWriting();
        throw XlsxKayitHatasi(QStringLiteral("%1 yazılamadı (%2)").arg(yol, hata));
    }
    if (!dosya.commit())
        throw XlsxKayitHatasi(QStringLiteral("%1 kaydedilemedi (%2)").arg(yol, dosya.errorString()));
}

} // namespace nuvelo
