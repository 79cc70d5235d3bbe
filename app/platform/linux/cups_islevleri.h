// The functions of libcups that printing calls, loaded on first use: libcups pulls in about
// seventeen libraries (gnutls, Kerberos, Avahi, …) that the program does not need until it prints
// or lists printers. <cups/cups.h> still gives the types and constants; every call goes through
// cups().
#pragma once

#include "platform/dinamik_kutuphane.h"

#include <cups/cups.h>

// clang-format off
#define NUVELO_CUPS_ISLEVLERI(X)                                                                        \
    X(cupsAddOption) X(cupsCancelJob2) X(cupsCopyDestInfo) X(cupsCreateJob) X(cupsDoRequest)            \
    X(cupsEncryption) X(cupsFinishDocument) X(cupsFreeDestInfo) X(cupsFreeDests)                        \
    X(cupsFreeOptions) X(cupsGetDestMediaDefault) X(cupsGetDests2) X(cupsGetNamedDest)                  \
    X(cupsGetOption) X(cupsLastError) X(cupsLastErrorString) X(cupsServer) X(cupsStartDocument)         \
    X(cupsWriteRequestData) X(httpClose) X(httpConnect2) X(ippAddString) X(ippAddStrings)               \
    X(ippDelete) X(ippFindAttribute) X(ippGetResolution) X(ippGetStatusCode) X(ippGetString)            \
    X(ippNewRequest) X(ippPort)
// clang-format on

namespace nuvelo::platform {

struct CupsIslevleri
{
    NUVELO_CUPS_ISLEVLERI(NUVELO_ISLEV_ALANI)
};

// The table; libcups is opened by the first call. Throws DinamikKutuphaneHatasi when it does not
// open or lacks one of the functions.
const CupsIslevleri& cups();

// The same where a failure must become an answer rather than an exception: false, with the
// reason written to the trace, when libcups cannot be used.
bool cupsKullanilabilir();

// A connection of its own to the scheduler (httpConnect2 to cupsServer, 30 s timeout), or nullptr.
// Only after the table loaded.
http_t* zamanlayiciyaBaglan();

// A stopped queue still takes jobs and keeps them: the clerk would believe the job printed.
bool isAlmiyor(const cups_dest_t* hedef);

} // namespace nuvelo::platform
