// Thin wrapper over libzip: an archive built in memory from named entries, in the given order.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>
#include <utility>

namespace nuvelo {

// libzip refused a step; what() names the step and libzip's own text.
class ZipHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct ZipGirdisi
{
    QString ad; // UTF-8 in the archive, "/" between folders
    QByteArray icerik;
};

// The archive bytes (entries deflated at the fastest level, all stamped with one fixed time so that the same
// entries always give the same bytes). Throws ZipHatasi.
QByteArray zipArsiviYaz(const QList<ZipGirdisi>& girdiler);

} // namespace nuvelo
