// Handing freed heap memory back to the operating system. The C runtime keeps freed blocks for
// reuse, so a large picture drawn once on a worker thread would stay in the process's resident
// memory long after it is gone.
#pragma once

namespace nuvelo {

// Allocator settings for a program that draws large pictures on a few worker threads; called once
// at start-up, before the workers start.
void bellekAyiricisiniAyarla();

// Returns the free memory of every heap to the system (malloc_trim on Linux, _heapmin on Windows).
// Costs a walk over the free blocks: call it after large work, not in a loop.
void bellegiSistemeGeriVer();

// Drops the resident pages of a read-only file mapping (`bas`, `boyut` bytes) from this process;
// they are read in again from the file when touched. Nothing happens where the system does not
// count such pages against the process until it needs them (Windows).
void eslenmisSayfalariBirak(const void* bas, long long boyut);

} // namespace nuvelo
