// Process-wide values shared across the program: the count of print jobs in flight, which the
// update service reads as its busy check, and the cloud backup switch set once at start-up.
#pragma once

#include <utility>

namespace nuvelo {

int aktifBaskiSayisi();
// Every print road raises the count when its job starts and lowers it when the job ends, in every
// outcome; prefer AktifBaski, which cannot miss the lowering. Lowering never goes below 0.
void aktifBaskiArtir();
void aktifBaskiAzalt();
// The update service's busy check: true while a print job is in flight.
bool baskiSuruyorMu();

// Holds one job in the count for its lifetime; moving hands the job on to a later step.
class AktifBaski
{
public:
    AktifBaski() { aktifBaskiArtir(); }
    ~AktifBaski()
    {
        if (tutuyor_)
            aktifBaskiAzalt();
    }
    AktifBaski(AktifBaski&& diger) noexcept : tutuyor_(std::exchange(diger.tutuyor_, false)) {}
    AktifBaski(const AktifBaski&) = delete;
    AktifBaski& operator=(const AktifBaski&) = delete;
    AktifBaski& operator=(AktifBaski&&) = delete;

private:
    bool tutuyor_ = true;
};

// Cloud backup switched on for this installation; false until start-up sets it from kurulum.ini.
bool bulutYedekAcik();
// Only the start-up sequence calls this.
void bulutYedekAcikAyarla(bool acik);

} // namespace nuvelo
