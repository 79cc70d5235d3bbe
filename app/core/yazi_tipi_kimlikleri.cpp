/*
 * Checks an id against a fixed list of strings, which is built on the first call and kept for
 * later ones.
 */
#include "core/yazi_tipi_kimlikleri.h"

#include <QStringList>

namespace nuvelo {

bool yaziTipiVarMi(const QString& kimlik)
{
    // The ids of the font catalogue's twelve families.
    static const QStringList kimlikler = {
        QStringLiteral("barlow-kosul-italik"),
        QStringLiteral("barlow-kosul"),
        QStringLiteral("barlow-yari"),
        QStringLiteral("fira-kosul"),
        QStringLiteral("arimo"),
        QStringLiteral("carlito"),
        QStringLiteral("lato"),
        QStringLiteral("plex-mono"),
        QStringLiteral("pt-serif"),
        QStringLiteral("pt-dar"),
        QStringLiteral("anton"),
        QStringLiteral("bebas"),
    };
    // The match is exact and case-sensitive: "arimo" is found, "Arimo" is not.
    return kimlikler.contains(kimlik);
}

} // namespace nuvelo
