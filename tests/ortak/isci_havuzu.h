// Keeps every thread of the program's worker pool (`isciHavuzu`) busy while it lives, so work
// handed to `isciyeYaptir` stays queued until the holder goes. A load started meanwhile is then
// certainly still running when the test looks at it: a worker that finished before the co_await
// would let the coroutine run on without suspending. Qt's own drawing uses the global pool, so
// painting while the holder lives is fine.
#pragma once

#include "core/isci_gorevi.h"

#include <QSemaphore>
#include <QThreadPool>

namespace nuvelo::test {

class IsciHavuzunuTut
{
public:
    IsciHavuzunuTut() : adet_(isciHavuzu().maxThreadCount())
    {
        for (int i = 0; i < adet_; ++i)
            isciHavuzu().start([this] {
                basladi_.release();
                birak_.acquire();
            });
        basladi_.acquire(adet_);
    }
    ~IsciHavuzunuTut() { birak_.release(adet_); }
    IsciHavuzunuTut(const IsciHavuzunuTut&) = delete;
    IsciHavuzunuTut& operator=(const IsciHavuzunuTut&) = delete;

private:
    const int adet_;
    QSemaphore basladi_;
    QSemaphore birak_;
};

} // namespace nuvelo::test
