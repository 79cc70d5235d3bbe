// Reading record fields from database rows: tolerant defaults for missing, NULL or wrong-typed
// values, and one typed error for the values a record cannot do without.
#pragma once

#include "core/sqlite.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace nuvelo {

// A stored record that cannot be read (a required date that is not a date, malformed frozen list
// lines). The message is Turkish and names the column and the bad value.
class KayitBicimHatasi : public std::runtime_error
{
public:
    explicit KayitBicimHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}
};

// Text of a column; "" when missing, NULL or a blob. Numbers read as their decimal text.
QString metinOku(const sqlite::Satir& satir, const QString& sutun);
// Whole number of a column; none when missing, NULL, non-numeric text or a real with a fraction.
std::optional<qint64> tamsayiOku(const sqlite::Satir& satir, const QString& sutun);
// Whole number that fits an int; `varsayilan` otherwise.
int tamsayiOku(const sqlite::Satir& satir, const QString& sutun, int varsayilan);
// Finite real of a column (integers widened, numeric text read); none otherwise.
std::optional<double> gercekOku(const sqlite::Satir& satir, const QString& sutun);
// Required id column; KayitBicimHatasi when it is not a whole number.
qint64 kimlikOku(const sqlite::Satir& satir, const QString& sutun);
// Required date column; KayitBicimHatasi when it is not an ISO date-time.
QDateTime tarihOku(const sqlite::Satir& satir, const QString& sutun);
// Optional date column: none when NULL, empty or (when `hataVer` is false) not a date.
std::optional<QDateTime> secimliTarihOku(const sqlite::Satir& satir, const QString& sutun, bool hataVer);

// Every row read into a record by `okuyucu` (a row reader such as KisiKaydi::satirdanOlustur).
template <typename Okuyucu> auto kayitlaraCevir(const QList<sqlite::Satir>& satirlar, Okuyucu okuyucu)
{
    QList<std::decay_t<decltype(okuyucu(std::declval<const sqlite::Satir&>()))>> kayitlar;
    kayitlar.reserve(satirlar.size());
    for (const sqlite::Satir& s : satirlar)
        kayitlar << okuyucu(s);
    return kayitlar;
}

// A row that did not read into its record: its id (none when the id itself is unreadable) and the
// reader's message, which names the column and the stored value.
struct OkunamayanSatir
{
    std::optional<qint64> id;
    QString hata;

    bool operator==(const OkunamayanSatir&) const = default;
};

template <typename Kayit> struct OkunanKayitlar
{
    QList<Kayit> kayitlar;
    QList<OkunamayanSatir> okunamayanlar;
};

// As kayitlaraCevir, but a row whose reader throws KayitBicimHatasi is set aside with its id
// (column `id`) instead of taking the rows around it down with it.
template <typename Okuyucu> auto okunabilenleriCevir(const QList<sqlite::Satir>& satirlar, Okuyucu okuyucu)
{
    OkunanKayitlar<std::decay_t<decltype(okuyucu(std::declval<const sqlite::Satir&>()))>> sonuc;
    sonuc.kayitlar.reserve(satirlar.size());
    for (const sqlite::Satir& s : satirlar) {
        try {
            sonuc.kayitlar << okuyucu(s);
        } catch (const KayitBicimHatasi& e) {
            sonuc.okunamayanlar << OkunamayanSatir{tamsayiOku(s, QStringLiteral("id")),
                                                   QString::fromUtf8(e.what())};
        }
    }
    return sonuc;
}

// How the clerk finds an unreadable shipment: its number with six digits, as the receipt prints
// it after the year. The year comes from the date, which is what did not read, so it is left out;
// the records search finds the shipment by these digits. "?" when the id itself did not read.
QString okunamayanNumarasi(const OkunamayanSatir& satir);
// "2 kayıt okunamadı: 000041, 000042"; the first ten numbers, then "ve N kayıt daha". Empty for none.
QString okunamayanlarMetni(const QList<OkunamayanSatir>& satirlar);
// The ids of the rows set aside (a row whose id did not read has none to give).
QList<qint64> okunamayanKimlikleri(const QList<OkunamayanSatir>& satirlar);
// What a page and its printout say of the rows they leave out, in the same words: the numbers,
// then "Bu kayıtlar <neye> dahil değildir." ("rapora", "analize", ...). Empty for none.
QString okunamayanlarDahilDegilMetni(const QList<OkunamayanSatir>& satirlar, const QString& neye);
// One warning line in the log for a load that set rows aside: where, each number and its reason.
void okunamayanlariGunlugeYaz(const QString& yer, const QList<OkunamayanSatir>& satirlar);

// The Turkish message of a required date that does not read.
QString gecersizTarihMesaji(const QString& sutun, const QString& deger);

} // namespace nuvelo
