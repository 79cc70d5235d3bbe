#include "core/okuma_iscisi.h"

namespace nuvelo {

sqlite::Baglanti okumaBaglantisiAc(const QString& yol, int kilitBeklemesiMs)
{
    sqlite::Baglanti baglanti(yol, sqlite::Baglanti::Kip::SaltOku);
    baglanti.kilitBeklemesiAyarla(kilitBeklemesiMs);
    return baglanti;
}

sqlite::Baglanti yazmaBaglantisiAc(const QString& yol, int kilitBeklemesiMs)
{
    sqlite::Baglanti baglanti(yol, sqlite::Baglanti::Kip::OkuYaz);
    baglanti.kilitBeklemesiAyarla(kilitBeklemesiMs);
    return baglanti;
}

} // namespace nuvelo
