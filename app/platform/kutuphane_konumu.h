// Where the code that is running was loaded from. Standard library only, so that the Windows
// implementation compiles without Qt.
#pragma once

#include <filesystem>

namespace nuvelo::platform {

// The folder of the shared library (the engine) that holds this function, as an absolute path;
// empty when the system cannot say.
std::filesystem::path buKutuphaneninKlasoru();

} // namespace nuvelo::platform
