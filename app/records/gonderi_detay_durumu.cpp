#include "records/gonderi_detay_durumu.h"

#include "core/gunluk_servisi.h"
#include "core/okuma_iscisi.h"
#include "core/veritabani_hata_metni.h"
#include "core/veritabani_servisi.h"
#include "lists/teslim_listesi_deposu.h"
#include "records/gonderi_degisiklikleri.h"

#include <QPointer>

#include <exception>

namespace nuvelo {

GonderiDetayDurumu::GonderiDetayDurumu(VeritabaniServisi& veritabani, Gonderi gonderi, QObject* ust)
    : QObject(ust), vt_(veritabani), gonderi_(std::move(gonderi))
{
}

void GonderiDetayDurumu::mesgulAyarla(bool mesgul)
{
    mesgul_ = mesgul;
    Q_EMIT degisti();
}

void GonderiDetayDurumu::hataBildir(const std::exception& e, const QString& neOlmadi)
{
    gunlukHata(QStringLiteral("genel"), neOlmadi, {.hata = veritabaniHataAyrintisi(e)});
    Q_EMIT bildirim(neOlmadi + QStringLiteral(": ") + veritabaniHataMetni(e), true);
}

QCoro::Task<> GonderiDetayDurumu::listeyiYukle()
{
    if (!gonderi_.id)
        co_return;
    QPointer<GonderiDetayDurumu> self(this);
    std::optional<TeslimListesi> liste;
    try {
        auto okuma =
            okumaIscide(vt_, [id = *gonderi_.id](VeritabaniServisi& v) -> std::optional<TeslimListesi> {
                const std::optional<qint64> listeId =
                    GonderiDegisiklikDeposu(v.veritabani()).gonderiListesiId(id);
                return listeId ? TeslimListesiDeposu(v).listeGetir(*listeId) : std::nullopt;
            });
        liste = co_await std::move(okuma);
    } catch (const std::exception& e) {
        if (self)
            hataBildir(e, QStringLiteral("Gönderinin listesi okunamadı"));
        co_return;
    }
    if (!self)
        co_return;
    liste_ = std::move(liste);
    listeOkundu_ = true;
    Q_EMIT degisti();
}

QCoro::Task<std::optional<QList<TeslimListesi>>> GonderiDetayDurumu::acikListeler()
{
    QPointer<GonderiDetayDurumu> self(this);
    try {
        auto okuma = okumaIscide(
            vt_, [](VeritabaniServisi& v) { return TeslimListesiDeposu(v).acikListeleriGetir(); });
        QList<TeslimListesi> listeler = co_await std::move(okuma);
        co_return std::move(listeler);
    } catch (const std::exception& e) {
        if (self)
            hataBildir(e, QStringLiteral("Açık listeler okunamadı"));
    }
    co_return std::nullopt;
}

QCoro::Task<> GonderiDetayDurumu::listeDegistir(std::optional<qint64> hedefListeId)
{
    if (gonderi_.iptal || !gonderi_.id || mesgul_)
        co_return;
    QPointer<GonderiDetayDurumu> self(this);
    mesgulAyarla(true);
    try {
        auto yazma = yazmaIscide(vt_, [id = *gonderi_.id, hedefListeId](VeritabaniServisi& v) {
            return TeslimListesiDeposu(v).gonderiListesiDegistir(id, hedefListeId);
        });
        const bool degisti = co_await std::move(yazma);
        if (self && !degisti)
            Q_EMIT bildirim(QStringLiteral("Liste değiştirilemedi (liste kesilmiş ya da silinmiş olabilir)"),
                            true);
    } catch (const std::exception& e) {
        if (self)
            hataBildir(e, QStringLiteral("Liste değiştirilemedi"));
    }
    if (!self)
        co_return;
    mesgulAyarla(false);
    co_await listeyiYukle();
}

QCoro::Task<std::optional<Gonderi>> GonderiDetayDurumu::iptalEt(QString neden)
{
    if (gonderi_.iptal || !gonderi_.id || mesgul_)
        co_return std::nullopt;
    QPointer<GonderiDetayDurumu> self(this);
    mesgulAyarla(true);
    const QDateTime zaman = QDateTime::currentDateTime();
    std::optional<Gonderi> sonuc;
    try {
        auto yazma = yazmaIscide(vt_, [id = *gonderi_.id, neden, zaman](VeritabaniServisi& v) {
            return GonderiDegisiklikDeposu(v.veritabani()).gonderiIptalEt(id, neden, zaman);
        });
        const bool iptalEdildi = co_await std::move(yazma);
        if (!self)
            co_return std::nullopt;
        if (iptalEdildi) {
            Gonderi g = gonderi_;
            g.iptal = true;
            g.iptalTarih = zaman;
            g.iptalNeden = neden.trimmed();
            sonuc = g;
        } else {
            Q_EMIT bildirim(QStringLiteral("Fiş bulunamadı ya da zaten iptal edilmiş"), false);
        }
    } catch (const std::exception& e) {
        if (self)
            hataBildir(e, QStringLiteral("İptal edilemedi"));
    }
    if (self)
        mesgulAyarla(false);
    co_return sonuc;
}

QCoro::Task<std::optional<Gonderi>> GonderiDetayDurumu::degistir(Degisiklik islem, QString neOlmadi)
{
    if (gonderi_.iptal || !gonderi_.id || mesgul_)
        co_return std::nullopt;
    QPointer<GonderiDetayDurumu> self(this);
    mesgulAyarla(true);
    std::optional<Gonderi> sonuc;
    try {
        auto yazma = yazmaIscide(vt_, [id = *gonderi_.id, islem = std::move(islem)](VeritabaniServisi& v) {
            GonderiDegisiklikDeposu depo(v.veritabani());
            return islem(depo, id);
        });
        sonuc = co_await std::move(yazma);
        if (self && !sonuc)
            Q_EMIT bildirim(QStringLiteral("Değişiklik yok ya da fiş iptal edilmiş"), false);
    } catch (const std::exception& e) {
        if (self)
            hataBildir(e, neOlmadi);
    }
    if (self)
        mesgulAyarla(false);
    co_return sonuc;
}

QCoro::Task<std::optional<Gonderi>> GonderiDetayDurumu::duzelt(int adet, std::optional<double> ucret)
{
    return degistir(
        [adet, ucret](GonderiDegisiklikDeposu& d, qint64 id) { return d.gonderiDuzelt(id, adet, ucret); },
        QStringLiteral("Düzeltilemedi"));
}

QCoro::Task<std::optional<Gonderi>> GonderiDetayDurumu::masrafGir(std::optional<double> masraf)
{
    return degistir([masraf](GonderiDegisiklikDeposu& d, qint64 id) { return d.masrafKaydet(id, masraf); },
                    QStringLiteral("Masraf kaydedilemedi"));
}

} // namespace nuvelo
