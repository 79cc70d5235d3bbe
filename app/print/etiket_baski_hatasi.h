// The label print error: whatever stops a raw or command label job reaches the caller as this,
// with a Turkish text for the clerk.
#pragma once

#include <QString>

#include <stdexcept>

namespace nuvelo {

class EtiketBaskiHatasi : public std::runtime_error
{
public:
    explicit EtiketBaskiHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()), mesaj_(mesaj)
    {
    }

    const QString& mesaj() const { return mesaj_; }

private:
    QString mesaj_;
};

} // namespace nuvelo
