// The raw label job on the spooler interface, without Qt: one RAW document with one page, and the
// Turkish message the clerk reads for a spooler failure. The Qt sender wraps it; the Windows
// test program runs it under Wine against the same printers, so both read the same texts.
#pragma once

#include "platform/yazdirma_biriktiricisi.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nuvelo::ham_is {

// Messages that need no spooler call (UTF-8).
inline constexpr std::string_view yaziciSecilmemis = "Etiket yazıcısı seçilmemiş.";
inline constexpr std::string_view veriBos = "Yazıcıya gönderilecek veri boş.";

// "<call> başarısız (Win32 hata <code>)"
std::string cagriHatasiMetni(std::string_view cagri, std::uint32_t kod);

// The clerk's message for a failed spooler call on printer `yazici` (UTF-8), followed by the call
// and the Windows error code. One table for every platform: the CUPS layer reports in the same codes.
std::string hataMesaji(std::string_view cagri, std::uint32_t kod, std::string_view yazici);

// A job that did not reach the spooler; what() is the clerk's message (UTF-8).
class GonderimHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Sends `is` to `yazici` (UTF-8, handed to the spooler untrimmed) as one RAW document named
// `belgeAdi`. Every failure of the job is a GonderimHatasi; other errors (out of memory) pass
// unchanged. Once bytes were handed over, a failed job is thrown away, never ended half-written.
void gonder(platform::YazdirmaBiriktiricisi& biriktirici, const std::string& yazici, std::string_view is,
            const std::string& belgeAdi);

} // namespace nuvelo::ham_is
