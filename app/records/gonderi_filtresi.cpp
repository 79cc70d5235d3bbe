#include "records/gonderi_filtresi.h"
#include "contacts/kisi_deposu.h"

#include "core/ayarlar.h"
#include "core/gunluk_servisi.h"
#include "core/oneri_okuyucu.h"
#include "core/veritabani_servisi.h"

#include <exception>

namespace nuvelo {

namespace {

std::optional<QDate> gunOku(const std::optional<QString>& metin)
{
    if (!metin)
        return std::nullopt;
    const QDate gun = QDate::fromString(metin->trimmed(), Qt::ISODate);
    return gun.isValid() ? std::optional<QDate>(gun) : std::nullopt;
}

QString rolMetni(const std::optional<KisiRolu>& rol)
{
    return rol ? kisiRoluAnahtari(*rol) : QStringLiteral("ikisi");
}

} // namespace

void GonderiFiltresi::yukle(VeritabaniServisi& veritabani, const QDateTime& simdi)
{
    veritabani_ = &veritabani;
    sqlite::Baglanti& vt = veritabani.veritabani();
    try {
        if (const std::optional<QString> tarih = ayarOku(vt, filtreAnahtari::tarih)) {
            const std::optional<TarihFiltresi> donem = tarihFiltresiBul(*tarih);
            if (!donem) {
                donem_.reset();
                aralik_.reset();
            } else if (*donem == TarihFiltresi::aralik) {
                const std::optional<QDate> bas = gunOku(ayarOku(vt, filtreAnahtari::baslangic));
                const std::optional<QDate> bit = gunOku(ayarOku(vt, filtreAnahtari::bitis));
                if (bas && bit && *bas <= *bit) {
                    donem_ = donem;
                    aralik_ = TarihAraligi{*bas, *bit};
                }
            } else {
                donem_ = donem;
                aralik_ = donemAraligi(*donem, simdi);
            }
        }
        bool sayi = false;
        const qint64 kisiId =
            ayarOku(vt, filtreAnahtari::kisi).value_or(QString()).trimmed().toLongLong(&sayi);
        kisi_ = sayi ? KisiDeposu(veritabani).kisiGetir(kisiId) : std::nullopt;
        if (const std::optional<QString> rol = ayarOku(vt, filtreAnahtari::rol))
            rol_ = kisiRoluBul(*rol);
    } catch (const std::exception& e) {
        gunlukUyari(QStringLiteral("genel"), QStringLiteral("Gönderi filtresi okunamadı"),
                    {.hata = QString::fromUtf8(e.what())});
    }
}

void GonderiFiltresi::kaydet()
{
    if (!veritabani_)
        return;
    sqlite::Baglanti& vt = veritabani_->veritabani();
    try {
        ayarYaz(vt, filtreAnahtari::tarih, donem_ ? tarihFiltresiAdi(*donem_) : QStringLiteral("tumu"));
        if (aralik_) {
            ayarYaz(vt, filtreAnahtari::baslangic, tarihAnahtari(aralik_->bas));
            ayarYaz(vt, filtreAnahtari::bitis, tarihAnahtari(aralik_->bit));
        }
        ayarYaz(vt, filtreAnahtari::kisi, kisi_ ? QString::number(kisi_->id) : QString());
        ayarYaz(vt, filtreAnahtari::rol, rolMetni(rol_));
    } catch (const std::exception& e) {
        gunlukUyari(QStringLiteral("genel"), QStringLiteral("Gönderi filtresi kaydedilemedi"),
                    {.hata = QString::fromUtf8(e.what())});
    }
}

bool GonderiFiltresi::donemSec(std::optional<TarihFiltresi> donem, std::optional<TarihAraligi> aralik)
{
    if (!donem) {
        donem_.reset();
        aralik_.reset();
    } else {
        if (aralik && !aralik->gecerliMi())
            return false;
        donem_ = donem;
        aralik_ = aralik ? *aralik : donemAraligi(*donem);
    }
    kaydet();
    return true;
}

void GonderiFiltresi::kisiSec(std::optional<KisiKaydi> kisi)
{
    kisi_ = std::move(kisi);
    kaydet();
}

void GonderiFiltresi::rolSec(std::optional<KisiRolu> rol)
{
    rol_ = rol;
    kaydet();
}

GonderiSorgusu GonderiFiltresi::sorgu(const QString& arama, bool iptalHaric) const
{
    GonderiSorgusu s;
    s.arama = arama;
    if (aralik_) {
        s.bas = aralik_->bas;
        s.bit = aralik_->bit;
    }
    if (kisi_)
        s.kisiId = kisi_->id;
    s.rol = rol_;
    s.iptalHaric = iptalHaric;
    return s;
}

QCoro::Task<QList<KisiKaydi>> firmaSecenekleriGetir(VeritabaniServisi& veritabani, QString metin)
{
    const QString kirpik = metin.trimmed();
    if (kirpik.isEmpty())
        co_return QList<KisiKaydi>{};
    // One channel for the firm field of whichever page is shown: only one has the clerk's keys.
    // A superseded search answers nothing; the field drops that answer as stale anyway.
    static const char firmaKanali = 0;
    QCoro::Task<std::optional<QList<KisiKaydi>>> gorev =
        oneriOku(veritabani, &firmaKanali,
                 [kirpik](VeritabaniServisi& vt) { return KisiDeposu(vt).kisiAra(kirpik, 8, std::nullopt); });
    std::optional<QList<KisiKaydi>> sonuc = co_await std::move(gorev);
    co_return sonuc.value_or(QList<KisiKaydi>{});
}

} // namespace nuvelo
