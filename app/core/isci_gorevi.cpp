#include "core/isci_gorevi.h"

namespace nuvelo {

QThreadPool& isciHavuzu()
{
    static QThreadPool havuz;
    return havuz;
}

} // namespace nuvelo
