#include "records/gonderi_filtresi.h"
#include "contacts/kisi_deposu.h"

#include "core/ayarlar.h"
#include "core/bekleyensiz_gorev.h"
#include "core/gunluk_servisi.h"
#include "core/okuma_iscisi.h"
#include "core/oneri_okuyucu.h"
#include "core/veritabani_hata_metni.h"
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

// Writes the filter on the write worker; a failure is logged and swallowed.
template <typename Yazma> QCoro::Task<> filtreYaz(VeritabaniServisi& veritabani, Yazma yazma)
{
    try {
        auto gorev = yazmaIscide(veritabani, std::move(yazma));
        co_await std::move(gorev);
    } catch (const std::exception& e) {
        gunlukUyari(QStringLiteral("genel"), QStringLiteral("Gönderi filtresi kaydedilemedi"),
                    {.hata = veritabaniHataAyrintisi(e)});
    }
}

} // namespace

// The parts `p` with what the five keys hold; a failing read keeps the part it was reading and
// the later ones.
static GonderiFiltresi::Parcalar okunanParcalar(VeritabaniServisi& veritabani, GonderiFiltresi::Parcalar p,
                                                const QDateTime& simdi)
{
    sqlite::Baglanti& vt = veritabani.veritabani();
    try {
        if (const std::optional<QString> tarih = ayarOku(vt, filtreAnahtari::tarih)) {
            const std::optional<TarihFiltresi> donem = tarihFiltresiBul(*tarih);
            if (!donem) {
                p.donem.reset();
                p.aralik.reset();
            } else if (*donem == TarihFiltresi::aralik) {
                const std::optional<QDate> bas = gunOku(ayarOku(vt, filtreAnahtari::baslangic));
                const std::optional<QDate> bit = gunOku(ayarOku(vt, filtreAnahtari::bitis));
                if (bas && bit && *bas <= *bit) {
                    p.donem = donem;
                    p.aralik = TarihAraligi{*bas, *bit};
                }
            } else {
                p.donem = donem;
                p.aralik = donemAraligi(*donem, simdi);
            }
        }
        bool sayi = false;
        const qint64 kisiId =
            ayarOku(vt, filtreAnahtari::kisi).value_or(QString()).trimmed().toLongLong(&sayi);
        p.kisi = sayi ? KisiDeposu(veritabani).kisiGetir(kisiId) : std::nullopt;
        if (const std::optional<QString> rol = ayarOku(vt, filtreAnahtari::rol))
            p.rol = kisiRoluBul(*rol);
    } catch (const std::exception& e) {
        gunlukUyari(QStringLiteral("genel"), QStringLiteral("Gönderi filtresi okunamadı"),
                    {.hata = veritabaniHataAyrintisi(e)});
    }
    return p;
}

QCoro::Task<> GonderiFiltresi::yukle(VeritabaniServisi& veritabani, QDateTime simdi)
{
    veritabani_ = &veritabani;
    const std::weak_ptr<const bool> canli = canli_;
    Parcalar okunan;
    try {
        auto okuma = okumaIscide(
            veritabani, [p = p_, simdi](VeritabaniServisi& v) { return okunanParcalar(v, p, simdi); });
        okunan = co_await std::move(okuma);
    } catch (const std::exception& e) {
        // Opening the worker's connection on a locked book fails before any key is read.
        gunlukUyari(QStringLiteral("genel"), QStringLiteral("Gönderi filtresi okunamadı"),
                    {.hata = veritabaniHataAyrintisi(e)});
        co_return;
    }
    if (canli.expired())
        co_return;
    p_ = std::move(okunan);
}

void GonderiFiltresi::kaydet()
{
    if (!veritabani_)
        return;
    const auto yaz = [p = p_](VeritabaniServisi& v) {
        sqlite::Baglanti& vt = v.veritabani();
        sqlite::Islem islem(vt);
        ayarYaz(vt, filtreAnahtari::tarih, p.donem ? tarihFiltresiAdi(*p.donem) : QStringLiteral("tumu"));
        if (p.aralik) {
            ayarYaz(vt, filtreAnahtari::baslangic, tarihAnahtari(p.aralik->bas));
            ayarYaz(vt, filtreAnahtari::bitis, tarihAnahtari(p.aralik->bit));
        }
        ayarYaz(vt, filtreAnahtari::kisi, p.kisi ? QString::number(p.kisi->id) : QString());
        ayarYaz(vt, filtreAnahtari::rol, rolMetni(p.rol));
        islem.onayla();
    };
    bekleyensizBaslat(filtreYaz(*veritabani_, yaz));
}

bool GonderiFiltresi::donemSec(std::optional<TarihFiltresi> donem, std::optional<TarihAraligi> aralik)
{
    if (!donem) {
        p_.donem.reset();
        p_.aralik.reset();
    } else {
        if (aralik && !aralik->gecerliMi())
            return false;
        p_.donem = donem;
        p_.aralik = aralik ? *aralik : donemAraligi(*donem);
    }
    kaydet();
    return true;
}

void GonderiFiltresi::kisiSec(std::optional<KisiKaydi> kisi)
{
    p_.kisi = std::move(kisi);
    kaydet();
}

void GonderiFiltresi::rolSec(std::optional<KisiRolu> rol)
{
    p_.rol = rol;
    kaydet();
}

GonderiSorgusu GonderiFiltresi::sorgu(const QString& arama, bool iptalHaric) const
{
    GonderiSorgusu s;
    s.arama = arama;
    if (p_.aralik) {
        s.bas = p_.aralik->bas;
        s.bit = p_.aralik->bit;
    }
    if (p_.kisi)
        s.kisiId = p_.kisi->id;
    s.rol = p_.rol;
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
