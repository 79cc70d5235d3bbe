// State of the contacts page; see kisiler_ekrani_durumu.h.
#include "contacts/kisiler_ekrani_durumu.h"

#include "contacts/kisi_deposu.h"
#include "core/bekleyensiz_gorev.h"
#include "core/gunluk_servisi.h"
#include "core/okuma_iscisi.h"
#include "core/telefon_tutar.h"
#include "core/veritabani_hata_metni.h"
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
    connect(&aramaZamanlayici_, &QTimer::timeout, this, [this] { bekleyensizBaslat(kisileriYukle()); });
}

void KisilerEkraniDurumu::aramaDegisti(const QString& metin)
{
    arama_ = metin;
    aramaZamanlayici_.start();
}

void KisilerEkraniDurumu::hataBildir(const std::exception& e, const QString& neOlmadi)
{
    gunlukHata(QStringLiteral("genel"), QStringLiteral("Kişiler sayfası"),
               {.hata = veritabaniHataAyrintisi(e)});
    Q_EMIT bildirim(neOlmadi + QStringLiteral(": ") + veritabaniHataMetni(e));
}

QCoro::Task<> KisilerEkraniDurumu::kisileriYukle()
{
    const quint64 no = ++istekNo_;
    yukleniyor_ = true;
    Q_EMIT degisti();
    QPointer<KisilerEkraniDurumu> self(this);
    QList<KisiKaydi> sonuc;
    try {
        auto okuma = okumaIscide(
            vt_, [arama = arama_](VeritabaniServisi& v) { return KisiDeposu(v).kisileriListele(arama); });
        sonuc = co_await std::move(okuma);
    } catch (const std::exception& e) {
        // The previous rows stay and the spinner with them; the next search tries again.
        if (self && no == istekNo_)
            hataBildir(e, QStringLiteral("Kişiler yüklenemedi"));
        co_return;
    }
    if (!self || no != istekNo_)
        co_return;
    satirlar_ = std::move(sonuc);
    yukleniyor_ = false;
    Q_EMIT degisti();
}

QCoro::Task<std::optional<QString>> KisilerEkraniDurumu::yaz(std::function<void(VeritabaniServisi&)> yazma)
{
    QPointer<KisilerEkraniDurumu> self(this);
    try {
        auto gorev = yazmaIscide(vt_, std::move(yazma));
        co_await std::move(gorev);
    } catch (const std::exception& e) {
        const QString neden = QStringLiteral("Kişi kaydedilemedi: ") + veritabaniHataMetni(e);
        if (self)
            hataBildir(e, QStringLiteral("Kişi kaydedilemedi"));
        co_return neden;
    }
    if (!self)
        co_return std::nullopt;
    if (kayitSonrasi_)
        kayitSonrasi_();
    co_await kisileriYukle();
    co_return std::nullopt;
}

QCoro::Task<>
KisilerEkraniDurumu::pencereyleYaz(std::optional<KisiKaydi> kayit,
                                   std::function<void(VeritabaniServisi&, const KisiPencereSonucu&)> yazma)
{
    QPointer<KisilerEkraniDurumu> self(this);
    // Shared with the dialog's save, which may outlive this road when the page goes first.
    auto kaydedildi = std::make_shared<bool>(false);
    Kaydedici kaydet = [self, yazma, kaydedildi](KisiPencereSonucu sonuc) {
        return pencereKaydi(self, yazma, std::move(sonuc), kaydedildi);
    };
    auto pencere = pencereAc_(std::move(kayit), std::move(kaydet));
    const std::optional<KisiPencereSonucu> sonuc = co_await std::move(pencere);
    if (!self || !sonuc || *kaydedildi)
        co_return;
    // Named before its co_await (core/isci_gorevi.h).
    auto gorev = yaz([yazma, s = *sonuc](VeritabaniServisi& v) { yazma(v, s); });
    co_await std::move(gorev);
}

QCoro::Task<std::optional<QString>>
KisilerEkraniDurumu::pencereKaydi(QPointer<KisilerEkraniDurumu> self,
                                  std::function<void(VeritabaniServisi&, const KisiPencereSonucu&)> yazma,
                                  KisiPencereSonucu sonuc, std::shared_ptr<bool> kaydedildi)
{
    if (!self)
        co_return QStringLiteral("Kişi kaydedilemedi: sayfa kapandı");
    auto gorev = self->yaz([yazma, sonuc](VeritabaniServisi& v) { yazma(v, sonuc); });
    std::optional<QString> hata = co_await std::move(gorev);
    if (!hata)
        *kaydedildi = true;
    co_return hata;
}

QCoro::Task<> KisilerEkraniDurumu::kisiDuzenle(KisiKaydi kayit)
{
    // The counters stay as they are: the role of the answer is for new contacts only.
    auto yol = pencereyleYaz(kayit, [id = kayit.id](VeritabaniServisi& v, const KisiPencereSonucu& s) {
        KisiDeposu(v).kisiGuncelle(id, s.kisi);
    });
    co_await std::move(yol);
}

QCoro::Task<> KisilerEkraniDurumu::yeniKisi()
{
    auto yol = pencereyleYaz(std::nullopt, [](VeritabaniServisi& v, const KisiPencereSonucu& s) {
        KisiDeposu(v).kisiEkle(s.kisi, s.rol);
    });
    co_await std::move(yol);
}

} // namespace nuvelo
