#include "platform/duzenli_dosya.h"

#include <QFileInfo>

namespace nuvelo {

bool duzenliDosyaMi(const QString& yol)
{
    // QFileInfo follows links and answers isFile() only for a regular file: pipes, sockets and
    // devices are neither files nor folders to it.
    const QFileInfo bilgi(yol);
    return bilgi.exists() && bilgi.isFile();
}

} // namespace nuvelo
