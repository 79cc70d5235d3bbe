// The contacts store's own pieces: the word search over folded columns (shared with the shipment
// filter) and its input error.
#pragma once

#include <QString>
#include <QVariantList>

#include <optional>
#include <stdexcept>

namespace nuvelo {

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

} // namespace nuvelo
