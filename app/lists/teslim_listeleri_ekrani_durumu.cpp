/*
 * Runs the delivery lists page without widgets: each operation is a coroutine that reads or writes
 * through TeslimListesiDeposu on a worker, then changes the page's state and emits degisti or
 * bildirim. Writes end in yenile, which leads to listeleriYukle, the step that replaces both list
 * sections and brings the line cache in step with the open lists. Cutting goes in a fixed order:
 * read the lines, print them, then close the list with those same lines. The page can be destroyed
 * during an await, so a QPointer is tested before members are touched again.
 */
#include "lists/teslim_listeleri_ekrani_durumu.h"

#include "core/aktif_baski.h"
#include "core/gunluk_servisi.h"
#include "core/okuma_iscisi.h"
#include "core/veritabani_hata_metni.h"
#include "core/veritabani_servisi.h"
#include "print/baski_basari_metni.h"
#include "print/baski_servisi.h"

#include <QPointer>

#include <exception>
#include <memory>
#include <numeric>

namespace nuvelo {

namespace {

// An open list's card counts what its lines show; the query's own count takes in shipments whose
// rows do not read.
void sayimiKalemlerdenAl(TeslimListesi& liste, const QList<ListeKalemi>& kalemler)
{
    liste.gonderiSayisi = static_cast<int>(kalemler.size());
    // The sum starts at 0, so a list without readable lines ends with 0 shipments and 0 pieces.
    liste.toplamAdet = std::accumulate(kalemler.cbegin(), kalemler.cend(), 0, listeAdetToplayici);
}

} // namespace

// Starts no load: yukleniyor_ stays true until a listeleriYukle publishes. The database and print
// services are held by reference and must outlive this object, while the settings are a copy, so a
// printer chosen later is not seen here.
TeslimListeleriEkraniDurumu::TeslimListeleriEkraniDurumu(VeritabaniServisi& veritabani, Ayarlar ayarlar,
                                                         YaziTipiKatalogu yaziTipleri,
                                                         BaskiServisi& baskiServisi, QString sube,
                                                         std::function<void()> rozetYenile,
                                                         Pencereler pencereler, QObject* ust)
    : QObject(ust), vt_(veritabani), ayarlar_(std::move(ayarlar)), yaziTipleri_(std::move(yaziTipleri)),
      baski_(baskiServisi), sube_(std::move(sube)), rozetYenile_(std::move(rozetYenile)),
      pencereler_(std::move(pencereler))
{
}

// Static, so that listeAc and kalemleriOku can log and word an error even when the page went away
// during their await.
QString TeslimListeleriEkraniDurumu::hataMetni(const std::exception& e, const QString& neOlmadi)
{
    gunlukHata(QStringLiteral("genel"), QStringLiteral("İrsaliyeler sayfası"),
               {.hata = veritabaniHataAyrintisi(e)});
    const QString neden = veritabaniHataMetni(e);
    // With "Liste silinemedi" and a reason R the text is "Liste silinemedi: R"; without a lead it
    // is "Hata: R".
    return neOlmadi.isEmpty() ? QStringLiteral("Hata: ") + neden : neOlmadi + QStringLiteral(": ") + neden;
}

void TeslimListeleriEkraniDurumu::hataBildir(const std::exception& e, const QString& neOlmadi)
{
    Q_EMIT bildirim(hataMetni(e, neOlmadi), true);
}

void TeslimListeleriEkraniDurumu::mesgulAyarla(bool mesgul)
{
    // An unchanged flag emits nothing, which spares the page a needless redraw.
    if (mesgul_ == mesgul)
        return;
    mesgul_ = mesgul;
    Q_EMIT degisti();
}

QList<ListeKalemi> TeslimListeleriEkraniDurumu::kalemler(const TeslimListesi& liste) const
{
    // The cache serves open lists only; a cut list carries its frozen lines in its own record. An
    // open list with no cache entry yields no lines, not an error.
    return liste.kesilis ? liste.kalemler : kalemOnbellegi_.value(liste.id).kayitlar;
}

QList<OkunamayanSatir> TeslimListeleriEkraniDurumu::okunamayanlar(const TeslimListesi& liste) const
{
    return liste.kesilis ? QList<OkunamayanSatir>{} : kalemOnbellegi_.value(liste.id).okunamayanlar;
}

QList<OkunamayanSatir> TeslimListeleriEkraniDurumu::listelerinOkunamayanlari() const
{
    // Follows acikListeler_ and not the cache, whose map order is by id, so the result keeps the
    // order of the cards.
    QList<OkunamayanSatir> hepsi;
    for (const TeslimListesi& l : acikListeler_)
        hepsi << kalemOnbellegi_.value(l.id).okunamayanlar;
    return hepsi << kesilmisOkunamayanlar_;
}

QCoro::Task<> TeslimListeleriEkraniDurumu::listeleriYukle()
{
    // Numbers this load. If load 1 is still reading when load 2 starts, the counter stands at 2,
    // so load 1 finds 1 != 2 on return and drops its result, whichever finishes first.
    const int bu = ++yuklemeSayaci_;
    QPointer<TeslimListeleriEkraniDurumu> self(this);
    // Everything one load reads, built on the worker and handed back as one value, so the page's
    // members are not touched during the read.
    struct Okunan
    {
        QList<TeslimListesi> acik, kesilmis;
        QList<OkunamayanSatir> kesilmisOkunamayanlar;
        QMap<qint64, OkunanKayitlar<ListeKalemi>> kalemler;
        QSet<qint64> acikKimlikler;
    };
    Okunan okunan;
    try {
        // The range is copied into the lambda, so a period chosen during the read does not alter
        // this load.
        auto okuma = okumaIscide(vt_, [aralik = aralik_](VeritabaniServisi& v) {
            TeslimListesiDeposu depo(v);
            Okunan o;
            o.acik = depo.acikListeleriGetir();
            o.kesilmis = depo.kesilmisListeleriGetir(aralik.bas, aralik.bit, &o.kesilmisOkunamayanlar);
            // Every open list's lines, shown or not: its card counts the lines that read, and the
            // page names the ones that do not before any card.
            for (TeslimListesi& l : o.acik) {
                o.acikKimlikler.insert(l.id);
                // The tolerant read: a broken line lands in okunamayanlar instead of throwing, so
                // one bad shipment does not fail the whole page.
                OkunanKayitlar<ListeKalemi> kalemler = depo.listeGonderileriOku(l.id);
                sayimiKalemlerdenAl(l, kalemler.kayitlar);
                o.kalemler.insert(l.id, std::move(kalemler));
            }
            return o;
        });
        okunan = co_await std::move(okuma);
    } catch (const std::exception& e) {
        // The page keeps what it showed; the clerk sees why nothing changed.
        if (self && bu == yuklemeSayaci_)
            hataBildir(e, QStringLiteral("Listeler yenilenemedi"));
        co_return;
    }
    // From here to degisti there is no further await, so lists, cache and unreadable rows change
    // together and no half-updated state is shown.
    if (!self || bu != yuklemeSayaci_)
        co_return;
    const QSet<qint64>& acikListeKimlikleri = okunan.acikKimlikler;
    const QMap<qint64, OkunanKayitlar<ListeKalemi>>& yeniKalemler = okunan.kalemler;
    acikListeler_ = okunan.acik;
    kesilmisListeler_ = okunan.kesilmis;
    kesilmisOkunamayanlar_ = okunan.kesilmisOkunamayanlar;
    okunamayanlariGunlugeYaz(QStringLiteral("İrsaliyeler sayfası"), kesilmisOkunamayanlar_);
    // Drops the lines of lists that were cut or deleted since. The insert loop below then
    // refreshes each open list, so the cache ends up holding exactly the open ones. Taking the
    // iterator from erase keeps the loop valid after a removal.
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
    // Set before the load starts, because listeleriYukle copies aralik_ at its beginning. A load
    // still running for the former period is overtaken and publishes nothing.
    donem_ = *donem;
    aralik_ = *aralik;
    co_await listeleriYukle();
}

// Collapsing needs no read and leaves the cached lines in place. Expanding an open list reads its
// lines afresh first and marks it expanded only afterwards, so a failed read leaves the card
// closed.
QCoro::Task<> TeslimListeleriEkraniDurumu::icerikAcKapat(TeslimListesi liste)
{
    if (acikKimlikler_.contains(liste.id)) {
        acikKimlikler_.remove(liste.id);
        Q_EMIT degisti();
        co_return;
    }
    // A cut list skips the read, since kalemler() takes its lines from the record.
    if (!liste.kesilis) {
        QPointer<TeslimListeleriEkraniDurumu> self(this);
        OkunanKayitlar<ListeKalemi> kalemler;
        try {
            auto okuma = okumaIscide(vt_, [id = liste.id](VeritabaniServisi& v) {
                return TeslimListesiDeposu(v).listeGonderileriOku(id);
            });
            kalemler = co_await std::move(okuma);
        } catch (const std::exception& e) {
            if (self)
                hataBildir(e, QStringLiteral("Listenin içeriği okunamadı"));
            co_return;
        }
        if (!self)
            co_return;
        okunamayanlariGunlugeYaz(QStringLiteral("İrsaliyeler sayfası"), kalemler.okunamayanlar);
        // The parameter is a copy, so the card's own record is looked up by id and recounted to
        // match the lines about to be shown. If a reload removed the list meanwhile, nothing
        // matches.
        for (TeslimListesi& l : acikListeler_)
            if (l.id == liste.id)
                sayimiKalemlerdenAl(l, kalemler.kayitlar);
        kalemOnbellegi_.insert(liste.id, std::move(kalemler));
    }
    acikKimlikler_.insert(liste.id);
    Q_EMIT degisti();
}

// Returns nothing once the list is written, and a value in every other case, also when the page is
// gone. Static with a QPointer because the dialog holds it as a callback and may call it after the
// page was destroyed.
QCoro::Task<std::optional<QString>>
TeslimListeleriEkraniDurumu::listeAc(QPointer<TeslimListeleriEkraniDurumu> self, QString ad,
                                     std::shared_ptr<bool> acildi)
{
    if (!self)
        co_return QString();
    try {
        auto yazma =
            yazmaIscide(self->vt_, [ad](VeritabaniServisi& v) { TeslimListesiDeposu(v).listeOlustur(ad); });
        co_await std::move(yazma);
    } catch (const std::exception& e) {
        // Nothing was written; whoever asked says why.
        co_return hataMetni(e, QStringLiteral("Liste açılamadı"));
    }
    *acildi = true;
    co_return std::nullopt;
}

QCoro::Task<> TeslimListeleriEkraniDurumu::yeniListe()
{
    QPointer<TeslimListeleriEkraniDurumu> self(this);
    if (!pencereler_.yeniListe)
        co_return;
    // Shared with the callback, and set only after a successful write. It tells a dialog that
    // closed after writing the list itself from one that was cancelled.
    auto acildi = std::make_shared<bool>(false);
    ListeAcici ac = [self, acildi](QString ad) { return listeAc(self, std::move(ad), acildi); };
    auto pencere = pencereler_.yeniListe(std::move(ac));
    const std::optional<QString> ad = co_await pencere;
    // No name and nothing written means cancelled. If the dialog wrote the list, the write below
    // is skipped and only the reload runs, whatever the dialog answered; otherwise a second list
    // of the same name would be created.
    if (!self || (!ad && !*acildi))
        co_return;
    if (!*acildi) {
        auto yazma = listeAc(self, *ad, acildi);
        const std::optional<QString> hata = co_await std::move(yazma);
        if (!self)
            co_return;
        if (hata) {
            // The dialog is gone: the page says why.
            Q_EMIT bildirim(*hata, true);
            co_return;
        }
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
        auto yazma = yazmaIscide(
            vt_, [id = liste.id](VeritabaniServisi& v) { return TeslimListesiDeposu(v).listeSil(id); });
        // False means the list is already gone or was cut meanwhile. The page says so and still
        // reloads, because what it shows is out of date.
        const bool silindi = co_await std::move(yazma);
        if (self && !silindi)
            Q_EMIT bildirim(listeMesaji::silinemedi, true);
    } catch (const std::exception& e) {
        // Nothing changed: a reload would only replace the reason with its own failure.
        if (self)
            hataBildir(e, listeMesaji::silinemedi);
        co_return;
    }
    if (!self)
        co_return;
    // Forgets the expansion, so a list that turns out to have been cut comes back collapsed.
    acikKimlikler_.remove(liste.id);
    co_await yenile();
}

QCoro::Task<> TeslimListeleriEkraniDurumu::listedenCikar(qint64 gonderiId)
{
    QPointer<TeslimListeleriEkraniDurumu> self(this);
    try {
        auto yazma = yazmaIscide(vt_, [gonderiId](VeritabaniServisi& v) {
            // No target list means the shipment is only detached. The answer is false when the
            // shipment is missing, cancelled or on a list already cut, and the reload below then
            // shows its present state.
            return TeslimListesiDeposu(v).gonderiListesiDegistir(gonderiId, std::nullopt);
        });
        const bool cikti = co_await std::move(yazma);
        if (self && !cikti)
            Q_EMIT bildirim(listeMesaji::cikarilamadi, true);
    } catch (const std::exception& e) {
        if (self)
            hataBildir(e, listeMesaji::cikarilamadi);
        co_return;
    }
    if (!self)
        co_return;
    co_await yenile();
}

bool TeslimListeleriEkraniDurumu::baskiyaHazir()
{
    // Tested before the printer, so a press while busy is ignored without a warning.
    if (mesgul_)
        return false;
    if (ayarlar_.fisYazici.isEmpty()) {
        Q_EMIT bildirim(listeMesaji::yaziciYok, true);
        return false;
    }
    return true;
}

QString TeslimListeleriEkraniDurumu::basariMetni(const QString& konu) const
{
    return baskiBasariMetni(konu, QStringLiteral("yazdırıldı"), ayarlar_.fisYazici, baski_.pdfKlasoru());
}

// Prints the record it was given and writes nothing to the database, hence no reload afterwards.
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
        // The result has three states and only a present true is success. Testing merely whether
        // it holds a value would report a false as printed.
        if (self)
            Q_EMIT bildirim(sonuc == true ? basariMetni({}) : listeMesaji::yazdirmaBasarisiz, sonuc != true);
    } catch (const std::exception& e) {
        if (self)
            hataBildir(e, {});
    }
    // Reached after an error too, since the catch does not return; otherwise the page would stay
    // busy and refuse further prints.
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
    // Set as soon as the dialog starts a cut, not when it succeeds. After a failed attempt the
    // list is therefore not cut a second time here, but the page still reloads.
    auto denendi = std::make_shared<bool>(false);
    if (pencereler_.kesme) {
        // The dialog opens at once with the lines the card counted; a book another program holds
        // does not keep it shut for the lock's wait, and the dialog says why it cannot cut yet.
        ListeKesici kes = [self, liste, denendi](ListeKesmeBilgisi b) {
            return kesimDene(self, liste, std::move(b), denendi);
        };
        KalemOkuyucu oku = [self, id = liste.id] { return kalemleriOku(self, id); };
        // The two flags follow the expense mode: liste gives true and true, kapali gives false and
        // false, and another mode gives false and true.
        auto pencere =
            pencereler_.kesme(liste, kalemler(liste), ayarlar_.masrafModu == MasrafModu::liste,
                              ayarlar_.masrafModu != MasrafModu::kapali, std::move(kes), std::move(oku));
        bilgi = co_await pencere;
    }
    if (!self)
        co_return;
    // Cancelled without an attempt, or no cut dialog was supplied: nothing changed, so busy is
    // released without a reload.
    if (!bilgi && !*denendi) {
        mesgulAyarla(false);
        co_return;
    }
    // A dialog that answered without cutting: the cut runs now, and the page says what stopped it.
    if (!*denendi) {
        auto kesim = kesimYap(liste, *bilgi);
        const std::optional<QString> hata = co_await std::move(kesim);
        if (!self)
            co_return;
        if (hata)
            Q_EMIT bildirim(*hata, true);
    }
    // Released before the reload, so a slow read does not keep printing blocked. The reload runs
    // after a failed cut too, as the list may have changed elsewhere.
    mesgulAyarla(false);
    co_await yenile();
}

QCoro::Task<TeslimListeleriEkraniDurumu::OkunanKalemler>
TeslimListeleriEkraniDurumu::kalemleriOku(QPointer<TeslimListeleriEkraniDurumu> self, qint64 listeId)
{
    OkunanKalemler okunan;
    if (!self)
        co_return okunan;
    try {
        // The strict read, the same one kesimYap uses: it throws if a single live line does not
        // read. The dialog thus learns beforehand of a line that would stop the cut.
        auto okuma = okumaIscide(self->vt_, [listeId](VeritabaniServisi& v) {
            return TeslimListesiDeposu(v).listeGonderileriGetir(listeId);
        });
        okunan.kalemler = co_await std::move(okuma);
    } catch (const std::exception& e) {
        okunan.hata = hataMetni(e, {});
    }
    co_return okunan;
}

// The cut as the dialog calls it. It marks the attempt before starting, so listeKesVeBas knows not
// to cut again once the dialog closes.
QCoro::Task<std::optional<QString>>
TeslimListeleriEkraniDurumu::kesimDene(QPointer<TeslimListeleriEkraniDurumu> self, TeslimListesi liste,
                                       ListeKesmeBilgisi bilgi, std::shared_ptr<bool> denendi)
{
    if (!self)
        co_return QString();
    *denendi = true;
    auto kesim = self->kesimYap(std::move(liste), std::move(bilgi));
    co_return co_await std::move(kesim);
}

// A returned text means the list was not closed and the dialog may try again; nothing returned
// means the document is printed, even if closing failed afterwards.
QCoro::Task<std::optional<QString>> TeslimListeleriEkraniDurumu::kesimYap(TeslimListesi liste,
                                                                          ListeKesmeBilgisi bilgi)
{
    QPointer<TeslimListeleriEkraniDurumu> self(this);
    // Held from before the print until the close answered: no installer starts meanwhile.
    const AktifBaski sayac;
    try {
        // Read anew instead of using the cached lines, which may be stale. An unreadable line
        // throws here, before the print, so no waybill goes out with a shipment left off.
        auto okuma = okumaIscide(vt_, [id = liste.id](VeritabaniServisi& v) {
            return TeslimListesiDeposu(v).listeGonderileriGetir(id);
        });
        const QList<ListeKalemi> kalemler = co_await std::move(okuma);
        if (!self)
            co_return QString();
        if (kalemler.isEmpty())
            co_return listeMesaji::gonderiKalmadi;
        // Taken once and used for both the printed copy and the stored record, so the two carry
        // the same cut time.
        const QDateTime kesilis = QDateTime::currentDateTime();
        const TeslimListesi kesilen =
            liste.kalemlerleKopyala(bilgi.aciklama.trimmed(), bilgi.masraf, kalemler, kesilis);
        auto baski = baski_.listeBas(kesilen, ayarlar_, yaziTipleri_, sube_);
        const std::optional<bool> sonuc = co_await baski;
        if (!self)
            co_return QString();
        if (sonuc != true)
            co_return listeMesaji::kesimBaskisiBasarisiz;
        // Printed: whatever the close answers, the document is out and the dialog is done.
        auto kesim = yazmaIscide(vt_, [id = liste.id, aciklama = bilgi.aciklama, masraf = bilgi.masraf,
                                       kesilis, kalemler](VeritabaniServisi& v) {
            // Passes the printed lines for comparison with the live ones. If 3 lines were printed
            // and a fourth shipment joined during the print, the two differ, nothing is written
            // and the list stays open.
            return TeslimListesiDeposu(v).listeKes(id, aciklama, masraf, kesilis, kalemler);
        });
        std::optional<TeslimListesi> kapanan;
        // Has its own catch because the document is already out. In the outer catch the error
        // would be returned as text, and the dialog would take the print as not done.
        try {
            kapanan = co_await std::move(kesim);
        } catch (const std::exception& e) {
            if (self)
                hataBildir(e, {});
            co_return std::nullopt;
        }
        if (!self)
            co_return std::nullopt;
        Q_EMIT bildirim(kapanan ? basariMetni(liste.ad + QStringLiteral(" listesi kesildi ve"))
                                : listeMesaji::kapatilamadi,
                        false);
        acikKimlikler_.remove(liste.id);
        co_return std::nullopt;
    } catch (const std::exception& e) {
        // Errors of the read or the print end here, before the close was attempted, so the list is
        // still open in the database.
        co_return hataMetni(e, {});
    }
}

} // namespace nuvelo
