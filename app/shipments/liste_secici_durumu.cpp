#include "shipments/liste_secici_durumu.h"

#include "core/gunluk_servisi.h"
#include "core/okuma_iscisi.h"
#include "core/veritabani_hata_metni.h"
#include "core/veritabani_servisi.h"
#include "lists/teslim_listesi_deposu.h"

#include <QStringList>

#include <algorithm>
#include <exception>

namespace nuvelo {

QCoro::Task<std::optional<QList<TeslimListesi>>> ListeSeciciDurumu::acikListeleriOku() const
{
    try {
        auto okuma = okumaIscide(
            vt_, [](VeritabaniServisi& v) { return TeslimListesiDeposu(v).acikListeleriGetir(); });
        co_return co_await std::move(okuma);
    } catch (const std::exception& e) {
        gunlukUyari(QStringLiteral("genel"), QStringLiteral("Açık listeler okunamadı"),
                    {.hata = veritabaniHataAyrintisi(e)});
    }
    co_return std::nullopt;
}

bool ListeSeciciDurumu::listeleriAl(QList<TeslimListesi> listeler, std::optional<qint64>& secili)
{
    acikListeler_ = std::move(listeler);
    if (secili && !gosterilenDeger(secili)) {
        secili.reset();
        return true;
    }
    return false;
}

std::optional<qint64> ListeSeciciDurumu::gosterilenDeger(std::optional<qint64> secili) const
{
    if (!secili)
        return std::nullopt;
    const bool var = std::any_of(acikListeler_.begin(), acikListeler_.end(),
                                 [&](const TeslimListesi& l) { return l.id == *secili; });
    return var ? secili : std::nullopt;
}

QString listeSecenekMetni(const TeslimListesi& liste, const QDateTime& simdi)
{
    const bool bugun = liste.acilis.date() == simdi.date();
    const QString zaman = liste.acilis.toString(bugun ? u"HH:mm"_qs : u"dd.MM HH:mm"_qs);
    return (liste.oncedenAcikMi(simdi) ? u"⚠ "_qs : QString()) + liste.ad + u" · "_qs +
           QString::number(liste.gonderiSayisi) + u" gönderi · "_qs + zaman;
}

QList<ListeSeciciDurumu::Secenek> ListeSeciciDurumu::secenekler(const QDateTime& simdi) const
{
    QList<Secenek> sonuc{{u"— Listesiz —"_qs, std::nullopt, false, false}};
    for (const TeslimListesi& l : acikListeler_)
        sonuc.append({listeSecenekMetni(l, simdi), l.id, l.oncedenAcikMi(simdi), l.oncedenAcikMi(simdi)});
    sonuc.append({u"+ Yeni liste…"_qs, yeniListeDegeri, false, true});
    return sonuc;
}

QString ListeSeciciDurumu::anahtar(std::optional<qint64> secili) const
{
    QStringList ciftler;
    for (const TeslimListesi& l : acikListeler_)
        ciftler << QString::number(l.id) + u':' + QString::number(l.gonderiSayisi);
    const std::optional<qint64> gosterilen = gosterilenDeger(secili);
    return u"liste-secici-"_qs + (gosterilen ? QString::number(*gosterilen) : u"yok"_qs) + u'-' +
           ciftler.join(u',');
}

std::optional<QString> ListeSeciciDurumu::olusturmayaBasla(const QString& ad)
{
    const QString temiz = ad.trimmed();
    if (temiz.isEmpty() || olusturuluyor_)
        return std::nullopt;
    olusturuluyor_ = true;
    return temiz;
}

QCoro::Task<std::pair<std::optional<TeslimListesi>, QString>> ListeSeciciDurumu::listeYaz(QString ad) const
{
    try {
        auto yazma =
            yazmaIscide(vt_, [ad](VeritabaniServisi& v) { return TeslimListesiDeposu(v).listeOlustur(ad); });
        TeslimListesi yeni = co_await std::move(yazma);
        co_return std::pair{std::optional<TeslimListesi>(std::move(yeni)), QString()};
    } catch (const std::exception& e) {
        gunlukUyari(QStringLiteral("genel"), QStringLiteral("Liste oluşturulamadı"),
                    {.hata = veritabaniHataAyrintisi(e)});
        co_return std::pair{std::optional<TeslimListesi>(),
                            u"Liste oluşturulamadı: "_qs + veritabaniHataMetni(e)};
    }
}

void ListeSeciciDurumu::olusturmaBitti(const std::optional<TeslimListesi>& yeni)
{
    olusturuluyor_ = false;
    if (yeni)
        acikListeler_.append(*yeni);
}

} // namespace nuvelo
