// Stand-ins for what the owner of the printer setup controls gives them: a save that records,
// prints and recognitions that answer when the test says so, and a frame to render them in.
#pragma once

#include "core/ekran/tema.h"
#include "ortak/ekran_yardimci.h"
#include "settings/yazici_ayari_durumu.h"

#include <QComboBox>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QImage>
#include <QPromise>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace nuvelo::test {

inline QCoro::Task<> bitmisKayit()
{
    co_return;
}

// Every settings object handed to the owner's save, in order.
struct KayitDefteri
{
    std::shared_ptr<std::vector<Ayarlar>> kayitlar = std::make_shared<std::vector<Ayarlar>>();

    AyarKaydetici kaydetici() const
    {
        return [k = kayitlar](Ayarlar a) {
            k->push_back(std::move(a));
            return bitmisKayit();
        };
    }
    std::size_t sayi() const { return kayitlar->size(); }
    const Ayarlar& son() const { return kayitlar->back(); }
};

// Counts answers handed on, so a test knows when a held-back answer has reached its caller.
template <typename T> QCoro::Task<T> gelecegiBekle(QFuture<T> gelecek, std::shared_ptr<int> teslim)
{
    T cevap = co_await gelecek;
    ++*teslim;
    co_return cevap;
}

// Answers of an awaited action (a print, a recognition) held back until the test gives them.
template <typename Girdi, typename Cevap> class ElleCevap
{
public:
    struct Istek
    {
        Girdi girdi;
        std::shared_ptr<QPromise<Cevap>> soz;
    };

    std::function<QCoro::Task<Cevap>(Girdi)> islev() const
    {
        return [istekler = istekler_, teslim = teslim_](Girdi g) {
            auto soz = std::make_shared<QPromise<Cevap>>();
            soz->start();
            istekler->push_back({std::move(g), soz});
            return gelecegiBekle(soz->future(), teslim);
        };
    }
    std::size_t sayi() const { return istekler_->size(); }
    // Answers that have reached the caller so far.
    int teslimEdilen() const { return *teslim_; }
    const Girdi& girdi(std::size_t i) const { return (*istekler_)[i].girdi; }
    void cevapla(std::size_t i, const Cevap& c) const
    {
        auto& soz = *(*istekler_)[i].soz;
        soz.addResult(c);
        soz.finish();
    }

private:
    std::shared_ptr<std::vector<Istek>> istekler_ = std::make_shared<std::vector<Istek>>();
    std::shared_ptr<int> teslim_ = std::make_shared<int>(0);
};

inline YaziciTahmini tahmin(TanimaDili dil, const QString& mesaj)
{
    YaziciTahmini t;
    t.dil = dil;
    t.mesaj = mesaj;
    return t;
}

inline QCoro::Task<YaziciTahmini> hazirTahmin(YaziciTahmini t)
{
    co_return t;
}

// A recogniser that answers at once with `t`.
inline YaziciTanici sabitTanici(YaziciTahmini t)
{
    return [t](QString) { return hazirTahmin(t); };
}

// The window as tall as its content needs at its width (wrapped texts included).
inline void boyOturt(QWidget* pencere)
{
    pencere->layout()->activate();
    const int genislik = pencere->width();
    const int boy = pencere->hasHeightForWidth() ? pencere->heightForWidth(genislik) : -1;
    pencere->resize(genislik, boy > 0 ? boy : pencere->sizeHint().height());
    QCoreApplication::processEvents();
}

// The control inside a window with the program's look, shown at the given width.
inline std::unique_ptr<QWidget> pencereIcinde(QWidget* oge, int genislik = 560)
{
    ekranOrtaminiHazirla();
    auto pencere = std::make_unique<QWidget>();
    tema::uygula(pencere.get());
    auto* duzen = new QVBoxLayout(pencere.get());
    duzen->setContentsMargins(20, 10, 20, 20);
    duzen->addWidget(oge);
    duzen->addStretch(1);
    pencere->resize(genislik, 200);
    pencere->show();
    boyOturt(pencere.get());
    return pencere;
}

inline void resimKaydet(QWidget* pencere, const QString& ad)
{
    boyOturt(pencere);
    const QString yol = ciktiDizini() + QLatin1Char('/') + ad + QStringLiteral(".png");
    ASSERT_TRUE(pencere->grab().save(yol)) << yol.toStdString();
}

// A choice made by the clerk: the list moves to the item and reports it.
inline void sec(QComboBox* kutu, int sira)
{
    kutu->setCurrentIndex(sira);
    emit kutu->activated(sira);
}

} // namespace nuvelo::test
