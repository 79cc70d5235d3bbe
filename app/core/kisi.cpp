#include "core/kisi.h"

#include "core/bicimlendirici.h"
#include "core/kayit_okuma.h"

namespace nuvelo {

QString rakamlariAyikla(const QString& metin)
{
    QString rakamlar;
    rakamlar.reserve(metin.size());
    for (const QChar c : metin) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            rakamlar += c;
    }
    return rakamlar;
}

bool Kisi::bosMu() const
{
    return unvan.trimmed().isEmpty();
}

sqlite::Satir Kisi::satiraCevir() const
{
    const QString ad = unvan.trimmed();
    const QString adr = adres.trimmed();
    const QString tel = telefon.trimmed();
    return sqlite::Satir{
        {QStringLiteral("unvan"), ad},
        {QStringLiteral("unvan_anahtar"), aramaAnahtari(ad)},
        {QStringLiteral("adres"), adr},
        {QStringLiteral("telefon"), tel},
        {QStringLiteral("telefon_rakam"), rakamlariAyikla(tel)},
        {QStringLiteral("vergi_no"), vergiNo.trimmed()},
        {QStringLiteral("arama"), aramaAnahtari(ad + QLatin1Char(' ') + adr)},
    };
}

QString kisiRoluAnahtari(KisiRolu rol)
{
    return rol == KisiRolu::gonderen ? QStringLiteral("gonderen") : QStringLiteral("alici");
}

QString kisiRoluSayacSutunu(KisiRolu rol)
{
    return rol == KisiRolu::gonderen ? QStringLiteral("gonderen_sayisi") : QStringLiteral("alici_sayisi");
}

std::optional<KisiRolu> kisiRoluBul(const QString& anahtar)
{
    if (anahtar == QLatin1String("gonderen"))
        return KisiRolu::gonderen;
    if (anahtar == QLatin1String("alici"))
        return KisiRolu::alici;
    return std::nullopt;
}

KisiKaydi KisiKaydi::satirdanOlustur(const sqlite::Satir& satir)
{
    KisiKaydi k;
    k.id = kimlikOku(satir, QStringLiteral("id"));
    k.kisi.unvan = metinOku(satir, QStringLiteral("unvan"));
    k.kisi.adres = metinOku(satir, QStringLiteral("adres"));
    k.kisi.telefon = metinOku(satir, QStringLiteral("telefon"));
    k.kisi.vergiNo = metinOku(satir, QStringLiteral("vergi_no"));
    k.gonderenSayisi = tamsayiOku(satir, QStringLiteral("gonderen_sayisi"), 0);
    k.aliciSayisi = tamsayiOku(satir, QStringLiteral("alici_sayisi"), 0);
    return k;
}

} // namespace nuvelo
