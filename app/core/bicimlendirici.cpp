// Shared text formatters; see bicimlendirici.h.
#include "core/bicimlendirici.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace nuvelo {

QString tarihSaatYaz(const QDateTime& zaman)
{
    // The C locale keeps the digits ASCII on every system.
    return QLocale::c().toString(zaman, QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString paraYaz(double tutar)
{
    if (std::isnan(tutar))
        return QStringLiteral("NaN");
    const bool negatif = std::signbit(tutar);
    if (std::isinf(tutar))
        return negatif ? QStringLiteral("-∞") : QStringLiteral("∞");

    const bool tam = tutar == std::round(tutar);
    // Built by hand instead of through QLocale(Turkish): the symbols must not depend on the
    // locale data the platform ships.
    const QString duz = QString::number(std::fabs(tutar), 'f', tam ? 0 : 2);
    const qsizetype nokta = duz.indexOf(QLatin1Char('.'));
    const QString tamKisim = nokta < 0 ? duz : duz.left(nokta);

    QString sonuc;
    sonuc.reserve(duz.size() + duz.size() / 3 + 1);
    for (qsizetype i = 0; i < tamKisim.size(); ++i) {
        if (i > 0 && (tamKisim.size() - i) % 3 == 0)
            sonuc += QLatin1Char('.');
        sonuc += tamKisim.at(i);
    }
    if (nokta >= 0)
        sonuc += QLatin1Char(',') + duz.mid(nokta + 1);

    // A tiny negative amount that rounds to zero would otherwise read "-0,00".
    const bool sifir = std::all_of(sonuc.cbegin(), sonuc.cend(), [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('.') || c == QLatin1Char(',');
    });
    if (negatif && !sifir)
        sonuc.prepend(QLatin1Char('-'));
    return sonuc;
}

QString belgeNoYaz(const QDateTime& tarih, const QString& numara)
{
    if (numara.isEmpty())
        return QStringLiteral("—");
    return QStringLiteral("F-") + QString::number(tarih.date().year()) + QLatin1Char('-') + numara;
}

QString altiHane(qint64 sayi)
{
    return QString::number(sayi).rightJustified(6, QLatin1Char('0'));
}
QString ikiHane(qint64 sayi)
{
    return ikiHane(QString::number(sayi));
}
QString ikiHane(const QString& metin)
{
    return metin.rightJustified(2, QLatin1Char('0'));
}

QString turkceKucukHarf(const QString& metin)
{
    QString sonuc = metin;
    sonuc.replace(QChar(0x0130), QLatin1Char('i')); // İ
    sonuc.replace(QLatin1Char('I'), QChar(0x0131)); // ı
    return sonuc.toLower();
}

QString aramaAnahtari(const QString& metin)
{
    const QString kucuk = turkceKucukHarf(metin);
    QString sonuc;
    sonuc.reserve(kucuk.size());
    bool bosluk = false; // a separator is waiting to be written before the next kept character
    for (QChar c : kucuk) {
        switch (c.unicode()) {
        case 0x0131:
            c = QLatin1Char('i');
            break; // ı
        case 0x015F:
            c = QLatin1Char('s');
            break; // ş
        case 0x011F:
            c = QLatin1Char('g');
            break; // ğ
        case 0x00FC:
            c = QLatin1Char('u');
            break; // ü
        case 0x00F6:
            c = QLatin1Char('o');
            break; // ö
        case 0x00E7:
            c = QLatin1Char('c');
            break; // ç
        case 0x00E2:
            c = QLatin1Char('a');
            break; // â
        case 0x00EE:
            c = QLatin1Char('i');
            break; // î
        case 0x00FB:
            c = QLatin1Char('u');
            break; // û
        default:
            break;
        }
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
            if (bosluk && !sonuc.isEmpty())
                sonuc += QLatin1Char(' ');
            bosluk = false;
            sonuc += c;
        } else {
            bosluk = true;
        }
    }
    return sonuc;
}

} // namespace nuvelo
