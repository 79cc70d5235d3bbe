// The first-run wizard's state: saves, steps, printer recognition, the print sub-steps, the
// language trial, the darkness calibration and finishing.
#include "settings/kurulum_sihirbazi_durumu.h"

#include "core/bekleyensiz_gorev.h"
#include "core/deger_kumesi.h"
#include "core/gunluk_servisi.h"
#include "core/veritabani_hata_metni.h"
#include "labels/etiket_ayarlari.h"
#include "print/baski_basari_metni.h"
#include "print/etiket_baski_hatasi.h"
#include "print/test_etiketleri.h"
#include "printkit/deneme_gonderisi.h"
#include "printkit/etiket_boyutu.h"

#include <QPointer>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <exception>

namespace nuvelo {

namespace {

// The sub-step's action for a single print answered true, false or none.
QCoro::Task<SihirbazBaskiSonucu> tekBaskiSonucu(QCoro::Task<std::optional<bool>> baski, QString konu,
                                                QString secilecek, QString yazici, QString pdfKlasoru)
{
    // An error thrown by the print is not caught here. It reaches baskiCalistir, which turns it
    // into the sub-step's failure text. The texts are taken by value so that they are still there
    // after the await.
    const std::optional<bool> cevap = co_await std::move(baski);
    co_return baskiSonucuOlustur(cevap, konu, secilecek, yazici, pdfKlasoru);
}

// One of two prints awaited together: its answer, or the error it ended with.
struct IkiliCevap
{
    // Stays empty when the print threw. An empty answer alone would read as "no printer chosen",
    // so hata has to be checked first.
    std::optional<bool> cevap;
    std::exception_ptr hata;
};

// Turns an error into a value, so that awaiting the first of two prints cannot leave the caller
// while the second is still running.
QCoro::Task<IkiliCevap> cevabiAl(QCoro::Task<std::optional<bool>> baski)
{
    IkiliCevap sonuc;
    try {
        sonuc.cevap = co_await std::move(baski);
    } catch (...) {
        sonuc.hata = std::current_exception();
    }
    co_return sonuc;
}

} // namespace

// Only takes over the inputs. No printer is queried until baslat, and until then
// yazicilarYukleniyor_ is already true.
KurulumSihirbaziDurumu::KurulumSihirbaziDurumu(Girdiler girdiler, QObject* ust)
    : QObject(ust), ayarlar_(std::move(girdiler.ayarlar)), sube_(std::move(girdiler.sube)),
      islemler_(std::move(girdiler.islemler)), kaydet_(std::move(girdiler.kaydet)),
      bitince_(std::move(girdiler.bitince)), geriYukle_(std::move(girdiler.geriYukle))
{
}

void KurulumSihirbaziDurumu::baslat()
{
    // The two run independently and may end in either order. The recognition needs only the stored
    // printer name, not the list, and each emits degisti for its own part.
    bekleyensizBaslat(yazicilariYukle());
    bekleyensizBaslat(yaziciTahminiYenile());
}

YaziciProfili KurulumSihirbaziDurumu::profil() const
{
    // The profile is not kept beside the settings but read out of them on each call. A change to
    // it therefore has to be written back with yaziciProfiliIle, or it is lost.
    return yaziciProfiliOku(ayarlar_);
}

std::optional<SihirbazBaskiSonucu> KurulumSihirbaziDurumu::baskiSonucu(SihirbazBaskisi baski) const
{
    // A lookup with find, because operator[] would insert an unsuccessful empty result for a print
    // that was never made.
    const auto it = baskiSonuclari_.find(baski);
    if (it == baskiSonuclari_.end())
        return std::nullopt;
    return it->second;
}

// ---- saving ----

QCoro::Task<> KurulumSihirbaziDurumu::ayarlariKaydet(Ayarlar yeni)
{
    // The working copy changes before the write and is not taken back here when the write throws.
    // Each caller decides that: kaydiYurut keeps the change, bitir restores its flag.
    ayarlar_ = yeni;
    Q_EMIT degisti();
    auto kayit = kaydet_(std::move(yeni));
    co_await std::move(kayit);
}

QCoro::Task<> KurulumSihirbaziDurumu::ayarDegistir(std::function<Ayarlar(Ayarlar)> degistir)
{
    // The change is applied before the first suspension, so a second call made while the first
    // save is still being written builds on the first one's values. A failed save is thrown to the
    // awaiting caller, unlike on the kaydetBirak road.
    auto kayit = ayarlariKaydet(degistir(ayarlar_));
    co_await std::move(kayit);
}

QCoro::Task<> KurulumSihirbaziDurumu::profilDegistir(std::function<YaziciProfili(YaziciProfili)> degistir)
{
    // Both the profile and the settings around it are read from the working copy of this moment,
    // so edits made just before are carried along.
    auto kayit = ayarlariKaydet(yaziciProfiliIle(ayarlar_, degistir(profil())));
    co_await std::move(kayit);
}

void KurulumSihirbaziDurumu::kaydetBirak(Ayarlar yeni)
{
    // The task runs up to its first suspension at once, so ayarlar_ already holds the new values
    // when this returns. Controls that call it in quick succession therefore do not overwrite each
    // other's changes.
    bekleyensizBaslat(kaydiYurut(this, std::move(yeni)));
}

// Static, with the object passed as `d`, to keep member access explicit: `d` is used only before
// the await, and after it only the guarded `self`, because the wizard may be closed while the save
// runs.
QCoro::Task<> KurulumSihirbaziDurumu::kaydiYurut(KurulumSihirbaziDurumu* d, Ayarlar yeni)
{
    QPointer<KurulumSihirbaziDurumu> self(d);
    try {
        auto kayit = d->ayarlariKaydet(std::move(yeni));
        co_await std::move(kayit);
    } catch (const std::exception& e) {
        // The working copy keeps the change; the clerk reads why it was not stored, in Turkish.
        gunlukHata(QStringLiteral("genel"), QStringLiteral("Ayarlar kaydedilemedi"),
                   {.hata = veritabaniHataAyrintisi(e)});
        // With the wizard gone there is nobody to show the text to, and the log entry above is all
        // that remains.
        if (self) {
            self->kayitHatasi_ = QStringLiteral("Ayarlar kaydedilemedi: ") + veritabaniHataMetni(e);
            Q_EMIT self->degisti();
        }
        co_return;
    }
    // ayarlariKaydet has already announced the new values, so a second signal is sent only when an
    // older error disappears.
    if (self && self->kayitHatasi_) {
        self->kayitHatasi_.reset();
        Q_EMIT self->degisti();
    }
}

void KurulumSihirbaziDurumu::profilKaydetBirak(YaziciProfiliDegisikligi degisiklik)
{
    // Only the fields set in `degisiklik` differ from the current profile: a change holding just
    // .koyuluk leaves the language and the left offset as they were.
    kaydetBirak(yaziciProfiliIle(ayarlar_, profil().kopyala(degisiklik)));
}

// ---- navigation ----

void KurulumSihirbaziDurumu::ileri()
{
    // The last step has no successor in the enum, so this has to be caught before the cast below.
    if (adim_ == KurulumAdimi::deneme) {
        bekleyensizBaslat(bitir());
        return;
    }
    // Relies on the enumerators being consecutive and in the order shown: firma is 1, so the next
    // one is 2, etiket. A new step must be inserted at its place in the enum.
    adim_ = static_cast<KurulumAdimi>(static_cast<int>(adim_) + 1);
    Q_EMIT degisti();
}

void KurulumSihirbaziDurumu::geri()
{
    // hosGeldin is 0, and one less would be no step at all.
    if (adim_ == KurulumAdimi::hosGeldin)
        return;
    adim_ = static_cast<KurulumAdimi>(static_cast<int>(adim_) - 1);
    Q_EMIT degisti();
}

QCoro::Task<> KurulumSihirbaziDurumu::bitir()
{
    // The flag is lowered only after a failed save. After a successful one it stays set, so a late
    // second call cannot run bitince_ again.
    if (bitiriliyor_)
        co_return;
    QPointer<KurulumSihirbaziDurumu> self(this);
    bitiriliyor_ = true;
    bitirmeHatasi_.reset();
    Q_EMIT degisti();
    // One turn of the event loop, so the progress view is on screen before the write.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self)
        co_return;
    // Read after the event loop turn and just before the flag is set, so that a failure restores
    // exactly the value the working copy had.
    const bool oncekiBayrak = ayarlar_.kurulumTamam;
    try {
        auto kayit = ayarlariKaydet(ayarlar_.kopyala({.kurulumTamam = true}));
        co_await std::move(kayit);
    } catch (const std::exception& e) {
        gunlukHata(QStringLiteral("genel"), QStringLiteral("Kurulum tamamlanamadı"),
                   {.hata = veritabaniHataAyrintisi(e)});
        const QString hata = veritabaniHataMetni(e);
        if (!self)
            co_return;
        // The flag goes back, or the next save of any control would mark setup complete unseen.
        ayarlar_ = ayarlar_.kopyala({.kurulumTamam = oncekiBayrak});
        // Lowering this opens the guard at the top again, which is what makes another attempt
        // possible.
        bitiriliyor_ = false;
        bitirmeHatasi_ = QStringLiteral("Kurulum tamamlanamadı: ayarlar kaydedilemedi. ") + hata;
        Q_EMIT degisti();
        co_return;
    }
    // Comes last and outside the try: the shell takes over here, so no member is used afterwards,
    // and an error from the shell is not reported as a failed save.
    if (self && bitince_)
        bitince_();
}

void KurulumSihirbaziDurumu::geriYuklemeAc()
{
    // An empty std::function throws when it is called. geriYukleVar tells the screen the same
    // condition.
    if (geriYukle_)
        geriYukle_();
}

// ---- printers ----

QCoro::Task<> KurulumSihirbaziDurumu::yazicilariYukle()
{
    // Guards the resumption after the listing, which may end when the wizard is already closed.
    QPointer<KurulumSihirbaziDurumu> self(this);
    yazicilarYukleniyor_ = true;
    yaziciHatasi_.reset();
    Q_EMIT degisti();
    std::vector<KuruluYazici> liste;
    std::optional<QString> hata;
    try {
        auto gorev = islemler_.yazicilariListele();
        liste = co_await std::move(gorev);
    } catch (const std::exception& e) {
        // Kept in a local until `self` has been checked, since members must not be touched before
        // that.
        hata = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    // After a failed listing `liste` is still empty, so the printers of an earlier listing
    // disappear at the moment the error is shown.
    yazicilar_ = std::move(liste);
    yaziciHatasi_ = std::move(hata);
    yazicilarYukleniyor_ = false;
    Q_EMIT degisti();
}

QString KurulumSihirbaziDurumu::pdfKlasoru() const
{
    // Without the function the messages get an empty folder name instead of an exception from an
    // empty std::function.
    return islemler_.pdfKlasoru ? islemler_.pdfKlasoru() : QString();
}

void KurulumSihirbaziDurumu::dilDenemesiniSifirla()
{
    // The order was built from the recognition of one printer and means nothing for another. With
    // the list empty, dilDenemesiSuruyor is false as well.
    dilSirasi_.clear();
    dilSirasiKonumu_ = 0;
    dilCevabiBekleniyor_ = false;
    dilDenemesiBitti_ = false;
}

QCoro::Task<> KurulumSihirbaziDurumu::yaziciTahminiYenile()
{
    QPointer<KurulumSihirbaziDurumu> self(this);
    const QString yazici = ayarlar_.etiketYazici;
    // Marks the newest request. If A is asked for and the clerk then picks B, this becomes B, and
    // the late answer for A no longer matches its own local name and is dropped.
    tahminYazicisi_ = yazici;
    dilDenemesiniSifirla();
    // Without a printer there is nothing to recognise. Clearing tahmin_ also keeps
    // dilDenemesiniBaslat from starting, and the empty marker above discards an answer still on
    // its way.
    if (yazici.isEmpty()) {
        tahmin_.reset();
        Q_EMIT degisti();
        co_return;
    }
    Q_EMIT degisti();
    auto gorev = islemler_.yaziciTahminiAl(yazici);
    YaziciTahmini sonuc = co_await std::move(gorev);
    // An answer for a printer the clerk has changed meanwhile is stale.
    if (!self || tahminYazicisi_ != yazici)
        co_return;
    tahmin_ = std::move(sonuc);
    Q_EMIT degisti();
}

void KurulumSihirbaziDurumu::etiketYaziciSec(const QString& ad)
{
    if (ad.isEmpty())
        return;
    // These results describe prints on the former label printer. No signal is needed here, because
    // the save below emits degisti as soon as the new name is in the working copy.
    baskiSonuclari_.erase(SihirbazBaskisi::hizalama);
    baskiSonuclari_.erase(SihirbazBaskisi::etiket);
    baskiSonuclari_.erase(SihirbazBaskisi::dilTesti);
    // The lambda captures nothing on purpose. Its closure is destroyed at the end of this
    // statement while the coroutine may still be suspended, so captures would dangle; parameters
    // are copied into the coroutine's own frame.
    bekleyensizBaslat([](KurulumSihirbaziDurumu* d, Ayarlar a) -> QCoro::Task<> {
        QPointer<KurulumSihirbaziDurumu> self(d);
        co_await kaydiYurut(d, std::move(a));
        // The working copy holds the new printer either way: recognise that one.
        if (self)
            bekleyensizBaslat(self->yaziciTahminiYenile());
    }(this, ayarlar_.kopyala({.etiketYazici = ad})));
}

void KurulumSihirbaziDurumu::fisYaziciSec(const QString& ad)
{
    if (ad.isEmpty())
        return;
    // Only the receipt result depends on this printer. There is no recognition to repeat, so the
    // plain save is enough.
    baskiSonuclari_.erase(SihirbazBaskisi::fis);
    kaydetBirak(ayarlar_.kopyala({.fisYazici = ad}));
}

void KurulumSihirbaziDurumu::hazirAyarSec(const QString& anahtar)
{
    // The custom size only records its key and leaves the dimensions alone. A preset writes its
    // own values into the settings, and a key that matches neither changes nothing.
    if (anahtar == ozelBoyutAnahtari) {
        kaydetBirak(ayarlar_.kopyala({.etiketHazirAyari = ozelBoyutAnahtari}));
        return;
    }
    if (const std::optional<EtiketBoyutu> boyut = etiketBoyutuBul(anahtar))
        kaydetBirak(boyut->uygula(ayarlar_));
}

void KurulumSihirbaziDurumu::solOfsetAyarla(double mm)
{
    profilKaydetBirak({.solOfsetMm = ofsetNormallestir(mm)});
}

void KurulumSihirbaziDurumu::koyulukSec(int koyuluk)
{
    profilKaydetBirak({.koyuluk = koyuluk});
}

// ---- print sub-steps ----

void KurulumSihirbaziDurumu::sonucuKaldir(SihirbazBaskisi baski)
{
    // Does nothing when there is no result. Like sonucuKoy it emits no signal, so that callers can
    // change several fields and redraw once.
    baskiSonuclari_.erase(baski);
}

void KurulumSihirbaziDurumu::sonucuKoy(SihirbazBaskisi baski, SihirbazBaskiSonucu sonuc)
{
    baskiSonuclari_[baski] = std::move(sonuc);
}

QCoro::Task<> KurulumSihirbaziDurumu::baskiCalistir(SihirbazBaskisi baski,
                                                    std::function<QCoro::Task<SihirbazBaskiSonucu>()> eylem)
{
    // One slot serves all sub-steps. A call made while it is taken is dropped, not queued, and
    // leaves the results untouched.
    if (calisanBaski_)
        co_return;
    QPointer<KurulumSihirbaziDurumu> self(this);
    calisanBaski_ = baski;
    // The earlier result goes first, so that an old success is not shown beside the print now
    // running.
    sonucuKaldir(baski);
    Q_EMIT degisti();
    SihirbazBaskiSonucu sonuc;
    try {
        // Inside the try because an action can throw before it returns a task. `eylem` is held by
        // value in this coroutine's frame, which keeps the closure and its captures alive until
        // the action has ended; the lambda coroutines passed in depend on that.
        auto gorev = eylem();
        sonuc = co_await std::move(gorev);
    } catch (const std::exception& e) {
        sonuc = baskiHatasiSonucu(QString::fromUtf8(e.what()));
    }
    if (!self)
        co_return;
    // Freed before the signal, so that a slot connected to degisti sees the wizard ready for the
    // next print.
    calisanBaski_.reset();
    sonucuKoy(baski, std::move(sonuc));
    Q_EMIT degisti();
}

QCoro::Task<> KurulumSihirbaziDurumu::hizalamaBas()
{
    // This lambda is not a coroutine: it reads the members while it is called and hands their
    // values to tekBaskiSonucu, so `this` is not used after a suspension.
    auto eylem = [this]() {
        return tekBaskiSonucu(islemler_.hizalamaSayfasiBas(ayarlar_), QStringLiteral("Hizalama sayfası"),
                              QStringLiteral("etiket yazıcısını"), ayarlar_.etiketYazici, pdfKlasoru());
    };
    auto gorev = baskiCalistir(SihirbazBaskisi::hizalama, eylem);
    co_await std::move(gorev);
}

QCoro::Task<> KurulumSihirbaziDurumu::testEtiketiBas()
{
    auto eylem = [this]() {
        // The sample shipment is made anew for each print and takes the office name from sube_.
        return tekBaskiSonucu(islemler_.etiketBas(denemeGonderisiYap(sube_), ayarlar_),
                              QStringLiteral("Test etiketi"), QStringLiteral("etiket yazıcısını"),
                              ayarlar_.etiketYazici, pdfKlasoru());
    };
    auto gorev = baskiCalistir(SihirbazBaskisi::etiket, eylem);
    co_await std::move(gorev);
}

QCoro::Task<> KurulumSihirbaziDurumu::testFisiBas()
{
    auto eylem = [this]() {
        return tekBaskiSonucu(islemler_.fisBas(denemeGonderisiYap(sube_), ayarlar_),
                              QStringLiteral("Test fişi"), QStringLiteral("fiş yazıcısını"),
                              ayarlar_.fisYazici, pdfKlasoru());
    };
    auto gorev = baskiCalistir(SihirbazBaskisi::fis, eylem);
    co_await std::move(gorev);
}

QCoro::Task<> KurulumSihirbaziDurumu::denemeBas()
{
    auto eylem = [this]() -> QCoro::Task<SihirbazBaskiSonucu> {
        const Gonderi ornek = denemeGonderisiYap(sube_);
        // One snapshot serves both prints and the result text, so a printer changed in the
        // meantime cannot make the text name another printer than the one used.
        const Ayarlar ayarlar = ayarlar_;
        const QString klasor = pdfKlasoru();
        // Both start before either is awaited: the receipt and the label print side by side.
        auto fis = cevabiAl(islemler_.fisBas(ornek, ayarlar));
        auto etiket = cevabiAl(islemler_.etiketBas(ornek, ayarlar));
        // Both answers are collected before either error is looked at, so the sub-step does not
        // end while one of the prints is still running.
        const IkiliCevap fisCevabi = co_await std::move(fis);
        const IkiliCevap etiketCevabi = co_await std::move(etiket);
        // When both fail, the label's error is the one shown. A single error replaces the two-line
        // text even if the other print was sent.
        if (etiketCevabi.hata)
            std::rethrow_exception(etiketCevabi.hata);
        if (fisCevabi.hata)
            std::rethrow_exception(fisCevabi.hata);
        co_return denemeBaskisiSonucu(etiketCevabi.cevap, fisCevabi.cevap, ayarlar, klasor);
    };
    auto gorev = baskiCalistir(SihirbazBaskisi::deneme, eylem);
    co_await std::move(gorev);
}

// ---- language trial ----

QCoro::Task<> KurulumSihirbaziDurumu::dilDenemesiniBaslat()
{
    // Without a recognition there is no first candidate, and a running print would make
    // baskiCalistir drop the trial's first label.
    if (!tahmin_ || calisanBaski_)
        co_return;
    // For a printer recognised as TSPL the order is tspl, zpl, epl and then the driver.
    dilSirasi_ = dilDenemeSirasi(tahmin_->dil);
    dilSirasiKonumu_ = 0;
    dilDenemesiBitti_ = false;
    auto gorev = dilDenemesiCalistir();
    co_await std::move(gorev);
}

QCoro::Task<> KurulumSihirbaziDurumu::dilDenemesiCalistir()
{
    // The position is not moved here, so calling this again after a failed send tries the same
    // candidate once more.
    if (dilSirasiKonumu_ >= static_cast<int>(dilSirasi_.size()) || calisanBaski_)
        co_return;
    const YaziciDili aday = dilSirasi_[static_cast<std::size_t>(dilSirasiKonumu_)];
    // Lowered before printing, so that an answer meant for the previous label cannot be taken for
    // this one.
    dilCevabiBekleniyor_ = false;
    Q_EMIT degisti();
    QPointer<KurulumSihirbaziDurumu> self(this);
    auto eylem = [this, self, aday]() -> QCoro::Task<SihirbazBaskiSonucu> {
        // The candidate is tried on a copy; only "Evet" stores a language.
        const Ayarlar kopya = yaziciProfiliIle(ayarlar_, profil().kopyala({.dil = aday}));
        const QString klasor = pdfKlasoru();
        auto baski = islemler_.dilTestiBas(kopya, aday);
        const bool gonderildi = co_await std::move(baski);
        // The answer flag stays down on this path: without a label on paper, dilCevabi must not
        // accept a yes or a no.
        if (!gonderildi)
            co_return SihirbazBaskiSonucu{
                QStringLiteral("Test etiketi gönderilemedi. Yazıcının açık ve bağlı olduğunu "
                               "kontrol edip yeniden deneyin."),
                false};
        // The print slot is still taken at this point, so dilCevabi accepts the answer only after
        // baskiCalistir has released it.
        if (self)
            dilCevabiBekleniyor_ = true;
        co_return SihirbazBaskiSonucu{
            baskiBasariMetni(degerBasligi(aday) + QStringLiteral(" ile test etiketi"),
                             QStringLiteral("gönderildi. Çıktıya bakın."), kopya.etiketYazici, klasor),
            true};
    };
    auto gorev = baskiCalistir(SihirbazBaskisi::dilTesti, eylem);
    co_await std::move(gorev);
}

QCoro::Task<> KurulumSihirbaziDurumu::dilCevabi(bool evet)
{
    // An answer counts only when a test label was sent, nothing is printing and the position still
    // names a candidate.
    if (calisanBaski_ || !dilCevabiBekleniyor_ || dilSirasiKonumu_ >= static_cast<int>(dilSirasi_.size()))
        co_return;
    const YaziciDili aday = dilSirasi_[static_cast<std::size_t>(dilSirasiKonumu_)];
    if (evet) {
        dilCevabiBekleniyor_ = false;
        dilDenemesiBitti_ = true;
        sonucuKoy(SihirbazBaskisi::dilTesti,
                  {degerBasligi(aday) + QStringLiteral(" yazıcı dili olarak kaydedildi."), true});
        Q_EMIT degisti();
        profilKaydetBirak({.dil = aday});
        co_return;
    }
    // With four candidates, a no at position 2 gives 3 < 4 and prints the last one. A no at
    // position 3 gives 4 < 4, which is false, and the trial ends below.
    if (dilSirasiKonumu_ + 1 < static_cast<int>(dilSirasi_.size())) {
        ++dilSirasiKonumu_;
        auto gorev = dilDenemesiCalistir();
        co_await std::move(gorev);
        co_return;
    }
    dilCevabiBekleniyor_ = false;
    dilDenemesiBitti_ = true;
    sonucuKoy(
        SihirbazBaskisi::dilTesti,
        {QStringLiteral("Hiçbir dil düzgün basmadı; Windows sürücüsü yolu seçildi. Yazıcının sürücüsünü ve "
                        "bağlantısını kontrol edin."),
         false});
    Q_EMIT degisti();
    profilKaydetBirak({.dil = YaziciDili::surucu});
}

// ---- darkness calibration ----

void KurulumSihirbaziDurumu::ayarEtiketiAc()
{
    if (calisanBaski_)
        return;
    ayarAsamasi_ = AyarAsamasi::onay;
    gonderilenAyarEtiketi_ = 0;
    // The base is fixed when the calibration opens. The letters stand for steps around it, so
    // printing and choosing must use this same number even if the profile's darkness changes in
    // between.
    ayarKoyulugu_ = profil().koyuluk;
    sonucuKaldir(SihirbazBaskisi::ayarEtiketi);
    Q_EMIT degisti();
}

QCoro::Task<> KurulumSihirbaziDurumu::ayarEtiketleriniGonder()
{
    if (calisanBaski_)
        co_return;
    ayarAsamasi_ = AyarAsamasi::gonder;
    Q_EMIT degisti();
    QPointer<KurulumSihirbaziDurumu> self(this);
    // Index 0 belongs to A and index 4 to E. harfSec derives its value from the same base, which
    // ties the letter on paper to the darkness it was printed with.
    const std::array<int, 5> degerler = koyulukBasamaklari(ayarKoyulugu_);
    auto eylem = [this, self, degerler]() -> QCoro::Task<SihirbazBaskiSonucu> {
        const int toplam = static_cast<int>(degerler.size());
        // Resumes after the labels already sent, so "Yeniden dene" starts at the failed letter.
        while (gonderilenAyarEtiketi_ < toplam) {
            const int sira = gonderilenAyarEtiketi_;
            bool gonderildi = false;
            QString hata;
            // Only a label print error is caught here, to be reported with its letter. Any other
            // exception goes on to baskiCalistir, and the count of labels sent survives both ways.
            try {
                auto baski = islemler_.ayarEtiketiBas(ayarlar_, degerler[static_cast<std::size_t>(sira)]);
                gonderildi = co_await std::move(baski);
            } catch (const EtiketBaskiHatasi& e) {
                hata = QString::fromUtf8(e.what());
            }
            // The value is of no consequence: baskiCalistir finds the object gone too and discards
            // it.
            if (!self)
                co_return SihirbazBaskiSonucu{QString(), true};
            if (!gonderildi) {
                // For the third label `sira` is 2, which gives "Etiket C (3 / 5) gönderilemedi".
                const QString bas = QStringLiteral("Etiket %1 (%2 / %3) gönderilemedi")
                                        .arg(ayarHarfleri().at(sira))
                                        .arg(sira + 1)
                                        .arg(toplam);
                co_return SihirbazBaskiSonucu{
                    bas + (hata.isEmpty() ? QStringLiteral(". Yazıcının açık ve bağlı olduğunu kontrol edin.")
                                          : QStringLiteral(": ") + hata),
                    false};
            }
            // Raised only after a label was sent, so it is both the progress shown and the index
            // at which a retry resumes.
            ++gonderilenAyarEtiketi_;
            Q_EMIT degisti();
        }
        // Reached only when all five are sent. After a failure the stage stays at gonder, where
        // ayarEtiketiTekrar does nothing.
        ayarAsamasi_ = AyarAsamasi::secim;
        co_return SihirbazBaskiSonucu{baskiBasariMetni(QStringLiteral("5 etiket"),
                                                       QStringLiteral("gönderildi. Çıktıya bakın."),
                                                       ayarlar_.etiketYazici, pdfKlasoru()),
                                      true};
    };
    auto gorev = baskiCalistir(SihirbazBaskisi::ayarEtiketi, eylem);
    co_await std::move(gorev);
}

void KurulumSihirbaziDurumu::harfSec(const QString& harf)
{
    if (calisanBaski_)
        return;
    // An unknown letter gives no value and leaves the stage as it is, so the clerk can choose
    // again.
    const std::optional<int> koyuluk = harfeGoreKoyuluk(harf, ayarKoyulugu_);
    if (!koyuluk)
        return;
    // Closes the calibration while the result set below stays visible.
    ayarAsamasi_.reset();
    gonderilenAyarEtiketi_ = 0;
    sonucuKoy(SihirbazBaskisi::ayarEtiketi,
              {QStringLiteral("Etiket %1 seçildi; koyuluk %2 olarak kaydedildi.")
                   .arg(harf.trimmed().toUpper())
                   .arg(*koyuluk),
               true});
    Q_EMIT degisti();
    profilKaydetBirak({.koyuluk = *koyuluk});
}

void KurulumSihirbaziDurumu::ayarEtiketiTekrar()
{
    if (calisanBaski_ || ayarAsamasi_ != AyarAsamasi::secim)
        return;
    ayarAsamasi_ = AyarAsamasi::onay;
    // Back to zero, or the next run would find all labels sent and print none. Unlike
    // ayarEtiketiAc, this does not read the profile again.
    gonderilenAyarEtiketi_ = 0;
    sonucuKaldir(SihirbazBaskisi::ayarEtiketi);
    Q_EMIT degisti();
}

void KurulumSihirbaziDurumu::ayarEtiketiKapat()
{
    // A running action still writes the stage and the count, so closing has to wait for it.
    if (calisanBaski_)
        return;
    ayarAsamasi_.reset();
    gonderilenAyarEtiketi_ = 0;
    sonucuKaldir(SihirbazBaskisi::ayarEtiketi);
    Q_EMIT degisti();
}

} // namespace nuvelo
