// The system's own calls under kutuphaneYukle, one implementation per platform (dlopen on Linux,
// LoadLibraryExW on Windows). Standard library only.
#pragma once

#include <string>

namespace nuvelo::platform::sistem {

// Opens one library file; nullptr with the system's reason in `neden` when it does not open.
void* kutuphaneAc(const char* dosya, std::string& neden);
// The address of an exported function, or nullptr.
void* sembolBul(void* kutuphane, const char* ad);
// Gives back a library that turned out to be unusable.
void kutuphaneKapat(void* kutuphane);

} // namespace nuvelo::platform::sistem
