/*
 * Guards event delivery: an exception's text is reported while the exception is still alive,
 * through the hook when one is set, else on standard error.
 */
#include "nuvelo_uygulamasi.h"

#include <cstdio>
#include <exception>

namespace nuvelo {

NuveloUygulamasi::NuveloUygulamasi(int& argc, char** argv) : QApplication(argc, argv) {}

bool NuveloUygulamasi::notify(QObject* alici, QEvent* olay)
{
    try {
        return QApplication::notify(alici, olay);
    } catch (const std::exception& e) {
        hataBildir(e.what());
    } catch (...) {
        hataBildir("bilinmeyen hata");
    }
    // The failed event counts as not handled.
    return false;
}

void NuveloUygulamasi::hataBildir(const char* hataUtf8) noexcept
{
    if (isleyici_) {
        isleyici_(hataUtf8);
        return;
    }
    std::fprintf(stderr, "nuvelo: yakalanmayan hata: %s\n", hataUtf8);
    std::fflush(stderr);
}

} // namespace nuvelo
