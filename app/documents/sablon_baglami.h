// Drawing context shared by the receipt and the list document: the document's font family, the
// template's role styles, the upper-case flag, the office identity and the decoded logo.
#pragma once

#include "documents/belge_tasarimi.h"
#include "documents/yerlesim.h"
#include "documents/yerlesim_metin.h"
#include "printkit/belge_yapi_taslari.h"

#include <QColor>
#include <QImage>

#include <map>
#include <optional>

namespace nuvelo {

inline const QColor gri424242(0x42, 0x42, 0x42);
inline const QColor gri616161(0x61, 0x61, 0x61);
inline const QColor gri9E9E9E(0x9E, 0x9E, 0x9E);
inline const QColor griBDBDBD(0xBD, 0xBD, 0xBD);

template <typename Rol> struct BelgeBaglami
{
    YaziTipiKatalogu yaziTipleri; // its default family is the document's family
    std::map<Rol, RolStili> rolStilleri;
    bool buyukHarf = false;
    SubeKimligi kimlik;
    std::optional<QImage> logo;

    // The text style of a role in the document's family; a role missing from a hand-built map
    // is set as a plain 10 pt text rather than failing the document.
    MetinStili rolStili(Rol rol, std::optional<QColor> renk = std::nullopt,
                        std::optional<double> harfAraligi = std::nullopt) const
    {
        const auto it = rolStilleri.find(rol);
        const RolStili stil = it == rolStilleri.end() ? RolStili{} : it->second;
        return MetinStili{yaziTipleri, stil.yaziTipi, stil.punto, renk.value_or(QColor(Qt::black)),
                          harfAraligi.value_or(0)};
    }

    QString metinHazirla(const QString& metin) const { return buyukHarf ? turkceBuyukHarf(metin) : metin; }
    QString subeTelefonMetni() const { return kimlik.subeTelefonu.trimmed(); }
};

// A black border of the given width (0.8 pt by default) on all four sides, no fill.
inline KutuAyari kutuCercevesi(std::optional<double> genislik = std::nullopt)
{
    KutuAyari ayar;
    ayar.cerceve = genislik.value_or(0.8);
    return ayar;
}

} // namespace nuvelo
