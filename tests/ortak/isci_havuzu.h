// Keeps every thread of the global pool busy while it lives, so work handed to a worker stays
// queued until the holder goes. A load started meanwhile is then certainly still running when the
// test looks at it: a worker that finished before the co_await would let the coroutine run on
// without suspending.
#pragma once

#include <QSemaphore>
#include <QThreadPool>

namespace nuvelo::test {

class IsciHavuzunuTut
{
public:
    IsciHavuzunuTut() : adet_(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < adet_; ++i)
            QThreadPool::globalInstance()->start([this] {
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
