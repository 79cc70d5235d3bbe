#include "platform/diske_isle.h"

#include <unistd.h>

namespace nuvelo {

bool diskeIsle(int tutamac)
{
    return ::fsync(tutamac) == 0;
}

} // namespace nuvelo
