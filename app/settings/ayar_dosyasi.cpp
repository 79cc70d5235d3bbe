// Writing, reading, matching and applying a settings file.
#include "settings/ayar_dosyasi.h"

#include "labels/etiket_ayarlari.h"

#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace nuvelo {

namespace {

using Json = nlohmann::ordered_json;

const QString bozukDosya =
    QStringLiteral("Ayar dosyası okunamadı: dosya bozuk ya da bir Nuvelo ayar dosyası değil.");
const QString ayarDosyasiDegil = QStringLiteral("Bu dosya bir Nuvelo ayar dosyası değil.");
const QString yeniSurum = QStringLiteral(
    "Bu ayar dosyası programın daha yeni bir sürümüyle oluşturulmuş. Programı güncelleyip yeniden deneyin.");

const QString turMetin = QStringLiteral("metin");
const QString turSayi = QStringLiteral("sayı");
const QString turMantiksal = QStringLiteral("true ya da false");
const QString turTamSayi = QStringLiteral("tam sayı");
constexpr int enYeniSurum = 2;
constexpr qsizetype altNotEnUzun = 160;

BaskiYontemi profilYontemi(const YaziciProfili& p)
{
    return p.dil == YaziciDili::surucu ? BaskiYontemi::surucu : BaskiYontemi::dogrudan;
}

// The value under `anahtar`, none when missing or null (both mean "not given").
const Json* verilen(const Json& nesne, const char* anahtar)
{
    const auto bulunan = nesne.find(anahtar);
    if (bulunan == nesne.end() || bulunan->is_null())
        return nullptr;
    return &*bulunan;
}

// A JSON number whose value is whole (2.0 counts as 2); none for any other value.
std::optional<double> tamDeger(const Json& deger)
{
    if (!deger.is_number())
        return std::nullopt;
    const double d = deger.get<double>();
    if (!std::isfinite(d) || std::floor(d) != d)
        return std::nullopt;
    return d;
}

std::optional<QString> metinOku(const Json& nesne, const char* anahtar)
{
    const Json* d = verilen(nesne, anahtar);
    if (!d)
        return std::nullopt;
    if (!d->is_string())
        throw ayarDegeriHatasi(QString::fromLatin1(anahtar), turMetin);
    return QString::fromStdString(d->get<std::string>());
}

std::optional<double> sayiOku(const Json& nesne, const char* anahtar, double enAz, double enCok)
{
    const Json* d = verilen(nesne, anahtar);
    if (!d)
        return std::nullopt;
    if (!d->is_number())
        throw ayarDegeriHatasi(QString::fromLatin1(anahtar), turSayi);
    return std::clamp(d->get<double>(), enAz, enCok) + 0.0;
}

std::optional<bool> mantiksalOku(const Json& nesne, const char* anahtar)
{
    const Json* d = verilen(nesne, anahtar);
    if (!d)
        return std::nullopt;
    if (!d->is_boolean())
        throw ayarDegeriHatasi(QString::fromLatin1(anahtar), turMantiksal);
    return d->get<bool>();
}

// A text naming a value of the set; another JSON type fails as "metin", an unknown text with the
// set's own kind text.
template <typename E> std::optional<E> kumeOku(const Json& nesne, const char* anahtar, const QString& tur)
{
    const Json* d = verilen(nesne, anahtar);
    if (!d)
        return std::nullopt;
    if (!d->is_string())
        throw ayarDegeriHatasi(QString::fromLatin1(anahtar), turMetin);
    const std::optional<E> e = anahtardanCoz<E>(QString::fromStdString(d->get<std::string>()));
    if (!e)
        throw ayarDegeriHatasi(QString::fromLatin1(anahtar), tur);
    return e;
}

QString altNotuDuzenle(const QString& ham)
{
    const QString kirpik = ham.trimmed();
    if (kirpik.isEmpty())
        return varsayilanFisAltNotu();
    const QList<uint> kod = kirpik.toUcs4();
    if (kod.size() <= altNotEnUzun)
        return kirpik;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kod.constData()), altNotEnUzun);
}

// 104 for a whole value, else the shortest decimal form with a comma: 101,6 and 2,25.
QString sayiMetni(double deger)
{
    if (std::floor(deger) == deger)
        return QString::number(static_cast<qint64>(deger));
    QString m = QLocale::c().toString(deger, 'f', QLocale::FloatingPointShortest);
    m.replace(QLatin1Char('.'), QLatin1Char(','));
    return m;
}

QString acikKapali(bool deger)
{
    return deger ? QStringLiteral("açık") : QStringLiteral("kapalı");
}

} // namespace

AyarDosyasiHatasi ayarDegeriHatasi(const QString& anahtar, const QString& tur)
{
    return AyarDosyasiHatasi(QStringLiteral("Ayar dosyasındaki \"") + anahtar +
                             QStringLiteral("\" değeri hatalı (") + tur +
                             QStringLiteral(" olmalı). Dosya bozuk olabilir."));
}

ZplKoyuluk koyulukOnAyari(int koyuluk)
{
    if (koyuluk <= 42)
        return ZplKoyuluk::acik;
    if (koyuluk < 58)
        return ZplKoyuluk::normal;
    return ZplKoyuluk::koyu;
}

std::vector<YaziciAdayi> yaziciAdaylari(const std::vector<KuruluYazici>& yazicilar)
{
    std::vector<YaziciAdayi> adaylar{{pdfYazicisi, pdfYazicisi, false}};
    // The identifier is the printer's name on every platform the print service knows.
    for (const KuruluYazici& y : yazicilar)
        adaylar.push_back({y.ad, y.ad, y.varsayilan});
    return adaylar;
}

std::optional<QString> yaziciEsle(const QString& ad, const std::vector<YaziciAdayi>& adaylar)
{
    for (const YaziciAdayi& a : adaylar)
        if (a.kimlik == ad)
            return a.kimlik;
    for (const YaziciAdayi& a : adaylar)
        if (a.gorunenAd == ad)
            return a.kimlik;
    const QString kucuk = ad.toLower();
    for (const YaziciAdayi& a : adaylar)
        if (a.kimlik.toLower() == kucuk || a.gorunenAd.toLower() == kucuk)
            return a.kimlik;
    return std::nullopt;
}

YaziciEslesmesi::YaziciEslesmesi(const AyarDosyasi& dosya, const std::vector<YaziciAdayi>& adaylar)
{
    const auto esle = [&adaylar](const std::optional<QString>& ad, std::optional<QString>& bulunan,
                                 std::optional<QString>& eksik) {
        if (!ad || ad->isEmpty())
            return;
        bulunan = yaziciEsle(*ad, adaylar);
        if (!bulunan)
            eksik = *ad;
    };
    esle(dosya.etiketYazici, etiket, eksikEtiket);
    esle(dosya.fisYazici, fis, eksikFis);
}

QString ayarDosyasiYaz(const Ayarlar& ayarlar)
{
    const YaziciProfili profil = yaziciProfiliOku(ayarlar);
    Json j = Json::object();
    j["tur"] = "nuvelo-ayar";
    j["surum"] = enYeniSurum;
    j["etiketYazici"] = ayarlar.etiketYazici.toStdString();
    j["fisYazici"] = ayarlar.fisYazici.toStdString();
    j["etiketHazirAyari"] = ayarlar.etiketHazirAyari.toStdString();
    j["etiketGenislikMm"] = ayarlar.etiketGenislikMm;
    j["etiketYukseklikMm"] = ayarlar.etiketYukseklikMm;
    j["etiketSolOfsetMm"] = profil.solOfsetMm;
    j["etiketSurucuAyari"] = ayarlar.etiketSurucuAyari;
    j["baskiYontemi"] = depoAnahtari(profilYontemi(profil)).toStdString();
    j["etiketDpi"] = profil.dpi;
    j["etiketKoyuluk"] = depoAnahtari(koyulukOnAyari(profil.koyuluk)).toStdString();
    j["yaziciProfili"] = profil.haritayaCevir();
    j["fisKopya"] = ayarlar.fisKopya;
    j["kopyalarAltAlta"] = ayarlar.kopyalarAltAlta;
    j["fisAltNotu"] = ayarlar.fisAltNotu.toStdString();
    return QString::fromStdString(j.dump(2)) + QLatin1Char('\n');
}

AyarDosyasi ayarDosyasiOku(const QByteArray& baytlar)
{
    if (baytlar.size() > ayarDosyasiEnBuyukBayt)
        throw AyarDosyasiHatasi(ayarDosyasiDegil);
    // The BOM is kept by the decoder and dropped by the reader, as for any text handed to it.
    QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString metin = cozucu.decode(baytlar);
    if (cozucu.hasError())
        throw AyarDosyasiHatasi(bozukDosya);
    return ayarDosyasiCoz(metin);
}

AyarDosyasi ayarDosyasiCoz(const QString& gelen)
{
    QString metin = gelen;
    if (metin.startsWith(QChar(0xFEFF)))
        metin.remove(0, 1);
    Json kok;
    try {
        kok = Json::parse(metin.toStdString());
    } catch (const Json::exception&) {
        throw AyarDosyasiHatasi(bozukDosya);
    }
    if (!kok.is_object())
        throw AyarDosyasiHatasi(ayarDosyasiDegil);
    const auto tur = kok.find("tur");
    if (tur == kok.end() || !tur->is_string() || tur->get<std::string>() != "nuvelo-ayar")
        throw AyarDosyasiHatasi(ayarDosyasiDegil);
    const auto surum = kok.find("surum");
    const std::optional<double> s = surum == kok.end() ? std::nullopt : tamDeger(*surum);
    if (!s || *s < 1)
        throw AyarDosyasiHatasi(bozukDosya);
    if (*s > enYeniSurum)
        throw AyarDosyasiHatasi(yeniSurum);

    // Checked in this order so that a file with several faults always names the same one.
    AyarDosyasi d;
    if (const Json* p = verilen(kok, "yaziciProfili")) {
        if (!p->is_object())
            throw ayarDegeriHatasi(QStringLiteral("yaziciProfili"), QStringLiteral("nesne"));
        d.yaziciProfili = YaziciProfili::haritadanOlustur(*p);
    }
    if (const std::optional<QString> not_ = metinOku(kok, "fisAltNotu"))
        d.fisAltNotu = altNotuDuzenle(*not_);
    d.etiketYazici = metinOku(kok, "etiketYazici");
    d.fisYazici = metinOku(kok, "fisYazici");
    d.etiketHazirAyari = metinOku(kok, "etiketHazirAyari");
    d.etiketGenislikMm = sayiOku(kok, "etiketGenislikMm", 20.0, 200.0);
    d.etiketYukseklikMm = sayiOku(kok, "etiketYukseklikMm", 20.0, 200.0);
    d.etiketSolOfsetMm = sayiOku(kok, "etiketSolOfsetMm", -15.0, 15.0);
    d.etiketSurucuAyari = mantiksalOku(kok, "etiketSurucuAyari");
    d.baskiYontemi =
        kumeOku<BaskiYontemi>(kok, "baskiYontemi", QStringLiteral("\"dogrudan\" ya da \"surucu\""));
    if (const Json* dpi = verilen(kok, "etiketDpi")) {
        const double v = dpi->is_number() ? dpi->get<double>() : 0.0;
        if (v != 203.0 && v != 300.0)
            throw ayarDegeriHatasi(QStringLiteral("etiketDpi"), QStringLiteral("203 ya da 300"));
        d.etiketDpi = static_cast<int>(v);
    }
    d.etiketKoyuluk =
        kumeOku<ZplKoyuluk>(kok, "etiketKoyuluk", QStringLiteral("\"acik\", \"normal\" ya da \"koyu\""));
    if (const Json* k = verilen(kok, "fisKopya")) {
        const std::optional<double> v = tamDeger(*k);
        if (!v)
            throw ayarDegeriHatasi(QStringLiteral("fisKopya"), turTamSayi);
        d.fisKopya = static_cast<int>(std::clamp(*v, 1.0, 10.0));
    }
    d.kopyalarAltAlta = mantiksalOku(kok, "kopyalarAltAlta");
    return d;
}

Ayarlar AyarDosyasi::uygula(const Ayarlar& ayarlar, const std::optional<QString>& etiketSecimi,
                            const std::optional<QString>& fisSecimi) const
{
    const auto yazici = [](const std::optional<QString>& secim, const std::optional<QString>& dosyadaki,
                           const QString& simdiki) {
        if (secim)
            return *secim;
        if (dosyadaki && !dosyadaki->isEmpty())
            return *dosyadaki;
        return simdiki;
    };
    Ayarlar yeni = ayarlar.kopyala({
        .fisYazici = yazici(fisSecimi, fisYazici, ayarlar.fisYazici),
        .etiketYazici = yazici(etiketSecimi, etiketYazici, ayarlar.etiketYazici),
        .fisKopya = fisKopya,
        .kopyalarAltAlta = kopyalarAltAlta,
        .etiketGenislikMm = etiketGenislikMm,
        .etiketYukseklikMm = etiketYukseklikMm,
        .etiketSurucuAyari = etiketSurucuAyari,
        .fisAltNotu = fisAltNotu,
        .etiketHazirAyari = etiketHazirAyari,
    });
    if (yaziciProfili)
        return yaziciProfiliIle(yeni, *yaziciProfili);
    if (!baskiYontemi && !etiketDpi && !etiketKoyuluk && !etiketSolOfsetMm)
        return yeni;
    // An older file without a profile: the coarse values it has rebuild the current profile's
    // language, resolution, darkness and offset; the rest of the profile stays.
    const YaziciProfili simdiki = yaziciProfiliOku(ayarlar);
    const BaskiYontemi yontem = baskiYontemi.value_or(profilYontemi(simdiki));
    const ZplKoyuluk koyuluk = etiketKoyuluk.value_or(koyulukOnAyari(simdiki.koyuluk));
    const int koyulukDegeri = koyuluk == ZplKoyuluk::acik ? 35 : koyuluk == ZplKoyuluk::normal ? 50 : 65;
    const YaziciProfili profil = simdiki.kopyala({
        .dil = yontem == BaskiYontemi::dogrudan ? YaziciDili::zpl : YaziciDili::surucu,
        .dpi = etiketDpi.value_or(simdiki.dpi),
        .koyuluk = koyulukDegeri,
        .solOfsetMm = ofsetNormallestir(etiketSolOfsetMm.value_or(simdiki.solOfsetMm)),
    });
    return yaziciProfiliIle(yeni, profil);
}

QStringList AyarDosyasi::farklar(const Ayarlar& eski, const Ayarlar& yeni,
                                 const std::function<QString(const QString&)>& yaziciAdiGoster)
{
    const auto yaziciMetni = [&yaziciAdiGoster](const QString& ad) {
        if (ad.isEmpty())
            return QStringLiteral("seçilmedi");
        return yaziciAdiGoster ? yaziciAdiGoster(ad) : ad;
    };
    const YaziciProfili pe = yaziciProfiliOku(eski);
    const YaziciProfili py = yaziciProfiliOku(yeni);
    QStringList satirlar;
    if (eski.etiketYazici != yeni.etiketYazici)
        satirlar << QStringLiteral("Etiket yazıcısı: ") + yaziciMetni(yeni.etiketYazici);
    if (eski.fisYazici != yeni.fisYazici)
        satirlar << QStringLiteral("Fiş yazıcısı: ") + yaziciMetni(yeni.fisYazici);
    if (eski.etiketGenislikMm != yeni.etiketGenislikMm || eski.etiketYukseklikMm != yeni.etiketYukseklikMm)
        satirlar << QStringLiteral("Etiket boyutu: ") + sayiMetni(yeni.etiketGenislikMm) +
                        QStringLiteral(" × ") + sayiMetni(yeni.etiketYukseklikMm) + QStringLiteral(" mm");
    if (pe.solOfsetMm != py.solOfsetMm)
        satirlar << QStringLiteral("Baskı kayması: ") + sayiMetni(py.solOfsetMm) + QStringLiteral(" mm");
    if (eski.etiketSurucuAyari != yeni.etiketSurucuAyari)
        satirlar << QStringLiteral("Yazıcının kendi kâğıt ayarı: ") + acikKapali(yeni.etiketSurucuAyari);
    if (profilYontemi(pe) != profilYontemi(py))
        satirlar << QStringLiteral("Baskı yöntemi: ") + degerBasligi(profilYontemi(py));
    if (pe.dpi != py.dpi)
        satirlar << QStringLiteral("Yazıcı çözünürlüğü: ") + QString::number(py.dpi) + QStringLiteral(" dpi");
    if (koyulukOnAyari(pe.koyuluk) != koyulukOnAyari(py.koyuluk))
        satirlar << QStringLiteral("Koyuluk: ") + degerBasligi(koyulukOnAyari(py.koyuluk));
    if (eski.fisKopya != yeni.fisKopya)
        satirlar << QStringLiteral("Fiş kopyası: ") + QString::number(yeni.fisKopya);
    if (eski.kopyalarAltAlta != yeni.kopyalarAltAlta)
        satirlar << QStringLiteral("Kopyalar alt alta: ") + acikKapali(yeni.kopyalarAltAlta);
    if (eski.fisAltNotu != yeni.fisAltNotu)
        satirlar << QStringLiteral("Fişin alt notu");
    return satirlar;
}

} // namespace nuvelo
