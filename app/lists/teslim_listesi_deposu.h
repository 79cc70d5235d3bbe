// The delivery list store (`TeslimListesiDeposu`) and its input error.
#pragma once

#include "core/kayit_okuma.h"
#include "core/teslim_listesi.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace nuvelo {

class VeritabaniServisi;

// listeOlustur with a name that is empty after trimming; nothing is written.
class ListeAdiBosHatasi : public std::runtime_error
{
public:
    ListeAdiBosHatasi() : std::runtime_error("Liste adı boş olamaz") {}
};

// The delivery list store over the process's database.
class TeslimListesiDeposu
{
public:
    explicit TeslimListesiDeposu(VeritabaniServisi& servis) : servis_(servis) {}

    // Every getter counts a list's live shipments whose rows read, open or cut alike: a shipment
    // that does not read is in no count.
    QList<TeslimListesi> acikListeleriGetir();
    // Lists cut from midnight of `baslangic` up to (not including) midnight after `bitis`; the
    // shipments left out of their counts are added to `okunamayanlar` when given.
    QList<TeslimListesi> kesilmisListeleriGetir(const QDate& baslangic, const QDate& bitis,
                                                QList<OkunamayanSatir>* okunamayanlar = nullptr);
    std::optional<TeslimListesi> listeGetir(qint64 listeId);
    // The live lines of a list, whole: KayitBicimHatasi naming the shipments that do not read, since
    // a list is printed and cut only with every one of its shipments.
    QList<ListeKalemi> listeGonderileriGetir(qint64 listeId);
    // The same lines for looking at: a shipment that does not read is set aside with its id.
    OkunanKayitlar<ListeKalemi> listeGonderileriOku(qint64 listeId);
    // Throws ListeAdiBosHatasi for a name that is empty after trimming.
    TeslimListesi listeOlustur(const QString& ad);
    // False, and nothing changed, for a cut list or a missing one.
    bool listeSil(qint64 listeId);
    // False, and nothing changed, when the shipment is missing or cancelled, its current list is
    // cut, or the target is missing or cut. None as target takes the shipment out of its list.
    bool gonderiListesiDegistir(qint64 gonderiId, std::optional<qint64> hedefListeId);
    // Closes a list after its waybill printed, in one write transaction: stores the cut time, the
    // trimmed description and the expense and freezes the lines. None, nothing written, when the
    // list is gone, already cut, has no live line, or its live lines are no longer the ones
    // printed (`basilanKalemler`: a shipment joined, left, was cancelled or corrected meanwhile).
    std::optional<TeslimListesi> listeKes(qint64 listeId, const QString& aciklama,
                                          std::optional<double> masraf, const QDateTime& kesilis,
                                          const QList<ListeKalemi>& basilanKalemler);

private:
    VeritabaniServisi& servis_;
};

} // namespace nuvelo
