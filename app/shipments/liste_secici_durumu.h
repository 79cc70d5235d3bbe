// State of the delivery-list choice on the new-shipment form: the open lists, the entries of the
// drop-down, and creating a list on the spot. The book is read and written on workers: a book
// locked by another program holds neither the drop-down nor the form.
#pragma once

#include "core/teslim_listesi.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>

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

    // Reads the open lists on a worker; none when the read failed (logged). Touches nothing of this
    // object after its wait, so its owner may be gone when it answers.
    QCoro::Task<std::optional<QList<TeslimListesi>>> acikListeleriOku() const;
    // Takes the lists read. Answers true with `secili` reset when the chosen list is no longer open
    // (cut or deleted elsewhere): the form must forget it.
    bool listeleriAl(QList<TeslimListesi> listeler, std::optional<qint64>& secili);
    const QList<TeslimListesi>& acikListeler() const { return acikListeler_; }

    // The entry shown for the chosen id: the id when it is an open list, else none.
    std::optional<qint64> gosterilenDeger(std::optional<qint64> secili) const;
    QList<Secenek> secenekler(const QDateTime& simdi) const;
    // Changes whenever the choice or a list's shipment count changes.
    QString anahtar(std::optional<qint64> secili) const;

    // Starts creating a list from the typed name: the trimmed name to write, or none (nothing to
    // write) for an empty name or while a list is being written.
    std::optional<QString> olusturmayaBasla(const QString& ad);
    // Writes the list on the write worker: the list, or the error's Turkish text. Touches nothing
    // of this object after its wait.
    QCoro::Task<std::pair<std::optional<TeslimListesi>, QString>> listeYaz(QString ad) const;
    // Ends the creation; a list written joins the open lists.
    void olusturmaBitti(const std::optional<TeslimListesi>& yeni);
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
