// The shipments of the kill test, derived from (round, index) so that the test can rebuild every
// stored shipment and compare it with what the killed writer left.
#pragma once

#include "core/gonderi.h"

namespace nuvelo::test {

inline Gonderi uretilenGonderi(int tur, int sira)
{
    static const char* const adlar[] = {"ÖZEL KARGO", "Şahin Gıda",     "IŞIK TEKSTİL", "Çelik Yapı",
                                        "Ümit Büfe",  "Gül Çiçekçilik", "Doğan Ltd",    "İpek Halı"};
    Gonderi g;
    g.tarih = QDateTime(QDate(2025, 3, 7), QTime(9, 0)).addSecs(sira);
    // The shipment's own marker: which round and which save of the round it was.
    g.sube = QStringLiteral("%1:%2").arg(tur).arg(sira);
    g.duzenleyen = QStringLiteral("KASA");
    const int a = sira % 8;
    const int b = (sira * 3 + 1) % 8;
    g.gonderen =
        Kisi{QString::fromUtf8(adlar[a]),
             QStringLiteral("İstanbul"),
             sira % 3 == 0 ? QString() : QStringLiteral("0532 000 00 %1").arg(a, 2, 10, QLatin1Char('0')),
             {}};
    g.alici = Kisi{QString::fromUtf8(adlar[b]),
                   QStringLiteral("Adres %1").arg(sira),
                   QStringLiteral("0555 000 00 %1").arg(b, 2, 10, QLatin1Char('0')),
                   {}};
    g.adet = sira % 5 + 1;
    g.kargoCinsi = QStringLiteral("KOLİ");
    g.ucret = 100.0 + sira;
    return g;
}

} // namespace nuvelo::test
