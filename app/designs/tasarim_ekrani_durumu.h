// The design page without its widgets: the tab shown, the unsaved-document flag and the guard
// that keeps an unsaved draft from being lost when the tab changes or the shell leaves the page.
#pragma once

#include "designs/belge_tasarim_durumu.h"
#include "designs/etiket_tasarim_durumu.h"
#include "designs/tasarim_islemleri.h"

#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>

namespace nuvelo {

enum class TasarimSekmesi { etiket, fis, liste };

template <> struct DegerKumesi<TasarimSekmesi>
{
    static constexpr const char* ad = "TasarimSekmesi";
    static constexpr std::array<DegerKaydi<TasarimSekmesi>, 3> degerler{{
        {TasarimSekmesi::etiket, "etiket", "etiket", "Etiket"},
        {TasarimSekmesi::fis, "fis", "fis", "Teslim Fişi"},
        {TasarimSekmesi::liste, "liste", "liste", "İrsaliye"},
    }};
};

class TasarimEkraniDurumu : public QObject
{
    Q_OBJECT
public:
    // `belgeCikisSorusu` is the document variant of the unsaved-changes dialog.
    explicit TasarimEkraniDurumu(CikisSorusu belgeCikisSorusu, QObject* ust = nullptr);

    TasarimSekmesi sekme() const { return sekme_; }
    bool belgeDegisti() const { return belgeDegisti_; }

    // The editor of the tab shown registers its state; a new editor replaces the old one.
    void etiketDurumuAyarla(EtiketTasarimSayfasiDurumu* durum) { etiket_ = durum; }
    void belgeDurumuAyarla(BelgeTasarimSayfasiDurumu* durum) { belge_ = durum; }
    // The document editor's change callback.
    void belgeDegistiAyarla(bool degisti);

    // True when the page (or the tab) may be left.
    QCoro::Task<bool> cikisaIzinVer();
    QCoro::Task<> sekmeDegistir(TasarimSekmesi yeni);

    void kapat() { kapali_ = true; }
    bool kapali() const { return kapali_; }

Q_SIGNALS:
    void sekmeDegisti();
    void guncellendi();

private:
    CikisSorusu belgeCikisSorusu_;
    TasarimSekmesi sekme_ = TasarimSekmesi::etiket;
    bool belgeDegisti_ = false;
    QPointer<EtiketTasarimSayfasiDurumu> etiket_;
    QPointer<BelgeTasarimSayfasiDurumu> belge_;
    bool kapali_ = false;
};

} // namespace nuvelo
