// Loading and decoding the office logos; bad files mean "no logo", never an error.
#include "printkit/logolar.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <mutex>

namespace nuvelo {

namespace {

// Qt refuses images above 128 MiB by default; the office card accepts pictures of up to
// 40 million pixels (160 MB as RGBA). Raised once, and kept bounded so that a forged header
// still cannot make the reader allocate without limit.
constexpr int ayirmaSiniriMb = 256;

void ayirmaSiniriniAyarla()
{
    static std::once_flag bayrak;
    std::call_once(bayrak, [] {
        if (QImageReader::allocationLimit() < ayirmaSiniriMb)
            QImageReader::setAllocationLimit(ayirmaSiniriMb);
    });
}

std::optional<QByteArray> pngAdayi(const QDir& klasor, const char* ad)
{
    QFile dosya(klasor.filePath(QString::fromLatin1(ad)));
    if (!dosya.exists() || !dosya.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray baytlar = dosya.readAll();
    if (dosya.error() != QFileDevice::NoError)
        return std::nullopt;
    if (!resimCoz(baytlar, "png"))
        return std::nullopt;
    return baytlar;
}

} // namespace

std::optional<QImage> resimCoz(const QByteArray& baytlar, const char* bicim)
{
    if (baytlar.isEmpty())
        return std::nullopt;
    ayirmaSiniriniAyarla();
    QBuffer tampon;
    tampon.setData(baytlar);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon, bicim ? QByteArray(bicim) : QByteArray());
    if (bicim)
        okuyucu.setAutoDetectImageFormat(false);
    const QSize boyut = okuyucu.size();
    if (boyut.isValid() && qint64(boyut.width()) * boyut.height() > enFazlaLogoPikseli)
        return std::nullopt;
    QImage resim;
    // read() reports a truncated stream as a failure even when it could show part of a picture.
    if (!okuyucu.read(&resim) || resim.isNull() || resim.width() < 1 || resim.height() < 1)
        return std::nullopt;
    return resim;
}

Logolar logolariYukle(const QString& veriKlasoru)
{
    if (veriKlasoru.isEmpty())
        return {};
    const QDir klasor(veriKlasoru);
    std::optional<QByteArray> belge = pngAdayi(klasor, belgeLogosuDosyasi);
    std::optional<QByteArray> etiket = pngAdayi(klasor, etiketLogosuDosyasi);
    if (!belge || !etiket)
        return {};
    return {std::move(belge), std::move(etiket)};
}

std::optional<QImage> logoCoz(const std::optional<QByteArray>& baytlar)
{
    if (!baytlar)
        return std::nullopt;
    return resimCoz(*baytlar);
}

} // namespace nuvelo
