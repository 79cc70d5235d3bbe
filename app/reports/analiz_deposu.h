// What the analysis and end-of-day pages read of the shipments: the totals of a period
// (`AnalizOzeti`), the expenses of delivery lists cut in it, the spread over months, days and
// names (`AnalizDagilimi`), and the rules the analysis page compares periods by.
#pragma once

#include "core/kisi.h"
#include "core/sqlite.h"
#include "core/tarih_filtresi.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace nuvelo {

class VeritabaniServisi;

// Runs the reads of one page load in one read transaction, so that a shipment saved meanwhile
// counts in every figure of the page or in none. Inside a caller's transaction it runs in that.
template <typename Okuma> auto tekOkumada(sqlite::Baglanti& baglanti, Okuma&& okuma)
{
    if (baglanti.islemdeMi())
        return okuma();
    return sqlite::islemde(baglanti, std::forward<Okuma>(okuma), sqlite::Islem::Kilit::Ertelenmis);
}

// Totals of the shipments under a condition; `sayi`, `adet`, `toplam`, `ucretli` and `masraf`
// count only valid (not cancelled) shipments, `iptal` the cancelled ones.
struct AnalizOzeti
{
    qint64 sayi = 0;
    qint64 adet = 0;
    double toplam = 0;
    qint64 ucretli = 0;
    qint64 iptal = 0;
    double masraf = 0;

    double kalan() const { return toplam - masraf; }
    // The fee sum over the shipments that have a fee; 0 when none has.
    double ortalama() const { return ucretli > 0 ? toplam / double(ucretli) : 0; }
    // The same totals with list expenses added to `masraf`.
    AnalizOzeti masrafEkle(double tutar) const;

    bool operator==(const AnalizOzeti&) const = default;
};

struct AnalizAySatiri
{
    QString ay; // "yyyy-MM"
    qint64 sayi = 0;
    double toplam = 0;
    bool operator==(const AnalizAySatiri&) const = default;
};

struct AnalizGunSatiri
{
    QString gun; // "yyyy-MM-dd"
    qint64 sayi = 0;
    double toplam = 0;
    bool operator==(const AnalizGunSatiri&) const = default;
};

struct AnalizKisiSatiri
{
    QString ad;
    qint64 sayi = 0;
    double toplam = 0;
    bool operator==(const AnalizKisiSatiri&) const = default;
};

struct AnalizDagilimi
{
    QList<AnalizAySatiri> aylar;
    QList<AnalizGunSatiri> gunler;
    QList<AnalizKisiSatiri> kisiler; // at most 8, most shipments first
    bool gondericiMi = true;         // `kisiler` are senders (else recipients)
    bool operator==(const AnalizDagilimi&) const = default;
};

inline constexpr int analizKisiSiniri = 8;

// The analysis queries; cheap to make over the open connection. Database errors propagate.
class AnalizDeposu
{
public:
    explicit AnalizDeposu(sqlite::Baglanti& baglanti) : vt_(baglanti) {}
    explicit AnalizDeposu(VeritabaniServisi& veritabani);

    // Days are whole calendar days, both ends included; none = open on that side. The ids in
    // `haric` (rows that did not read) count nowhere.
    AnalizOzeti analizOzetiGetir(std::optional<QDate> bas, std::optional<QDate> bit,
                                 std::optional<qint64> kisiId = std::nullopt,
                                 std::optional<KisiRolu> rol = std::nullopt, const QList<qint64>& haric = {});
    // Expenses of the delivery lists cut in the range; open lists never count.
    double listeMasraflariToplami(std::optional<QDate> bas, std::optional<QDate> bit);
    AnalizDagilimi analizDagilimiGetir(std::optional<QDate> bas, std::optional<QDate> bit,
                                       std::optional<qint64> kisiId = std::nullopt,
                                       std::optional<KisiRolu> rol = std::nullopt,
                                       const QList<qint64>& haric = {});

private:
    sqlite::Baglanti& vt_;
};

// The period of as many calendar days that ends the day before the range starts; none without a
// range. Counted in days, so a daylight-saving change inside the range changes nothing.
std::optional<TarihAraligi> oncekiDonem(const std::optional<TarihAraligi>& aralik);

// The note under a card comparing a value with the previous period's: "Önceki dönemle aynı",
// "Önceki döneme göre %25 fazla" / "… az" (percentage rounded half away from zero),
// "Önceki dönemde yoktu"; none without a previous period or when both are 0.
std::optional<QString> karsilastirmaNotu(double deger, std::optional<double> onceki);

// Whole calendar days from the start to the end of a range, plus one.
int gunSayisi(const TarihAraligi& aralik);

} // namespace nuvelo
