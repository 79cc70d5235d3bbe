// Folders and files that hold customers' data are the user's alone: on Unix a folder is made
// 0700 and a file 0600 whatever the umask; on Windows the per-user profile folders already are.
// Every folder the program makes goes through ozelKlasorHazirla: scripts/klasor-denetimi refuses a
// folder made anywhere else in app/ and runner/.
#pragma once

#include <QString>

namespace nuvelo {

// Creates the folder with its parents when missing, each of them the user's alone from the moment
// it exists, and narrows the folder to the user when it was there before (older releases left it
// open): the group's and others' rights go, the user's stay as they were (a folder the user made
// read-only stays read-only). False when the folder cannot be made; errno then holds why mkdir(2)
// refused it.
bool ozelKlasorHazirla(const QString& yol);

// Narrows an existing file to the user, taking rights away only (at most 0600, a read-only file
// stays read-only); a file that cannot be changed is left as it is.
void ozelDosyaYap(const QString& yol);

// Creates a new empty file that only the user can read, so that what is written into it is never
// readable by others, not even half-way. False when the file exists or cannot be made.
bool ozelDosyaOlustur(const QString& yol);

// While one lives, files and folders the process creates without a mode of its own (a library
// that takes none, such as QLockFile) are the user's alone: the umask is 077. The umask belongs
// to the whole process, so this is for the start-up, before any worker writes a file the clerk
// chose; scopes may nest and may live on several threads.
class OzelOlusturmaKapsami
{
public:
    OzelOlusturmaKapsami();
    ~OzelOlusturmaKapsami();
    OzelOlusturmaKapsami(const OzelOlusturmaKapsami&) = delete;
    OzelOlusturmaKapsami& operator=(const OzelOlusturmaKapsami&) = delete;
};

} // namespace nuvelo
