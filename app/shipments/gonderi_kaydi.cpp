#include "shipments/gonderi_kaydi.h"

#include "core/bicimlendirici.h"
#include "core/iso_tarih.h"
#include "core/veritabani_servisi.h"

#include <sqlite3.h>

namespace nuvelo {

Gonderi gonderiKaydetIslemi(VeritabaniServisi& servis, const Gonderi& gonderi, std::optional<qint64> listeId)
{
    sqlite::Baglanti& vt = servis.veritabani();
    if (!gonderi.tarih.isValid())
        throw GonderiTarihiHatasi();
    if (listeId) {
        const QList<sqlite::Satir> liste = vt.sorgula(QStringLiteral("teslim_listeleri"), {QStringLiteral("kesilis")},
                                                      QStringLiteral("id = ?"), {*listeId}, {}, 1);
        if (liste.isEmpty() || !liste.first().deger(QStringLiteral("kesilis")).isNull())
            throw ListeKapaliHatasi();
    }
    const QString zaman = isoTarihYaz(QDateTime::currentDateTime());
    // Sender before recipient: a party that is both ends as one contact with both counters raised.
    const std::optional<qint64> gonderenId = servis.kisiKaydet(gonderi.gonderen, KisiRolu::gonderen, zaman);
    const std::optional<qint64> aliciId = servis.kisiKaydet(gonderi.alici, KisiRolu::alici, zaman);

    auto kimlik = [](std::optional<qint64> id) { return id ? QVariant::fromValue(*id) : QVariant(); };
    sqlite::Satir satir = gonderi.satiraCevir();
    satir.ekle(QStringLiteral("gonderen_id"), kimlik(gonderenId));
    satir.ekle(QStringLiteral("alici_id"), kimlik(aliciId));
    satir.ekle(QStringLiteral("arama"), gonderi.aramaMetni());
    satir.ekle(QStringLiteral("liste_id"), kimlik(listeId));
    const qint64 yeniId = vt.ekle(QStringLiteral("gonderiler"), satir);
    return gonderi.idIleKopyala(yeniId);
}

Gonderi VeritabaniServisi::gonderiKaydet(const Gonderi& gonderi, std::optional<qint64> listeId)
{
    return sqlite::islemde(veritabani_, [&] { return gonderiKaydetIslemi(*this, gonderi, listeId); });
}

std::optional<qint64> VeritabaniServisi::kisiKaydet(const Kisi& kisi, KisiRolu rol, const QString& zaman)
{
    if (!veritabani_.islemdeMi())
        throw sqlite::SqliteHatasi(SQLITE_MISUSE, "kisiKaydet bir işlem içinde çağrılmalı");
    if (kisi.bosMu())
        return std::nullopt;
    const QString anahtar = aramaAnahtari(kisi.unvan.trimmed());
    const QString rakam = rakamlariAyikla(kisi.telefon);
    const QString sayacSutunu = kisiRoluSayacSutunu(rol);
    const QString tablo = QStringLiteral("kisiler");

    QList<sqlite::Satir> eslesme;
    if (!rakam.isEmpty()) {
        eslesme = veritabani_.sorgula(tablo, {}, QStringLiteral("unvan_anahtar = ? AND telefon_rakam = ?"),
                                      {anahtar, rakam}, {}, 1);
        // A contact of that name saved without a phone gains this one.
        if (eslesme.isEmpty())
            eslesme = veritabani_.sorgula(tablo, {}, QStringLiteral("unvan_anahtar = ? AND telefon_rakam = ''"),
                                          {anahtar}, {}, 1);
    } else {
        eslesme = veritabani_.sorgula(tablo, {}, QStringLiteral("unvan_anahtar = ?"), {anahtar},
                                      sayacSutunu + QStringLiteral(" DESC, son_kullanim DESC"), 1);
    }

    if (eslesme.isEmpty()) {
        sqlite::Satir satir = kisi.satiraCevir();
        satir.ekle(sayacSutunu, 1);
        satir.ekle(QStringLiteral("son_kullanim"), zaman);
        return veritabani_.ekle(tablo, satir);
    }

    const KisiKaydi kayitli = KisiKaydi::satirdanOlustur(eslesme.first());
    // The name as written at the latest use wins; an empty field never erases what is known.
    auto birlestir = [](const QString& yeni, const QString& eski) {
        const QString y = yeni.trimmed();
        return y.isEmpty() ? eski : y;
    };
    const Kisi birlesik{kisi.unvan.trimmed(), birlestir(kisi.adres, kayitli.kisi.adres),
                        birlestir(kisi.telefon, kayitli.kisi.telefon), birlestir(kisi.vergiNo, kayitli.kisi.vergiNo)};
    sqlite::Satir satir = birlesik.satiraCevir();
    satir.ekle(QStringLiteral("son_kullanim"), zaman);
    veritabani_.guncelle(tablo, satir, QStringLiteral("id = ?"), {kayitli.id});
    // The column name is one of the two fixed names above, never text from outside.
    veritabani_.calistir(QStringLiteral("UPDATE kisiler SET ") + sayacSutunu + QStringLiteral(" = ") + sayacSutunu
                             + QStringLiteral(" + 1 WHERE id = ?"),
                         {kayitli.id});
    return kayitli.id;
}

} // namespace nuvelo
