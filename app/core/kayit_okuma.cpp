#include "core/kayit_okuma.h"

#include "core/bicimlendirici.h"
#include "core/gunluk_servisi.h"
#include "core/iso_tarih.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace nuvelo {

QString metinOku(const sqlite::Satir& satir, const QString& sutun)
{
    const QVariant d = satir.deger(sutun);
    if (d.isNull())
        return QString(QLatin1String(""));
    switch (d.typeId()) {
    case QMetaType::QString:
        return d.toString();
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(d.toLongLong());
    case QMetaType::Double:
        return QString::number(d.toDouble(), 'g', 17);
    default:
        return QString(QLatin1String(""));
    }
}

std::optional<qint64> tamsayiOku(const sqlite::Satir& satir, const QString& sutun)
{
    const QVariant d = satir.deger(sutun);
    if (d.isNull())
        return std::nullopt;
    switch (d.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return d.toLongLong();
    case QMetaType::Double: {
        const double x = d.toDouble();
        // 2^63 itself is out of range; the bound below is exactly representable.
        if (!std::isfinite(x) || x != std::trunc(x) || std::fabs(x) >= 9.2233720368547758e18)
            return std::nullopt;
        return static_cast<qint64>(x);
    }
    case QMetaType::QString: {
        bool tamam = false;
        const qint64 n = d.toString().trimmed().toLongLong(&tamam);
        return tamam ? std::optional<qint64>(n) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

int tamsayiOku(const sqlite::Satir& satir, const QString& sutun, int varsayilan)
{
    const std::optional<qint64> n = tamsayiOku(satir, sutun);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return varsayilan;
    return static_cast<int>(*n);
}

std::optional<double> gercekOku(const sqlite::Satir& satir, const QString& sutun)
{
    const QVariant d = satir.deger(sutun);
    if (d.isNull())
        return std::nullopt;
    double x = 0;
    switch (d.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        x = d.toDouble();
        break;
    case QMetaType::QString: {
        bool tamam = false;
        x = d.toString().trimmed().toDouble(&tamam);
        if (!tamam)
            return std::nullopt;
        break;
    }
    default:
        return std::nullopt;
    }
    return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

qint64 kimlikOku(const sqlite::Satir& satir, const QString& sutun)
{
    const std::optional<qint64> n = tamsayiOku(satir, sutun);
    if (!n)
        throw KayitBicimHatasi(
            QStringLiteral("Kayıt okunamadı: \"%1\" sütununda geçerli bir numara yok.").arg(sutun));
    return *n;
}

QString gecersizTarihMesaji(const QString& sutun, const QString& deger)
{
    return QStringLiteral("Kayıt okunamadı: \"%1\" sütunundaki \"%2\" geçerli bir tarih değil.")
        .arg(sutun, deger);
}

QDateTime tarihOku(const sqlite::Satir& satir, const QString& sutun)
{
    const QString metin = metinOku(satir, sutun);
    const std::optional<QDateTime> t = isoTarihCoz(metin);
    if (!t)
        throw KayitBicimHatasi(gecersizTarihMesaji(sutun, metin));
    return *t;
}

std::optional<QDateTime> secimliTarihOku(const sqlite::Satir& satir, const QString& sutun, bool hataVer)
{
    const QString metin = metinOku(satir, sutun);
    if (metin.isEmpty())
        return std::nullopt;
    const std::optional<QDateTime> t = isoTarihCoz(metin);
    if (!t && hataVer)
        throw KayitBicimHatasi(gecersizTarihMesaji(sutun, metin));
    return t;
}

QString okunamayanNumarasi(const OkunamayanSatir& satir)
{
    return satir.id ? altiHane(*satir.id) : QStringLiteral("?");
}

QString okunamayanlarMetni(const QList<OkunamayanSatir>& satirlar)
{
    if (satirlar.isEmpty())
        return {};
    constexpr qsizetype gosterilen = 10;
    QStringList numaralar;
    for (qsizetype i = 0; i < satirlar.size() && i < gosterilen; ++i)
        numaralar << okunamayanNumarasi(satirlar.at(i));
    QString metin = QString::number(satirlar.size()) + QStringLiteral(" kayıt okunamadı: ") +
                    numaralar.join(QStringLiteral(", "));
    if (satirlar.size() > gosterilen)
        metin += QStringLiteral(" ve ") + QString::number(satirlar.size() - gosterilen) +
                 QStringLiteral(" kayıt daha");
    return metin;
}

QList<qint64> okunamayanKimlikleri(const QList<OkunamayanSatir>& satirlar)
{
    QList<qint64> kimlikler;
    for (const OkunamayanSatir& s : satirlar)
        if (s.id)
            kimlikler << *s.id;
    return kimlikler;
}

QString okunamayanlarDahilDegilMetni(const QList<OkunamayanSatir>& satirlar, const QString& neye)
{
    if (satirlar.isEmpty())
        return {};
    return okunamayanlarMetni(satirlar) + QStringLiteral(". Bu kayıtlar ") + neye +
           QStringLiteral(" dahil değildir.");
}

void okunamayanlariGunlugeYaz(const QString& yer, const QList<OkunamayanSatir>& satirlar)
{
    if (satirlar.isEmpty())
        return;
    QStringList parcalar;
    for (const OkunamayanSatir& s : satirlar)
        parcalar << okunamayanNumarasi(s) + QStringLiteral(" (") + s.hata + QLatin1Char(')');
    gunlukUyari(QStringLiteral("genel"), yer + QStringLiteral(": ") + QString::number(satirlar.size()) +
                                             QStringLiteral(" kayıt okunamadı, gösterilmiyor: ") +
                                             parcalar.join(QStringLiteral("; ")));
}

} // namespace nuvelo
