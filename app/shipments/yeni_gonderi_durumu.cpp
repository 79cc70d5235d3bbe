/*
 * Saves a new shipment, prints its receipt and labels, and looks up the sender's address and the
 * last price. kaydetVeBas checks the form and the printers, saves on the worker and hands the
 * stored shipment to baskilar; tekrarBas goes through baskilariYap to the same print step without
 * saving again. yazdiriliyor_ admits one run at a time, and formKilitli_ tells that the form on
 * screen belongs to it. Both are set before the first wait and cleared by a failed save or at the
 * end of baskilar. The screen may be gone after a wait, so a QPointer is tested before members are
 * touched.
 */
#include "shipments/yeni_gonderi_durumu.h"

#include "core/aktif_baski.h"
#include "core/bicimlendirici.h"
#include "core/gunluk_servisi.h"
#include "core/isci_gorevi.h"
#include "core/kisi.h"
#include "core/okuma_iscisi.h"
#include "core/telefon_tutar.h"
#include "core/veritabani_hata_metni.h"
#include "core/veritabani_servisi.h"
#include "core/yazi_tipi_katalogu.h"
#include "print/baski_basari_metni.h"
#include "print/baski_servisi.h"
#include "shipments/gonderi_deposu.h"
#include "shipments/taraf_oneri.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <tuple>

namespace nuvelo {

QString kisiAdresiBul(VeritabaniServisi& vt, const QString& ad, const QString& telefon)
{
    // Without a name there is nothing to look up: a phone alone finds no address here.
    if (ad.trimmed().isEmpty())
        return {};
    const QString anahtar = aramaAnahtari(ad);
    const QString rakamlar = rakamlariAyikla(telefon);
    // With a phone, a contact of that name counts if it has the same digits or no number at all;
    // one with another number is passed over. The sort expression is 0 for a row with a number and
    // 1 for one without, so the row with the matching number wins. Without a phone the name alone
    // decides, again preferring a row with a number.
    const QList<sqlite::Satir> satirlar =
        rakamlar.isEmpty()
            ? vt.veritabani().sorgula(u"kisiler"_qs, {u"adres"_qs}, u"unvan_anahtar = ?"_qs, {anahtar},
                                      u"telefon_rakam = '' ASC"_qs, 1)
            : vt.veritabani().sorgula(u"kisiler"_qs, {u"adres"_qs},
                                      u"unvan_anahtar = ? AND (telefon_rakam = ? OR telefon_rakam = '')"_qs,
                                      {anahtar, rakamlar}, u"telefon_rakam = '' ASC"_qs, 1);
    return satirlar.isEmpty() ? QString() : satirlar.first().deger(u"adres"_qs).toString();
}

QCoro::Task<Gonderi> gonderiyiIscideKaydet(VeritabaniServisi& vt, Gonderi gonderi, QString gonderenAdi,
                                           QString gonderenTelefonu, std::optional<qint64> listeId)
{
    // A transaction of the window's connection is never joined (core/okuma_iscisi.h).
    auto kayit = yazmaIscide(vt, [gonderi = std::move(gonderi), gonderenAdi, gonderenTelefonu,
                                  listeId](VeritabaniServisi& isci) mutable {
        // Looked up in the worker's job just before the save, so it replaces any sender address
        // the caller put in. `mutable` is needed for this, as a lambda's copies are const
        // otherwise.
        gonderi.gonderen.adres = kisiAdresiBul(isci, gonderenAdi, gonderenTelefonu);
        return GonderiDeposu(isci).gonderiKaydet(gonderi, listeId);
    });
    co_return co_await std::move(kayit);
}

QCoro::Task<GonderenIpucu> gonderenIpucuOku(VeritabaniServisi& vt, QString ad, QString telefon, QString varis)
{
    // The texts are copied into the job, so it does not depend on the caller's strings while it
    // runs.
    auto okuma = okumaIscide(vt, [ad, telefon, varis](VeritabaniServisi& v) {
        GonderenIpucu ipucu{kisiAdresiBul(v, ad, telefon), std::nullopt};
        // An empty destination skips the price search, and sonUcret stays without a value.
        if (!varis.isEmpty())
            ipucu.sonUcret = sonUcretBul(v, varis);
        return ipucu;
    });
    co_return co_await std::move(okuma);
}

bool ayniGonderiFormu(const YeniGonderiFormu& a, const YeniGonderiFormu& b)
{
    const auto anahtar = [](const YeniGonderiFormu& f) {
        // Compares what would be saved, not what was typed: a count of "" equals "1", and outer
        // spaces or the phone's spacing make no difference. A new form field that reaches the
        // shipment has to be added here too, or a change in it goes unnoticed.
        return std::tuple(f.gonderenAdi.trimmed(), telefonBicimle(f.gonderenTelefonu), f.aliciAdi.trimmed(),
                          f.aliciAdresi.trimmed(), telefonBicimle(f.aliciTelefonu),
                          YeniGonderiEkraniDurumu::adetOku(f.adet), f.aracBilgisi.trimmed(),
                          tutarOku(f.ucret));
    };
    return anahtar(a) == anahtar(b);
}

YeniGonderiYazicilari baskiServisiYazicilari(BaskiServisi& servis, const Ayarlar& ayarlar,
                                             const YaziTipiKatalogu& katalog)
{
    // Settings and font catalogue are copied into the functions, so later changes to the caller's
    // objects do not reach them. The service is held by reference and must outlive them.
    return YeniGonderiYazicilari{
        [&servis, ayarlar, katalog](Gonderi g) { return servis.fisBas(std::move(g), ayarlar, katalog); },
        [&servis, ayarlar, katalog](Gonderi g) { return servis.etiketBas(std::move(g), ayarlar, katalog); },
        [&servis] { return servis.pdfKlasoru(); }};
}

QString gonderiBaskisiMetni(const QString& konu, bool fis, bool etiket, const Ayarlar& ayarlar,
                            const YeniGonderiYazicilari& yazicilar)
{
    std::vector<BasilanParca> parcalar;
    if (fis)
        parcalar.push_back({QStringLiteral("fiş"), ayarlar.fisYazici});
    if (etiket)
        parcalar.push_back({QStringLiteral("etiket"), ayarlar.etiketYazici});
    // The folder function may be unset; calling an empty std::function would throw, so an empty
    // folder is passed instead.
    return baskiBasariMetni(konu, QStringLiteral("yazdırıldı"), parcalar,
                            yazicilar.pdfKlasoru ? yazicilar.pdfKlasoru() : QString());
}

YeniGonderiEkraniDurumu::YeniGonderiEkraniDurumu(VeritabaniServisi& vt, Ayarlar ayarlar, QString subeAdi,
                                                 YeniGonderiYazicilari yazicilar, QObject* ebeveyn)
    : QObject(ebeveyn), vt_(vt), ayarlar_(std::move(ayarlar)), subeAdi_(std::move(subeAdi)),
      yazicilar_(std::move(yazicilar))
{
}

int YeniGonderiEkraniDurumu::adetOku(const QString& metin)
{
    bool tamam = false;
    const qint64 sayi = metin.trimmed().toLongLong(&tamam);
    // Text that is no whole number counts as one piece: "", "abc" and "2,5" all give 1.
    if (!tamam)
        return 1;
    // Clamped before the cast, so a large number can't overflow int: "0" gives 1 and "1500" gives
    // 999.
    return int(std::clamp<qint64>(sayi, 1, 999));
}

bool YeniGonderiEkraniDurumu::unvanlarDoluMu() const
{
    return !form_.gonderenAdi.trimmed().isEmpty() && !form_.aliciAdi.trimmed().isEmpty();
}

bool YeniGonderiEkraniDurumu::yazicilarSeciliMi(bool etiket, bool fis)
{
    // One message at a time: with both printers missing, the receipt printer is named first. A
    // printer that this run does not need is not asked for.
    if (fis && ayarlar_.fisYazici.isEmpty()) {
        mesajGoster(u"Önce Ayarlar'dan bir fiş yazıcısı seçin"_qs);
        return false;
    }
    if (etiket && ayarlar_.etiketYazici.isEmpty()) {
        mesajGoster(u"Önce Ayarlar'dan bir etiket yazıcısı seçin"_qs);
        return false;
    }
    return true;
}

Gonderi YeniGonderiEkraniDurumu::formdanGonderi(const QString& gonderenAdresi) const
{
    // The id stays unset until the save. The sender's address comes as a parameter, because
    // kaydetVeBas leaves it blank for the worker to fill.
    Gonderi g;
    g.tarih = QDateTime::currentDateTime();
    g.sube = subeAdi_;
    g.duzenleyen = ayarlar_.duzenleyen;
    g.duzenleyenTelefon = ayarlar_.subeTelefon;
    g.gonderen =
        Kisi{form_.gonderenAdi.trimmed(), gonderenAdresi, telefonBicimle(form_.gonderenTelefonu), {}};
    g.alici =
        Kisi{form_.aliciAdi.trimmed(), form_.aliciAdresi.trimmed(), telefonBicimle(form_.aliciTelefonu), {}};
    g.adet = adetOku(form_.adet);
    g.aracBilgisi = form_.aracBilgisi.trimmed();
    g.ucret = tutarOku(form_.ucret);
    return g;
}

Gonderi YeniGonderiEkraniDurumu::onizlemeGonderisi(const QString& gonderenAdresi) const
{
    return formdanGonderi(gonderenAdresi);
}

QString YeniGonderiEkraniDurumu::fisNumarasi(const Gonderi& gonderi)
{
    // A shipment that is not saved yet has no id, so its number part is passed as empty text.
    return belgeNoYaz(gonderi.tarih, gonderi.id ? altiHane(*gonderi.id) : QString());
}

void YeniGonderiEkraniDurumu::mesajGoster(const QString& metin, bool turuncu,
                                          std::optional<TekrarIstegi> tekrar)
{
    // A closed screen sends no message, so callers need not test kapali_ just for that.
    if (!kapali_)
        emit mesaj(YeniGonderiMesaji{metin, turuncu, tekrar.has_value(), std::move(tekrar)});
}

void YeniGonderiEkraniDurumu::formuTemizle()
{
    const YeniGonderiFormu bos;
    // The form is blank before the signal goes out, so whoever answers it reads the new state.
    // sonKayit_ is untouched here; yeniFis drops it on its own.
    form_ = bos;
    emit formTemizlendi();
}

void YeniGonderiEkraniDurumu::yeniFis()
{
    // The form being saved stays until the save answers: a refused save leaves it for another
    // try, a saved one clears it after its print.
    if (formKilitli_) {
        mesajGoster(u"Gönderi kaydedilip basılıyor; yeni fiş için bitmesini bekleyin"_qs);
        return;
    }
    formuTemizle();
    sonKayit_.reset();
    emit degisti();
}

bool YeniGonderiEkraniDurumu::sayfadanCikilabilir()
{
    // Only the form lock holds the clerk here. A reprint that belongs to no form sets
    // yazdiriliyor_ alone, and the page may be left while it runs.
    if (!formKilitli_)
        return true;
    mesajGoster(u"Gönderi kaydedilip basılıyor; başka sayfaya geçmek için bitmesini bekleyin"_qs);
    return false;
}

QCoro::Task<void> YeniGonderiEkraniDurumu::kaydetVeBas(bool etiket, bool fis)
{
    if (yazdiriliyor_ || kapali_)
        co_return;
    // These checks come before the flags are set, so their early returns have nothing to undo.
    if (!unvanlarDoluMu()) {
        mesajGoster(u"Gönderen ve alıcı ünvanı zorunludur"_qs);
        co_return;
    }
    if (!yazicilarSeciliMi(etiket, fis))
        co_return;
    // Busy before anything else: a second F9 (or Enter and F9 together) finds the road taken. The
    // job counts from here; a successful save hands it on to the print step.
    AktifBaski sayac;
    yazdiriliyor_ = true;
    formKilitli_ = true;
    // Kept for after the print, when baskilar clears the form only if it still describes this
    // shipment.
    const YeniGonderiFormu kaydedilen = form_;
    emit degisti();
    QPointer<YeniGonderiEkraniDurumu> ben(this);
    Gonderi kayitli;
    try {
        // A list picked earlier is ignored while the setting is off.
        const std::optional<qint64> listeId = ayarlar_.teslimListesi ? seciliListeId_ : std::nullopt;
        // Everything the save needs is copied here: the form may change while the worker runs.
        Gonderi taslak = formdanGonderi(QString());
        auto kayit = gonderiyiIscideKaydet(vt_, std::move(taslak), form_.gonderenAdi.trimmed(),
                                           telefonBicimle(form_.gonderenTelefonu), listeId);
        kayitli = co_await std::move(kayit);
    } catch (const ListeKapaliHatasi&) {
        if (!ben)
            co_return;
        yazdiriliyor_ = false;
        formKilitli_ = false;
        // The closed list is deselected, so another try does not run into it again, and the raised
        // counter marks that the lists have changed. The form stays as typed.
        seciliListeId_.reset();
        ++listeYenilemeSayaci_;
        emit degisti();
        mesajGoster(ListeKapaliHatasi::ekranMesaji(), true);
        co_return;
    } catch (const std::exception& e) {
        // SQLite's words and code for the log; the form's names and phones stay out of it.
        gunlukHata(u"gonderi"_qs, u"Gönderi kaydedilemedi"_qs, {.hata = veritabaniHataAyrintisi(e)});
        if (!ben)
            co_return;
        // No print step follows, so the flags that baskilar would clear have to be cleared here,
        // before the message goes out.
        yazdiriliyor_ = false;
        formKilitli_ = false;
        emit degisti();
        mesajGoster(u"Kaydedilemedi: "_qs + veritabaniHataMetni(e), true);
        co_return;
    }
    if (!ben) {
        // Saved, but the page is gone with its print roads: the records page reprints it.
        gunlukUyari(u"gonderi"_qs,
                    u"Gönderi kaydedildi, sayfa kapandığı için basılmadı: Fiş No "_qs + fisNumarasi(kayitli));
        co_return;
    }
    ++listeYenilemeSayaci_;
    sonKayit_ = kayitli;
    emit degisti();
    // The count moves into the print step and both flags stay set, so there is no gap between
    // saving and printing in which a second run could start.
    QCoro::Task<void> baski = baskilar(std::move(sayac), kayitli, etiket, fis, kaydedilen);
    co_await std::move(baski);
}

QCoro::Task<void> YeniGonderiEkraniDurumu::baskilariYap(Gonderi gonderi, bool etiket, bool fis,
                                                        std::optional<YeniGonderiFormu> temizlenecekForm)
{
    // The busy test comes first, so a retry during a running print ends without a message.
    if (yazdiriliyor_ || kapali_ || !yazicilarSeciliMi(etiket, fis))
        co_return;
    AktifBaski sayac;
    yazdiriliyor_ = true;
    // A form the clerk has changed since is another shipment: it is neither locked nor cleared.
    if (temizlenecekForm && !ayniGonderiFormu(form_, *temizlenecekForm))
        temizlenecekForm.reset();
    // A reprint without a form of its own leaves the form open for the next shipment.
    formKilitli_ = temizlenecekForm.has_value();
    emit degisti();
    QCoro::Task<void> baski =
        baskilar(std::move(sayac), std::move(gonderi), etiket, fis, std::move(temizlenecekForm));
    co_await std::move(baski);
}

QCoro::Task<void> YeniGonderiEkraniDurumu::baskilar(AktifBaski devralinan, Gonderi gonderi, bool etiket,
                                                    bool fis,
                                                    std::optional<YeniGonderiFormu> temizlenecekForm)
{
    // Lowers the count and clears the busy flag on every way out, also when the screen has been
    // closed in the meantime or showing a message throws. Held here rather than in the parameter,
    // whose end waits for the coroutine frame to go.
    struct Bitis
    {
        std::optional<AktifBaski> sayac;
        QPointer<YeniGonderiEkraniDurumu> ekran;
        ~Bitis()
        {
            // The count goes down first, and it does so even when the screen is gone. This object
            // is declared before the try block, so it ends after the messages below: a retry
            // started directly from a `mesaj` slot would still find yazdiriliyor_ set.
            sayac.reset();
            if (ekran) {
                ekran->yazdiriliyor_ = false;
                ekran->formKilitli_ = false;
                emit ekran->degisti();
            }
        }
    } bitis{std::move(devralinan), this};
    QPointer<YeniGonderiEkraniDurumu> ben(this);
    const YeniGonderiYazicilari yazicilar = yazicilar_; // outlives the screen while awaited
    // These two hold what is still unprinted and become the retry request. If the receipt succeeds
    // and the labels fail, the retry prints the labels alone.
    bool fisBekliyor = fis;
    bool etiketBekliyor = etiket;
    const auto hazir = [&] { return ben && !ben->kapali_; };
    try {
        // The receipt first, then the labels, one after the other.
        if (fis) {
            QCoro::Task<std::optional<bool>> gorev = yazicilar.fisBas(gonderi);
            const std::optional<bool> cevap = co_await gorev;
            // Only an answer of false leaves the part open; an answer without a value closes it
            // like true does.
            if (!cevap || *cevap)
                fisBekliyor = false;
        }
        // Tried even after the receipt came back false. An exception from the receipt skips it,
        // and both parts then stay open for the retry.
        if (etiket) {
            QCoro::Task<std::optional<bool>> gorev = yazicilar.etiketBas(gonderi);
            const std::optional<bool> cevap = co_await gorev;
            if (!cevap || *cevap)
                etiketBekliyor = false;
        }
        if (!hazir())
            co_return;
        if (fisBekliyor || etiketBekliyor) {
            // The saved form travels with the request, so a retry that succeeds can still clear
            // it.
            mesajGoster(u"Yazdırma başarısız oldu. Yazıcı bağlantısını kontrol edin."_qs, true,
                        TekrarIstegi{gonderi, etiketBekliyor, fisBekliyor, temizlenecekForm});
            co_return;
        }
        // The form was locked all along; a field the window reformatted meanwhile (a phone on
        // leaving it) still makes the same shipment.
        if (temizlenecekForm && ayniGonderiFormu(form_, *temizlenecekForm))
            formuTemizle();
        // Names the parts asked for in this run, so after a retry of the labels the text speaks of
        // labels alone.
        mesajGoster(gonderiBaskisiMetni(u"Fiş No "_qs + fisNumarasi(gonderi) + u" kaydedildi ve"_qs, fis,
                                        etiket, ayarlar_, yazicilar));
    } catch (const std::exception& e) {
        gunlukHata(QStringLiteral("baski"), QStringLiteral("Baskı hatası"),
                   {.hata = QString::fromUtf8(e.what())});
        if (!hazir())
            co_return;
        // Parts finished before the exception are already marked as done, so the retry does not
        // print them twice.
        mesajGoster(u"Hata: "_qs + QString::fromUtf8(e.what()), true,
                    TekrarIstegi{gonderi, etiketBekliyor, fisBekliyor, temizlenecekForm});
    }
}

QCoro::Task<void> YeniGonderiEkraniDurumu::tekrarBas(TekrarIstegi istek)
{
    // The shipment in the request is already saved. Going through baskilariYap repeats the busy
    // and printer checks, so a printer chosen in the meantime counts, but no second record is
    // written.
    QCoro::Task<void> baski =
        baskilariYap(std::move(istek.gonderi), istek.etiket, istek.fis, std::move(istek.temizlenecekForm));
    co_await std::move(baski);
}

} // namespace nuvelo
