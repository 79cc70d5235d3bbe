// Document building blocks: Turkish upper-casing, text widths, office identity, watermark.
#include "documents/belge_yapi_taslari.h"

#include <gtest/gtest.h>

using namespace nuvelo;

// Runs a table of inputs through turkceBuyukHarf and checks that dotted i becomes İ while dotless
// ı becomes I, that ş, ğ, ü, ö and ç gain their capitals, and that digits, blanks and an empty
// string pass unchanged.
TEST(TurkceBuyukHarf, NoktaliVeNoktasizIAyrilir)
{
    const struct { const char16_t* girdi; const char16_t* beklenen; } tablo[] = {
        {u"izmir ırmak", u"İZMİR IRMAK"},
        {u"şğüöç", u"ŞĞÜÖÇ"},
        {u"İstanbul Iğdır", u"İSTANBUL IĞDIR"},
        {u"kahramanmaraş 46", u"KAHRAMANMARAŞ 46"},
        {u"", u""},
    };
    for (const auto& s : tablo)
        EXPECT_EQ(turkceBuyukHarf(QString::fromUtf16(s.girdi)), QString::fromUtf16(s.beklenen));
}
