// The platform functions on Win32: run a program and wait for it, start one detached, restart
// this program, the user's folders and the shell's save dialog. Standard library types only; the awaiting
// happens in the caller (the program run blocks, so it belongs on a worker thread).
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace nuvelo::windows {

struct ProgramSonucuW
{
    DWORD cikisKodu = 0;
};

// `program` is a full path or a name searched with the system's safe search order (never the
// working folder first). Throws std::system_error with the Windows error when it cannot start.
ProgramSonucuW programCalistirW(const std::wstring& program, const std::vector<std::wstring>& argumanlar);

// Starts a process that outlives this one; answers its process id. Throws std::system_error.
DWORD ayrikBaslatW(const std::wstring& program, const std::vector<std::wstring>& argumanlar);

// Starts this program's executable again without arguments, runs the exit hook and ends this
// process with exit code 0. Throws std::system_error (and this process goes on) when the start fails.
[[noreturn]] void yenidenBaslatW();

// The user's roaming application-data folder (the data folder goes beneath it) and Documents
// folder, from the shell's known-folder service, where the toolkit finds them too; created when
// missing. Throws std::system_error with the HRESULT.
std::wstring uygulamaVerisiKlasoruW();
std::wstring belgelerKlasoruW();

struct TurGrubuW
{
    std::wstring etiket;
    std::vector<std::wstring> uzantilar; // without the dot
};

// The shell's save dialog owned by `sahip`; none when the user cancels. Adds no extension.
// Throws std::system_error with the HRESULT when the dialog fails. COM must be initialised.
std::optional<std::wstring> kayitYeriSecW(HWND sahip, const std::vector<TurGrubuW>& turGruplari,
                                          const std::wstring& onerilenAd,
                                          const std::optional<std::wstring>& baslangicKlasoru);

} // namespace nuvelo::windows
