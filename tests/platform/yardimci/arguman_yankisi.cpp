// Writes every argument it received to standard output, each followed by a NUL, and ends with
// the exit code named by ARGUMAN_YANKISI_KODU.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, stdout);
    const char* kod = std::getenv("ARGUMAN_YANKISI_KODU");
    return kod ? std::atoi(kod) : 0;
}
