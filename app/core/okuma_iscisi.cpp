#include "core/okuma_iscisi.h"

namespace nuvelo {

sqlite::Baglanti okumaBaglantisiAc(const QString& yol, int kilitBeklemesiMs)
{
    return sqlite::Baglanti(yol, sqlite::Baglanti::Kip::SaltOku, kilitBeklemesiMs);
}

sqlite::Baglanti yazmaBaglantisiAc(const QString& yol, int kilitBeklemesiMs)
{
    return sqlite::Baglanti(yol, sqlite::Baglanti::Kip::OkuYaz, kilitBeklemesiMs);
}

} // namespace nuvelo
