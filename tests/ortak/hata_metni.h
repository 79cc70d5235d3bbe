// The message of the error a job builder throws, so cases can be listed in tables with the
// expected message beside them.
#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace nuvelo::test {

inline QString hataMetni(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(hata yok)");
}

} // namespace nuvelo::test
