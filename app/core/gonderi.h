// One shipment as stored in table `gonderiler`: the record, its row reader and its column map.
#pragma once

#include "core/kisi.h"
#include "core/sqlite.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace nuvelo {

struct Gonderi
{
    std::optional<qint64> id; // none before the shipment is stored
    QDateTime tarih;
    QString sube;
    QString duzenleyen;
    QString duzenleyenTelefon;
    Kisi gonderen;
    Kisi alici; // its vergiNo is never stored
    int adet = 1;
    QString kargoCinsi;
    QString en;
    QString boy;
    QString yuks;
    QString kg;
    QString aracBilgisi;
    std::optional<double> ucret;
    std::optional<double> masraf;
    bool deneme = false; // only the sample shipment of test prints and previews
    bool iptal = false;
    std::optional<QDateTime> iptalTarih;
    QString iptalNeden;
    QString duzeltme; // correction log, one line per correction

    // From a row of `gonderiler`. Missing or NULL values take their defaults; a `tarih` that is
    // not an ISO date-time throws KayitBicimHatasi; a bad `iptal_tarih` only reads as none.
    static Gonderi haritadanOlustur(const sqlite::Satir& satir);
    // The 20 data columns in table order, from `tarih` to `masraf`; not the id, contact ids,
    // search text, list, cancellation or correction columns.
    sqlite::Satir satiraCevir() const;
    // The folded search text of column `arama`: key of the nine texts, a blank, the sender's
    // phone digits, a blank, the recipient's phone digits.
    QString aramaMetni() const;
    Gonderi idIleKopyala(qint64 yeniId) const;

    bool operator==(const Gonderi&) const = default;
};

// The correction log without expense lines (" · Masraf: "), which older releases wrote there.
QString duzeltmeKaydiniTemizle(const QString& kayit);

} // namespace nuvelo
