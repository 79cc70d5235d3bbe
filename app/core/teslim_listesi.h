// A delivery list (waybill, `TeslimListesi`) and the frozen shipment lines of a cut list
// (`ListeKalemi`), kept as a JSON array in column `donuk` of `teslim_listeleri`.
#pragma once

#include "core/sqlite.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace nuvelo {

struct ListeKalemi
{
    qint64 id = 0;
    QString fisNo; // the shipment id in six digits
    QDateTime tarih;
    QString gonderen;
    QString gonderenTel;
    QString alici;
    QString aliciTel;
    QString varis;
    int adet = 1;
    std::optional<double> masraf;

    // From one object of `donuk` (or a row of the list-line query): texts "" and adet 1 when
    // missing or null; a missing id or date, or a value of the wrong type, throws KayitBicimHatasi.
    static ListeKalemi haritadanOlustur(const nlohmann::ordered_json& harita);
    static ListeKalemi haritadanOlustur(const sqlite::Satir& satir);
    // The object in the stored key order; "masraf" only when there is one.
    nlohmann::ordered_json jsonaCevir() const;

    bool operator==(const ListeKalemi&) const = default;
};

// Compact JSON array text of the lines, as column `donuk` stores it.
QString donukMetniYaz(const QList<ListeKalemi>& kalemler);
// The lines of a `donuk` text; no lines for an empty text; KayitBicimHatasi when malformed.
QList<ListeKalemi> donukMetniniCoz(const QString& donuk);

struct TeslimListesi
{
    qint64 id = 0;
    QString ad;
    QDateTime acilis;
    std::optional<QDateTime> kesilis; // none while the list is open
    QString aciklama;
    std::optional<double> masraf;
    QList<ListeKalemi> kalemler; // empty while open
    int gonderiSayisi = 0;
    int toplamAdet = 0;

    // From a row of `teslim_listeleri`, optionally with the computed columns `gonderi_sayisi` and
    // `toplam_adet`; without them the counts come from the frozen lines.
    static TeslimListesi satirdanOlustur(const sqlite::Satir& satir);
    // Open, and opened on a calendar day (local) before that of `gun`.
    bool oncedenAcikMi(const QDateTime& gun) const;
    // The cut form: id, ad and acilis kept, the rest as given, counts from the lines.
    TeslimListesi kalemlerleKopyala(const QString& yeniAciklama, std::optional<double> yeniMasraf,
                                    const QList<ListeKalemi>& yeniKalemler,
                                    const QDateTime& yeniKesilis) const;

    bool operator==(const TeslimListesi&) const = default;
};

// One step of summing pieces over lines.
int listeAdetToplayici(int toplam, const ListeKalemi& kalem);

} // namespace nuvelo
