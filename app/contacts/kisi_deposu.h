// The contacts store (`KisiDeposu`), the word search over folded columns (shared with the
// shipment filter) and its input error.
#pragma once

#include "core/kisi.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>
#include <stdexcept>

namespace nuvelo {

class VeritabaniServisi;

// A contact without a name is refused by kisiEkle and kisiGuncelle; nothing is written.
class KisiAdiBosHatasi : public std::runtime_error
{
public:
    KisiAdiBosHatasi() : std::runtime_error("Kişinin adı ya da unvanı boş olamaz.") {}
};

// A WHERE condition with its bound arguments; an empty condition selects everything.
struct AramaKosulu
{
    QString kosul;
    QVariantList argumanlar;
};

// Every word of the folded text must appear in column `arama`; a word of digits may instead
// appear in `telefonSutunu` (when given) or, with `idEslesmesi`, equal the row id.
AramaKosulu aramaKosuluKur(const QString& metin, const std::optional<QString>& telefonSutunu = std::nullopt,
                           bool idEslesmesi = false);

// The contacts store over the process's database.
class KisiDeposu
{
public:
    explicit KisiDeposu(VeritabaniServisi& servis) : servis_(servis) {}

    // The contacts screen list: every word must match, ordered by name key, at most 1000.
    QList<KisiKaydi> kisileriListele(const QString& metin);
    // Ranked suggestions: name-prefix matches of the first word first, then usage (in `rol`, or in
    // both roles), then the most recent use.
    QList<KisiKaydi> kisiAra(const QString& metin, int sinir, std::optional<KisiRolu> rol = std::nullopt);
    qint64 kisiEkle(const Kisi& kisi, KisiRolu rol);
    int kisiGuncelle(qint64 id, const Kisi& kisi);
    std::optional<KisiKaydi> kisiGetir(qint64 id);
    // Upsert of one party as a contact, counting its use in `rol`; none for a party without a
    // name. Must run inside a transaction that the caller holds on the service's connection.
    std::optional<qint64> kisiKaydet(const Kisi& kisi, KisiRolu rol, const QString& zaman);

private:
    VeritabaniServisi& servis_;
};

} // namespace nuvelo
