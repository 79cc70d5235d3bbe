// Design files: writers, strict readers and the file-system side of the dialogs.
#include "designs/tasarim_dosyasi.h"
#include "core/dosya_hatasi.h"

#include "core/butun_dosya.h"
#include "platform/duzenli_dosya.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace nuvelo {

namespace {

using Json = nlohmann::ordered_json;

const QString turMetni = QStringLiteral("nuvelo-tasarim");
constexpr int yazilanSurum = 1;

QString dosyaMetni(const Json& nesne)
{
    return QString::fromStdString(nesne.dump(2)) + QLatin1Char('\n');
}

Json dosyaBasi()
{
    Json nesne = Json::object();
    nesne["tur"] = turMetni.toStdString();
    nesne["surum"] = yazilanSurum;
    return nesne;
}

void sonunuEkle(Json& nesne, Json tasarim)
{
    nesne["uygulama"] = tasarimDosyasiUygulamaSurumu.toStdString();
    nesne["olusturma"] = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toStdString();
    nesne["tasarim"] = std::move(tasarim);
}

[[noreturn]] void reddet(const QString& mesaj)
{
    throw TasarimDosyasiBicimHatasi(mesaj);
}

const Json* alan(const Json& nesne, const char* anahtar)
{
    const auto it = nesne.find(anahtar);
    return it == nesne.end() ? nullptr : &*it;
}

bool metinMi(const Json* deger, const QString& beklenen)
{
    return deger && deger->is_string() && QString::fromStdString(deger->get<std::string>()) == beklenen;
}

// The checks every design file shares: size, encoding, syntax, kind and version.
Json ortakDenetimler(const QByteArray& baytlar)
{
    using namespace tasarim_dosyasi_mesaji;
    if (baytlar.size() > tasarimDosyasiSiniri)
        reddet(degil);
    QByteArrayView govde(baytlar);
    if (govde.startsWith("\xEF\xBB\xBF"))
        govde = govde.sliced(3);
    // The JSON reader would skip a second mark too: only the one at the very start is ours to skip.
    if (govde.startsWith("\xEF\xBB\xBF"))
        reddet(bozuk);
    QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString metin = cozucu.decode(govde);
    if (cozucu.hasError())
        reddet(bozuk);
    Json nesne;
    try {
        nesne = Json::parse(govde.begin(), govde.end());
    } catch (const Json::exception&) {
        reddet(bozuk);
    }
    if (!nesne.is_object())
        reddet(bozuk);
    if (!metinMi(alan(nesne, "tur"), turMetni))
        reddet(degil);
    const Json* surum = alan(nesne, "surum");
    // 1.0 is a real, not a version: only a JSON integer counts.
    if (!surum || !surum->is_number_integer())
        reddet(bozuk);
    if (surum->is_number_unsigned() ? surum->get<std::uint64_t>() < 1 : surum->get<std::int64_t>() < 1)
        reddet(bozuk);
    if (surum->is_number_unsigned() ? surum->get<std::uint64_t>() > 1 : surum->get<std::int64_t>() > 1)
        reddet(yeniSurum);
    return nesne;
}

// The creation time is informative only; an unreadable one is no fault of the file.
void bilgiAlanlariniOku(const Json& nesne)
{
    (void)alan(nesne, "uygulama");
    if (const Json* olusturma = alan(nesne, "olusturma"); olusturma && olusturma->is_string())
        (void)QDateTime::fromString(QString::fromStdString(olusturma->get<std::string>()), Qt::ISODateWithMs);
}

QString belgeTuruYazisi(const QString& belge)
{
    return belge == QLatin1String("fis") ? QStringLiteral("teslim fişi") : QStringLiteral("irsaliye");
}

// The value as text: a string's own characters, anything else its JSON form (5, true, {...}).
QString jsonMetni(const Json& deger)
{
    return deger.is_string() ? QString::fromStdString(deger.get<std::string>())
                             : QString::fromStdString(deger.dump());
}

} // namespace

QString tasarim_dosyasi_mesaji::baskaBelge(const QString& dosyaninTuru, const QString& sayfaninTuru)
{
    return QStringLiteral("Bu dosya bir ") + dosyaninTuru + QStringLiteral(" tasarımı; bu sayfa ") +
           sayfaninTuru + QStringLiteral(" içindir.");
}

TasarimDosyasiBicimHatasi::TasarimDosyasiBicimHatasi(const QString& mesaj)
    : std::runtime_error(mesaj.toStdString())
{
}

QString etiketTasarimDosyasiYaz(const EtiketTasarimi& tasarim)
{
    Json nesne = dosyaBasi();
    nesne["motor"] = "yeni";
    sonunuEkle(nesne, tasarim.haritayaCevir());
    return dosyaMetni(nesne);
}

QString belgeTasarimDosyasiYaz(const QString& belge, const BelgeTasarimi& tasarim)
{
    Json nesne = dosyaBasi();
    nesne["belge"] = belge.toStdString();
    sonunuEkle(nesne, tasarim.haritaya());
    return dosyaMetni(nesne);
}

EtiketTasarimDosyasi etiketTasarimDosyasiOku(const QByteArray& baytlar,
                                             const std::function<bool(const QString&)>& sablonVarMi)
{
    using namespace tasarim_dosyasi_mesaji;
    const Json nesne = ortakDenetimler(baytlar);
    if (const Json* belge = alan(nesne, "belge"); belge && !belge->is_null())
        reddet(belgeDosyasi);
    if (!metinMi(alan(nesne, "motor"), QStringLiteral("yeni")))
        reddet(motorDegil);
    const Json* tasarimAlani = alan(nesne, "tasarim");
    if (!tasarimAlani || !tasarimAlani->is_object())
        reddet(bozuk);
    const EtiketTasarimi tasarim = EtiketTasarimi::haritadanOlustur(*tasarimAlani);
    if (!sablonVarMi || !sablonVarMi(tasarim.sablon))
        reddet(sablonYok);
    bilgiAlanlariniOku(nesne);
    return {tasarim};
}

BelgeTasarimDosyasi belgeTasarimDosyasiOku(const QByteArray& baytlar, const QString& sayfa,
                                           const QStringList& sablonlar)
{
    using namespace tasarim_dosyasi_mesaji;
    const Json nesne = ortakDenetimler(baytlar);
    const Json* belge = alan(nesne, "belge");
    if (!belge || belge->is_null())
        reddet(etiketDosyasi);
    if (!metinMi(belge, sayfa))
        reddet(baskaBelge(belgeTuruYazisi(jsonMetni(*belge)), belgeTuruYazisi(sayfa)));
    const Json* tasarimAlani = alan(nesne, "tasarim");
    if (!tasarimAlani || !tasarimAlani->is_object())
        reddet(bozuk);
    const Json* sablon = alan(*tasarimAlani, "sablon");
    if (!sablon || !sablon->is_string() ||
        !sablonlar.contains(QString::fromStdString(sablon->get<std::string>())))
        reddet(sablonYok);
    const BelgeTasarimi tasarim = BelgeTasarimi::haritadan(*tasarimAlani, sablonlar);
    bilgiAlanlariniOku(nesne);
    return {tasarim};
}

QString etiketTasarimDosyaAdi(const EtiketTasarimi& tasarim, const QDate& gun)
{
    QString sablon = tasarim.sablon;
    if (sablon.startsWith(QLatin1String("y-")))
        sablon.remove(0, 2);
    return QStringLiteral("etiket-") + sablon + QLatin1Char('-') + gun.toString(QStringLiteral("yyyyMMdd")) +
           QLatin1Char('.') + tasarimDosyasiUzantisi;
}

QString belgeTasarimDosyaAdi(const QString& belge, const BelgeTasarimi& tasarim, const QDate& gun)
{
    return belge + QLatin1Char('-') + tasarim.sablon + QLatin1Char('-') +
           gun.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('.') + tasarimDosyasiUzantisi;
}

QByteArray tasarimDosyasiniOku(const QString& yol)
{
    if (QFileInfo::exists(yol) && !duzenliDosyaMi(yol))
        throw std::runtime_error(duzenliDosyaDegilMesaji.toStdString());
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly))
        throw std::runtime_error(dosyaHataNedeni(dosya).toStdString());
    // Larger than any design file: refused by every reader without reading it.
    if (dosya.size() > tasarimDosyasiSiniri)
        return QByteArray(int(tasarimDosyasiSiniri + 1), '\0');
    const QByteArray baytlar = dosya.read(tasarimDosyasiSiniri + 1);
    if (dosya.error() != QFileDevice::NoError)
        throw std::runtime_error(dosyaHataNedeni(dosya).toStdString());
    return baytlar.size() > tasarimDosyasiSiniri ? QByteArray(int(tasarimDosyasiSiniri + 1), '\0') : baytlar;
}

QString tasarimDosyasiniYaz(const QString& yol, const QString& metin)
{
    QString son = yol;
    if (!son.toLower().endsWith(QLatin1Char('.') + tasarimDosyasiUzantisi))
        son += QLatin1Char('.') + tasarimDosyasiUzantisi;
    if (const std::optional<QString> neden = butunDosyaYaz(son, metin.toUtf8()))
        throw std::runtime_error(neden->toStdString());
    return son;
}

} // namespace nuvelo
