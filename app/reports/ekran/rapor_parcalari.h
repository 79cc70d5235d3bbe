// The shipment pieces the report pages show but do not own: the shipment table, the summary
// card, the period control and the contact filter belong to the records page. The shell hands
// them in as makers, so that one feature never builds another feature's screens itself.
#pragma once

#include "core/gonderi.h"
#include "core/kisi.h"
#include "records/donem_secimi.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace nuvelo {

class VeritabaniServisi;

// A control made by a maker, with the call that shows a new state in it.
struct DonemDenetimi
{
    QWidget* oge = nullptr;
    std::function<void(const std::optional<TarihFiltresi>&, const std::optional<TarihAraligi>&)> ayarla;
};

struct FirmaDenetimi
{
    QWidget* oge = nullptr;
    std::function<void(const std::optional<KisiKaydi>&, const std::optional<KisiRolu>&)> ayarla;
};

struct RaporParcalari
{
    // The shipment table as tall as its rows, with or without the date column.
    std::function<QWidget*(bool tarihGoster, const QList<Gonderi>& gonderiler)> gonderiTablosu;
    std::function<QWidget*(const QString& etiket, const QString& deger, const QString& simge, bool vurgulu,
                           const std::optional<QString>& not_)>
        ozetKarti;
    // The period button; `tumuGoster` offers "Tümü". The choice goes to `degisti`; the page stores it
    // and shows it again with `ayarla`.
    std::function<DonemDenetimi(bool tumuGoster, std::function<void(const DonemSecimi&)> degisti)> donemDugmesi;
    std::function<FirmaDenetimi(VeritabaniServisi& veritabani,
                                std::function<void(const std::optional<KisiKaydi>&)> kisiDegisti,
                                std::function<void(const std::optional<KisiRolu>&)> rolDegisti)>
        firmaFiltresi;
};

} // namespace nuvelo
