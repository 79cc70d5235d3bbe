// The in-memory ZIP writer; see zip_yazici.h.
#include "reports/zip_yazici.h"

#include <zip.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace nuvelo {

namespace {

// 1 January 2000, 12:00 UTC: any fixed moment serves, noon keeps it on that day in every zone.
constexpr std::time_t sabitZaman = 946728000;

[[noreturn]] void hata(const char* adim, zip_error_t* ze)
{
    const std::string metin = std::string(adim) + ": " + zip_error_strerror(ze);
    zip_error_fini(ze);
    throw ZipHatasi(metin);
}

[[noreturn]] void arsivHatasi(const char* adim, zip_t* arsiv)
{
    const std::string metin = std::string(adim) + ": " + zip_strerror(arsiv);
    zip_discard(arsiv);
    throw ZipHatasi(metin);
}

struct KaynakSilici
{
    void operator()(zip_source_t* kaynak) const { zip_source_free(kaynak); }
};

} // namespace

QByteArray zipArsiviYaz(const QList<ZipGirdisi>& girdiler)
{
    zip_error_t ze;
    zip_error_init(&ze);
    // The archive is written into this buffer source; kept (zip_source_keep) past zip_close so
    // that its bytes can be read back.
    zip_source_t* hamKaynak = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!hamKaynak)
        hata("zip_source_buffer_create", &ze);
    std::unique_ptr<zip_source_t, KaynakSilici> kaynak(hamKaynak);
    zip_t* arsiv = zip_open_from_source(hamKaynak, ZIP_TRUNCATE, &ze);
    if (!arsiv)
        hata("zip_open_from_source", &ze);
    zip_error_fini(&ze);
    zip_source_keep(hamKaynak);

    // Entry names live until zip_close, which is when libzip reads the contents.
    QList<QByteArray> adlar;
    adlar.reserve(girdiler.size());
    for (const ZipGirdisi& girdi : girdiler) {
        adlar.append(girdi.ad.toUtf8());
        zip_source_t* icerik = zip_source_buffer(arsiv, girdi.icerik.constData(),
                                                 static_cast<zip_uint64_t>(girdi.icerik.size()), 0);
        if (!icerik)
            arsivHatasi("zip_source_buffer", arsiv);
        const zip_int64_t sira = zip_file_add(arsiv, adlar.last().constData(), icerik, ZIP_FL_ENC_UTF_8);
        if (sira < 0) {
            zip_source_free(icerik);
            arsivHatasi("zip_file_add", arsiv);
        }
        const auto s = static_cast<zip_uint64_t>(sira);
        // The fastest deflate level: the sheet of a large export is tens of megabytes of very
        // repetitive XML, which level 1 already shrinks about tenfold at a fraction of the time.
        if (zip_set_file_compression(arsiv, s, ZIP_CM_DEFLATE, 1) != 0 ||
            zip_file_set_mtime(arsiv, s, sabitZaman, 0) != 0)
            arsivHatasi("zip_set_file_compression", arsiv);
    }
    if (zip_close(arsiv) != 0)
        arsivHatasi("zip_close", arsiv);

    if (zip_source_open(hamKaynak) != 0)
        throw ZipHatasi(std::string("zip_source_open: ") + zip_error_strerror(zip_source_error(hamKaynak)));
    QByteArray sonuc;
    char tampon[64 * 1024];
    for (;;) {
        const zip_int64_t okunan = zip_source_read(hamKaynak, tampon, sizeof tampon);
        if (okunan < 0) {
            const std::string metin =
                std::string("zip_source_read: ") + zip_error_strerror(zip_source_error(hamKaynak));
            zip_source_close(hamKaynak);
            throw ZipHatasi(metin);
        }
        if (okunan == 0)
            break;
        sonuc.append(tampon, static_cast<qsizetype>(okunan));
    }
    zip_source_close(hamKaynak);
    return sonuc;
}

} // namespace nuvelo
