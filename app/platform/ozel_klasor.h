// Folders and files that hold customers' data are the user's alone: on Unix a folder is made
// 0700 and a file 0600 whatever the umask; on Windows the per-user profile folders already are.
#pragma once

#include <QString>

namespace nuvelo {

// Creates the folder with its parents when missing, each of them the user's alone from the moment
// it exists, and narrows the folder to the user when it was there before (older releases left it
// open). False when the folder cannot be made.
bool ozelKlasorHazirla(const QString& yol);

// Narrows an existing file to the user; a file that cannot be changed is left as it is.
void ozelDosyaYap(const QString& yol);

// Creates a new empty file that only the user can read, so that what is written into it is never
// readable by others, not even half-way. False when the file exists or cannot be made.
bool ozelDosyaOlustur(const QString& yol);

} // namespace nuvelo
