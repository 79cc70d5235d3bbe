#include "core/aktif_baski.h"

#include <atomic>

namespace nuvelo {

namespace {
// Atomic although every print road runs on the UI thread: the update service's check may one day
// be asked from a worker, and a torn read would let an installer start during a print.
std::atomic<int> sayac{0};
std::atomic<bool> bulutAcik{false};
} // namespace

int aktifBaskiSayisi()
{
    return sayac.load();
}

void aktifBaskiArtir()
{
    ++sayac;
}

void aktifBaskiAzalt()
{
    int eski = sayac.load();
    while (eski > 0 && !sayac.compare_exchange_weak(eski, eski - 1)) {
    }
}

bool baskiSuruyorMu()
{
    return sayac.load() > 0;
}

bool bulutYedekAcik()
{
    return bulutAcik.load();
}

void bulutYedekAcikAyarla(bool acik)
{
    bulutAcik.store(acik);
}

} // namespace nuvelo
