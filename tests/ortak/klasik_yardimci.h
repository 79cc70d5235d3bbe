// Fixtures of the classic layout tests: the loaded font catalogue, the sample shipment with a
// stored id, and item look-ups in a scene.
#pragma once

#include "core/yazi_tipi_katalogu.h"
#include "labels/scene/etiket_sahnesi.h"
#include "ortak/test_yardimci.h"
#include "printkit/deneme_gonderisi.h"

#include <QDateTime>

#include <vector>

namespace nuvelo::test {

inline YaziTipiKatalogu klasikKatalog()
{
    yaziTipiDiziniAyarla(veriDizini() + QStringLiteral("/fonts"));
    return yaziTipleriniYukle();
}

// The sample shipment as stored under id 123 at a fixed time, so scenes compare across runs.
inline Gonderi kayitliOrnek(qint64 id = 123)
{
    Gonderi g = denemeGonderisiYap();
    g.id = id;
    g.tarih = QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    return g;
}

template <typename T> std::vector<T> ogeler(const EtiketSahnesi& sahne)
{
    std::vector<T> sonuc;
    for (const SahneOgesi& o : sahne.ogeler())
        if (const T* t = std::get_if<T>(&o))
            sonuc.push_back(*t);
    return sonuc;
}

inline std::vector<SahneYazisi> yazilar(const EtiketSahnesi& sahne, const QString& metin)
{
    std::vector<SahneYazisi> sonuc;
    for (const SahneYazisi& y : ogeler<SahneYazisi>(sahne))
        if (y.metin == metin)
            sonuc.push_back(y);
    return sonuc;
}

} // namespace nuvelo::test
