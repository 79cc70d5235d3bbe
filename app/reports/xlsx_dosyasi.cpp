// Writing an exported workbook; see xlsx_dosyasi.h.
#include "reports/xlsx_dosyasi.h"

#include "core/butun_dosya.h"

namespace nuvelo {

QString xlsxYolu(const QString& yol)
{
    return yol.toLower().endsWith(QStringLiteral(".xlsx")) ? yol : yol + QStringLiteral(".xlsx");
}

void xlsxDosyayaYaz(const QString& yol, const QByteArray& baytlar)
{
    if (const std::optional<QString> neden = butunDosyaYaz(yol, baytlar))
        throw XlsxKayitHatasi(QStringLiteral("%1 yazılamadı (%2)").arg(yol, *neden));
}

} // namespace nuvelo
