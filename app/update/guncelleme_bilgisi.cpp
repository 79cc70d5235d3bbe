#include "update/guncelleme_bilgisi.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

namespace nuvelo {

QString calisanSurum()
{
    return QStringLiteral(NUVELO_SURUM);
}

namespace {

bool onaltiliMi(const QString& metin)
{
    return metin.size() == 64 && std::all_of(metin.begin(), metin.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

} // namespace

std::optional<GuncellemeBilgisi> guncellemeBilgisiOku(const std::optional<QString>& metin)
{
    if (!metin)
        return std::nullopt;
    QJsonParseError hata{};
    const QJsonDocument belge = QJsonDocument::fromJson(metin->toUtf8(), &hata);
    if (hata.error != QJsonParseError::NoError || !belge.isObject())
        return std::nullopt;
    const QJsonObject nesne = belge.object();
    const QJsonValue surum = nesne.value(QLatin1String("surum"));
    const QJsonValue indirme = nesne.value(QLatin1String("indirme"));
    const QJsonValue sha256 = nesne.value(QLatin1String("sha256"));
    const QJsonValue notlar = nesne.value(QLatin1String("notlar"));
    if (!surum.isString() || !indirme.isString() || !sha256.isString())
        return std::nullopt;
    if (!notlar.isUndefined() && !notlar.isString())
        return std::nullopt;

    GuncellemeBilgisi bilgi;
    bilgi.surum = surum.toString().trimmed();
    if (!surumParcala(bilgi.surum))
        return std::nullopt;
    // The installer is run with the user's rights: it may only come over TLS from a named host.
    bilgi.indirme = QUrl(indirme.toString().trimmed(), QUrl::StrictMode);
    if (!bilgi.indirme.isValid() || bilgi.indirme.scheme() != QLatin1String("https") ||
        bilgi.indirme.host().isEmpty())
        return std::nullopt;
    bilgi.sha256 = sha256.toString().trimmed().toLower();
    if (!onaltiliMi(bilgi.sha256))
        return std::nullopt;
    return bilgi;
}

std::optional<QList<qint64>> surumParcala(const QString& metin)
{
    QString s = metin.trimmed();
    if (s.startsWith(u'v') || s.startsWith(u'V'))
        s.remove(0, 1);
    s = s.section(u'+', 0, 0);
    s = s.section(u'-', 0, 0);
    const QStringList parcalar = s.split(u'.');
    if (parcalar.isEmpty() || parcalar.size() > 4)
        return std::nullopt;
    QList<qint64> sayilar;
    for (const QString& p : parcalar) {
        // Digits only: "+1", " 1" or "1e3" are no version parts. Nine digits keep every part in range.
        if (p.isEmpty() || p.size() > 9 ||
            !std::all_of(p.begin(), p.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        sayilar.append(p.toLongLong());
    }
    return sayilar;
}

std::optional<int> surumKarsilastir(const QString& metin, const QString& calisan)
{
    const auto a = surumParcala(calisan);
    const auto b = surumParcala(metin);
    if (!a || !b)
        return std::nullopt;
    const qsizetype n = std::max(a->size(), b->size());
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 x = a->value(i, 0);
        const qint64 y = b->value(i, 0);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool yeniSurumMu(const QString& metin, const QString& calisan)
{
    return surumKarsilastir(metin, calisan) == -1;
}

} // namespace nuvelo
