// The shipment filter that the records and analysis pages share (`GonderiFiltresi`): period, range,
// contact and role, kept between runs in five rows of the settings table.
#pragma once

#include "core/kisi.h"
#include "core/tarih_filtresi.h"
#include "records/kayit_deposu.h"

#include <QDateTime>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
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

    const std::optional<TarihFiltresi>& donem() const { return p_.donem; }
    const std::optional<TarihAraligi>& aralik() const { return p_.aralik; }
    const std::optional<KisiKaydi>& kisi() const { return p_.kisi; }
    const std::optional<KisiRolu>& rol() const { return p_.rol; }
    VeritabaniServisi* veritabani() const { return veritabani_; }

    // Remembers the database, then reads the five keys on a worker (a locked book never holds the
    // window). Never throws: a failing read is logged and leaves this and the later parts as they
    // were. An absent `filtre_tarih` or `filtre_rol` leaves its part as it was; presets other than
    // `aralik` are recomputed for `simdi`. The filter may be destroyed while it reads.
    QCoro::Task<> yukle(VeritabaniServisi& veritabani, QDateTime simdi = QDateTime::currentDateTime());
    // Starts writing the five keys (the two range keys only with a range) on the write worker, in
    // the order of the changes. Nothing without a database; a failure is logged, nothing else: the
    // filter in use is the one held here, and all of it or none is written.
    void kaydet();

    // Each setter stores the filter at once. A period without a range gets the preset's range for
    // now; a range that ends before it starts is refused (answer false, nothing changes).
    bool donemSec(std::optional<TarihFiltresi> donem, std::optional<TarihAraligi> aralik);
    void kisiSec(std::optional<KisiKaydi> kisi);
    void rolSec(std::optional<KisiRolu> rol);

    // The query of the current period, contact and role with a search text.
    GonderiSorgusu sorgu(const QString& arama = {}, bool iptalHaric = false) const;

    // The four parts, as a worker reads and writes them.
    struct Parcalar
    {
        std::optional<TarihFiltresi> donem;
        std::optional<TarihAraligi> aralik;
        std::optional<KisiKaydi> kisi;
        std::optional<KisiRolu> rol = KisiRolu::gonderen;
    };

private:
    Parcalar p_;
    VeritabaniServisi* veritabani_ = nullptr;
    // Dies with the filter: a read that answers later leaves it alone.
    std::shared_ptr<const bool> canli_ = std::make_shared<const bool>(true);
};

// Suggestions of the contact filter for the text in its field: at most 8 contacts of either role,
// ranked as the contact search ranks them; none (and no query) for a blank text.
QCoro::Task<QList<KisiKaydi>> firmaSecenekleriGetir(VeritabaniServisi& veritabani, QString metin);

} // namespace nuvelo
