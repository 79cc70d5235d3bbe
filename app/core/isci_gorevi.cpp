#include "core/isci_gorevi.h"

#include <QCoreApplication>

namespace nuvelo {

QThreadPool& isciHavuzu()
{
    static QThreadPool* const havuz = [] {
        auto* h = new QThreadPool;
        // Work still running when the application object goes (a preview being encoded, a search)
        // ends while Qt is still there to finish it, as Qt does for its own global pool. The pool
        // itself is never destroyed: at process exit Qt's own globals are already gone.
        qAddPostRoutine([] { isciHavuzu().waitForDone(); });
        return h;
    }();
    return *havuz;
}

QThreadPool& yazmaHavuzu()
{
    static QThreadPool* const havuz = [] {
        auto* h = new QThreadPool;
        h->setMaxThreadCount(1);
        qAddPostRoutine([] { yazmaHavuzu().waitForDone(); });
        return h;
    }();
    return *havuz;
}

} // namespace nuvelo
