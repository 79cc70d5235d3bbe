// A pool of the label road's own: steps never queue behind the global pool's long jobs.
#include "labels/scene/paralel_cizim.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <exception>
#include <mutex>
#include <numeric>
#include <vector>

namespace nuvelo {

namespace {

QThreadPool& cizimHavuzu()
{
    static QThreadPool* havuz = [] {
        auto* h = new QThreadPool;
        // The calling thread is one of the workers.
        h->setMaxThreadCount(std::max(1, paralelCizimGenisligi() - 1));
        h->setExpiryTimeout(30'000);
        return h;
    }();
    return *havuz;
}

} // namespace

int paralelCizimGenisligi()
{
    // Beyond a handful of threads the page bands get too short to pay for their set-up.
    return std::clamp(QThread::idealThreadCount(), 1, 8);
}

void paralelCiz(int adet, const std::function<void(int)>& is)
{
    if (adet <= 0)
        return;
    if (adet == 1) {
        is(0);
        return;
    }
    std::vector<int> sira(static_cast<size_t>(adet));
    std::iota(sira.begin(), sira.end(), 0);
    std::mutex kilit;
    std::exception_ptr ilkHata;
    // blockingMap runs steps on the calling thread too and only returns when all have ended.
    QtConcurrent::blockingMap(&cizimHavuzu(), sira, [&](int i) {
        try {
            is(i);
        } catch (...) {
            const std::lock_guard<std::mutex> tut(kilit);
            if (!ilkHata)
                ilkHata = std::current_exception();
        }
    });
    if (ilkHata)
        std::rethrow_exception(ilkHata);
}

} // namespace nuvelo
