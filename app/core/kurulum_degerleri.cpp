#include "core/kurulum_degerleri.h"

#include "core/gunluk_servisi.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace nuvelo {

namespace {

bool acikMi(const QString& metin)
{
    const QString m = metin.trimmed().toLower();
    return m == QLatin1String("1") || m == QLatin1String("true") || m == QLatin1String("evet") ||
           m == QStringLiteral("açık") || m == QLatin1String("acik");
}

} // namespace

KurulumDegerleri KurulumDegerleri::oku(const QString& veriKlasoru)
{
    KurulumDegerleri d;
    if (veriKlasoru.isEmpty())
        return d;
    const QString yol = QDir(veriKlasoru).filePath(QLatin1String(kurulumDosyasiAdi));
    if (!QFileInfo(yol).isFile())
        return d;
    QSettings ini(yol, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        gunlukUyari(QStringLiteral("genel"),
                    QStringLiteral("Kurulum dosyası okunamadı; kurulum değerleri verilmemiş sayıldı"));
        return d;
    }
    ini.beginGroup(QStringLiteral("kurulum"));
    const auto metin = [&](const char* anahtar) {
        return ini.value(QLatin1String(anahtar)).toString().trimmed();
    };
    d.subeAdi = metin("sube");
    d.destekTelefonu = metin("destek_telefonu");
    d.bulutYedekAcik = acikMi(metin("bulut_yedek"));
    d.bulutAdresi = metin("bulut_adresi");
    d.guncellemeAdresi = metin("guncelleme_adresi");
    d.bulutAnahtari = metin("bulut_anahtari");
    d.bulutMakineKodu = metin("bulut_makine_kodu");
    return d;
}

} // namespace nuvelo
