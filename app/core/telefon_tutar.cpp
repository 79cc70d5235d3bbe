// Phone and amount fields; see telefon_tutar.h.
#include "core/telefon_tutar.h"

#include <QRegularExpression>

#include <cmath>

namespace nuvelo {

// Strips the input to its ASCII digits, brings the known spellings to eleven digits starting with
// 0, and groups only that form as 4-3-2-2. Other lengths fall through to the trimmed input.
QString telefonBicimle(const QString& metin)
{
    QString rakamlar;
    for (QChar c : metin)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            rakamlar += c;

    // "5321234567" becomes "05321234567" here.
    if (rakamlar.size() == 10 && rakamlar.startsWith(QLatin1Char('5')))
        rakamlar.prepend(QLatin1Char('0'));
    // "+90 532 123 45 67" leaves twelve digits; the 90 is swapped for 0.
    if (rakamlar.size() == 12 && rakamlar.startsWith(QLatin1String("90")))
        rakamlar = QLatin1Char('0') + rakamlar.right(10);
    if (rakamlar.size() == 11 && rakamlar.startsWith(QLatin1Char('0')))
        return rakamlar.left(4) + QLatin1Char(' ') + rakamlar.mid(4, 3) + QLatin1Char(' ') +
               rakamlar.mid(7, 2) + QLatin1Char(' ') + rakamlar.mid(9, 2);
    return metin.trimmed();
}

std::optional<double> tutarOku(const QString& metin)
{
    // The Unicode option makes \s match a no-break space too, which pasted amounts may carry.
    static const QRegularExpression atilacak(QStringLiteral("tl|₺|\\s"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::UseUnicodePropertiesOption);
    // Without a comma, dots group thousands only if three digits follow each: "1.250" reads as
    // 1250, "1.25" as 1.25.
    static const QRegularExpression binlikli(QStringLiteral(R"(^\d{1,3}(\.\d{3})+$)"));
    static const QRegularExpression sayi(QStringLiteral(R"(^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?$)"));

    QString kalan = metin;
    kalan.remove(atilacak);
    if (kalan.isEmpty())
        return std::nullopt;
    if (kalan.contains(QLatin1Char(','))) {
        // Comma written: it is the decimal separator and dots group thousands.
        kalan.remove(QLatin1Char('.'));
        kalan.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (binlikli.match(kalan).hasMatch()) {
        kalan.remove(QLatin1Char('.'));
    }
    if (!sayi.match(kalan).hasMatch())
        return std::nullopt;
    bool tamam = false;
    const double tutar = kalan.toDouble(&tamam);
    // "1e999" fits the pattern but overflows, so it is refused here.
    if (!tamam || !std::isfinite(tutar) || tutar < 0)
        return std::nullopt;
    return tutar == 0 ? 0.0 : tutar; // "-0" is plain zero
}

} // namespace nuvelo
