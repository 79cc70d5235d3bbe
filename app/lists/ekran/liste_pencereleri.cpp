/*
 * Asks the clerk for a new delivery list, for the details of closing and printing one, or for
 * consent to delete one, each in a window-modal dialog. The coroutines at the end create the
 * dialog, open it through pencereBekle and return what it held on acceptance, or no answer (false
 * for deletion) when it was cancelled. For creating and closing, a writer may be attached before
 * the dialog opens; its refusal is shown inside the dialog, and the typed text stays. The dialogs
 * must outlive their closing, since the answer is read from their fields afterwards.
 */
#include "lists/ekran/liste_pencereleri.h"

#include "core/bekleyensiz_gorev.h"
#include "core/bicimlendirici.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "core/telefon_tutar.h"
#include "documents/liste_belgesi.h"
#include "printkit/belge_yapi_taslari.h"

#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nuvelo {

namespace {

// As long as the page's own warnings.
constexpr int uyariSuresiMs = 4000;

QLabel* baslikEtiketi(const QString& metin, QWidget* ust)
{
    auto* l = new QLabel(metin, ust);
    l->setFont(tema::yazi(18, 800));
    l->setWordWrap(true);
    return l;
}

QLabel* notEtiketi(const QString& metin, QWidget* ust)
{
    auto* l = new QLabel(metin, ust);
    l->setFont(tema::yazi(12.5));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::soluk)));
    return l;
}

// The row has no parent yet; the caller's addLayout gives it and its buttons to the dialog. The
// stretch pushes both buttons to the right.
QHBoxLayout* dugmeSatiri(QPushButton* vazgec, QPushButton* onay)
{
    auto* satir = new QHBoxLayout;
    satir->addStretch(1);
    satir->addWidget(vazgec);
    satir->addWidget(onay);
    return satir;
}

void pencereKur(QDialog* d, const QString& baslik)
{
    d->setWindowTitle(baslik);
    d->setWindowModality(Qt::WindowModal);
    // Closing must not delete the dialog: pencereBekle still reads its fields and then deletes it
    // itself.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
}

// What the page's writer answered: none once written, else the refusal, said inside the dialog,
// which stays open with what was typed.
template <typename Pencere>
QCoro::Task<bool> reddiIcindeSoyle(QPointer<Pencere> pencere, QCoro::Task<std::optional<QString>> yazma)
{
    // The dialog may be destroyed while the writer runs; the QPointer is then null and the message
    // is skipped.
    const std::optional<QString> hata = co_await std::move(yazma);
    // An empty refusal shows no message but still counts as one, so the result is false.
    if (hata && pencere && !hata->isEmpty())
        mesajGoster(pencere, *hata, uyariSuresiMs, true);
    co_return !hata;
}

// Replaces the items the dialog opened with by freshly read ones. The reader is taken by value, so
// it and its captures stay alive in the coroutine while the read is pending.
QCoro::Task<> kalemleriTazele(QPointer<ListeKesmePenceresi> pencere,
                              TeslimListeleriEkraniDurumu::KalemOkuyucu oku)
{
    auto okuma = oku();
    const TeslimListeleriEkraniDurumu::OkunanKalemler okunan = co_await std::move(okuma);
    // The clerk may have closed the dialog before the read ended; there is then nothing left to
    // update.
    if (!pencere)
        co_return;
    // After a failed read the dialog keeps the items it already has and stays usable.
    if (okunan.hata)
        mesajGoster(pencere, *okunan.hata, uyariSuresiMs, true);
    else
        pencere->kalemleriAyarla(okunan.kalemler);
}

// Opens the dialog, waits for it to finish and turns its fields into an answer with oku. Rejection
// and a dialog that no longer exists both give none.
template <typename Pencere, typename Sonuc, typename Oku>
QCoro::Task<std::optional<Sonuc>> pencereBekle(Pencere* pencere, Oku oku)
{
    QPointer<Pencere> p(pencere);
    // open() returns at once, so the wait below is what holds this coroutine, not a nested event
    // loop.
    pencere->open();
    const int sonuc = co_await qCoro(pencere, &QDialog::finished);
    if (!p)
        co_return std::nullopt;
    // The answer is copied out of the fields before the dialog is given up for deletion.
    std::optional<Sonuc> cevap;
    if (sonuc == QDialog::Accepted)
        cevap = oku(*p);
    // The coroutine may resume inside the dialog's own finished signal, where a direct delete
    // would destroy the sender in mid-emission.
    p->deleteLater();
    co_return cevap;
}

} // namespace

YeniListePenceresi::YeniListePenceresi(QWidget* ust) : KaydedenPencere(ust)
{
    pencereKur(this, QStringLiteral("Yeni irsaliye"));
    setObjectName(QStringLiteral("yeni-liste-penceresi"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(24, 20, 24, 20);
    duzen->addWidget(baslikEtiketi(QStringLiteral("Yeni irsaliye"), this));
    alan_ = new QLineEdit(this);
    alan_->setObjectName(QStringLiteral("yeni-liste-ad"));
    alan_->setFixedWidth(340);
    duzen->addWidget(basliklaAlan(QStringLiteral("Liste adı (örn. ANKARA)"), alan_, this));
    auto* vazgec = dugme(QStringLiteral("Vazgeç"), true, {}, this);
    olustur_ = dugme(QStringLiteral("Oluştur"), false, {}, this);
    olustur_->setObjectName(QStringLiteral("yeni-liste-olustur"));
    olustur_->setEnabled(false);
    // Enter in the name field already calls olustur through returnPressed; an auto-default button
    // would be pressed by the same key as well.
    olustur_->setAutoDefault(false);
    vazgec->setAutoDefault(false);
    duzen->addLayout(dugmeSatiri(vazgec, olustur_));
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(olustur_, &QPushButton::clicked, this, &YeniListePenceresi::olustur);
    // textEdited reports typing but not setText, so the correction below does not call this
    // handler again. It does emit textChanged, which keeps the button's state in step.
    connect(alan_, &QLineEdit::textEdited, this, [this](const QString& metin) {
        // Turkish capitals as the clerk types (izmir → İZMİR), the cursor where it was.
        const QString buyuk = turkceBuyukHarf(metin);
        if (buyuk != metin) {
            // setText puts the cursor at the end, so its place is worked out first and shifted by
            // any change in length: position 3 in a text that grows from 5 to 6 characters becomes
            // 4.
            const int imlec = alan_->cursorPosition() + int(buyuk.size() - metin.size());
            alan_->setText(buyuk);
            alan_->setCursorPosition(std::clamp(imlec, 0, int(buyuk.size())));
        }
    });
    connect(alan_, &QLineEdit::textChanged, this,
            [this](const QString& metin) { olustur_->setEnabled(!metin.trimmed().isEmpty()); });
    connect(alan_, &QLineEdit::returnPressed, this, &YeniListePenceresi::olustur);
    alan_->setFocus();
}

void YeniListePenceresi::olustur()
{
    // Enter reaches this method even while the button is disabled, so a blank name has to be
    // stopped here too.
    if (!ad().isEmpty())
        onayla(olustur_);
}

QString YeniListePenceresi::ad() const
{
    return alan_->text().trimmed();
}

// masraf_ exists only with masrafAlani, and ucret_ and eksikMasraf_ only with ucretGoster.
// masraf() and guncelle() test for the missing fields, so any combination of the two flags works.
ListeKesmePenceresi::ListeKesmePenceresi(const TeslimListesi& liste, const QList<ListeKalemi>& kalemler,
                                         bool masrafAlani, bool ucretGoster, QWidget* ust)
    : KaydedenPencere(ust), kalemler_(kalemler), masrafAlani_(masrafAlani), ucretGoster_(ucretGoster)
{
    pencereKur(this, liste.ad + QStringLiteral(" listesini kes"));
    setObjectName(QStringLiteral("liste-kes-penceresi"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(24, 20, 24, 20);
    auto* icerik = new QWidget(this);
    icerik->setFixedWidth(400);
    auto* ic = new QVBoxLayout(icerik);
    ic->setContentsMargins(0, 0, 0, 0);
    ic->setSpacing(10);
    ic->addWidget(baslikEtiketi(liste.ad + QStringLiteral(" listesini kes"), icerik));
    ic->addWidget(notEtiketi(sayimMetni(liste), icerik));
    aciklama_ = new QLineEdit(icerik);
    aciklama_->setObjectName(QStringLiteral("kes-aciklama"));
    ic->addWidget(basliklaAlan(QStringLiteral("Açıklama (plaka, otobüs firması, not — belgeye basılır)"),
                               aciklama_, icerik));
    if (masrafAlani_) {
        masraf_ = new QLineEdit(icerik);
        masraf_->setObjectName(QStringLiteral("kes-masraf"));
        ic->addWidget(basliklaAlan(
            QStringLiteral("Masraf (₺) — otobüse ödenen; belgede ÜCRET olarak basılır"), masraf_, icerik));
        connect(masraf_, &QLineEdit::textChanged, this, &ListeKesmePenceresi::guncelle);
    }
    if (ucretGoster_) {
        ucret_ = new QLabel(icerik);
        ucret_->setObjectName(QStringLiteral("kes-ucret"));
        ucret_->setFont(tema::yazi(13.5, 700));
        ic->addWidget(ucret_);
        eksikMasraf_ = new QLabel(icerik);
        eksikMasraf_->setObjectName(QStringLiteral("kes-eksik-masraf"));
        eksikMasraf_->setWordWrap(true);
        eksikMasraf_->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::uyari)));
        ic->addWidget(eksikMasraf_);
    }
    ic->addWidget(
        notEtiketi(QStringLiteral("Belge A5 olarak fiş yazıcısından basılır. Baskı başarılı olursa liste "
                                  "kapanır ve bir daha değiştirilemez."),
                   icerik));
    duzen->addWidget(icerik);
    auto* vazgec = dugme(QStringLiteral("Vazgeç"), true, {}, this);
    onay_ = dugme(QStringLiteral("Kes ve yazdır"), false, QStringLiteral("print"), this);
    onay_->setObjectName(QStringLiteral("kes-onay"));
    vazgec->setAutoDefault(false);
    onay_->setAutoDefault(false);
    duzen->addLayout(dugmeSatiri(vazgec, onay_));
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    // Tests the outer optional: a blank expense may go on, an unreadable or negative one may not.
    connect(onay_, &QPushButton::clicked, this, [this] {
        if (masraf())
            onayla(onay_);
    });
    // Sets the first state of the button and the total. It has to come after onay_ is created,
    // because guncelle uses it unconditionally.
    guncelle();
    aciklama_->setFocus();
}

std::optional<std::optional<double>> ListeKesmePenceresi::masraf() const
{
    if (!masraf_ || masraf_->text().trimmed().isEmpty())
        return std::optional<double>();
    const std::optional<double> tutar = tutarOku(masraf_->text());
    // NaN needs its own test, since the comparison with 0 is false for it.
    if (!tutar || std::isnan(*tutar) || *tutar < 0)
        return std::nullopt;
    return tutar;
}

ListeKesmeBilgisi ListeKesmePenceresi::bilgi() const
{
    // value_or merges "invalid" into "none". The button's handler has already stopped invalid
    // input, so the two are not confused on confirmation.
    return {aciklama_->text(), masraf().value_or(std::nullopt)};
}

void ListeKesmePenceresi::kalemleriAyarla(const QList<ListeKalemi>& kalemler)
{
    // The typed note and expense are left alone; the total is worked out again from the new items.
    kalemler_ = kalemler;
    guncelle();
}

// Brings the button, the total and the warning in line with the items and the typed expense. Runs
// at construction, on each change of the expense text and when new items arrive.
void ListeKesmePenceresi::guncelle()
{
    const auto girilen = masraf();
    onay_->setEnabled(girilen.has_value());
    if (!ucret_)
        return;
    std::vector<std::optional<double>> tutarlar;
    for (const ListeKalemi& k : kalemler_)
        tutarlar.push_back(k.masraf);
    // The typed expense joins the items' as one more entry: two items and a typed 50 make three.
    // While it is unreadable it enters as missing, and the button is disabled meanwhile.
    tutarlar.push_back(girilen.value_or(std::nullopt));
    const std::optional<double> toplam = ucretToplami(tutarlar);
    ucret_->setText(toplam ? QStringLiteral("Ücret: ") + paraYaz(*toplam) + QStringLiteral(" ₺")
                           : QStringLiteral("Ücret: girilmemiş (belgeye basılmaz)"));
    const auto eksik =
        std::count_if(kalemler_.cbegin(), kalemler_.cend(), [](const ListeKalemi& k) { return !k.masraf; });
    // The warning appears just where the dialog has no expense field of its own: with three items,
    // one of them without an expense, it speaks of 1. With the field present it stays hidden.
    const bool goster = !masrafAlani_ && eksik > 0;
    eksikMasraf_->setVisible(goster);
    eksikMasraf_->setText(
        goster
            ? QStringLiteral("%1 gönderinin masrafı girilmemiş; toplam girilenlerden hesaplandı.").arg(eksik)
            : QString());
}

// Has no writer: Sil simply accepts the dialog, and the deletion itself is left to whoever awaits
// listeSilmeSor.
ListeSilmePenceresi::ListeSilmePenceresi(const TeslimListesi& liste, QWidget* ust) : QDialog(ust)
{
    const QString baslik = liste.ad + QStringLiteral(" listesi silinsin mi?");
    pencereKur(this, baslik);
    setObjectName(QStringLiteral("liste-sil-penceresi"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(24, 20, 24, 20);
    duzen->addWidget(baslikEtiketi(baslik, this));
    auto* metin =
        notEtiketi(liste.gonderiSayisi > 0
                       ? QStringLiteral("Liste kaldırılır; içindeki %1 gönderi listesiz kalır (gönderiler "
                                        "silinmez).")
                             .arg(liste.gonderiSayisi)
                       : QStringLiteral("Liste kaldırılır."),
                   this);
    metin->setMinimumWidth(340);
    duzen->addWidget(metin);
    auto* vazgec = dugme(QStringLiteral("Vazgeç"), true, {}, this);
    auto* sil = dugme(QStringLiteral("Sil"), false, {}, this);
    sil->setObjectName(QStringLiteral("liste-sil-onay"));
    sil->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; }")
                           .arg(tema::css(tema::hata)));
    // Keeps Qt from making either button the one that Enter presses, so a stray Enter does not
    // confirm the deletion.
    vazgec->setAutoDefault(false);
    sil->setAutoDefault(false);
    duzen->addLayout(dugmeSatiri(vazgec, sil));
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(sil, &QPushButton::clicked, this, &QDialog::accept);
}

QCoro::Task<std::optional<QString>> yeniListeSor(QWidget* ust, TeslimListeleriEkraniDurumu::ListeAcici ac)
{
    auto* p = new YeniListePenceresi(ust);
    // The name is read when the clerk confirms, not when the dialog opens. The raw pointer is
    // enough because the dialog owns this callable.
    if (ac) // held and called by the dialog itself
        p->kaydediciAyarla(
            [p, ac] { return reddiIcindeSoyle(QPointer<YeniListePenceresi>(p), ac(p->ad())); });
    auto bekleme =
        pencereBekle<YeniListePenceresi, QString>(p, [](const YeniListePenceresi& d) { return d.ad(); });
    co_return co_await bekleme;
}

// The list and the items are taken by value, since a coroutine's reference parameters could dangle
// once it is suspended.
QCoro::Task<std::optional<ListeKesmeBilgisi>> listeKesmeSor(QWidget* ust, TeslimListesi liste,
                                                            QList<ListeKalemi> kalemler, bool masrafAlani,
                                                            bool ucretGoster,
                                                            TeslimListeleriEkraniDurumu::ListeKesici kes,
                                                            TeslimListeleriEkraniDurumu::KalemOkuyucu oku)
{
    auto* p = new ListeKesmePenceresi(liste, kalemler, masrafAlani, ucretGoster, ust);
    if (kes) // held and called by the dialog itself
        p->kaydediciAyarla(
            [p, kes] { return reddiIcindeSoyle(QPointer<ListeKesmePenceresi>(p), kes(p->bilgi())); });
    // The task starts running when it is called, so the dialog is already open on the next line.
    // Awaiting it right here would hold back the refresh of the items until the dialog had closed.
    auto bekleme = pencereBekle<ListeKesmePenceresi, ListeKesmeBilgisi>(
        p, [](const ListeKesmePenceresi& d) { return d.bilgi(); });
    // Read once the dialog shows, so that a refusal has a window to be said in.
    if (oku)
        bekleyensizBaslat(kalemleriTazele(p, std::move(oku)));
    co_return co_await bekleme;
}

QCoro::Task<bool> listeSilmeSor(QWidget* ust, TeslimListesi liste)
{
    auto* p = new ListeSilmePenceresi(liste, ust);
    // The reader runs for an accepted dialog alone, so its constant true means consent; cancelling
    // leaves no value, which becomes false below.
    auto bekleme =
        pencereBekle<ListeSilmePenceresi, bool>(p, [](const ListeSilmePenceresi&) { return true; });
    co_return (co_await bekleme).value_or(false);
}

} // namespace nuvelo
