// Keeps the suggestion reader's one worker (`OneriOkuyucu` of a database service) busy while it
// lives, so the suggestion searches started meanwhile stay queued behind it until the holder goes.
#pragma once

#include "core/oneri_okuyucu.h"

#include <QSemaphore>

#include <memory>

namespace nuvelo::test {

class OneriOkuyucusunuTut
{
public:
    explicit OneriOkuyucusunuTut(VeritabaniServisi& vt) : semaforlar_(std::make_shared<Semaforlar>())
    {
        // A channel of its own, so no search of a page supersedes the hold.
        (void)vt.oneriOkuyucu().baslat(this, [s = semaforlar_](VeritabaniServisi&) {
            s->basladi.release();
            s->birak.acquire();
        });
        semaforlar_->basladi.acquire();
    }
    ~OneriOkuyucusunuTut() { semaforlar_->birak.release(); }
    OneriOkuyucusunuTut(const OneriOkuyucusunuTut&) = delete;
    OneriOkuyucusunuTut& operator=(const OneriOkuyucusunuTut&) = delete;

private:
    struct Semaforlar
    {
        QSemaphore basladi;
        QSemaphore birak;
    };
    std::shared_ptr<Semaforlar> semaforlar_;
};

} // namespace nuvelo::test
