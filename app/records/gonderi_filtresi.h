// The shipment filter that the records and analysis pages share (`GonderiFiltresi`): period, range,
// contact and role, kept between runs in five rows of the settings table.
#pragma once

#include "core/kisi.h"
#include "core/tarih_filtresi.h"
#include "records/kayit_deposu.h"

#include <QDateTime>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace nuvelo {

class VeritabaniServisi;

// Settings keys of the filter.
namespace filtreAnahtari {
inline const QString tarih = QStringLiteral("filtre_tarih");         // preset name or "tumu"
inline const QString baslangic = QStringLiteral("filtre_baslangic"); // yyyy-MM-dd, only with a range
inline const QString bitis = QStringLiteral("filtre_bitis");
inline const QString kisi = QStringLiteral("filtre_kisi"); // contact id or ""
inline const QString rol = QStringLiteral("filtre_rol");   // "gonderen", "alici", "ikisi"
} // namespace filtreAnahtari

// One object, owned by the home shell and handed by reference to the pages that read and change
// it; pages read its fields each time they load, so a change made on one page shows on the next.
// `donem` and `aralik` are set together: no period means no range.
class GonderiFiltresi
{
public:
    GonderiFiltresi() = default;
    GonderiFiltresi(const GonderiFiltresi&) = delete;
    GonderiFiltresi& operator=(const GonderiFiltresi&) = delete;

    const std::optional<TarihFiltresi>& donem() const { return donem_; }
    const std::optional<TarihAraligi>& aralik() const { return aralik_; }
    const std::optional<KisiKaydi>& kisi() const { return kisi_; }
    const std::optional<KisiRolu>& rol() const { return rol_; }
    VeritabaniServisi* veritabani() const { return veritabani_; }

    // Remembers the database, then reads the five keys. Never throws: a failing read is logged and
    // leaves this and the later parts as they were. An absent `filtre_tarih` or `filtre_rol` leaves
    // its part as it was; presets other than `aralik` are recomputed for `simdi`.
    void yukle(VeritabaniServisi& veritabani, const QDateTime& simdi = QDateTime::currentDateTime());
    // Writes the five keys (the two range keys only with a range). Nothing without a database;
    // never throws: a failure is logged and the later keys are not written.
    void kaydet();

    // Each setter stores the filter at once. A period without a range gets the preset's range for
    // now; a range that ends before it starts is refused (answer false, nothing changes).
    bool donemSec(std::optional<TarihFiltresi> donem, std::optional<TarihAraligi> aralik);
    void kisiSec(std::optional<KisiKaydi> kisi);
    void rolSec(std::optional<KisiRolu> rol);

    // The query of the current period, contact and role with a search text.
    GonderiSorgusu sorgu(const QString& arama = {}, bool iptalHaric = false) const;

private:
    std::optional<TarihFiltresi> donem_;
    std::optional<TarihAraligi> aralik_;
    std::optional<KisiKaydi> kisi_;
    std::optional<KisiRolu> rol_ = KisiRolu::gonderen;
    VeritabaniServisi* veritabani_ = nullptr;
};

// Suggestions of the contact filter for the text in its field: at most 8 contacts of either role,
// ranked as the contact search ranks them; none (and no query) for a blank text.
QCoro::Task<QList<KisiKaydi>> firmaSecenekleriGetir(VeritabaniServisi& veritabani, QString metin);

} // namespace nuvelo
