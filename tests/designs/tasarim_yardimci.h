// Shared set-up of the design page tests: fonts and log folder, awaiting tasks from a test, and
// recording stand-ins for the settings write and the dialogs.
#pragma once

#include "core/ayarlar.h"
#include "core/yazi_tipi_katalogu.h"
#include "designs/tasarim_islemleri.h"
#include "ortak/bekle.h"
#include "ortak/ortam_yardimci.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <qcoro/qcorotask.h>

#include <deque>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

namespace nuvelo::test {

inline const YaziTipiKatalogu& tasarimKatalogu()
{
    ortamiHazirla();
    static const YaziTipiKatalogu katalog = yaziTipleriniYukle();
    return katalog;
}

// Runs the task to its end (processing events); its exception passes on.
inline void sonunuBekle(QCoro::Task<> gorev)
{
    if (const std::exception_ptr hata = hatasiniBekle(std::move(gorev)))
        std::rethrow_exception(hata);
}

// The settings write and the shell's notice, recorded; `yazmaHatasi` makes the next writes fail.
struct AyarKaydi
{
    std::vector<Ayarlar> yazilan;
    std::vector<Ayarlar> bildirilen;
    std::optional<QString> yazmaHatasi;

    TasarimIslemleri islemler()
    {
        TasarimIslemleri i;
        i.ayarlariYaz = [this](Ayarlar a) -> QCoro::Task<> {
            if (yazmaHatasi)
                throw std::runtime_error(yazmaHatasi->toStdString());
            yazilan.push_back(a);
            co_return;
        };
        i.ayarlarDegisti = [this](const Ayarlar& a) { bildirilen.push_back(a); };
        return i;
    }
};

// Snack bar texts in order, with their colour.
struct MesajKaydi
{
    std::vector<std::pair<QString, bool>> mesajlar;
    TasarimMesaji fonksiyon()
    {
        return [this](const QString& metin, int, bool turuncu) { mesajlar.push_back({metin, turuncu}); };
    }
    QString son() const { return mesajlar.empty() ? QString() : mesajlar.back().first; }
};

// A queue of prepared answers to a dialog; counts how often it was asked.
template <typename T> struct HazirCevaplar
{
    std::deque<T> cevaplar;
    int soruldu = 0;
    std::function<QCoro::Task<T>()> fonksiyon()
    {
        return [this]() -> QCoro::Task<T> {
            ++soruldu;
            T cevap = cevaplar.empty() ? T{} : cevaplar.front();
            if (!cevaplar.empty())
                cevaplar.pop_front();
            co_return cevap;
        };
    }
};

} // namespace nuvelo::test
