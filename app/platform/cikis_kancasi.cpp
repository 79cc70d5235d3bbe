#include "platform/cikis_kancasi.h"

#include <QDebug>
#include <exception>

namespace nuvelo {
namespace {
std::function<void()>& kancaYeri()
{
    static std::function<void()> kanca;
    return kanca;
}
} // namespace

void cikisKancasiKur(std::function<void()> kanca)
{
    kancaYeri() = std::move(kanca);
}

void cikisKancasiniCalistir() noexcept
{
    try {
        if (auto& kanca = kancaYeri())
            kanca();
    } catch (const std::exception& e) {
        qDebug() << "[nuvelo] çıkış kancası hata verdi:" << e.what();
    } catch (...) {
        qDebug() << "[nuvelo] çıkış kancası hata verdi";
    }
}

} // namespace nuvelo
