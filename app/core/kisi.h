// A party of a shipment (`Kisi`), a saved contact (`KisiKaydi`) and the contact role (`KisiRolu`).
#pragma once

#include "core/sqlite.h"

#include <QString>

#include <optional>

namespace nuvelo {

// The text with every character that is not an ASCII digit removed.
QString rakamlariAyikla(const QString& metin);

struct Kisi
{
    QString unvan;
    QString adres;
    QString telefon;
    QString vergiNo;

    // True when the name is empty after trimming: such a party is never stored as a contact.
    bool bosMu() const;
    // The seven contact columns of `kisiler` (texts trimmed, search keys derived); never the
    // usage counters or `son_kullanim`.
    sqlite::Satir satiraCevir() const;

    bool operator==(const Kisi&) const = default;
};

enum class KisiRolu { gonderen, alici };

// Stored key of a role ("gonderen", "alici"), and the usage column it counts in.
QString kisiRoluAnahtari(KisiRolu rol);
QString kisiRoluSayacSutunu(KisiRolu rol);
std::optional<KisiRolu> kisiRoluBul(const QString& anahtar);

struct KisiKaydi
{
    qint64 id = 0;
    Kisi kisi;
    int gonderenSayisi = 0;
    int aliciSayisi = 0;

    // From a row of `kisiler`: texts "" and counters 0 when missing or NULL; a missing id throws
    // KayitBicimHatasi.
    static KisiKaydi satirdanOlustur(const sqlite::Satir& satir);

    bool operator==(const KisiKaydi&) const = default;
};

} // namespace nuvelo
