// The sample shipment.
#include "printkit/deneme_gonderisi.h"

namespace nuvelo {

Gonderi denemeGonderisiYap(const QString& sube, bool deneme)
{
    // Fields not assigned here keep the defaults of Gonderi, so a field added to that type shows
    // its default on test prints until it gets a sample value here.
    Gonderi g;
    g.tarih = QDateTime::currentDateTime();
    g.sube = sube;
    g.duzenleyen = QStringLiteral("DENEME");
    g.duzenleyenTelefon = QStringLiteral("0500 000 00 00");
    g.gonderen = Kisi{QStringLiteral("ÖRNEK TİCARET"), QStringLiteral("İSTANBUL OTOGARI"),
                      QStringLiteral("0500 000 00 00"), QString()};
    g.alici = Kisi{QStringLiteral("ÖRNEK ALICI"), QStringLiteral("KAHRAMANMARAŞ"),
                   QStringLiteral("0555 123 45 67"), QString()};
    g.adet = 1;
    g.kargoCinsi = QStringLiteral("PAKET");
    // The measures and the weight are texts, unlike ucret, and share one value.
    g.en = g.boy = g.yuks = g.kg = QStringLiteral("1");
    g.aracBilgisi = QStringLiteral("08:00 varış izmir otogar");
    g.ucret = 1200.0;
    g.deneme = deneme;
    return g;
}

} // namespace nuvelo
