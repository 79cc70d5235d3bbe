/*
 * Holds the name, phone and address texts of one party block, searches contacts and destinations
 * while a field has the focus, and links the block to a contact that was picked or found by its
 * phone. A typed change is stored first, then checked against the link, then searched. The contact
 * search is a coroutine that tests the block's state again when its answer arrives; destinations
 * are ranked on the spot from a history read again at each focus. Request numbers outdate older
 * searches, while dolduruluyor_ and the two pick locks keep the block's own writes from starting
 * new ones.
 */
#include "shipments/taraf_blogu_durumu.h"

#include "contacts/kisi_deposu.h"
#include "core/bekleyensiz_gorev.h"
#include "core/bicimlendirici.h"
#include "core/gunluk_servisi.h"
#include "core/oneri_okuyucu.h"
#include "core/telefon_tutar.h"
#include "core/veritabani_hata_metni.h"
#include "core/veritabani_servisi.h"
#include "shipments/taraf_oneri.h"

#include <QPointer>

#include <exception>

namespace nuvelo {

namespace {

// Clears a flag on every path out of a fill, also when a step throws.
struct BayrakKorumasi
{
    bool& bayrak;
    explicit BayrakKorumasi(bool& b) : bayrak(b) { bayrak = true; }
    // Writes false, not the earlier value, so two guards on one flag must not nest: the inner one
    // would clear it too early.
    ~BayrakKorumasi() { bayrak = false; }
};

} // namespace

KisiBloguDurumu::KisiBloguDurumu(VeritabaniServisi& vt, KisiRolu rol, bool adresVar, bool varisOnerisi,
                                 QObject* ebeveyn)
    : QObject(ebeveyn), vt_(vt), rol_(rol), adresVar_(adresVar), varisOnerisi_(adresVar && varisOnerisi)
{
    // Starting a running timer begins its wait anew, so quick focus changes push the hiding back
    // instead of queueing several.
    for (QTimer* t : {&kisiGizleme_, &varisGizleme_})
        t->setSingleShot(true), t->setInterval(gizlemeGecikmesiMs);
    for (QTimer* t : {&kisiSecimKilidi_, &varisSecimKilidi_})
        t->setSingleShot(true), t->setInterval(secimKilidiMs);
    // The focus is read again when the time is up: going from name to phone within 150 ms leaves
    // telefonOdakta_ set, and the list stays.
    connect(&kisiGizleme_, &QTimer::timeout, this, [this] {
        if (!kapali_ && !adOdakta_ && !telefonOdakta_)
            kisiOnerileriniGizle();
    });
    connect(&varisGizleme_, &QTimer::timeout, this, [this] {
        if (!kapali_ && !adresOdakta_)
            varisOnerileriniGizle();
    });
    connect(&kisiSecimKilidi_, &QTimer::timeout, this, [this] { kisiSecildi_ = false; });
    connect(&varisSecimKilidi_, &QTimer::timeout, this, [this] { varisSecildi_ = false; });
}

void KisiBloguDurumu::adDegisti(const QString& metin)
{
    // Equal text ends here, so a widget that echoes the block's own write back starts neither the
    // link check nor a search.
    if (kapali_ || metin == ad_)
        return;
    ad_ = metin;
    if (dolduruluyor_)
        return;
    // The check goes before the search because it may clear the phone and address that came with
    // the old contact.
    baglantiyiDenetle(Alan::ad);
    kisiOnerileriniGetir(Alan::ad, ad_);
}

void KisiBloguDurumu::telefonDegisti(const QString& metin)
{
    if (kapali_ || metin == telefon_)
        return;
    telefon_ = metin;
    if (dolduruluyor_)
        return;
    baglantiyiDenetle(Alan::telefon);
    kisiOnerileriniGetir(Alan::telefon, telefon_, true);
}

void KisiBloguDurumu::adresDegisti(const QString& metin)
{
    if (kapali_ || !adresVar_ || metin == adres_)
        return;
    adres_ = metin;
    if (varisOnerisi_ && !varisSecildi_ && !dolduruluyor_ && adresOdakta_)
        varisOnerileriniGetir(adres_);
}

// What a pick filled in goes away once the clerk turns the name or the phone into another party;
// what he typed himself stays.
void KisiBloguDurumu::baglantiyiDenetle(Alan alan)
{
    if (!bagliKisi_)
        return;
    // A copy, because reset() destroys the linked record while its texts are still needed for the
    // comparisons below.
    const Kisi bagli = bagliKisi_->kisi;
    bool degisti = false;
    if (alan == Alan::ad) {
        if (ad_ == bagli.unvan)
            return;
        bagliKisi_.reset();
        if (ayniTelefonMu(telefon_, bagli.telefon))
            telefon_.clear(), degisti = true;
    } else {
        // Phones are compared by key but names as exact text: a new spacing of the same number
        // keeps the link, a new spacing in the name breaks it.
        if (ayniTelefonMu(telefon_, bagli.telefon))
            return;
        bagliKisi_.reset();
        if (ad_ == bagli.unvan)
            ad_.clear(), degisti = true;
    }
    // An address edited after the pick no longer equals the contact's and stays. The empty test
    // avoids a signal for a clear that changes nothing.
    if (adresVar_ && adres_ == bagli.adres && !adres_.isEmpty())
        adres_.clear(), degisti = true;
    if (degisti)
        emit alanlarDegisti();
}

void KisiBloguDurumu::odakDegisti(Alan alan, bool odakta)
{
    if (kapali_)
        return;
    switch (alan) {
    case Alan::ad:
        adOdakta_ = odakta;
        break;
    case Alan::telefon:
        telefonOdakta_ = odakta;
        break;
    case Alan::adres:
        adresOdakta_ = odakta;
        if (!varisOnerisi_)
            return;
        if (odakta) {
            // Dropping the cached history makes the next line read it again; the keys typed during
            // this visit then reuse it.
            varisGecmisi_.reset();
            varisOnerileriniGetir(adres_);
        } else {
            varisGizleme_.start();
        }
        return;
    }
    // Just the phone's own focus counts here, so the phone also takes its display form when the
    // clerk moves on to the name.
    if (!telefonOdakta_)
        telefonuBicimle();
    // Runs on gaining the focus too; the timeout then finds the field focused and leaves the list
    // alone.
    kisiGizleme_.start();
}

bool KisiBloguDurumu::odaktaMi(Alan alan) const
{
    switch (alan) {
    case Alan::ad:
        return adOdakta_;
    case Alan::telefon:
        return telefonOdakta_;
    case Alan::adres:
        return adresOdakta_;
    }
    return false;
}

void KisiBloguDurumu::telefonOnayla()
{
    telefonuBicimle();
}

void KisiBloguDurumu::telefonuBicimle()
{
    const QString bicimli = telefonBicimle(telefon_);
    if (bicimli == telefon_)
        return;
    // The display form is the same number: no link check and no search.
    BayrakKorumasi koruma(dolduruluyor_);
    telefon_ = bicimli;
    emit alanlarDegisti();
}

void KisiBloguDurumu::kisiOnerileriniGetir(Alan alan, const QString& metin, bool telefonModu)
{
    if (kapali_ || kisiSecildi_ || !odaktaMi(alan))
        return;
    if (metin.trimmed().size() < 2) {
        kisiOnerileriniGizle();
        return;
    }
    const quint64 no = ++kisiIstekNo_;
    const QString anahtar = telefonNormallestir(metin);
    // An 11-digit number with a leading 0 gives a 10-digit key, so the key is searched with the
    // limit of 50. A shorter key searches the text as typed, with the limit of 8.
    const bool telefonla = telefonModu && anahtar.size() == 10;
    bekleyensizBaslat(kisiOnerileriniYukle(no, alan, telefonla ? anahtar : metin,
                                           telefonla ? telefonAramaSiniri : kisiOneriSiniri, telefonla,
                                           anahtar));
}

QCoro::Task<> KisiBloguDurumu::kisiOnerileriniYukle(quint64 no, Alan alan, QString aranan, int sinir,
                                                    bool telefonla, QString anahtar)
{
    QPointer<KisiBloguDurumu> bu(this);
    std::optional<QList<KisiKaydi>> okunan;
    try {
        // The block is its own search channel: its next key supersedes this search on the worker.
        QCoro::Task<std::optional<QList<KisiKaydi>>> gorev =
            oneriOku(vt_, this, [aranan, sinir, rol = rol_](VeritabaniServisi& vt) {
                return KisiDeposu(vt).kisiAra(aranan, sinir, rol);
            });
        okunan = co_await std::move(gorev);
    } catch (const std::exception& e) {
        // SQLite's words for the log; what the clerk typed stays out of it.
        gunlukHata(u"genel"_qs, u"Kişi önerileri okunamadı"_qs, {.hata = veritabaniHataAyrintisi(e)});
        co_return;
    }
    // A later key, a pick, a lost focus or a closed block makes this answer stale.
    if (!okunan || !bu || kapali_ || no != kisiIstekNo_ || !odaktaMi(alan) || kisiSecildi_)
        co_return;
    const QList<KisiKaydi>& sonuc = *okunan;
    if (telefonla) {
        QList<KisiKaydi> ayniTelefon;
        for (const KisiKaydi& k : sonuc) {
            if (telefonNormallestir(k.kisi.telefon) == anahtar)
                ayniTelefon << k;
        }
        // One contact with exactly this phone fills the block without a pick; two or more sharing
        // it are left to the clerk as a list.
        if (ayniTelefon.size() == 1) {
            kisiOnerileriniGizle();
            kisiSec(ayniTelefon.first());
            co_return;
        }
    }
    kisiOnerileri_ = sonuc.mid(0, kisiOneriSiniri);
    if (kisiOnerileri_.isEmpty()) {
        kisiOnerileriniGizle();
        co_return;
    }
    kisiOneriAlani_ = alan;
    emit kisiOnerileriDegisti();
}

void KisiBloguDurumu::oneriSec(const KisiKaydi& kayit)
{
    if (kapali_)
        return;
    // Blocks new searches for 250 ms, and the raised number makes a search already under way
    // stale, so the list does not reopen after the pick. Unlike kisiSec, this overwrites texts
    // already typed.
    kisiSecildi_ = true;
    ++kisiIstekNo_;
    bagliKisi_.reset();
    ad_ = kayit.kisi.unvan;
    telefon_ = kayit.kisi.telefon;
    if (adresVar_)
        adres_ = kayit.kisi.adres;
    bagliKisi_ = kayit;
    kisiOnerileriniGizle();
    emit alanlarDegisti();
    kisiSecimKilidi_.start();
}

void KisiBloguDurumu::kisiSec(const KisiKaydi& kayit)
{
    if (kapali_)
        return;
    // Noted before the fill, since afterwards a filled field can't be told from a typed one.
    const bool adBos = ad_.trimmed().isEmpty();
    const bool adresBos = adresVar_ && adres_.trimmed().isEmpty();
    {
        BayrakKorumasi koruma(dolduruluyor_);
        ++kisiIstekNo_;
        bagliKisi_.reset();
        if (adBos)
            ad_ = kayit.kisi.unvan;
        if (adresBos)
            adres_ = kayit.kisi.adres;
        if (adBos || adresBos)
            emit alanlarDegisti();
    }
    // Linked when the name came from the contact. With a typed name just a blank address is
    // filled, and a later edit clears nothing.
    if (adBos && !ad_.isEmpty())
        bagliKisi_ = kayit;
}

void KisiBloguDurumu::varisOnerileriniGetir(const QString& metin)
{
    if (kapali_ || !varisOnerisi_)
        return;
    const quint64 no = ++varisIstekNo_;
    if (!varisGecmisi_) {
        try {
            varisGecmisi_ = varisGecmisiGetir(vt_);
        } catch (const std::exception& e) {
            gunlukHata(u"genel"_qs, u"Varış geçmişi okunamadı"_qs, {.hata = veritabaniHataAyrintisi(e)});
            // After a failed read an empty history stands in, so the fixed names still answer and
            // the read is not repeated at each key.
            varisGecmisi_ = QStringList();
        }
    }
    const QStringList liste = varisOnerileriSirala(metin.trimmed(), *varisGecmisi_);
    if (kapali_ || no != varisIstekNo_ || !adresOdakta_ || varisSecildi_)
        return;
    // A single suggestion that folds to the typed text has nothing to add: with no history, a
    // fully typed YOZGAT matches just itself and the list hides.
    if (liste.isEmpty() || (liste.size() == 1 && aramaAnahtari(liste.first()) == aramaAnahtari(metin))) {
        varisOnerileriniGizle();
        return;
    }
    varisOnerileri_ = liste;
    varisAcik_ = true;
    emit varisOnerileriDegisti();
}

void KisiBloguDurumu::varisSec(const QString& metin)
{
    if (kapali_ || !adresVar_)
        return;
    varisSecildi_ = true;
    ++varisIstekNo_;
    adres_ = metin;
    varisOnerileriniGizle();
    emit alanlarDegisti();
    varisSecimKilidi_.start();
}

void KisiBloguDurumu::kisiOnerileriniGizle()
{
    if (!kisiOneriAlani_ && kisiOnerileri_.isEmpty())
        return;
    kisiOneriAlani_.reset();
    kisiOnerileri_.clear();
    emit kisiOnerileriDegisti();
}

void KisiBloguDurumu::varisOnerileriniGizle()
{
    if (!varisAcik_)
        return;
    varisAcik_ = false;
    varisOnerileri_.clear();
    emit varisOnerileriDegisti();
}

void KisiBloguDurumu::kapat()
{
    if (kapali_)
        return;
    for (QTimer* t : {&kisiGizleme_, &varisGizleme_, &kisiSecimKilidi_, &varisSecimKilidi_})
        t->stop();
    kisiOnerileriniGizle();
    varisOnerileriniGizle();
    // Set after the lists are hidden, so their signals have gone out by the time the block goes
    // quiet.
    kapali_ = true;
}

} // namespace nuvelo
