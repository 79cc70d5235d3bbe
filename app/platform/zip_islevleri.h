// The functions of libzip that the spreadsheet export calls, loaded on first use: only an export
// needs them, never the start-up (libzip also pulls in libcrypto and libbz2). <zip.h> still gives
// the types and constants; every call goes through zipKutuphanesi().
#pragma once

#include "platform/dinamik_kutuphane.h"

#include <zip.h>

// clang-format off
#define NUVELO_ZIP_ISLEVLERI(X)                                                                         \
    X(zip_close) X(zip_discard) X(zip_error_fini) X(zip_error_init) X(zip_error_strerror)               \
    X(zip_file_add) X(zip_file_set_mtime) X(zip_open_from_source) X(zip_set_file_compression)           \
    X(zip_source_buffer) X(zip_source_buffer_create) X(zip_source_close) X(zip_source_error)            \
    X(zip_source_free) X(zip_source_keep) X(zip_source_open) X(zip_source_read) X(zip_strerror)
// clang-format on

namespace nuvelo::platform {

struct ZipIslevleri
{
    NUVELO_ZIP_ISLEVLERI(NUVELO_ISLEV_ALANI)
};

// The table; libzip (libzip.so.4; on Windows zip.dll or libzip.dll) is opened by the first call.
// Throws DinamikKutuphaneHatasi when it does not open or lacks one of the functions.
const ZipIslevleri& zipKutuphanesi();

} // namespace nuvelo::platform
