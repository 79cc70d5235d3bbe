// The one open database of the process (`VeritabaniServisi`): opening with schema creation or
// upgrade, and the store operations that the pages share. Store calls are synchronous on the
// calling thread; long work (VACUUM INTO, integrity checks) is for callers to move off the UI
// thread, on a connection of its own opened on `yol()`: a transaction on `veritabani()` belongs
// to the thread that began it, and statements from another thread would land inside it.
#pragma once

#include "core/gonderi.h"
#include "core/kisi.h"
#include "core/sqlite.h"
#include "core/teslim_listesi.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace nuvelo {

// The database could not be opened, created or upgraded. The message is Turkish and ready for the
// start-up error screen; `sqliteKodu` is SQLite's extended result code (0 when none).
class VeritabaniAcmaHatasi : public std::runtime_error
{
public:
    VeritabaniAcmaHatasi(const QString& mesaj, int sqliteKodu)
        : std::runtime_error(mesaj.toStdString()), sqliteKodu_(sqliteKodu) {}
    int sqliteKodu() const { return sqliteKodu_; }

private:
    int sqliteKodu_;
};

class VeritabaniServisi
{
public:
    VeritabaniServisi(sqlite::Baglanti baglanti, QString yol);
    VeritabaniServisi(const VeritabaniServisi&) = delete;
    VeritabaniServisi& operator=(const VeritabaniServisi&) = delete;

    sqlite::Baglanti& veritabani() { return veritabani_; }
    const QString& yol() const { return yol_; }
    // Closes the connection; throws when SQLite cannot release the file (statements still open).
    // Nothing may use the service afterwards.
    void kapat();

    // --- Saving a shipment (app/shipments/gonderi_kaydi.cpp) ---
    // Stores a new shipment and its parties as contacts in one transaction and answers it with its
    // id. Throws ListeKapaliHatasi when the chosen list has been cut or deleted; any error leaves
    // the database unchanged.
    Gonderi gonderiKaydet(const Gonderi& gonderi, std::optional<qint64> listeId);
    // Upsert of one party as a contact, counting its use in `rol`; none for a party without a
    // name. Must run inside a transaction that the caller holds on `veritabani()`.
    std::optional<qint64> kisiKaydet(const Kisi& kisi, KisiRolu rol, const QString& zaman);

    // --- Contacts (app/shipments/kisi_deposu.cpp) ---
    // The contacts screen list: every word must match, ordered by name key, at most 1000.
    QList<KisiKaydi> kisileriListele(const QString& metin);
    // Ranked suggestions: name-prefix matches of the first word first, then usage (in `rol`, or in
    // both roles), then the most recent use.
    QList<KisiKaydi> kisiAra(const QString& metin, int sinir, std::optional<KisiRolu> rol = std::nullopt);
    qint64 kisiEkle(const Kisi& kisi, KisiRolu rol);
    int kisiGuncelle(qint64 id, const Kisi& kisi);
    std::optional<KisiKaydi> kisiGetir(qint64 id);

    // --- Delivery lists (app/shipments/teslim_listesi_deposu.cpp) ---
    QList<TeslimListesi> acikListeleriGetir();
    // Lists cut from midnight of `baslangic` up to (not including) midnight after `bitis`.
    QList<TeslimListesi> kesilmisListeleriGetir(const QDate& baslangic, const QDate& bitis);
    std::optional<TeslimListesi> listeGetir(qint64 listeId);
    QList<ListeKalemi> listeGonderileriGetir(qint64 listeId);
    // Throws ListeAdiBosHatasi for a name that is empty after trimming.
    TeslimListesi listeOlustur(const QString& ad);
    // False, and nothing changed, for a cut list or a missing one.
    bool listeSil(qint64 listeId);
    // False, and nothing changed, when the shipment is missing or cancelled, its current list is
    // cut, or the target is missing or cut. None as target takes the shipment out of its list.
    bool gonderiListesiDegistir(qint64 gonderiId, std::optional<qint64> hedefListeId);

private:
    sqlite::Baglanti veritabani_;
    QString yol_;
};

// Opens (creating when missing) the database at `yol`, creates the schema in a new file or
// upgrades an older one, all in one exclusive transaction. A file written by a newer release is
// opened as it is. Throws VeritabaniAcmaHatasi; after a failure the file is as it was.
// `kilitBeklemesiMs`: how long to wait for another program's lock before giving up.
std::unique_ptr<VeritabaniServisi> veritabaniniAc(const QString& yol, int kilitBeklemesiMs = 5000);

} // namespace nuvelo
