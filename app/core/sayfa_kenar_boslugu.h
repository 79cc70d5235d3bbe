// Page margins of the program's pages, narrower on small windows.
#pragma once

#include <QMarginsF>

namespace nuvelo {

// Left and right 32 from a window width of 1100 logical pixels, else 20; top 24; bottom 40.
inline QMarginsF ekranKenarBoslugu(double pencereGenisligi)
{
    const double yan = pencereGenisligi >= 1100 ? 32 : 20;
    return QMarginsF(yan, 24, yan, 40);
}

} // namespace nuvelo
