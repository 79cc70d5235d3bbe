// The one error of cloud backups: a message for the clerk and whether trying again may help.
#pragma once

#include <QString>

#include <stdexcept>

namespace nuvelo {

class BulutYedekHatasi : public std::runtime_error
{
public:
    BulutYedekHatasi(const QString& mesaj, bool tekrarDenenebilir)
        : std::runtime_error(mesaj.toStdString()), tekrarDenenebilir_(tekrarDenenebilir)
    {
    }
    QString mesaj() const { return QString::fromUtf8(what()); }
    bool tekrarDenenebilir() const { return tekrarDenenebilir_; }

private:
    bool tekrarDenenebilir_;
};

} // namespace nuvelo
