// Independent drawing steps of one label (page bands, text items) spread over the cores.
#pragma once

#include <functional>

namespace nuvelo {

// Threads that paralelCiz may use at once, the calling thread included (at least 1).
int paralelCizimGenisligi();

// Runs is(0) … is(adet - 1), each exactly once, on a pool of the label road's own and on the
// calling thread, and returns when all have finished. The calling thread takes steps itself, so
// a caller that is itself a worker of the global pool (as the print roads are) never waits on
// threads that are busy elsewhere. The first exception thrown by a step is rethrown here after
// every step has ended.
void paralelCiz(int adet, const std::function<void(int)>& is);

} // namespace nuvelo
