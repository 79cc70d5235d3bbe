// UTF-16 → UTF-8 by hand: QString::toUtf8 would silently replace a lone surrogate instead of
// rejecting the text.
#include "komut_satiri.h"

namespace nuvelo {
namespace {

// The lead byte holds the top bits under a length marker and each following byte six more bits
// under 0x80: U+00E9 gives 0xC3 0xA9. Surrogates are not checked here and would come out as three
// bytes, so the caller has to reject them first.
void kodNoktasiEkle(std::string& cikti, char32_t kod)
{
    if (kod < 0x80) {
        cikti.push_back(static_cast<char>(kod));
    } else if (kod < 0x800) {
        cikti.push_back(static_cast<char>(0xC0 | (kod >> 6)));
        cikti.push_back(static_cast<char>(0x80 | (kod & 0x3F)));
    } else if (kod < 0x10000) {
        cikti.push_back(static_cast<char>(0xE0 | (kod >> 12)));
        cikti.push_back(static_cast<char>(0x80 | ((kod >> 6) & 0x3F)));
        cikti.push_back(static_cast<char>(0x80 | (kod & 0x3F)));
    } else {
        cikti.push_back(static_cast<char>(0xF0 | (kod >> 18)));
        cikti.push_back(static_cast<char>(0x80 | ((kod >> 12) & 0x3F)));
        cikti.push_back(static_cast<char>(0x80 | ((kod >> 6) & 0x3F)));
        cikti.push_back(static_cast<char>(0x80 | (kod & 0x3F)));
    }
}

} // namespace

std::string ToUtf8(const QString* text)
{
    if (!text)
        return {};
    std::string cikti;
    // Only a starting guess: a unit such as U+20AC takes three bytes, and the string then grows by
    // itself.
    cikti.reserve(static_cast<std::size_t>(text->size()) * 2);
    const char16_t* p = reinterpret_cast<const char16_t*>(text->utf16());
    const char16_t* son = p + text->size();
    while (p < son) {
        const char16_t birim = *p++;
        if (birim >= 0xD800 && birim <= 0xDBFF) {
            if (p == son || *p < 0xDC00 || *p > 0xDFFF)
                return {};
            const char16_t alt = *p++;
            // Each half carries ten bits: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600,
            // written as F0 9F 98 80.
            kodNoktasiEkle(cikti, 0x10000 + ((char32_t(birim) - 0xD800) << 10) + (char32_t(alt) - 0xDC00));
        } else if (birim >= 0xDC00 && birim <= 0xDFFF) {
            return {};
        } else {
            kodNoktasiEkle(cikti, birim);
        }
    }
    return cikti;
}

std::vector<std::string> CommandLineArgumentsUtf8(const QStringList& arguments)
{
    std::vector<std::string> sonuc;
    // A damaged argument still adds an empty entry, so the later ones keep their positions.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        sonuc.push_back(ToUtf8(&arguments[i]));
    return sonuc;
}

} // namespace nuvelo
