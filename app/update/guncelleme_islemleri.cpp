#include "update/guncelleme_islemleri.h"

#include "core/isci_gorevi.h"
#include "platform/cikis_kancasi.h"
#include "platform/ozel_klasor.h"
#include "platform/platform_islevleri.h"
#include "update/https_akisi.h"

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
    QByteArray govde;
    HttpsBasladi basladi = [](std::optional<qint64> toplam) -> std::optional<QString> {
        if (toplam && *toplam > surumDosyasiSiniri)
            return QStringLiteral("Sürüm dosyası çok büyük");
        return std::nullopt;
    };
    HttpsParcaAl parcaAl = [&govde](const QByteArray& parca) -> std::optional<QString> {
        if (govde.size() + parca.size() > surumDosyasiSiniri)
            return QStringLiteral("Sürüm dosyası çok büyük");
        govde += parca;
        return std::nullopt;
    };
    // Named locals, not co_await temporaries (core/isci_gorevi.h).
    auto akis = httpsAkisi(adres, {.baglantiZamanAsimi = zamanAsimi, .toplamZamanAsimi = zamanAsimi},
                           std::move(basladi), std::move(parcaAl));
    const HttpsAkisSonucu sonuc = co_await std::move(akis);
    if (!sonuc.tamam)
        co_return std::nullopt;
    QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString metin = cozucu.decode(govde);
    if (cozucu.hasError())
        co_return std::nullopt;
    co_return metin;
}

QCoro::Task<> kurulumDosyasiniIndir(QUrl adres, QString hedef, IndirmeIlerlemesi ilerleme, qint64 sinir)
{
    QFile dosya(hedef);
    // NewOnly: the file is made here, never one that was already waiting under this name.
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw GuncellemeIslemHatasi(QStringLiteral("Dosya yazılamadı: ") + dosya.errorString());
    std::optional<qint64> beklenen;
    qint64 alinan = 0;
    HttpsBasladi basladi = [&](std::optional<qint64> toplam) -> std::optional<QString> {
        beklenen = toplam;
        if (toplam && *toplam > sinir)
            return QStringLiteral("Dosya çok büyük (") + QString::number(*toplam) + QStringLiteral(" bayt)");
        return std::nullopt;
    };
    HttpsParcaAl parcaAl = [&](const QByteArray& parca) -> std::optional<QString> {
        if (alinan + parca.size() > sinir)
            return QStringLiteral("Dosya çok büyük");
        if (dosya.write(parca) != parca.size())
            return QStringLiteral("Dosya yazılamadı: ") + dosya.errorString();
        alinan += parca.size();
        if (ilerleme)
            ilerleme(alinan, beklenen);
        return std::nullopt;
    };
    auto akis = httpsAkisi(adres, {.baglantiZamanAsimi = std::chrono::seconds(15), .toplamZamanAsimi = std::nullopt},
                           std::move(basladi), std::move(parcaAl));
    const HttpsAkisSonucu sonuc = co_await std::move(akis);
    const bool yazildi = dosya.flush();
    dosya.close();
    if (!sonuc.tamam)
        throw GuncellemeIslemHatasi(sonuc.hata.value_or(QStringLiteral("İndirme başarısız")));
    if (!yazildi)
        throw GuncellemeIslemHatasi(QStringLiteral("Dosya yazılamadı"));
    if (beklenen && alinan != *beklenen)
        throw GuncellemeIslemHatasi(QStringLiteral("Eksik indirme (%1/%2)").arg(alinan).arg(*beklenen));
    // A program for this user alone (the folder already is); Windows does not look at these bits.
    dosya.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QCoro::Task<QString> dosyaSha256(QString yol)
{
    auto gorev = isciyeYaptir([yol]() {
        QFile dosya(yol);
        if (!dosya.open(QIODevice::ReadOnly))
            throw GuncellemeIslemHatasi(QStringLiteral("Dosya okunamadı: ") + dosya.errorString());
        QCryptographicHash ozet(QCryptographicHash::Sha256);
        if (!ozet.addData(&dosya))
            throw GuncellemeIslemHatasi(QStringLiteral("Dosya okunamadı: ") + dosya.errorString());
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
        throw GuncellemeIslemHatasi(QStringLiteral("Geçici klasör oluşturulamadı: ") + klasor.errorString());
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
