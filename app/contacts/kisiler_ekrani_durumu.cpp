// State of the contacts page; see kisiler_ekrani_durumu.h.
#include "contacts/kisiler_ekrani_durumu.h"

#include "contacts/kisi_deposu.h"
#include "core/hata_kancalari.h"
#include "core/telefon_tutar.h"
#include "core/veritabani_servisi.h"

#include <QPointer>

namespace nuvelo {

bool aliciAgirlikliMi(const KisiKaydi& kayit)
{
    return kayit.gonderenSayisi < kayit.aliciSayisi;
}

KisiRolu baslangicRolu(const std::optional<KisiKaydi>& kayit)
{
    return kayit && aliciAgirlikliMi(*kayit) ? KisiRolu::alici : KisiRolu::gonderen;
}

std::optional<KisiPencereSonucu> kisiPencereSonucuKur(const QString& ad, const QString& telefon,
                                                      const QString& adres, KisiRolu rol)
{
    if (ad.trimmed().isEmpty())
        return std::nullopt;
    return KisiPencereSonucu{Kisi{ad.trimmed(), adres.trimmed(), telefonBicimle(telefon), QString()}, rol};
}

KisilerEkraniDurumu::KisilerEkraniDurumu(VeritabaniServisi& veritabani, std::function<void()> kayitSonrasi,
                                         PencereAcici pencereAc, QObject* ust)
    : QObject(ust), vt_(veritabani), kayitSonrasi_(std::move(kayitSonrasi)), pencereAc_(std::move(pencereAc))
{
    aramaZamanlayici_.setSingleShot(true);
    aramaZamanlayici_.setInterval(aramaBeklemesiMs);
    connect(&aramaZamanlayici_, &QTimer::timeout, this, &KisilerEkraniDurumu::kisileriYukle);
}

void KisilerEkraniDurumu::aramaDegisti(const QString& metin)
{
    arama_ = metin;
    aramaZamanlayici_.start();
}

void KisilerEkraniDurumu::kisileriYukle()
{
    const quint64 no = ++istekNo_;
    yukleniyor_ = true;
    Q_EMIT degisti();
    QList<KisiKaydi> sonuc;
    try {
        sonuc = KisiDeposu(vt_).kisileriListele(arama_);
    } catch (const std::exception& e) {
        // The previous rows stay and the spinner with them; the next search tries again.
        yakalanmayanHataYakala(QString::fromUtf8(e.what()), {});
        return;
    }
    if (no != istekNo_)
        return;
    satirlar_ = std::move(sonuc);
    yukleniyor_ = false;
    Q_EMIT degisti();
}

bool KisilerEkraniDurumu::yaz(const std::function<void()>& yazma)
{
    try {
        yazma();
    } catch (const std::exception& e) {
        yakalanmayanHataYakala(QString::fromUtf8(e.what()), {});
        return false;
    }
    if (kayitSonrasi_)
        kayitSonrasi_();
    kisileriYukle();
    return true;
}

QCoro::Task<> KisilerEkraniDurumu::kisiDuzenle(KisiKaydi kayit)
{
    QPointer<KisilerEkraniDurumu> self(this);
    auto pencere = pencereAc_(kayit);
    const std::optional<KisiPencereSonucu> sonuc = co_await std::move(pencere);
    if (!self || !sonuc)
        co_return;
    // The counters stay as they are: the role of the answer is for new contacts only.
    yaz([&] { KisiDeposu(vt_).kisiGuncelle(kayit.id, sonuc->kisi); });
}

QCoro::Task<> KisilerEkraniDurumu::yeniKisi()
{
    QPointer<KisilerEkraniDurumu> self(this);
    auto pencere = pencereAc_(std::nullopt);
    const std::optional<KisiPencereSonucu> sonuc = co_await std::move(pencere);
    if (!self || !sonuc)
        co_return;
    yaz([&] { KisiDeposu(vt_).kisiEkle(sonuc->kisi, sonuc->rol); });
}

} // namespace nuvelo
