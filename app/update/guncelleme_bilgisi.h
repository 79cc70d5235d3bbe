// What the update manifest "surum.json" says about the newest release, its strict reader and the
// comparison of version texts with the running program's version.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace nuvelo {

// The version text this program writes everywhere as its own ("1.5.1").
QString calisanSurum();

struct GuncellemeBilgisi
{
    QString surum;  // trimmed
    QUrl indirme;   // always https with a host
    QString sha256; // 64 lower-case hex digits

    bool operator==(const GuncellemeBilgisi&) const = default;
};

// The manifest's rules: an object with the texts "surum" (a version), "indirme" (an https address
// with a host), "sha256" (64 hex digits, any case, blanks around allowed) and an optional text
// "notlar"; other keys are ignored. Anything else, none included, gives none.
std::optional<GuncellemeBilgisi> guncellemeBilgisiOku(const std::optional<QString>& metin);

// "v1.5.1-beta+7" → {1, 5, 1}: a leading v dropped, what follows "+" and then "-" cut off, 1 to 4
// parts of decimal digits. None when the text does not read that way.
std::optional<QList<qint64>> surumParcala(const QString& metin);

// −1 when `calisan` is older than `metin`, 0 when equal (missing parts count 0), 1 when newer;
// none when either does not read.
std::optional<int> surumKarsilastir(const QString& metin, const QString& calisan = calisanSurum());

// True exactly when `metin` names a newer version than `calisan`.
bool yeniSurumMu(const QString& metin, const QString& calisan = calisanSurum());

} // namespace nuvelo
