// Saving a new shipment: the list check, the contacts upsert and the row insert in one transaction.
#pragma once

#include "core/gonderi.h"

#include <optional>
#include <stdexcept>

namespace nuvelo {

class VeritabaniServisi;

// The chosen delivery list has been cut or deleted; nothing was stored. The new-shipment screen
// shows `ekranMesaji` for it.
class ListeKapaliHatasi : public std::runtime_error
{
public:
    ListeKapaliHatasi() : std::runtime_error("Seçilen irsaliye artık açık değil") {}
    static QString ekranMesaji()
    {
        return QStringLiteral(
            "Seçili irsaliye artık açık değil (kesilmiş ya da silinmiş). Gönderi kaydedilmedi; "
            "bir liste seçip tekrar deneyin.");
    }
};

// A shipment without a valid date cannot be stored (its row would never read back).
class GonderiTarihiHatasi : public std::runtime_error
{
public:
    GonderiTarihiHatasi() : std::runtime_error("Gönderinin tarihi geçersiz; gönderi kaydedilmedi.") {}
};

// The body of GonderiDeposu::gonderiKaydet; runs inside the caller's transaction on the
// service's database and throws to have it rolled back.
Gonderi gonderiKaydetIslemi(VeritabaniServisi& servis, const Gonderi& gonderi, std::optional<qint64> listeId);

// The shipments store: saving a new shipment with its parties.
class GonderiDeposu
{
public:
    explicit GonderiDeposu(VeritabaniServisi& servis) : servis_(servis) {}

    // Stores a new shipment and its parties as contacts in one transaction and answers it with its
    // id. Throws ListeKapaliHatasi when the chosen list has been cut or deleted; any error leaves
    // the database unchanged.
    Gonderi gonderiKaydet(const Gonderi& gonderi, std::optional<qint64> listeId);

private:
    VeritabaniServisi& servis_;
};

} // namespace nuvelo
