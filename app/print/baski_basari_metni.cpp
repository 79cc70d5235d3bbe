// Success messages of the print roads, one wording for every page.
#include "print/baski_basari_metni.h"

#include "print/baski_servisi.h"

#include <QDir>
#include <QStringList>

namespace nuvelo {

namespace {

QString birlestir(const QString& konu, const QString& yuklem)
{
    if (!konu.isEmpty())
        return konu + QLatin1Char(' ') + yuklem;
    // The message starts with the predicate: "yazdırıldı" becomes "Yazdırıldı".
    return yuklem.isEmpty() ? yuklem : yuklem.at(0).toUpper() + yuklem.mid(1);
}

QString pdfYuklemi(const QString& pdfKlasoru)
{
    const QString kaydedildi = QStringLiteral("PDF olarak kaydedildi");
    if (pdfKlasoru.isEmpty())
        return kaydedildi;
    return kaydedildi + QStringLiteral(": ") + pdfKlasoruYazisi(pdfKlasoru);
}

} // namespace

QString pdfKlasoruYazisi(const QString& klasor)
{
    QString yazi;
    for (const QChar c : QDir::toNativeSeparators(klasor)) {
        yazi += c;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            yazi += QChar(0x200B);
    }
    return yazi;
}

QString baskiBasariMetni(const QString& konu, const QString& fiil, const QString& yazici,
                         const QString& pdfKlasoru)
{
    return baskiBasariMetni(konu, fiil, {BasilanParca{QString(), yazici}}, pdfKlasoru);
}

QString baskiBasariMetni(const QString& konu, const QString& fiil, const std::vector<BasilanParca>& parcalar,
                         const QString& pdfKlasoru)
{
    QStringList basilan;
    QStringList dosyaya;
    for (const BasilanParca& p : parcalar)
        (p.yazici == pdfYazicisi ? dosyaya : basilan) << p.ad;
    if (dosyaya.isEmpty())
        return birlestir(konu, fiil);
    // Named parts are named, so the clerk knows which one to look for on paper and which in the
    // folder ("fiş ile etiket", "etiket yazdırıldı, fiş …").
    const QString ile = QStringLiteral(" ile ");
    const QString pdfKismi = birlestir(dosyaya.join(ile).trimmed(), pdfYuklemi(pdfKlasoru));
    if (basilan.isEmpty())
        return birlestir(konu, pdfKismi);
    return birlestir(konu, basilan.join(ile) + QLatin1Char(' ') + fiil + QStringLiteral(", ") + pdfKismi);
}

} // namespace nuvelo
