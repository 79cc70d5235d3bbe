// Building a Windows command line from a program and its arguments so that the started program's
// own splitting (CommandLineToArgvW, the C runtime) gets every argument back unchanged. Standard
// library only: the Win32 code uses it and the tests check it here.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace nuvelo {

// One argument, quoted only when it has to be: an empty argument, or one with blanks, tabs, line
// breaks or quotes. Backslashes are doubled only where they precede a quote.
template <typename CharT>
std::basic_string<CharT> komutArgumaniAlintila(std::basic_string_view<CharT> arguman)
{
    const auto ozel = [](CharT c) {
        return c == CharT(' ') || c == CharT('\t') || c == CharT('\n') || c == CharT('\v') || c == CharT('"');
    };
    bool gerekli = arguman.empty();
    for (CharT c : arguman)
        gerekli = gerekli || ozel(c);
    if (!gerekli)
        return std::basic_string<CharT>(arguman);
    std::basic_string<CharT> sonuc(1, CharT('"'));
    std::size_t tersBolu = 0;
    for (CharT c : arguman) {
        if (c == CharT('\\')) {
            ++tersBolu;
            continue;
        }
        if (c == CharT('"')) {
            sonuc.append(tersBolu * 2 + 1, CharT('\\'));
        } else {
            sonuc.append(tersBolu, CharT('\\'));
        }
        tersBolu = 0;
        sonuc.push_back(c);
    }
    // Before the closing quote every backslash must be doubled.
    sonuc.append(tersBolu * 2, CharT('\\'));
    sonuc.push_back(CharT('"'));
    return sonuc;
}

// The whole command line. The program name is always quoted as it is: Windows reads the first
// token up to the next quote without any backslash rule, and a file name cannot hold a quote.
template <typename CharT>
std::basic_string<CharT> komutSatiriOlustur(std::basic_string_view<CharT> program,
                                            const std::vector<std::basic_string<CharT>>& argumanlar)
{
    std::basic_string<CharT> satir(1, CharT('"'));
    satir.append(program);
    satir.push_back(CharT('"'));
    for (const auto& arguman : argumanlar) {
        satir.push_back(CharT(' '));
        satir.append(komutArgumaniAlintila<CharT>(arguman));
    }
    return satir;
}

} // namespace nuvelo
