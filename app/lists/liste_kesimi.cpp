/*
 * Closes an open list for good, provided it still holds exactly the lines that were printed, and
 * returns the list as cut. No value means that nothing was written.
 */
#include "lists/liste_kesimi.h"

#include "core/iso_tarih.h"
#include "core/sqlite.h"
#include "core/veritabani_servisi.h"

namespace nuvelo {

std::optional<TeslimListesi> listeKes(VeritabaniServisi& vt, qint64 listeId, const QString& aciklama,
                                      std::optional<double> masraf, const QDateTime& kesilis,
                                      const QList<ListeKalemi>& basilanKalemler)
{
    // The reads and the write share one write transaction: nothing can join or leave the list
    // between the check and the update.
    return sqlite::islemde(vt.veritabani(), [&]() -> std::optional<TeslimListesi> {
        const std::optional<TeslimListesi> liste = vt.listeGetir(listeId);
        // A list that is gone or already cut ends here, so a second cut cannot overwrite the first
        // one's time, note or lines.
        if (!liste || liste->kesilis)
            return std::nullopt;
        const QList<ListeKalemi> kalemler = vt.listeGonderileriGetir(listeId);
        // The empty test is needed by itself: two empty lists are equal and would pass the
        // comparison. Order counts too, so the same lines in another order are refused.
        if (kalemler.isEmpty() || kalemler != basilanKalemler)
            return std::nullopt;
        const QString temizAciklama = aciklama.trimmed();
        // A missing expense is stored as NULL, which keeps it apart from an expense of 0.
        vt.veritabani().calistir(
            QStringLiteral("UPDATE teslim_listeleri SET kesilis = ?, aciklama = ?, masraf = ?, donuk = ? "
                           "WHERE id = ? AND kesilis IS NULL"),
            {isoTarihYaz(kesilis), temizAciklama, masraf ? QVariant(*masraf) : QVariant(), donukMetniYaz(kalemler),
             listeId});
        return liste->kalemlerleKopyala(temizAciklama, masraf, kalemler, kesilis);
    });
}

} // namespace nuvelo
