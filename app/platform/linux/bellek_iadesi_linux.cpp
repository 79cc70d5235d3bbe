#include "platform/bellek_iadesi.h"

#include <malloc.h>

namespace nuvelo {

void bellekAyiricisiniAyarla()
{
#ifdef __GLIBC__
    // glibc gives every thread that allocates under contention a heap of its own, up to eight per
    // core, and each keeps its freed pages. The pool's few threads share two heaps instead.
    mallopt(M_ARENA_MAX, 2);
#endif
}

void bellegiSistemeGeriVer()
{
#ifdef __GLIBC__
    // Trims every heap, not only the calling thread's, and releases free pages inside them too.
    malloc_trim(0);
#endif
}

} // namespace nuvelo
