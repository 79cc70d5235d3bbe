// The design editors' shared state base.
#include "designs/tasarim_durumu_tabani.h"

#include <QPointer>

namespace nuvelo {

TasarimDurumuTabani::TasarimDurumuTabani(TasarimMesaji mesaj, QObject* ust)
    : QObject(ust), mesaj_(std::move(mesaj))
{
}

void TasarimDurumuTabani::bildir()
{
    if (!kapali_)
        Q_EMIT guncellendi();
}

void TasarimDurumuTabani::mesaj(const QString& metin, int sureMs, bool turuncu) const
{
    if (!kapali_ && mesaj_)
        mesaj_(metin, sureMs, turuncu);
}

TasarimMesaji TasarimDurumuTabani::guvenliMesaj()
{
    return [ben = QPointer<TasarimDurumuTabani>(this)](const QString& metin, int sureMs, bool turuncu) {
        if (ben)
            ben->mesaj(metin, sureMs, turuncu);
    };
}

} // namespace nuvelo
