#include "update/guncelleme_islemleri.h"
#include "core/dosya_hatasi.h"

#include "core/gunluk_servisi.h"
#include "core/isci_gorevi.h"
#include "platform/cikis_kancasi.h"
#include "platform/ozel_klasor.h"
#include "platform/platform_islevleri.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace nuvelo {

QCoro::Task<std::optional<QString>> surumDosyasiniGetir(QUrl adres, std::chrono::milliseconds zamanAsimi)
{
    HttpsIstegi istek;
    istek.adres = std::move(adres);
    istek.sureler = {.baglanti = zamanAsimi, .butun = zamanAsimi, .durgunluk = std::nullopt};
    istek.sinir = surumDosyasiSiniri;
    istek.yalniz200 = true;
    auto aktarim = httpsAktar(std::move(istek));
    const HttpsSonucu sonuc = co_await std::move(aktarim);
    // No banner tells of a manifest that did not come; the log does, so support can see why.
    if (!sonuc.tamam()) {
        gunlukUyari(QStringLiteral("guncelleme"), QStringLiteral("Sürüm bilgisi alınamadı"),
                    {.hata = mesajiArindir(sonuc.hataMetni)});
        co_return std::nullopt;
    }
    QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString metin = cozucu.decode(sonuc.govde);
    if (cozucu.hasError()) {
        gunlukUyari(QStringLiteral("guncelleme"), QStringLiteral("Sürüm bilgisi okunamadı"),
                    {.hata = QStringLiteral("Geçerli UTF-8 metin değil.")});
        co_return std::nullopt;
    }
    co_return metin;
}

QCoro::Task<> kurulumDosyasiniIndir(QUrl adres, QString hedef, IndirmeIlerlemesi ilerleme, qint64 sinir,
                                    AktarimSureleri sureler)
{
    HttpsIstegi istek;
    istek.adres = std::move(adres);
    istek.sureler = sureler;
    istek.sinir = sinir;
    istek.yalniz200 = true;
    istek.dosya = hedef;
    istek.ilerleme = std::move(ilerleme);
    auto aktarim = httpsAktar(std::move(istek));
    const HttpsSonucu sonuc = co_await std::move(aktarim);
    if (sonuc.sorun == AktarimSorunu::sinir && sonuc.toplam)
        throw GuncellemeIslemHatasi(QStringLiteral("Dosya çok büyük (%1 bayt)").arg(*sonuc.toplam));
    if (sonuc.sorun == AktarimSorunu::sinir)
        throw GuncellemeIslemHatasi(QStringLiteral("Dosya çok büyük"));
    if (!sonuc.tamam())
        throw GuncellemeIslemHatasi(sonuc.hataMetni);
    // A program for this user alone (the folder already is); Windows does not look at these bits.
    QFile::setPermissions(hedef, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QCoro::Task<QString> dosyaSha256(QString yol)
{
    auto gorev = isciyeYaptir([yol]() {
        QFile dosya(yol);
        if (!dosya.open(QIODevice::ReadOnly))
            throw GuncellemeIslemHatasi(QStringLiteral("Dosya okunamadı: ") + dosyaHataNedeni(dosya));
        QCryptographicHash ozet(QCryptographicHash::Sha256);
        if (!ozet.addData(&dosya))
            throw GuncellemeIslemHatasi(QStringLiteral("Dosya okunamadı: ") + dosyaHataNedeni(dosya));
        return QString::fromLatin1(ozet.result().toHex());
    });
    co_return co_await std::move(gorev);
}

QCoro::Task<> kurulumuBaslat(QString program, QStringList argumanlar)
{
    try {
        ayrikBaslat(program, argumanlar);
    } catch (const ProgramCalistirmaHatasi& e) {
        throw GuncellemeIslemHatasi(QString::fromUtf8(e.what()));
    }
    co_return;
}

QString guncellemeKlasoruOlustur()
{
    // mkdtemp underneath: a fresh name, made 0700 by the call that creates it.
    QTemporaryDir klasor(QDir(QDir::tempPath()).filePath(guncellemeKlasoruOneki + QStringLiteral("XXXXXX")));
    if (!klasor.isValid())
        throw GuncellemeIslemHatasi(QStringLiteral("Geçici klasör oluşturulamadı: ") +
                                    dosyaHataNedeni(sonSistemKodu(), QFileDevice::OpenError));
    if (!ozelKlasorHazirla(klasor.path()))
        throw GuncellemeIslemHatasi(QStringLiteral("Geçici klasör oluşturulamadı"));
    klasor.setAutoRemove(false);
    return klasor.path();
}

QCoro::Task<> guncellemeKlasoruSil(QString klasor)
{
    if (klasor.isEmpty())
        co_return;
    auto gorev = isciyeYaptir([klasor]() {
        QDir d(klasor);
        if (d.exists())
            d.removeRecursively();
    });
    co_await std::move(gorev);
}

void sureciSonlandir(int kod)
{
    // Nothing below runs destructors; the log's queued lines must reach the disk first.
    cikisKancasiniCalistir();
    std::fflush(nullptr);
    std::_Exit(kod);
}

} // namespace nuvelo
