#include "core/okuma_iscisi.h"

namespace nuvelo {

sqlite::Baglanti okumaBaglantisiAc(const QString& yol)
{
    sqlite::Baglanti baglanti(yol, sqlite::Baglanti::Kip::SaltOku);
    baglanti.kilitBeklemesiAyarla(5000);
    return baglanti;
}

} // namespace nuvelo
