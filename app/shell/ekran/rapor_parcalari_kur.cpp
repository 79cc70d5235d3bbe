// The report pages' borrowed pieces; see rapor_parcalari_kur.h.
#include "shell/ekran/rapor_parcalari_kur.h"

#include "records/ekran/firma_filtresi.h"
#include "records/ekran/gonderi_tablosu.h"
#include "records/ekran/ozet_karti.h"
#include "records/ekran/tarih_araligi_dugmesi.h"

#include <QPointer>

namespace nuvelo {

RaporParcalari kayitParcalari()
{
    RaporParcalari p;
    p.gonderiTablosu = [](bool tarihGoster, const QList<Gonderi>& gonderiler) -> QWidget* {
        auto* tablo = new GonderiTablosu(tarihGoster, false);
        tablo->gonderileriAyarla(gonderiler);
        return tablo;
    };
    p.ozetKarti = [](const QString& etiket, const QString& deger, const QString& simge, bool vurgulu,
                     const std::optional<QString>& not_) -> QWidget* {
        return new OzetKarti(etiket, deger, simge, vurgulu, not_);
    };
    p.donemDugmesi = [](bool tumuGoster, std::function<void(const DonemSecimi&)> degisti) {
        auto* dugme = new TarihAraligiDugmesi(tumuGoster);
        QObject::connect(dugme, &TarihAraligiDugmesi::degisti, dugme, std::move(degisti));
        QPointer<TarihAraligiDugmesi> d(dugme);
        return DonemDenetimi{dugme, [d](const std::optional<TarihFiltresi>& donem, const std::optional<TarihAraligi>& aralik) {
                                 if (d)
                                     d->ayarla(donem, aralik);
                             }};
    };
    p.firmaFiltresi = [](VeritabaniServisi& veritabani, std::function<void(const std::optional<KisiKaydi>&)> kisiDegisti,
                         std::function<void(const std::optional<KisiRolu>&)> rolDegisti) {
        auto* filtre = new FirmaFiltresi(veritabani);
        QObject::connect(filtre, &FirmaFiltresi::kisiDegisti, filtre, std::move(kisiDegisti));
        QObject::connect(filtre, &FirmaFiltresi::rolDegisti, filtre, std::move(rolDegisti));
        QPointer<FirmaFiltresi> f(filtre);
        // The element rebuilds its content from `ayarla`; while its own signal is still running,
        // the call waits for the event loop.
        return FirmaDenetimi{filtre, [f](const std::optional<KisiKaydi>& kisi, const std::optional<KisiRolu>& rol) {
                                 if (f)
                                     QMetaObject::invokeMethod(f, [f, kisi, rol] { if (f) f->ayarla(kisi, rol); },
                                                               Qt::QueuedConnection);
                             }};
    };
    return p;
}

} // namespace nuvelo
