#include "platform/bellek_iadesi.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace nuvelo {

void bellekAyiricisiniAyarla()
{
#ifdef __GLIBC__
    // glibc gives every thread that allocates under contention a heap of its own, up to eight per
    // core, and each keeps its freed pages. The pool's few threads share two heaps instead.
    mallopt(M_ARENA_MAX, 2);
    // A block of this size or more gets pages of its own, which go back to the system when it is
    // freed. Left to itself glibc raises this bound to the largest block freed so far: after the
    // first 24 MB label page drawn at three times the printer's resolution, every later page was
    // cut from a heap, and each worker's heap kept its pages once the picture was gone.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

void bellegiSistemeGeriVer()
{
#ifdef __GLIBC__
    // Trims every heap, not only the calling thread's, and releases free pages inside them too.
    malloc_trim(0);
#endif
}

void eslenmisSayfalariBirak(const void* bas, long long boyut)
{
    if (!bas || boyut <= 0)
        return;
    // madvise works on whole pages: from the page that holds the first byte to the one that holds
    // the last.
    const auto sayfa = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto ilk = reinterpret_cast<std::uintptr_t>(bas) & ~(sayfa - 1);
    const auto son = reinterpret_cast<std::uintptr_t>(bas) + std::uintptr_t(boyut);
    madvise(reinterpret_cast<void*>(ilk), son - ilk, MADV_DONTNEED);
}

} // namespace nuvelo
