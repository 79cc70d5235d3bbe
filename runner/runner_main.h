// The runner's whole flow, from process entry to the end of the event loop.
#pragma once

namespace nuvelo {

// 0 after the main window has been closed; 1 (with a message on stderr) when the window or the
// application cannot be started.
int RunnerMain(int argc, char** argv);

} // namespace nuvelo
