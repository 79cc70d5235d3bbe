// The console of the Windows runner, a GUI program: output goes to the console it was started
// from, or to a console of its own under a debugger.
#pragma once

namespace nuvelo {

// Attaches to the parent process's console; with none and a debugger present, opens one.
void AttachConsoleForOutput();

} // namespace nuvelo
