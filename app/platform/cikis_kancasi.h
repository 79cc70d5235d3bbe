// Work that must happen before the program ends itself (restart, update): the log service
// registers its synchronous flush here so that no queued line is lost.
#pragma once
#include <functional>

namespace nuvelo {

// Replaces the hook; an empty function removes it.
void cikisKancasiKur(std::function<void()> kanca);
// Runs the hook if one is set; never throws.
void cikisKancasiniCalistir() noexcept;

} // namespace nuvelo
