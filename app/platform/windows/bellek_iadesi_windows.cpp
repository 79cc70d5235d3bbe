#include "platform/bellek_iadesi.h"

#include <malloc.h>

namespace nuvelo {

// The Windows heap returns large blocks to the system by itself; nothing to set.
void bellekAyiricisiniAyarla() {}

void bellegiSistemeGeriVer()
{
    // _heapmin: releases the unused memory of the C runtime's heap.
    _heapmin();
}

void eslenmisSayfalariBirak(const void*, long long) {}

} // namespace nuvelo
