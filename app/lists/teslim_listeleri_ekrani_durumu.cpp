#include "lists/teslim_listeleri_ekrani_durumu.h"

#include "core/aktif_baski.h"
#include "core/gunluk_servisi.h"
#include "core/hata_kancalari.h"
#include "core/veritabani_servisi.h"
#include "print/baski_servisi.h"

#include <QPointer>

#include <exception>

namespace nuvelo {

namespace {

QString hataMetni(const std::exception& e)
{
    return QStringLiteral("Hata: ") + QString::fromUtf8(e.what());
}

} // namespace

TeslimListeleriEkraniDurumu::TeslimListeleriEkraniDurumu(VeritabaniServisi& veritabani, Ayarlar ayarlar,
                                                         YaziTipiKatalogu yaziTipleri,
                                                         BaskiServisi& baskiServisi, QString sube,
                                                         std::function<void()> rozetYenile,
                                                         Pencereler pencereler, QObject* ust)
    : QObject(ust), depo_(veritabani), ayarlar_(std::move(ayarlar)), yaziTipleri_(std::move(yaziTipleri)),
      baski_(baskiServisi), sube_(std::move(sube)), rozetYenile_(std::move(rozetYenile)),
      pencereler_(std::move(pencereler))
{
}

void TeslimListeleriEkraniDurumu::hataBildir(const std::exception& e)
{
    gunlukHata(QStringLiteral("genel"), QStringLiteral("İrsaliyeler sayfası"),
               {.hata = QString::fromUtf8(e.what())});
    Q_EMIT bildirim(hataMetni(e), true);
}

void TeslimListeleriEkraniDurumu::mesgulAyarla(bool mesgul)
{
    if (mesgul_ == mesgul)
        return;
    mesgul_ = mesgul;
    Q_EMIT degisti();
}

QList<ListeKalemi> TeslimListeleriEkraniDurumu::kalemler(const TeslimListesi& liste) const
{
    return liste.kesilis ? liste.kalemler : kalemOnbellegi_.value(liste.id).kayitlar;
}

QList<OkunamayanSatir> TeslimListeleriEkraniDurumu::okunamayanlar(const TeslimListesi& liste) const
{
    return liste.kesilis ? QList<OkunamayanSatir>{} : kalemOnbellegi_.value(liste.id).okunamayanlar;
}

QCoro::Task<> TeslimListeleriEkraniDurumu::listeleriYukle()
{
    const int bu = ++yuklemeSayaci_;
    QPointer<TeslimListeleriEkraniDurumu> self(this);
    QList<TeslimListesi> acik, kesilmis;
    QMap<qint64, OkunanKayitlar<ListeKalemi>> yeniKalemler;
    QSet<qint64> acikListeKimlikleri;
    try {
        acik = depo_.acikListeleriGetir();
        kesilmis = depo_.kesilmisListeleriGetir(aralik_.bas, aralik_.bit);
        for (const TeslimListesi& l : acik)
            acikListeKimlikleri.insert(l.id);
        for (qint64 id : acikKimlikler_)
            if (acikListeKimlikleri.contains(id))
                yeniKalemler.insert(id, depo_.listeGonderileriOku(id));
    } catch (const std::exception& e) {
        // The page keeps what it showed; the clerk sees why nothing changed.
        if (self && bu == yuklemeSayaci_)
            hataBildir(e);
        co_return;
    }
    if (!self || bu != yuklemeSayaci_)
        co_return;
    acikListeler_ = acik;
    kesilmisListeler_ = kesilmis;
    for (auto it = kalemOnbellegi_.begin(); it != kalemOnbellegi_.end();)
        it = acikListeKimlikleri.contains(it.key()) ? std::next(it) : kalemOnbellegi_.erase(it);
    for (auto it = yeniKalemler.cbegin(); it != yeniKalemler.cend(); ++it) {
        okunamayanlariGunlugeYaz(QStringLiteral("İrsaliyeler sayfası"), it.value().okunamayanlar);
        kalemOnbellegi_.insert(it.key(), it.value());
    }
    yukleniyor_ = false;
    Q_EMIT degisti();
}

QCoro::Task<> TeslimListeleriEkraniDurumu::yenile()
{
    if (rozetYenile_)
        rozetYenile_();
    co_await listeleriYukle();
}

QCoro::Task<> TeslimListeleriEkraniDurumu::donemSec(std::optional<TarihFiltresi> donem,
                                                    std::optional<TarihAraligi> aralik)
{
    if (!donem || !aralik || !aralik->gecerliMi())
        co_return;
    donem_ = *donem;
    aralik_ = *aralik;
    co_await listeleriYukle();
}

QCoro::Task<> TeslimListeleriEkraniDurumu::icerikAcKapat(TeslimListesi liste)
{
    if (acikKimlikler_.contains(liste.id)) {
        acikKimlikler_.remove(liste.id);
        Q_EMIT degisti();
        co_return;
    }
    if (!liste.kesilis) {
        try {
            OkunanKayitlar<ListeKalemi> okunan = depo_.listeGonderileriOku(liste.id);
            okunamayanlariGunlugeYaz(QStringLiteral("İrsaliyeler sayfası"), okunan.okunamayanlar);
            kalemOnbellegi_.insert(liste.id, std::move(okunan));
        } catch (const std::exception& e) {
            hataBildir(e);
            co_return;
        }
    }
    acikKimlikler_.insert(liste.id);
    Q_EMIT degisti();
}

QCoro::Task<> TeslimListeleriEkraniDurumu::yeniListe()
{
    QPointer<TeslimListeleriEkraniDurumu> self(this);
    if (!pencereler_.yeniListe)
        co_return;
    auto pencere = pencereler_.yeniListe();
    const std::optional<QString> ad = co_await pencere;
    if (!self || !ad)
        co_return;
    try {
        depo_.listeOlustur(*ad);
    } catch (const std::exception& e) {
        // Nothing was written; the page stays as it was and the error goes to the log.
        yakalanmayanHataYakala(QString::fromUtf8(e.what()), {});
        co_return;
    }
    co_await yenile();
}

QCoro::Task<> TeslimListeleriEkraniDurumu::listeSil(TeslimListesi liste)
{
    QPointer<TeslimListeleriEkraniDurumu> self(this);
    if (!pencereler_.silmeOnayi)
        co_return;
    auto onay = pencereler_.silmeOnayi(liste);
    const bool evet = co_await onay;
    if (!self || !evet)
        co_return;
    try {
        if (!depo_.listeSil(liste.id))
            Q_EMIT bildirim(listeMesaji::silinemedi, true);
    } catch (const std::exception& e) {
        hataBildir(e);
    }
    acikKimlikler_.remove(liste.id);
    co_await yenile();
}

QCoro::Task<> TeslimListeleriEkraniDurumu::listedenCikar(qint64 gonderiId)
{
    try {
        if (!depo_.gonderiListesiDegistir(gonderiId, std::nullopt))
            Q_EMIT bildirim(listeMesaji::cikarilamadi, true);
    } catch (const std::exception& e) {
        hataBildir(e);
    }
    co_await yenile();
}

bool TeslimListeleriEkraniDurumu::baskiyaHazir()
{
    if (mesgul_)
        return false;
    if (ayarlar_.fisYazici.isEmpty()) {
        Q_EMIT bildirim(listeMesaji::yaziciYok, true);
        return false;
    }
    return true;
}

QCoro::Task<> TeslimListeleriEkraniDurumu::yenidenBas(TeslimListesi liste)
{
    if (!baskiyaHazir())
        co_return;
    QPointer<TeslimListeleriEkraniDurumu> self(this);
    mesgulAyarla(true);
    const AktifBaski sayac;
    try {
        auto baski = baski_.listeBas(liste, ayarlar_, yaziTipleri_, sube_);
        const std::optional<bool> sonuc = co_await baski;
        if (self)
            Q_EMIT bildirim(sonuc == true ? listeMesaji::yazdirildi : listeMesaji::yazdirmaBasarisiz,
                            sonuc != true);
    } catch (const std::exception& e) {
        if (self)
            hataBildir(e);
    }
    if (self)
        mesgulAyarla(false);
}

QCoro::Task<> TeslimListeleriEkraniDurumu::listeKesVeBas(TeslimListesi liste)
{
    // Busy from the very first step: a second press while the dialog is on its way opens nothing.
    if (!baskiyaHazir())
        co_return;
    QPointer<TeslimListeleriEkraniDurumu> self(this);
    mesgulAyarla(true);
    std::optional<ListeKesmeBilgisi> bilgi;
    try {
        const QList<ListeKalemi> gosterilen = depo_.listeGonderileriGetir(liste.id);
        if (pencereler_.kesme) {
            auto pencere = pencereler_.kesme(liste, gosterilen, ayarlar_.masrafModu == MasrafModu::liste,
                                             ayarlar_.masrafModu != MasrafModu::kapali);
            bilgi = co_await pencere;
        }
    } catch (const std::exception& e) {
        if (self) {
            hataBildir(e);
            mesgulAyarla(false);
        }
        co_return;
    }
    if (!self)
        co_return;
    if (!bilgi) {
        mesgulAyarla(false);
        co_return;
    }

    {
        // Held from before the print until the close answered: no installer starts meanwhile.
        const AktifBaski sayac;
        try {
            const QList<ListeKalemi> kalemler = depo_.listeGonderileriGetir(liste.id);
            if (kalemler.isEmpty()) {
                Q_EMIT bildirim(listeMesaji::gonderiKalmadi, true);
            } else {
                const QDateTime kesilis = QDateTime::currentDateTime();
                const TeslimListesi kesilen =
                    liste.kalemlerleKopyala(bilgi->aciklama.trimmed(), bilgi->masraf, kalemler, kesilis);
                auto baski = baski_.listeBas(kesilen, ayarlar_, yaziTipleri_, sube_);
                const std::optional<bool> sonuc = co_await baski;
                if (!self)
                    co_return;
                if (sonuc != true) {
                    Q_EMIT bildirim(listeMesaji::kesimBaskisiBasarisiz, true);
                } else {
                    const std::optional<TeslimListesi> kapanan =
                        depo_.listeKes(liste.id, bilgi->aciklama, bilgi->masraf, kesilis, kalemler);
                    Q_EMIT bildirim(kapanan ? liste.ad + QStringLiteral(" listesi kesildi ve yazdırıldı")
                                            : listeMesaji::kapatilamadi,
                                    false);
                    acikKimlikler_.remove(liste.id);
                }
            }
        } catch (const std::exception& e) {
            if (self)
                hataBildir(e);
        }
    }
    if (!self)
        co_return;
    mesgulAyarla(false);
    co_await yenile();
}

} // namespace nuvelo
