// Console and command line of the Windows runner.
#pragma once
#include <string>
#include <vector>

namespace nuvelo {

// Opens a console of the process's own and points the standard streams at it.
void AttachDebugConsole();

// The command-line arguments after the program name, as UTF-8; empty when the command line cannot
// be split.
std::vector<std::string> CommandLineArgumentsUtf8();

// UTF-16 → UTF-8; none, an empty text and invalid UTF-16 (a lone surrogate) give an empty text.
std::string ToUtf8(const wchar_t* text);

} // namespace nuvelo
