// Field texts and their typography on design-based labels.
#include "labels/designed/yeni_motor_alan_cozucu.h"

#include "core/bicimlendirici.h"
#include "labels/classic/klasik_olcum.h"

namespace nuvelo {

// The count text is prepared once here; a count of zero or less is shown as "1", so the adet field
// is not empty.
AlanCozucu::AlanCozucu(const Gonderi& gonderi, const EtiketTasarimi& tasarim)
    : gonderi_(gonderi), tasarim_(tasarim), adetMetni_(QString::number(gonderi.adet > 0 ? gonderi.adet : 1))
{
}

QString AlanCozucu::metinDonustur(const QString& metin) const
{
    return tasarim_.buyukHarf ? turkceBuyukHarf(metin) : metin;
}

// Does not look at visibility, so callers ask gorunur() as well. Phone numbers, the count, the
// date and the tracking code are returned without the design's upper-casing.
QString AlanCozucu::metin(Rol rol) const
{
    switch (rol) {
    case Rol::varis:
        return metinDonustur(gonderi_.alici.adres);
    case Rol::aliciAd:
        return metinDonustur(gonderi_.alici.unvan);
    case Rol::aliciTel:
        return gonderi_.alici.telefon;
    case Rol::adet:
        return adetMetni_;
    case Rol::cikisSube:
        return metinDonustur(gonderi_.sube);
    case Rol::cikisTel:
        return gonderi_.duzenleyenTelefon;
    case Rol::gonderenAd:
        return metinDonustur(gonderi_.gonderen.unvan);
    case Rol::gonderenTel:
        return gonderi_.gonderen.telefon;
    case Rol::firma:
        // Trimmed here as in gorunur(), so a brand text of blanks counts as hidden and never shows
        // as an empty field.
        return metinDonustur(tasarim_.markaYazisi.trimmed());
    case Rol::tarih:
        return tarihSaatYaz(gonderi_.tarih);
    case Rol::kod:
        return takipNumarasi(gonderi_);
    // Titles take their words from the SabitYaziOgesi in the layout, so there is no shipment value
    // to give.
    case Rol::baslik:
        break;
    }
    return QString();
}

bool AlanCozucu::gorunur(Rol rol) const
{
    switch (rol) {
    case Rol::aliciTel:
    case Rol::gonderenTel:
        return tasarim_.telefonGoster;
    case Rol::cikisTel:
        return tasarim_.duzenleyenGoster;
    case Rol::firma:
        return tasarim_.baslikGoster && !tasarim_.markaYazisi.trimmed().isEmpty();
    case Rol::tarih:
        return tasarim_.tarihGoster;
    case Rol::kod:
        return tasarim_.okunurNoGoster;
    case Rol::baslik:
        return tasarim_.seritGoster;
    // The destination, both names, the count and the departure branch have no switch here and are
    // always visible.
    default:
        return true;
    }
}

// alan() multiplies the nominal size by this before capping it to the row. The date, the code and
// titles have no factor of their own and stay at 1.
double rolOlcegi(Rol rol, const EtiketTasarimi& tasarim)
{
    switch (rol) {
    case Rol::varis:
        return tasarim.varisOlcegi;
    case Rol::aliciAd:
    case Rol::aliciTel:
    case Rol::gonderenAd:
    case Rol::gonderenTel:
        return tasarim.kisiOlcegi;
    case Rol::adet:
        return tasarim.adetOlcegi;
    case Rol::cikisSube:
    case Rol::cikisTel:
    case Rol::firma:
        return tasarim.subeOlcegi;
    default:
        return 1;
    }
}

namespace {

YatayHiza yatay(TasarimHiza h)
{
    switch (h) {
    case TasarimHiza::orta:
        return YatayHiza::orta;
    case TasarimHiza::sag:
        return YatayHiza::sag;
    default:
        return YatayHiza::sol;
    }
}

// A weight other than kalin or siyah is drawn as normal.
YaziTipi sahneKalinligi(YaziKalinligi k)
{
    switch (k) {
    case YaziKalinligi::kalin:
        return YaziTipi::kalin;
    case YaziKalinligi::siyah:
        return YaziTipi::siyah;
    default:
        return YaziTipi::normal;
    }
}

} // namespace

YatayHiza rolHizasi(Rol rol, std::optional<Hz> ogeHizasi, const EtiketTasarimi& tasarim)
{
    if (ogeHizasi)
        return *ogeHizasi == Hz::orta  ? YatayHiza::orta
               : *ogeHizasi == Hz::sag ? YatayHiza::sag
                                       : YatayHiza::sol;
    switch (rol) {
    case Rol::varis:
        return yatay(tasarim.varisHiza);
    case Rol::aliciAd:
    case Rol::aliciTel:
    case Rol::gonderenAd:
    case Rol::gonderenTel:
        return yatay(tasarim.kisiHiza);
    case Rol::cikisSube:
    case Rol::cikisTel:
    case Rol::firma:
        return yatay(tasarim.subeHiza);
    default:
        // The count, the date, the code and titles have no alignment setting in the design, so
        // they are centred unless the item sets its own.
        return YatayHiza::orta;
    }
}

RolYaziTipi rolYaziTipi(Rol rol, const EtiketTasarimi& tasarim)
{
    // The accent family is used for the destination and the count only; when it is empty they use
    // the design's main family and still keep the accent weight.
    const QString vurgu = tasarim.vurguAilesi.isEmpty() ? tasarim.aile : tasarim.vurguAilesi;
    switch (rol) {
    case Rol::varis:
    case Rol::adet:
        return {vurgu, sahneKalinligi(tasarim.kalinlikVurgu)};
    case Rol::baslik:
        return {tasarim.aile, sahneKalinligi(tasarim.kalinlikBaslik)};
    default:
        return {tasarim.aile, sahneKalinligi(tasarim.kalinlikDeger)};
    }
}

} // namespace nuvelo
