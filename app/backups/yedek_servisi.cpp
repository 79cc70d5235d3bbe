// The backup service over the open database and the start-up backup step.
#include "backups/yedek_servisi.h"

#include "core/aktif_baski.h"
#include "core/ayarlar.h"
#include "core/bekleyensiz_gorev.h"
#include "core/gunluk_servisi.h"
#include "core/isci_gorevi.h"
#include "platform/ozel_klasor.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace nuvelo {

namespace {

const QString kategori = QStringLiteral("yedek");

QString hataMetni(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

QCoro::Task<> YedekServisi::yedegiDosyayaYaz(QString hedef)
{
    auto gorev = isciyeYaptir([kaynak = veritabani_.yol(), hedef] { kopyaYaz(kaynak, hedef); });
    co_await std::move(gorev);
}

QCoro::Task<QString> YedekServisi::yedegiKaydet(QString yol)
{
    auto gorev = yedegiDosyayaYaz(yol);
    co_await std::move(gorev);
    co_return yol;
}

QCoro::Task<std::optional<QString>> YedekServisi::gunlukYedekAl(bool yenile)
{
    auto gorev = isciyeYaptir([kaynak = veritabani_.yol(), klasor = yedekKlasoru(), yenile] {
        return gunlukKopyaAl(kaynak, klasor, QDate::currentDate(), yenile);
    });
    co_return co_await std::move(gorev);
}

QCoro::Task<std::optional<QString>> YedekServisi::ekKlasoreYedekAl(QString klasor)
{
    auto gorev = isciyeYaptir([kaynak = veritabani_.yol(), klasor] {
        if (!QFileInfo(klasor).isDir())
            throw YedekDosyaHatasi(QStringLiteral("Ek yedek klasörüne ulaşılamıyor"), klasor);
        // The sub-folder is the program's own: the user's alone, and what a copy killed half-way
        // left there goes before the next one.
        const QString altKlasor = QDir(klasor).filePath(ekYedekAltKlasoru);
        if (!ozelKlasorHazirla(altKlasor))
            throw YedekDosyaHatasi(QStringLiteral("Klasör oluşturulamadı"), altKlasor);
        yarimKopyalariSil(altKlasor);
        return gunlukKopyaAl(kaynak, altKlasor, QDate::currentDate());
    });
    co_return co_await std::move(gorev);
}

QCoro::Task<QString> YedekServisi::manuelYedekAl()
{
    auto gorev = isciyeYaptir([kaynak = veritabani_.yol(), klasor = yedekKlasoru()] {
        // The name is chosen on the worker right before the copy, so the check for a taken name
        // and the write follow each other.
        const QString hedef = manuelYedekYolu(klasor, QDateTime::currentDateTime());
        kopyaYaz(kaynak, hedef);
        return hedef;
    });
    co_return co_await std::move(gorev);
}

QCoro::Task<QString> YedekServisi::geriYukle(QString kaynak)
{
    const QString vtYolu = veritabani_.yol();
    const QString hazirlik = vtYolu + hazirlikUzantisi;
    auto hazirla = isciyeYaptir([kaynak, hazirlik] { hazirlikDosyasiYaz(kaynak, hazirlik); });
    co_await std::move(hazirla);
    asama(GeriYuklemeAsamasi::hazirlikYazildi);

    QString onceki;
    try {
        auto kopya = manuelYedekAl();
        onceki = co_await std::move(kopya);
    } catch (...) {
        // Without the copy of today's data the restore does not go on.
        QFile::remove(hazirlik);
        throw;
    }
    asama(GeriYuklemeAsamasi::oncekiYedekAlindi);
    try {
        oncekiKopyaIziniYaz(vtYolu, onceki);
    } catch (const std::exception& e) {
        // Only the way back from a start that fails is lost; the restore itself can go on.
        gunlukUyari(kategori, QStringLiteral("Geri yükleme öncesi kopyanın adı yazılamadı"),
                    {.hata = hataMetni(e)});
    }

    try {
        veritabani_.kapat();
    } catch (...) {
        QFile::remove(hazirlik);
        throw;
    }
    asama(GeriYuklemeAsamasi::veritabaniKapandi);
    try {
        yanDosyalariSil(vtYolu);
        asama(GeriYuklemeAsamasi::yanDosyalarSilindi);
        hazirlikDosyasiniYerlestir(vtYolu, hazirlik);
    } catch (const std::exception& e) {
        throw YarimGeriYuklemeHatasi(QStringLiteral("Geri yükleme tamamlanamadı: ") + hataMetni(e) +
                                     QStringLiteral(". Program yeniden başlatılacak."));
    }
    co_return onceki;
}

QCoro::Task<> yedekDosyasiniDogrula(QString yol)
{
    auto gorev = isciyeYaptir([yol] { yedekDosyasiniDenetle(yol); });
    co_await std::move(gorev);
}

QCoro::Task<> ekKlasoreYedekAdimi(VeritabaniServisi& veritabani)
{
    try {
        const QString klasor = ayarlariOku(veritabani.veritabani()).ekYedekKlasoru;
        if (klasor.isEmpty())
            co_return;
        // Only the path is carried past the wait: the copy opens a connection of its own.
        YedekServisi servis(veritabani);
        auto gorev = servis.ekKlasoreYedekAl(klasor);
        if (co_await std::move(gorev))
            gunlukBilgi(kategori, QStringLiteral("Ek yedek klasörüne yedek alındı"));
    } catch (const std::exception& e) {
        gunlukUyari(kategori, QStringLiteral("Ek yedek klasörüne yedek alınamadı"), {.hata = hataMetni(e)});
    }
}

QCoro::Task<> gunlukYedekAdimi(VeritabaniServisi& veritabani, std::function<void()> bulutCalistir)
{
    try {
        auto temizlik = isciyeYaptir([yol = veritabani.yol()] {
            yarimKalanlariTemizle(yol);
            return QFileInfo::exists(oncekiKopyaIziYolu(yol));
        });
        // The book opened, so a restore before this start has come through. Today's copy may have
        // been taken from the book it replaced (the empty book of a new computer, say): it is made
        // again from the restored one before anything is uploaded.
        const bool geriYuklendi = co_await std::move(temizlik);
        YedekServisi servis(veritabani);
        auto gorev = servis.gunlukYedekAl(geriYuklendi);
        co_await std::move(gorev);
        if (geriYuklendi)
            oncekiKopyaIziniSil(veritabani.yol());
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Günlük yedek alınamadı: ") + hataMetni(e);
        gunlukUyari(kategori, QStringLiteral("Günlük yedek alınamadı"), {.hata = hataMetni(e)});
    }
    bekleyensizBaslat(ekKlasoreYedekAdimi(veritabani));
    if (bulutYedekAcik() && bulutCalistir)
        bulutCalistir();
}

} // namespace nuvelo
