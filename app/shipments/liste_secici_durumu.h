// State of the delivery-list choice on the new-shipment form: the open lists, the entries of the
// drop-down, and creating a list on the spot.
#pragma once

#include "core/teslim_listesi.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace nuvelo {

class VeritabaniServisi;

class ListeSeciciDurumu
{
public:
    // The value of the drop-down entry that opens the creation row; never reported to the form.
    static constexpr qint64 yeniListeDegeri = -1;

    struct Secenek
    {
        QString metin;
        std::optional<qint64> deger; // none: no list
        bool oncedenAcik = false;    // opened on an earlier day and still open: shown in amber
        bool kalin = false;
    };

    explicit ListeSeciciDurumu(VeritabaniServisi& vt) : vt_(vt) {}

    // Reloads the open lists. A failure keeps the lists as they were and answers false. Answers
    // true with `secili` reset when the chosen list is no longer open (cut or deleted elsewhere):
    // the form must forget it.
    bool listeleriYukle(std::optional<qint64>& secili);
    const QList<TeslimListesi>& acikListeler() const { return acikListeler_; }

    // The entry shown for the chosen id: the id when it is an open list, else none.
    std::optional<qint64> gosterilenDeger(std::optional<qint64> secili) const;
    QList<Secenek> secenekler(const QDateTime& simdi) const;
    // Changes whenever the choice or a list's shipment count changes.
    QString anahtar(std::optional<qint64> secili) const;

    // Creates a list from the typed name (trimmed). None, nothing written, for an empty name or
    // while a list is being written; the error's Turkish text on failure, in `hata`.
    std::optional<TeslimListesi> yeniListeOlustur(const QString& ad, QString& hata);
    bool olusturuluyor() const { return olusturuluyor_; }

private:
    VeritabaniServisi& vt_;
    QList<TeslimListesi> acikListeler_;
    bool olusturuluyor_ = false;
};

// "⚠ " for a list opened before today, its name, shipment count and opening time ("HH:mm" today,
// "dd.MM HH:mm" on an earlier day).
QString listeSecenekMetni(const TeslimListesi& liste, const QDateTime& simdi);

} // namespace nuvelo
