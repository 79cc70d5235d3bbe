/*
 * Extends Qt's process-wide default TLS configuration with certificates from a PEM file named by
 * an environment variable. The loader runs once, even when called from several threads, and logs
 * the outcome by the count the adding function returns.
 */
#include "core/ek_kok_sertifikasi.h"

#include "core/gunluk_servisi.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <mutex>

namespace nuvelo {

int kokSertifikalariniEkle(const QString& yol)
{
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly))
        return 0;
    const QList<QSslCertificate> eklenecek = QSslCertificate::fromData(dosya.readAll(), QSsl::Pem);
    if (eklenecek.isEmpty())
        return 0;
    // This is a copy: the roots take effect only when it is set back as the default. Appending to
    // its list keeps the roots already there.
    QSslConfiguration yapi = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> kokler = yapi.caCertificates();
    kokler += eklenecek;
    yapi.setCaCertificates(kokler);
    QSslConfiguration::setDefaultConfiguration(yapi);
    return int(eklenecek.size());
}

void ekKokSertifikasiniYukle()
{
    static std::once_flag bir;
    std::call_once(bir, [] {
        const QString yol = qEnvironmentVariable(ekKokSertifikasiDegiskeni);
        if (yol.isEmpty())
            return;
        if (kokSertifikalariniEkle(yol) == 0)
            gunlukUyari(QStringLiteral("genel"), QStringLiteral("Ek kök sertifika dosyası okunamadı"),
                        {.hata = yol});
        else
            gunlukBilgi(QStringLiteral("genel"), QStringLiteral("Ek kök sertifika güvenilenlere eklendi"));
    });
}

} // namespace nuvelo
