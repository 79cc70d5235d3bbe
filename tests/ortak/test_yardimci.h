// Helpers shared by the tests: folders for fixtures and artefacts.
#pragma once
#include <QString>
#include <QTemporaryDir>

namespace nuvelo::test {

// Root of the source tree (fonts/, assets/ and fixtures live there).
QString kaynakDizini();
// Data folder beside the built library (fonts and brand images copied there).
QString veriDizini();
// Folder where tests leave artefacts to look at (PNGs, PDFs); created on demand.
QString ciktiDizini();

} // namespace nuvelo::test
