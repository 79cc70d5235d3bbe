// Shared set-up of the screen tests: the service set-up plus the theme's assets.
#pragma once

#include "core/ekran/tema.h"
#include "ortak/ortam_yardimci.h"

namespace nuvelo::test {

inline void ekranOrtaminiHazirla()
{
    static const bool hazir = [] {
        ortamiHazirla();
        tema::varlikDiziniAyarla(veriDizini());
        return true;
    }();
    (void)hazir;
}

} // namespace nuvelo::test
