/*
 * Gives a GUI process console output by pointing stdout and stderr at CONOUT$ once a console is
 * attached or allocated; without one both streams stay as they were.
 */
#include "runner/windows/utils.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace nuvelo {
namespace {

void reopenStreams()
{
    FILE* akis = nullptr;
    if (::freopen_s(&akis, "CONOUT$", "w", stdout) != 0)
        ::_dup2(::_fileno(stdout), 1);
    if (::freopen_s(&akis, "CONOUT$", "w", stderr) != 0)
        ::_dup2(::_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}

} // namespace

void AttachConsoleForOutput()
{
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        reopenStreams();
        return;
    }
    if (::IsDebuggerPresent() && ::AllocConsole())
        reopenStreams();
}

} // namespace nuvelo
