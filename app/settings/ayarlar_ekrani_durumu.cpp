// The settings page's state: working copy, save road, printer listing, test prints and offsets.
#include "settings/ayarlar_ekrani_durumu.h"

#include "core/ayarlar.h"
#include "core/bekleyensiz_gorev.h"
#include "core/gunluk_servisi.h"
#include "core/okuma_iscisi.h"
#include "core/veritabani_hata_metni.h"
#include "core/veritabani_servisi.h"
#include "core/yazi_tipi_katalogu.h"
#include "labels/etiket_ayarlari.h"
#include "labels/scene/etiket_pdf.h"
#include "print/baski_basari_metni.h"
#include "print/test_etiketleri.h"
#include "printkit/deneme_gonderisi.h"
#include "printkit/etiket_boyutu.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace nuvelo {

// The stored printer is preselected only while it can still be chosen; otherwise `secili` is left
// alone and `ipucu` tells why. With "Kasa" stored and no such printer installed, the hint reads
// "Kasa (bulunamadı)"; with nothing stored it asks for a choice.
YaziciSecimi yaziciSecimi(const std::vector<KuruluYazici>& yazicilar, const QString& kayitli)
{
    YaziciSecimi secim;
    secim.secenekler.push_back({pdfYazicisi, pdfSecenegiYazisi});
    bool kurulu = false;
    for (const KuruluYazici& y : yazicilar) {
        secim.secenekler.push_back({y.ad, y.varsayilan ? y.ad + QStringLiteral("  (varsayılan)") : y.ad});
        // Accumulated with `||`, so a printer later in the list cannot undo an earlier match.
        kurulu = kurulu || y.ad == kayitli;
    }
    // The empty check keeps a printer with an empty name from counting as the choice when nothing
    // is stored.
    if (kayitli == pdfYazicisi || (kurulu && !kayitli.isEmpty()))
        secim.secili = kayitli;
    else if (!kayitli.isEmpty())
        secim.ipucu = kayitli + QStringLiteral(" (bulunamadı)");
    else
        secim.ipucu = QStringLiteral("Yazıcı seçin");
    return secim;
}

// Only the PDF identifier gets a different text. Any other name comes back as it is, installed or
// not, so a removed printer can still be named on screen.
QString yaziciAdiGoster(const std::vector<KuruluYazici>& yazicilar, const QString& ad)
{
    if (ad == pdfYazicisi)
        return pdfYazicisiAdi;
    // The identifier is the printer's name on every platform the print service knows.
    for (const KuruluYazici& y : yazicilar)
        if (y.ad == ad)
            return y.ad;
    return ad;
}

// The sum is clamped, not the step: a step that would pass a limit lands exactly on it.
double boyutAdimla(double mm, double adimMm)
{
    return std::clamp(mm + adimMm, enKucukBoyutMm, enBuyukBoyutMm);
}

// Uses the same normalising as solKaymaAyarla and ustKaymaAyarla, so stepped and directly set
// offsets follow one rule.
double kaymaAdimla(double mm, double adimMm)
{
    return ofsetNormallestir(mm + adimMm);
}

namespace {

// A driver page side in mm, to one decimal: 283.46 pt is 99.9996 mm and reads "100".
double gosterimMm(double mm)
{
    return std::round(mm * 10.0) / 10.0;
}

} // namespace

// Gives a box only when a driver page is known and the profile's language is the driver; for other
// languages the driver's page has no bearing on the label.
std::optional<SurucuSayfaKutusu> surucuSayfaKutusu(const Ayarlar& ayarlar,
                                                   const std::optional<SurucuSayfasi>& sayfa)
{
    if (!sayfa || yaziciProfiliOku(ayarlar).dil != YaziciDili::surucu)
        return std::nullopt;
    const double w = sayfa->genislikPt / ptMm;
    const double h = sayfa->yukseklikPt / ptMm;
    // One side off by more than 1 mm is enough. The unrounded sizes are compared: for a 100 mm
    // label a page of exactly 101 mm still passes, while 101.04 mm differs although it is shown as
    // 101. Sides are not swapped, so a 50 × 100 page differs from a 100 × 50 label.
    const bool farkli =
        std::abs(w - ayarlar.etiketGenislikMm) > 1.0 || std::abs(h - ayarlar.etiketYukseklikMm) > 1.0;
    QString metin = QStringLiteral("Yazıcı sürücüsünün bastığı sayfa: ") + mmMetni(gosterimMm(w)) +
                    QStringLiteral(" × ") + mmMetni(gosterimMm(h)) + QStringLiteral(" mm");
    if (farkli)
        metin +=
            QStringLiteral("\nEtiket ayarından (") + mmMetni(ayarlar.etiketGenislikMm) +
            QStringLiteral(" × ") + mmMetni(ayarlar.etiketYukseklikMm) +
            QStringLiteral(
                " mm) farklı: sürücü kendi kâğıt ayarını kullanıyor. En temiz çözüm Windows'ta yazıcının "
                "Yazdırma Tercihleri > Kâğıt/Stok bölümünden boyutu etiketle aynı yapmak. Uygulama yine "
                "de etiketi bu sayfanın ortasına yerleştirir.");
    return SurucuSayfaKutusu{metin, farkli};
}

// Takes a decimal comma or point: "12,5" gives 12.5. With a thousands separator, "1.234,5" turns
// into "1.234.5" and gives none, as does empty text.
std::optional<double> cetvelOkumasi(const QString& metin)
{
    QString t = metin.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool tamam = false;
    const double deger = t.toDouble(&tamam);
    if (!tamam || !std::isfinite(deger))
        return std::nullopt;
    return deger;
}

// The offset is the middle of the two measured edges minus the middle of the reference width.
// Edges 4 and 99.5 on a 100 mm width give 51.75 − 50 = 1.75, which rounds to 2.0.
std::optional<double> cetveldenKaymaHesapla(const QString& sol, const QString& sag,
                                            std::optional<double> referansGenislikMm)
{
    const std::optional<double> l = cetvelOkumasi(sol);
    const std::optional<double> r = cetvelOkumasi(sag);
    // Written as "not less than", so equal edges are refused together with swapped ones.
    if (!l || !r || !referansGenislikMm || !std::isfinite(*referansGenislikMm) || !(*l < *r))
        return std::nullopt;
    // Clamping comes before rounding to half millimetres; both limits are multiples of 0.5, so
    // rounding cannot push the result past them.
    const double kayma = std::clamp((*l + *r) / 2.0 - *referansGenislikMm / 2.0, -15.0, 15.0);
    // std::round rounds halves away from zero.
    return std::round(kayma * 2.0) / 2.0;
}

// The returned callbacks keep plain pointers to both services, so the services must outlive them
// and every copy of them. The font catalogue is captured by value instead.
AyarlarEkraniIslemleri ayarlarEkraniIslemleri(BaskiServisi& baskiServisi, VeritabaniServisi& veritabani,
                                              const YaziTipiKatalogu& yaziTipleri,
                                              std::function<bool()> ayarlarOkunamadi)
{
    BaskiServisi* servis = &baskiServisi;
    const YaziTipiKatalogu katalog = yaziTipleri;
    AyarlarEkraniIslemleri islemler;
    islemler.yazicilariListele = [servis] { return servis->yazicilariListele(); };
    islemler.etiketBas = [servis, katalog](Gonderi g, Ayarlar a) {
        return servis->etiketBas(std::move(g), std::move(a), katalog);
    };
    islemler.fisBas = [servis, katalog](Gonderi g, Ayarlar a) {
        return servis->fisBas(std::move(g), std::move(a), katalog);
    };
    islemler.hizalamaSayfasiBas = [servis, katalog](Ayarlar a) {
        return hizalamaSayfasiBas(*servis, std::move(a), katalog);
    };
    islemler.pdfKlasoru = [servis] { return servis->pdfKlasoru(); };
    islemler.taniEtiketiBas = [servis, katalog](Ayarlar a) {
        return taniEtiketiBas(*servis, std::move(a), katalog);
    };
    islemler.motorKarsilastirmaBas = [servis, katalog](Ayarlar a) {
        return motorKarsilastirmaBas(*servis, std::move(a), katalog);
    };
    islemler.sonSurucuSayfasi = [servis]() -> std::optional<SurucuSayfasi> {
        const std::optional<QPageLayout>& sayfa = servis->sonSurucuSayfasi();
        if (!sayfa)
            return std::nullopt;
        // The full rectangle includes the margins. It is taken in points because surucuSayfaKutusu
        // and cetveldenKaymaUygula divide by `ptMm` to get millimetres.
        const QSizeF boyut = sayfa->fullRect(QPageLayout::Point).size();
        return SurucuSayfasi{boyut.width(), boyut.height()};
    };
    VeritabaniServisi* vt = &veritabani;
    // A coroutine lambda reads its captures from the closure object, not from its own frame.
    // ayarlariKaydet awaits it through a local copy of the function, which keeps the closure alive
    // until the write ends.
    islemler.ayarlariYaz = [vt, ayarlarOkunamadi = std::move(ayarlarOkunamadi)](Ayarlar a) -> QCoro::Task<> {
        // Settings that could never be read must not be overwritten by the defaults shown instead.
        if (ayarlarOkunamadi && ayarlarOkunamadi())
            throw AyarlarOkunamadiHatasi();
        // The settings go into the job by value, so edits made on the page during the write do not
        // reach it.
        auto yazma =
            yazmaIscide(*vt, [a](VeritabaniServisi& v) { nuvelo::ayarlariKaydet(v.veritabani(), a); });
        co_await std::move(yazma);
    };
    return islemler;
}

// Working copy and last written copy start equal, so a failed first save falls back to the loaded
// settings. `ayarlar_` must be declared before `sonYazilan_`: members are initialised in
// declaration order, and the second one moves the parameter away.
AyarlarEkraniDurumu::AyarlarEkraniDurumu(Ayarlar ayarlar, QString sube, AyarlarEkraniIslemleri islemler,
                                         std::function<void(const Ayarlar&)> ayarlarDegisti, QObject* ust)
    : QObject(ust), ayarlar_(ayarlar), sonYazilan_(std::move(ayarlar)), sube_(std::move(sube)),
      islemler_(std::move(islemler)), ayarlarDegisti_(std::move(ayarlarDegisti))
{
}

// Read from the working copy at each call, so it already reflects a change whose write is still
// running.
YaziciProfili AyarlarEkraniDurumu::profil() const
{
    return yaziciProfiliOku(ayarlar_);
}

std::optional<SurucuSayfasi> AyarlarEkraniDurumu::sonSurucuSayfasi() const
{
    return islemler_.sonSurucuSayfasi ? islemler_.sonSurucuSayfasi() : std::nullopt;
}

void AyarlarEkraniDurumu::bildir(const QString& metin, bool turuncu)
{
    if (!kapali_)
        Q_EMIT bildirim({metin, turuncu});
}

bool AyarlarEkraniDurumu::basiliyor(BasilanIs is) const
{
    return std::find(basilanIsler_.begin(), basilanIsler_.end(), is) != basilanIsler_.end();
}

// Erasing first keeps each job in the list at most once, even if it is marked busy twice. A closed
// page still updates the list but no longer signals.
void AyarlarEkraniDurumu::basilanIsAyarla(BasilanIs is, bool suruyor)
{
    std::erase(basilanIsler_, is);
    if (suruyor)
        basilanIsler_.push_back(is);
    if (!kapali_)
        Q_EMIT degisti();
}

// Shows the new settings at once, then writes them. Success moves `sonYazilan_` forward and
// informs the shell; failure puts the last written settings back and passes the exception on, so
// the caller must handle it.
QCoro::Task<> AyarlarEkraniDurumu::ayarlariKaydet(Ayarlar yeni)
{
    // The page may be deleted during the await; the pointer then turns null, and members may be
    // reached only through it after that point.
    QPointer<AyarlarEkraniDurumu> ben(this);
    // Copied: the write and the shell's callback must finish after the page is gone.
    const auto yaz = islemler_.ayarlariYaz;
    const auto kabugaBildir = ayarlarDegisti_;
    // Numbers the saves so that an old failure cannot undo a newer edit. If save 1 fails after
    // save 2 has begun, 1 ≠ 2 and the screen keeps the values of save 2.
    const quint64 sira = ++kayitSirasi_;
    if (!kapali_) {
        ayarlar_ = yeni;
        Q_EMIT degisti();
    }
    try {
        auto yazma = yaz(yeni);
        co_await std::move(yazma);
    } catch (...) {
        // The screen must not keep showing a value that was never stored; a newer change carries
        // its own outcome.
        if (ben && !ben->kapali_ && sira == ben->kayitSirasi_) {
            ben->ayarlar_ = ben->sonYazilan_;
            Q_EMIT ben->degisti();
        }
        throw;
    }
    if (ben)
        ben->sonYazilan_ = yeni;
    // Called even when the page is gone, since the stored settings did change. A failed write
    // never gets here.
    if (kabugaBildir)
        kabugaBildir(yeni);
}

// QCoro tasks start running when called, so `degistir` receives the working copy of that moment,
// including changes still being written. Errors go to the awaiting caller and are not reported
// here.
QCoro::Task<> AyarlarEkraniDurumu::ayarDegistir(std::function<Ayarlar(Ayarlar)> degistir)
{
    auto kayit = ayarlariKaydet(degistir(ayarlar_));
    co_await std::move(kayit);
}

namespace {

// Turns a failed save into a log entry and an orange message, then ends normally, so it can be
// started without anyone awaiting it. Being a free function with a guarded pointer, it can outlive
// the page.
QCoro::Task<> kaydiYurut(QPointer<AyarlarEkraniDurumu> durum, QCoro::Task<> kayit)
{
    try {
        co_await std::move(kayit);
    } catch (const std::exception& e) {
        gunlukHata(QStringLiteral("genel"), QStringLiteral("Ayarlar kaydedilemedi"),
                   {.hata = veritabaniHataAyrintisi(e)});
        // The log entry above is written in any case; only the message depends on the page still
        // being open.
        if (durum && !durum->kapali())
            Q_EMIT durum->bildirim(
                {QStringLiteral("Ayarlar kaydedilemedi: ") + veritabaniHataMetni(e), true});
    }
}

} // namespace

QCoro::Task<> AyarlarEkraniDurumu::kaydetVeBildir(Ayarlar yeni)
{
    // ayarlariKaydet runs up to its first suspension while the arguments are evaluated, so an open
    // page already holds the new settings when this returns.
    return kaydiYurut(QPointer<AyarlarEkraniDurumu>(this), ayarlariKaydet(std::move(yeni)));
}

QCoro::Task<> AyarlarEkraniDurumu::yazicilariYenile()
{
    QPointer<AyarlarEkraniDurumu> ben(this);
    const auto listele = islemler_.yazicilariListele;
    yazicilarYukleniyor_ = true;
    yaziciHatasi_.reset();
    if (!kapali_)
        Q_EMIT degisti();
    // Results are gathered in locals and reach the members only after the check that the page
    // still exists.
    std::vector<KuruluYazici> liste;
    std::optional<QString> hata;
    try {
        if (listele) {
            auto gorev = listele();
            liste = co_await std::move(gorev);
        }
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
        gunlukUyari(QStringLiteral("baski"), QStringLiteral("Yazıcılar listelenemedi"), {.hata = *hata});
    }
    if (!ben)
        co_return;
    // After an error `liste` is empty, so the former printers are dropped and `yaziciHatasi_`
    // explains the empty list.
    yazicilar_ = std::move(liste);
    yaziciHatasi_ = hata;
    yazicilarYukleniyor_ = false;
    if (!kapali_)
        Q_EMIT degisti();
}

QString AyarlarEkraniDurumu::gonderildiMetni(const QString& is, const QString& yazici) const
{
    const QString klasor = islemler_.pdfKlasoru ? islemler_.pdfKlasoru() : QString();
    return baskiBasariMetni(is, QStringLiteral("gönderildi"), yazici, klasor);
}

QCoro::Task<> AyarlarEkraniDurumu::testBaskisiAl(bool etiket)
{
    // A reference into `ayarlar_`, so it may be used only before the await below; afterwards the
    // settings may have changed or gone with the page.
    const QString& yazici = etiket ? ayarlar_.etiketYazici : ayarlar_.fisYazici;
    const auto bas = etiket ? islemler_.etiketBas : islemler_.fisBas;
    if (yazici.isEmpty() || !bas) {
        bildir(QStringLiteral("Önce bir yazıcı seçin"), true);
        co_return;
    }
    const Gonderi ornek = denemeGonderisiYap(sube_);
    // The print works on a snapshot, so edits made meanwhile do not alter a job already started.
    const Ayarlar ayarlar = ayarlar_;
    auto gorev = baskiyiBildir(
        etiket ? BasilanIs::etiket : BasilanIs::fis, [bas, ornek, ayarlar] { return bas(ornek, ayarlar); },
        gonderildiMetni(QStringLiteral("Test baskısı"), yazici),
        QStringLiteral("Test baskısı gönderilemedi. Yazıcı bağlantısını kontrol edin."));
    co_await std::move(gorev);
}

QCoro::Task<> AyarlarEkraniDurumu::hizalamaTestiBas()
{
    const auto bas = islemler_.hizalamaSayfasiBas;
    if (ayarlar_.etiketYazici.isEmpty() || !bas) {
        bildir(QStringLiteral("Önce bir etiket yazıcısı seçin"), true);
        co_return;
    }
    const Ayarlar ayarlar = ayarlar_;
    auto gorev = baskiyiBildir(
        BasilanIs::hizalama, [bas, ayarlar] { return bas(ayarlar); },
        gonderildiMetni(QStringLiteral("Hizalama sayfası"), ayarlar.etiketYazici),
        QStringLiteral("Hizalama sayfası gönderilemedi. Yazıcı bağlantısını kontrol edin."));
    co_await std::move(gorev);
}

// One print of the page under its busy flag, reported when it ends: "Hata: …" for an error,
// `gonderildi` for true, `gonderilemedi` for false or none; both failures orange.
QCoro::Task<> AyarlarEkraniDurumu::baskiyiBildir(BasilanIs is,
                                                 std::function<QCoro::Task<std::optional<bool>>()> bas,
                                                 QString gonderildi, QString gonderilemedi)
{
    QPointer<AyarlarEkraniDurumu> ben(this);
    // A second request for the same job is dropped without a message, while different jobs may
    // overlap. Nothing suspends between this check and setting the flag, so two calls in turn
    // cannot both get through.
    if (basiliyor(is))
        co_return;
    basilanIsAyarla(is, true);
    std::optional<bool> sonuc;
    std::optional<QString> hata;
    try {
        auto gorev = bas();
        sonuc = co_await std::move(gorev);
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    }
    // The busy flag belongs to the page, so nothing is left to clear or report once it is gone.
    if (!ben)
        co_return;
    if (hata)
        ben->bildir(QStringLiteral("Hata: ") + *hata, true);
    else if (sonuc == true)
        ben->bildir(gonderildi);
    else
        ben->bildir(gonderilemedi, true);
    ben->basilanIsAyarla(is, false);
}

// The reference width is the sheet the edges were measured on: the label width for printer
// languages, the last driver page for the driver. Without a known driver page the reference stays
// empty, the calculation gives none and the user is asked to print the alignment test first.
void AyarlarEkraniDurumu::cetveldenKaymaUygula()
{
    std::optional<double> referans;
    if (profil().dil != YaziciDili::surucu)
        referans = ayarlar_.etiketGenislikMm;
    else if (const std::optional<SurucuSayfasi> sayfa = sonSurucuSayfasi())
        referans = sayfa->genislikPt / ptMm;
    const std::optional<double> kayma = cetveldenKaymaHesapla(solKenar, sagKenar, referans);
    if (!kayma) {
        bildir(QStringLiteral(
                   "Önce hizalama testi basın, sonra iki kenar değerini girin (sağ kenar sol kenardan büyük "
                   "olmalı)"),
               true);
        return;
    }
    // Not awaited, so kaydiYurut wraps the save; otherwise its exception would reach nobody.
    bekleyensizBaslat(kaydiYurut(QPointer<AyarlarEkraniDurumu>(this), kaymaKaydet(*kayma)));
    bildir(QStringLiteral("Kayma ") + mmMetni(*kayma) +
           QStringLiteral(" mm olarak ayarlandı. Test baskısıyla kontrol edin."));
}

// Copies the current profile with just the left offset replaced and puts it back into the
// settings. The value is stored as given: solKaymaAyarla normalises it beforehand, and
// cetveldenKaymaUygula passes one already clamped and rounded.
QCoro::Task<> AyarlarEkraniDurumu::kaymaKaydet(double mm)
{
    auto kayit = ayarlariKaydet(yaziciProfiliIle(ayarlar_, profil().kopyala({.solOfsetMm = mm})));
    co_await std::move(kayit);
}

// The counterpart for the top offset; it too relies on the caller to normalise the value.
QCoro::Task<> AyarlarEkraniDurumu::ustKaymaKaydet(double mm)
{
    auto kayit = ayarlariKaydet(yaziciProfiliIle(ayarlar_, profil().kopyala({.ustOfsetMm = mm})));
    co_await std::move(kayit);
}

void AyarlarEkraniDurumu::solKaymaAyarla(double mm)
{
    bekleyensizBaslat(kaydiYurut(QPointer<AyarlarEkraniDurumu>(this), kaymaKaydet(ofsetNormallestir(mm))));
}

void AyarlarEkraniDurumu::ustKaymaAyarla(double mm)
{
    bekleyensizBaslat(kaydiYurut(QPointer<AyarlarEkraniDurumu>(this), ustKaymaKaydet(ofsetNormallestir(mm))));
}

// A known key applies its size to the settings. An unknown key is not an error: it selects the
// custom size and passes no new measurements.
void AyarlarEkraniDurumu::hazirAyarSec(const QString& anahtar)
{
    if (const std::optional<EtiketBoyutu> boyut = etiketBoyutuBul(anahtar))
        kaydet(boyut->uygula(ayarlar_));
    else
        kaydet(ayarlar_.kopyala({.etiketHazirAyari = ozelBoyutAnahtari}));
}

// At a limit the width stays the same, yet `kaydet` is still called.
void AyarlarEkraniDurumu::genislikAdimla(double adimMm)
{
    kaydet(ayarlar_.kopyala({.etiketGenislikMm = boyutAdimla(ayarlar_.etiketGenislikMm, adimMm)}));
}

void AyarlarEkraniDurumu::yukseklikAdimla(double adimMm)
{
    kaydet(ayarlar_.kopyala({.etiketYukseklikMm = boyutAdimla(ayarlar_.etiketYukseklikMm, adimMm)}));
}

} // namespace nuvelo
