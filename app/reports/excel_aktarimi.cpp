// The spreadsheet export; see excel_aktarimi.h.
#include "reports/excel_aktarimi.h"

#include "core/isci_gorevi.h"
#include "core/okuma_iscisi.h"
#include "core/sqlite.h"
#include "core/veritabani_servisi.h"
#include "records/kayit_deposu.h"
#include "reports/xlsx_yazici.h"

namespace nuvelo {

ExcelAktarimIstegi excelAktarimIstegi(const GonderiFiltresi& filtre, const QString& arama)
{
    ExcelAktarimIstegi istek;
    istek.sorgu = filtre.sorgu(arama, true);
    istek.aralik = filtre.aralik();
    if (filtre.kisi())
        istek.kisiUnvani = filtre.kisi()->kisi.unvan;
    return istek;
}

ExcelAktarimIstegi excelAktarimIstegi(const TarihAraligi& aralik)
{
    ExcelAktarimIstegi istek;
    istek.sorgu.bas = aralik.bas;
    istek.sorgu.bit = aralik.bit;
    istek.sorgu.iptalHaric = true;
    istek.aralik = aralik;
    return istek;
}

QString xlsxDosyaAdi(const std::optional<TarihAraligi>& aralik, const std::optional<QString>& kisiUnvani)
{
    QStringList parcalar{QStringLiteral("gonderiler")};
    if (kisiUnvani && !kisiUnvani->trimmed().isEmpty())
        parcalar << dosyaAdiParcasi(*kisiUnvani);
    if (aralik)
        parcalar << aralik->metin().replace(QStringLiteral(" – "), QStringLiteral("_"));
    return parcalar.join(QLatin1Char('_')) + QStringLiteral(".xlsx");
}

HazirKitap excelKitabiHazirla(const QString& veritabaniYolu, const ExcelAktarimIstegi& istek)
{
    sqlite::Baglanti baglanti = okumaBaglantisiAc(veritabaniYolu);
    const OkunanKayitlar<Gonderi> okunan = KayitDeposu(baglanti).gonderileriOku(istek.sorgu);
    // A file has no room to say what it leaves out, so it is refused; the clerk is told the
    // receipt numbers to look up, not the stored value that failed.
    if (!okunan.okunamayanlar.isEmpty()) {
        okunamayanlariGunlugeYaz(QStringLiteral("Excel aktarımı"), okunan.okunamayanlar);
        throw KayitBicimHatasi(okunamayanlarMetni(okunan.okunamayanlar));
    }
    const QList<Gonderi>& gonderiler = okunan.kayitlar;
    const QString baslik = istek.kisiUnvani ? *istek.kisiUnvani : QStringLiteral("Gönderiler");
    return {gonderiXlsxOlustur(gonderiler, baslik), gonderiler.size()};
}

QCoro::Task<> gonderileriExceleAktar(VeritabaniServisi& veritabani, ExcelAktarimIstegi istek,
                                     XlsxKaydedici kaydet, Bildirici bildir)
{
    try {
        const QString yol = veritabani.yol();
        // A lambda with captures is named before its co_await (core/isci_gorevi.h).
        auto hazirlama = isciyeYaptir([yol, istek] { return excelKitabiHazirla(yol, istek); });
        HazirKitap kitap = co_await std::move(hazirlama);
        auto kayit = kaydet(std::move(kitap.baytlar), xlsxDosyaAdi(istek.aralik, istek.kisiUnvani));
        const std::optional<QString> kaydedilen = co_await std::move(kayit);
        if (!kaydedilen)
            co_return;
        bildir(QString::number(kitap.gonderiSayisi) + QStringLiteral(" gönderi Excel'e aktarıldı: ") +
                   *kaydedilen,
               false);
    } catch (const std::exception& e) {
        bildir(QStringLiteral("Excel dosyası kaydedilemedi: ") + QString::fromUtf8(e.what()), true);
    }
}

} // namespace nuvelo
