// Running a case in a process whose engine has no PDF module beside it: the libraries of the data
// folder are linked into an empty folder that the loader searches first, so the engine's own
// folder, where the module is looked for, is that one.
#pragma once

namespace nuvelo::test {

// True inside the child process that pdfModulsuzCalistir starts.
bool pdfModulsuzSurecMi();

// Runs the current test again in such a child and checks that it passed there.
void pdfModulsuzCalistir();

} // namespace nuvelo::test
