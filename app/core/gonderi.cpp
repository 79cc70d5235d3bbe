#include "core/gonderi.h"

#include "core/bicimlendirici.h"
#include "core/iso_tarih.h"
#include "core/kayit_okuma.h"

#include <QStringList>

namespace nuvelo {

QString duzeltmeKaydiniTemizle(const QString& kayit)
{
    QStringList kalan;
    for (const QString& satir : kayit.split(QLatin1Char('\n'))) {
        if (!satir.contains(QStringLiteral(" · Masraf: ")))
            kalan << satir;
    }
    return kalan.join(QLatin1Char('\n'));
}

Gonderi Gonderi::haritadanOlustur(const sqlite::Satir& satir)
{
    auto metin = [&satir](const char* sutun) { return metinOku(satir, QString::fromLatin1(sutun)); };
    Gonderi g;
    g.id = tamsayiOku(satir, QStringLiteral("id"));
    g.tarih = tarihOku(satir, QStringLiteral("tarih"));
    g.sube = metin("sube");
    g.duzenleyen = metin("duzenleyen");
    g.duzenleyenTelefon = metin("duzenleyen_telefon");
    g.gonderen = Kisi{metin("gonderen_unvan"), metin("gonderen_adres"), metin("gonderen_telefon"),
                      metin("gonderen_vergi_no")};
    g.alici =
        Kisi{metin("alici_unvan"), metin("alici_adres"), metin("alici_telefon"), QString(QLatin1String(""))};
    g.adet = tamsayiOku(satir, QStringLiteral("adet"), 1);
    g.kargoCinsi = metin("kargo_cinsi");
    g.en = metin("en");
    g.boy = metin("boy");
    g.yuks = metin("yuks");
    g.kg = metin("kg");
    g.aracBilgisi = metin("arac_bilgisi");
    g.ucret = gercekOku(satir, QStringLiteral("ucret"));
    g.masraf = gercekOku(satir, QStringLiteral("masraf"));
    g.iptal = tamsayiOku(satir, QStringLiteral("iptal")).value_or(0) != 0;
    g.iptalTarih = secimliTarihOku(satir, QStringLiteral("iptal_tarih"), false);
    g.iptalNeden = metin("iptal_neden");
    g.duzeltme = duzeltmeKaydiniTemizle(metin("duzeltme"));
    return g;
}

sqlite::Satir Gonderi::satiraCevir() const
{
    auto yoksaNull = [](const std::optional<double>& d) { return d ? QVariant(*d) : QVariant(); };
    return sqlite::Satir{
        {QStringLiteral("tarih"), isoTarihYaz(tarih)},
        {QStringLiteral("sube"), sube},
        {QStringLiteral("duzenleyen"), duzenleyen},
        {QStringLiteral("duzenleyen_telefon"), duzenleyenTelefon},
        {QStringLiteral("gonderen_unvan"), gonderen.unvan},
        {QStringLiteral("gonderen_adres"), gonderen.adres},
        {QStringLiteral("gonderen_telefon"), gonderen.telefon},
        {QStringLiteral("gonderen_vergi_no"), gonderen.vergiNo},
        {QStringLiteral("alici_unvan"), alici.unvan},
        {QStringLiteral("alici_adres"), alici.adres},
        {QStringLiteral("alici_telefon"), alici.telefon},
        {QStringLiteral("adet"), adet},
        {QStringLiteral("kargo_cinsi"), kargoCinsi},
        {QStringLiteral("en"), en},
        {QStringLiteral("boy"), boy},
        {QStringLiteral("yuks"), yuks},
        {QStringLiteral("kg"), kg},
        {QStringLiteral("arac_bilgisi"), aracBilgisi},
        {QStringLiteral("ucret"), yoksaNull(ucret)},
        {QStringLiteral("masraf"), yoksaNull(masraf)},
    };
}

QString Gonderi::aramaMetni() const
{
    const QStringList parcalar{gonderen.unvan, gonderen.adres, gonderen.telefon, alici.unvan, alici.adres,
                               alici.telefon,  kargoCinsi,     aracBilgisi,      duzenleyen};
    return aramaAnahtari(parcalar.join(QLatin1Char(' '))) + QLatin1Char(' ') +
           rakamlariAyikla(gonderen.telefon) + QLatin1Char(' ') + rakamlariAyikla(alici.telefon);
}

Gonderi Gonderi::idIleKopyala(qint64 yeniId) const
{
    Gonderi g = *this;
    g.id = yeniId;
    g.deneme = false;
    return g;
}

} // namespace nuvelo
