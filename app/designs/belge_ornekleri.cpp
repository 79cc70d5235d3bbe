// Sample receipt shipment and sample delivery list.
#include "designs/belge_ornekleri.h"

namespace nuvelo {

namespace {

// Shared by the short receipt and the first firm of the list, so both samples show the same
// sender.
const QString kisaFirma = QStringLiteral("KARADENİZ GIDA");

// Only the time of day varies; the fixed date keeps the samples the same whatever day they are
// drawn.
QDateTime ornekZamani(int saat, int dakika)
{
    return QDateTime(QDate(2026, 10, 12), QTime(saat, dakika));
}

} // namespace

// `uzun` switches the sender's name, the recipient's name and place, the quantity and the vehicle
// text; the other values are the same in both forms, so two previews differ only in those.
Gonderi ornekFisGonderisiYap(const QString& sube, bool uzun)
{
    Gonderi g;
    g.id = 84;
    g.tarih = ornekZamani(9, 30);
    g.sube = sube;
    g.duzenleyen = ornekDuzenleyen;
    g.duzenleyenTelefon = QStringLiteral("0532 418 27 65");
    g.gonderen =
        Kisi{uzun ? QStringLiteral("KARADENİZ GIDA PAZARLAMA İTHALAT İHRACAT VE SANAYİ A.Ş") : kisaFirma,
             QStringLiteral("İSTANBUL OTOGARI"), QStringLiteral("0533 602 14 90"), QString()};
    g.alici = uzun ? Kisi{QStringLiteral("ÖZTÜRK DONDURMA SAN. LTD. AFYON ŞUBESİ"),
                          QStringLiteral("AFYONKARAHİSAR MERKEZ OTOGAR"), QStringLiteral("0544 273 19 08"),
                          QString()}
                   : Kisi{QStringLiteral("MEHMET YILMAZ"), QStringLiteral("KIRIKKALE"),
                          QStringLiteral("0544 273 19 08"), QString()};
    g.adet = uzun ? 12 : 3;
    g.aracBilgisi =
        uzun ? QStringLiteral("08:00 varış İzmir otogar · Peron 14 · Anadolu Yıldızı Turizm · 34 NVL 512")
             : QStringLiteral("08:00 varış İzmir otogar");
    g.ucret = 1200.0;
    return g;
}

TeslimListesi ornekListeYap(int satir)
{
    static const QString firmalar[] = {kisaFirma,
                                       QStringLiteral("YILDIZ TEKSTİL"),
                                       QStringLiteral("ÖZTÜRK DONDURMA"),
                                       QStringLiteral("AKDENİZ ECZA DEPOSU"),
                                       QStringLiteral("BAŞKENT KIRTASİYE"),
                                       QStringLiteral("ÇAĞLAR OTO YEDEK PARÇA"),
                                       QStringLiteral("GÜNEŞ ELEKTRİK")};
    static const QString kisiler[] = {QStringLiteral("MEHMET YILMAZ"),  QStringLiteral("AYŞE KAYA"),
                                      QStringLiteral("ALİ DEMİR"),      QStringLiteral("FATMA ŞAHİN"),
                                      QStringLiteral("HÜSEYİN ÇELİK"),  QStringLiteral("ZEYNEP ÖZDEMİR"),
                                      QStringLiteral("MUSTAFA ARSLAN"), QStringLiteral("EMİNE DOĞAN")};
    static const QString varislar[] = {QStringLiteral("KIRIKKALE"), QStringLiteral("KIRŞEHİR"),
                                       QStringLiteral("NEVŞEHİR"), QStringLiteral("KAYSERİ"),
                                       QStringLiteral("NİĞDE")};
    TeslimListesi liste;
    liste.id = 12;
    liste.ad = QStringLiteral("ANKARA");
    liste.acilis = ornekZamani(9, 0);
    QList<ListeKalemi> kalemler;
    // A `satir` of zero or less skips the loop and leaves the list without lines.
    for (int j = 0; j < satir; ++j) {
        ListeKalemi k;
        k.id = j + 1;
        // The receipt number is padded with zeros to six digits: j = 0 gives "000031".
        k.fisNo = QStringLiteral("%1").arg(j + 31, 6, 10, QLatin1Char('0'));
        k.tarih = ornekZamani(9, 0);
        // The divisors here and for `kisiler` and `varislar` must equal the array lengths, as
        // plain arrays have no bounds check. With 7 firms and 8 people, a sender and recipient
        // pair comes back only after 56 lines.
        k.gonderen = firmalar[j % 7];
        // The remainder keeps the ending at two digits: j = 0 gives "30", and j = 70 wraps round
        // to "00".
        k.gonderenTel = QStringLiteral("0312 441 20 %1").arg((j + 30) % 100, 2, 10, QLatin1Char('0'));
        k.alici = kisiler[j % 8];
        k.aliciTel = QStringLiteral("0532 604 11 %1").arg((j + 60) % 100, 2, 10, QLatin1Char('0'));
        k.varis = varislar[(j / 2) % 5];
        // Quantities cycle through 1, 2, 3, 4, so none is zero.
        k.adet = j % 4 + 1;
        k.masraf = 250.0;
        kalemler.append(k);
    }
    // The lines go in through this call, not through `liste` itself, so the id, name and opening
    // time must be set before it.
    return liste.kalemlerleKopyala(QStringLiteral("06 NVL 318 · Anadolu Yıldızı Turizm"), std::nullopt,
                                   kalemler, ornekZamani(15, 0));
}

} // namespace nuvelo
