#include "platform/diske_isle.h"

#include <io.h>

namespace nuvelo {

bool diskeIsle(int tutamac)
{
    return _commit(tutamac) == 0;
}

} // namespace nuvelo
