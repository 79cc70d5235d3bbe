// Windows command-line quoting: known forms, and a round trip through the splitting rules that
// the started program applies (CommandLineToArgvW / the C runtime, written out here).
#include "platform/komut_satiri_alintisi.h"

#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

// The argument splitting of a Windows program after its first token.
std::vector<std::string> argumanlariAyir(std::string_view satir)
{
    // Backslashes are counted before anything is written, because their meaning depends on the
    // character after the run. For \\\" the run is 3: 3 / 2 = 1 backslash is kept and the odd one
    // makes the quote literal.
    std::vector<std::string> argumanlar;
    std::size_t i = 0;
    const auto bosluk = [](char c) { return c == ' ' || c == '\t'; };
    while (true) {
        while (i < satir.size() && bosluk(satir[i]))
            ++i;
        if (i >= satir.size())
            break;
        std::string arguman;
        bool tirnakIcinde = false;
        // A blank ends the argument only outside quotes; an unclosed quote runs to the end of the
        // line.
        while (i < satir.size() && (tirnakIcinde || !bosluk(satir[i]))) {
            std::size_t tersBolu = 0;
            while (i < satir.size() && satir[i] == '\\') {
                ++tersBolu;
                ++i;
            }
            if (i < satir.size() && satir[i] == '"') {
                arguman.append(tersBolu / 2, '\\');
                if (tersBolu % 2 == 1) {
                    arguman.push_back('"');
                } else {
                    // The quote itself is not stored, so "" leaves an empty string that is still
                    // pushed below as an argument.
                    tirnakIcinde = !tirnakIcinde;
                }
                ++i;
            } else {
                arguman.append(tersBolu, '\\');
                // The run may have ended at a separator or at the end of the line, so the
                // condition is tested again before a character is taken.
                if (i < satir.size() && (tirnakIcinde || !bosluk(satir[i])))
                    arguman.push_back(satir[i++]);
            }
        }
        argumanlar.push_back(arguman);
    }
    return argumanlar;
}

TEST(KomutSatiriAlintisi, BilinenBicimler)
{
    struct Durum
    {
        std::string arguman;
        std::string beklenen;
    };
    const Durum durumlar[] = {
        {"C:\\Belgeler\\fis.pdf", "C:\\Belgeler\\fis.pdf"},
        {"", "\"\""},
        {"C:\\PDF Çıktıları\\F-1.pdf", "\"C:\\PDF Çıktıları\\F-1.pdf\""},
        {"C:\\Yedek Klasör\\", "\"C:\\Yedek Klasör\\\\\""},
        {"a\"b", "\"a\\\"b\""},
        {"a\\\"b", "\"a\\\\\\\"b\""},
        {"a\\\\b c", "\"a\\\\b c\""},
        {"a&b|c>d^e%PATH%", "a&b|c>d^e%PATH%"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(komutArgumaniAlintila<char>(d.arguman), d.beklenen) << d.arguman;
}

TEST(KomutSatiriAlintisi, ProgramAyrilincaArgumanlarGeriGelir)
{
    const std::vector<std::string> argumanlar{
        "/select,C:\\Kargo Fişleri\\F-2026-7.pdf",
        "",
        " ",
        "\"",
        "\\",
        "\\\\",
        "sonu\\",
        "sonu boş\\",
        "a\"\"b",
        "\"tamamen tırnak\"",
        "tab\there",
        "satır\nsonu",
        "\\\\sunucu\\paylaşım klasörü\\",
        "--x=\"y z\"",
    };
    const std::string satir = komutSatiriOlustur<char>("C:\\Windows\\explorer.exe", argumanlar);
    const std::string program = "\"C:\\Windows\\explorer.exe\"";
    // The splitter knows only the rules for what follows the program, so the program's token is
    // checked here and cut off before splitting.
    ASSERT_EQ(satir.substr(0, program.size()), program);
    EXPECT_EQ(argumanlariAyir(std::string_view(satir).substr(program.size())), argumanlar) << satir;

    // The wide form follows the same rules, and the program is quoted even when it has no blank.
    const std::wstring genis = komutSatiriOlustur<wchar_t>(L"explorer", {L"C:\\Yeni klasör\\"});
    EXPECT_EQ(genis, L"\"explorer\" \"C:\\Yeni klasör\\\\\"");
}

} // namespace
