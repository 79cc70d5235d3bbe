// What the two design editors' states share: the "closed" flag of a screen that went away, the
// change signal, and snack bars that are dropped once the screen is gone.
#pragma once

#include "designs/tasarim_islemleri.h"

#include <QObject>

namespace nuvelo {

class TasarimDurumuTabani : public QObject
{
    Q_OBJECT
public:
    bool kapali() const { return kapali_; }

Q_SIGNALS:
    void guncellendi();

protected:
    TasarimDurumuTabani(TasarimMesaji mesaj, QObject* ust);

    void bildir();
    void mesaj(const QString& metin, int sureMs, bool turuncu) const;
    // A snack bar road that outlives the state: what arrives after the screen closed shows nothing.
    TasarimMesaji guvenliMesaj();

    bool kapali_ = false;

private:
    TasarimMesaji mesaj_;
};

} // namespace nuvelo
