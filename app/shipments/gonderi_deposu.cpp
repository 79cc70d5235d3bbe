#include "shipments/gonderi_deposu.h"

#include "contacts/kisi_deposu.h"
#include "core/bicimlendirici.h"
#include "core/iso_tarih.h"
#include "core/veritabani_servisi.h"

#include <sqlite3.h>

namespace nuvelo {

Gonderi gonderiKaydetIslemi(VeritabaniServisi& servis, const Gonderi& gonderi, std::optional<qint64> listeId)
{
    sqlite::Baglanti& vt = servis.veritabani();
    if (!gonderi.tarih.isValid())
        throw GonderiTarihiHatasi();
    if (listeId) {
        const QList<sqlite::Satir> liste =
            vt.sorgula(QStringLiteral("teslim_listeleri"), {QStringLiteral("kesilis")},
                       QStringLiteral("id = ?"), {*listeId}, {}, 1);
        if (liste.isEmpty() || !liste.first().deger(QStringLiteral("kesilis")).isNull())
            throw ListeKapaliHatasi();
    }
    const QString zaman = isoTarihYaz(QDateTime::currentDateTime());
    // Sender before recipient: a party that is both ends as one contact with both counters raised.
    const std::optional<qint64> gonderenId =
        KisiDeposu(servis).kisiKaydet(gonderi.gonderen, KisiRolu::gonderen, zaman);
    const std::optional<qint64> aliciId =
        KisiDeposu(servis).kisiKaydet(gonderi.alici, KisiRolu::alici, zaman);

    auto kimlik = [](std::optional<qint64> id) { return id ? QVariant::fromValue(*id) : QVariant(); };
    sqlite::Satir satir = gonderi.satiraCevir();
    satir.ekle(QStringLiteral("gonderen_id"), kimlik(gonderenId));
    satir.ekle(QStringLiteral("alici_id"), kimlik(aliciId));
    satir.ekle(QStringLiteral("arama"), gonderi.aramaMetni());
    satir.ekle(QStringLiteral("liste_id"), kimlik(listeId));
    const qint64 yeniId = vt.ekle(QStringLiteral("gonderiler"), satir);
    return gonderi.idIleKopyala(yeniId);
}

Gonderi GonderiDeposu::gonderiKaydet(const Gonderi& gonderi, std::optional<qint64> listeId)
{
    return sqlite::islemde(servis_.veritabani(),
                           [&] { return gonderiKaydetIslemi(servis_, gonderi, listeId); });
}

} // namespace nuvelo
