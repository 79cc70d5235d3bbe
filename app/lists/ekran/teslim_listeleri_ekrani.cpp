/*
 * Builds the delivery lists page and keeps it in step with the state object it creates. Clicks on
 * the page start tasks on that state without waiting for them; the state answers through two
 * signals, one that makes ciz() rebuild the whole body and one that shows a message. When a task
 * needs an answer from the user, the state calls back through the three dialog functions handed to
 * it in the constructor. The cards are thrown away at each redraw, so what must survive, such as
 * which list is unfolded, is asked from the state, while the period button is carried from the old
 * body to the new.
 */
#include "lists/ekran/teslim_listeleri_ekrani.h"

#include "core/bekleyensiz_gorev.h"
#include "core/bicimlendirici.h"
#include "core/ekran/akis_duzeni.h"
#include "core/ekran/birakilan_oge.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tarih_araligi_dugmesi.h"
#include "core/ekran/tema.h"
#include "documents/liste_belgesi.h"
#include "lists/ekran/liste_pencereleri.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace nuvelo {

namespace {

// Marks a left-over open list: the card's border and the badge text take this colour, the badge's
// ground the one below.
const QColor amber{0xB2, 0x6A, 0x00};
const QColor amberZemin{0xFF, 0xF4, 0xE0};
// Four seconds, used for every message of the state, warning or not.
inline constexpr int uyariSuresiMs = 4000;
// Handed to the unreadable-rows note in both places that show one: above all cards and inside an
// unfolded open card.
const QString listeHaricNeye = QStringLiteral("liste sayımlarına");

// The transparent background lets the card's white show through the label. A caller that sets
// another style sheet replaces this one whole, colour included.
QLabel* yazi(const QString& metin, double boyut, int agirlik, const QColor& renk, QWidget* ust)
{
    auto* l = new QLabel(metin, ust);
    l->setFont(tema::yazi(boyut, agirlik));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(renk)));
    return l;
}

// The rule is tied to the object name because QLabel is itself a QFrame: a bare "QFrame" rule
// would draw the border and rounded corners around each label in the card as well. The key must
// therefore stay usable as a style sheet id.
QFrame* kart(const QString& anahtar, const QColor& kenar, QWidget* ust)
{
    auto* k = new QFrame(ust);
    k->setObjectName(anahtar);
    k->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: white; border: 1px solid %2; border-radius: 12px; }")
            .arg(anahtar, tema::css(kenar)));
    return k;
}

QWidget* bosKart(const QString& metin, QWidget* ust)
{
    auto* k = kart(QStringLiteral("bos-kart"), tema::cizgi, ust);
    auto* d = new QVBoxLayout(k);
    d->setContentsMargins(20, 18, 20, 18);
    auto* l = yazi(metin, 13.5, 400, tema::soluk, k);
    l->setWordWrap(true);
    d->addWidget(l);
    return k;
}

QPushButton* kartDugmesi(const QString& anahtar, const QString& metin, const QString& simge, QWidget* ust)
{
    auto* d = dugme(metin, true, simge, ust);
    d->setObjectName(anahtar);
    return d;
}

// With 3 shipments and 7 pieces this gives "3 gönderi · 7 parça".
QString sayim(const TeslimListesi& l)
{
    return QStringLiteral("%1 gönderi · %2 parça").arg(l.gonderiSayisi).arg(l.toplamAdet);
}

// The card's column and its first row: the list's name and number. The row wraps on a narrow
// window rather than widen the card past the page.
AkisDuzeni* kartBasi(QFrame* k, const TeslimListesi& l)
{
    auto* d = new QVBoxLayout(k);
    d->setContentsMargins(20, 16, 20, 16);
    d->setSpacing(8);
    auto* ust = new AkisDuzeni(10, 6, false);
    ust->addWidget(yazi(l.ad, 15, 800, tema::murekkep, k));
    ust->addWidget(yazi(irsaliyeNoMetni(l.id), 12.5, 600, tema::soluk, k));
    d->addLayout(ust);
    return ust;
}

// The cast holds only after kartBasi() has run on this card, since that is what installs the
// QVBoxLayout; before it, layout() is null.
QVBoxLayout* kartDuzeni(QFrame* k)
{
    return static_cast<QVBoxLayout*>(k->layout());
}

// Shared by open and cut cards. The label and arrow name what the next click does, not the present
// state; the caller connects the click.
QPushButton* icerikDugmesi(const TeslimListesi& l, bool acik, QWidget* ust)
{
    return kartDugmesi(QStringLiteral("liste-ic-%1").arg(l.id),
                       acik ? QStringLiteral("İçeriği gizle") : QStringLiteral("İçeriği göster"),
                       acik ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), ust);
}

} // namespace

TeslimListeleriEkrani::TeslimListeleriEkrani(VeritabaniServisi& veritabani, const Ayarlar& ayarlar,
                                             const YaziTipiKatalogu& yaziTipleri, BaskiServisi& baskiServisi,
                                             const QString& sube,
                                             std::function<void()> acikListeSayisiniYenile, QWidget* ust)
    : QWidget(ust)
{
    setObjectName(QStringLiteral("teslimListeleriEkrani"));
    // The dialog functions may be called from a task that is still running when the page goes
    // away. The QPointer turns null then, and each function answers as a dismissed dialog would:
    // no cut, no name, no delete.
    QPointer<TeslimListeleriEkrani> self(this);
    // The functions are matched by position: cutting, new list, delete. The first two pass on the
    // state's own callback, so the work runs while the dialog is still open and a refusal can be
    // shown in it.
    TeslimListeleriEkraniDurumu::Pencereler pencereler{
        [self](TeslimListesi l, QList<ListeKalemi> k, bool masrafAlani, bool ucretGoster,
               TeslimListeleriEkraniDurumu::ListeKesici kes, TeslimListeleriEkraniDurumu::KalemOkuyucu oku)
            -> QCoro::Task<std::optional<ListeKesmeBilgisi>> {
            if (!self)
                co_return std::nullopt;
            auto soru = listeKesmeSor(self, std::move(l), std::move(k), masrafAlani, ucretGoster,
                                      std::move(kes), std::move(oku));
            co_return co_await soru;
        },
        [self](TeslimListeleriEkraniDurumu::ListeAcici ac) -> QCoro::Task<std::optional<QString>> {
            if (!self)
                co_return std::nullopt;
            auto soru = yeniListeSor(self, std::move(ac));
            co_return co_await soru;
        },
        [self](TeslimListesi l) -> QCoro::Task<bool> {
            if (!self)
                co_return false;
            auto soru = listeSilmeSor(self, std::move(l));
            co_return co_await soru;
        }};
    durum_ = new TeslimListeleriEkraniDurumu(veritabani, ayarlar, yaziTipleri, baskiServisi, sube,
                                             std::move(acikListeSayisiniYenile), std::move(pencereler), this);

    auto* yeni = dugme(QStringLiteral("Yeni liste"), false, QStringLiteral("add_box"), this);
    yeni->setObjectName(QStringLiteral("liste-yeni"));
    auto* yenile = new QToolButton(this);
    yenile->setObjectName(QStringLiteral("liste-yenile"));
    yenile->setIcon(tema::simge(QStringLiteral("refresh"), tema::murekkep, 22));
    yenile->setToolTip(QStringLiteral("Yenile"));
    yenile->setAutoRaise(true);
    yenile->setCursor(Qt::PointingHandCursor);
    // The click does not wait for the task; what it changes comes back to the page through the
    // state's signals.
    connect(yeni, &QPushButton::clicked, this, [this] { bekleyensizBaslat(durum_->yeniListe()); });
    connect(yenile, &QToolButton::clicked, this, [this] { bekleyensizBaslat(durum_->listeleriYukle()); });

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(16);
    baslik_ = new SayfaBasligi(QStringLiteral("İrsaliyeler"), QString(), {yeni, yenile}, this);
    duzen->addWidget(baslik_);

    // The period of the cut lists (this month up to today at first), without "Tümü". The button
    // outlives the rebuilt body: it moves into each new one.
    donem_ = new TarihAraligiDugmesi(false, this);
    donem_->ayarla(durum_->donem(), durum_->aralik());
    // Hidden until a body with the cut lists section takes it in, so it does not float over the
    // page during the first load.
    donem_->hide();
    connect(donem_, &TarihAraligiDugmesi::degisti, this, [this](const DonemSecimi& secim) {
        // After the choice is handed over, the button is set from what the state holds rather than
        // from the choice itself, so the two cannot drift apart.
        bekleyensizBaslat(durum_->donemSec(secim.donem, secim.aralik));
        donem_->ayarla(durum_->donem(), durum_->aralik());
    });

    govdeDuzeni_ = new QVBoxLayout;
    govdeDuzeni_->setSpacing(0);
    duzen->addLayout(govdeDuzeni_);
    // Takes the spare height below the body, so that a few cards stay at the top instead of
    // spreading out.
    duzen->addStretch(1);

    // Connected only now because ciz() uses the title, the period button and the body layout,
    // which must all exist; and before the first load, so that its changes are drawn.
    connect(durum_, &TeslimListeleriEkraniDurumu::degisti, this, &TeslimListeleriEkrani::ciz);
    connect(durum_, &TeslimListeleriEkraniDurumu::bildirim, this,
            [this](const QString& metin, bool uyari) { mesajGoster(this, metin, uyariSuresiMs, uyari); });
    ciz();
    bekleyensizBaslat(durum_->listeleriYukle());
}

// Redraws from the state alone: subtitle first, then a new body in place of the old one. Nothing
// kept in a card's widgets outlives a call, so anything that must last belongs in the state.
void TeslimListeleriEkrani::ciz()
{
    const auto& d = *durum_;
    if (d.yukleniyor()) {
        baslik_->altBaslikEtiketi()->clear();
    } else {
        // Taken once, so that all lists in the count are measured against the same moment. Three
        // open lists with one left over read "3 açık liste · 1 tanesi dünden kalmış"; with none
        // left over the second half is dropped.
        const QDateTime simdi = QDateTime::currentDateTime();
        const auto kalmis = std::count_if(d.acikListeler().cbegin(), d.acikListeler().cend(),
                                          [&](const TeslimListesi& l) { return l.oncedenAcikMi(simdi); });
        QString alt = QStringLiteral("%1 açık liste").arg(d.acikListeler().size());
        if (kalmis > 0)
            alt += QStringLiteral(" · %1 tanesi dünden kalmış").arg(kalmis);
        baslik_->altBaslikEtiketi()->setText(alt);
    }
    baslik_->altBaslikEtiketi()->setVisible(!d.yukleniyor());

    // The period button is a child of the old body after a full draw. It has to be moved back to
    // the page before that body is released, or it would be destroyed along with it and donem_
    // would dangle.
    if (govde_) {
        kullanimdaAyarla(donem_, false, true);
        donem_->setParent(this);
        ogeyiBirak(govde_);
    }
    govde_ = new QWidget(this);
    auto* duzen = new QVBoxLayout(govde_);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(10);
    govdeDuzeni_->addWidget(govde_);
    // While loading, the body holds just the waiting sign. The period button stays hidden on the
    // page until the next full draw.
    if (d.yukleniyor()) {
        duzen->addWidget(new BosDurum(QString(), QString(), true, govde_));
        govde_->show();
        return;
    }
    // Named before any card: the counts on the cards leave these shipments out.
    if (const QList<OkunamayanSatir> okunamayanlar = d.listelerinOkunamayanlari(); !okunamayanlar.isEmpty()) {
        QLabel* okunamayan = okunamayanNotu(govde_);
        okunamayanNotunuAyarla(okunamayan, okunamayanlar, listeHaricNeye);
        duzen->addWidget(okunamayan);
        duzen->addSpacing(4);
    }
    duzen->addWidget(bolumBasligi(QStringLiteral("AÇIK LİSTELER"), govde_));
    if (d.acikListeler().isEmpty())
        duzen->addWidget(
            bosKart(QStringLiteral("Açık liste yok. Yeni Gönderi ekranındaki İrsaliye kutusundan ya da "
                                   "yukarıdaki \"Yeni liste\" düğmesinden liste açabilirsiniz."),
                    govde_));
    for (const TeslimListesi& l : d.acikListeler())
        duzen->addWidget(acikListeKarti(l));
    duzen->addSpacing(14);
    duzen->addWidget(bolumBasligi(QStringLiteral("KESİLMİŞ LİSTELER"), govde_));
    // Changing a widget's parent hides it in Qt, hence the explicit show() after the move.
    donem_->setParent(govde_);
    donem_->show();
    duzen->addWidget(donem_, 0, Qt::AlignLeft);
    if (d.kesilmisListeler().isEmpty())
        duzen->addWidget(bosKart(QStringLiteral("Bu tarih aralığında kesilmiş liste yok."), govde_));
    for (const TeslimListesi& l : d.kesilmisListeler())
        duzen->addWidget(kesilenListeKarti(l));
    govde_->show();
}

// The row is made without a parent and gets one when the caller adds it to a card's layout, so a
// row that is not added would leak. `dugme` may be null, as for cut lists, whose lines cannot be
// removed; otherwise the row takes it over from the card.
QWidget* TeslimListeleriEkrani::kalemSatiri(const ListeKalemi& kalem, QWidget* dugme)
{
    auto* s = new QWidget;
    auto* d = new QHBoxLayout(s);
    d->setContentsMargins(0, 4, 0, 4);
    d->setSpacing(12);
    auto* no = yazi(belgeNoYaz(kalem.tarih, kalem.fisNo), 12.5, 600, tema::soluk, s);
    // A fixed width makes the names start at the same place in every row.
    no->setFixedWidth(120);
    d->addWidget(no);
    // One line however long the names: each name keeps its own direction, so the arrow always
    // points from the sender to the recipient; what does not fit is in the tooltip.
    QString metin = yonuAyrik(kalem.gonderen) + QStringLiteral("  →  ") + yonuAyrik(kalem.alici);
    if (!kalem.varis.isEmpty())
        metin += QStringLiteral(" · ") + yonuAyrik(kalem.varis);
    auto* ad = new TekSatirYazi(metin, s);
    ad->setObjectName(QStringLiteral("liste-kalem-%1").arg(kalem.id));
    ad->setFont(tema::yazi(13, 700));
    ad->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(tema::murekkep)));
    // The stretch gives the names all the remaining width and keeps the piece count and button at
    // the right edge.
    d->addWidget(ad, 1);
    d->addWidget(yazi(QStringLiteral("%1 adet").arg(kalem.adet), 12.5, 600, tema::govde, s));
    if (dugme)
        d->addWidget(dugme);
    return s;
}

// Name row, action buttons and, when unfolded, the lines. The state's busy flag is read once here,
// so the buttons follow it only through a redraw.
QWidget* TeslimListeleriEkrani::acikListeKarti(const TeslimListesi& l)
{
    const bool kalmis = l.oncedenAcikMi(QDateTime::currentDateTime());
    auto* k = kart(QStringLiteral("acik-liste-%1").arg(l.id), kalmis ? amber : tema::cizgi, govde_);
    AkisDuzeni* ust = kartBasi(k, l);
    QVBoxLayout* d = kartDuzeni(k);
    if (kalmis) {
        auto* rozet =
            yazi(QStringLiteral("⚠ ") + tarihSaatYaz(l.acilis) + QStringLiteral(" tarihinden kalmış"), 12,
                 700, amber, k);
        rozet->setObjectName(QStringLiteral("liste-kalmis-%1").arg(l.id));
        // Replaces the sheet set by yazi(), so the text colour has to be given again.
        rozet->setStyleSheet(
            QStringLiteral("color: %1; background: %2; border-radius: 6px; padding: 2px 8px;")
                .arg(tema::css(amber), tema::css(amberZemin)));
        ust->addWidget(rozet);
    } else {
        // A list that is not left over shows just its opening time, such as "Açılış 09:05"; the
        // badge above gives the date too.
        ust->addWidget(yazi(QStringLiteral("Açılış ") + l.acilis.toString(QStringLiteral("HH:mm")), 12.5, 400,
                            tema::soluk, k));
    }
    ust->addWidget(yazi(sayim(l), 13.5, 800, tema::murekkep, k));

    const auto& durum = *durum_;
    const bool acik = durum.acikMi(l.id);
    auto* kes = kartDugmesi(QStringLiteral("liste-kes-%1").arg(l.id), QStringLiteral("Kes ve yazdır"),
                            QStringLiteral("print"), k);
    // An empty list cannot be cut, and listeKes() refuses one as well. Since unreadable shipments
    // are left out of the count, a list holding nothing else also has this button off. Deleting
    // has no such condition.
    kes->setEnabled(!durum.mesgul() && l.gonderiSayisi != 0);
    auto* ic = icerikDugmesi(l, acik, k);
    auto* sil = kartDugmesi(QStringLiteral("liste-sil-%1").arg(l.id), QStringLiteral("Sil"),
                            QStringLiteral("delete_outline"), k);
    sil->setIcon(tema::simge(QStringLiteral("delete_outline"), tema::hata, 18));
    sil->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(tema::css(tema::hata)));
    sil->setEnabled(!durum.mesgul());
    // The handlers keep a copy of the list: `l` is a reference, and a click comes long after this
    // call has returned.
    connect(kes, &QPushButton::clicked, this, [this, l] { bekleyensizBaslat(durum_->listeKesVeBas(l)); });
    connect(ic, &QPushButton::clicked, this, [this, l] { bekleyensizBaslat(durum_->icerikAcKapat(l)); });
    connect(sil, &QPushButton::clicked, this, [this, l] { bekleyensizBaslat(durum_->listeSil(l)); });
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(kes);
    dugmeler->addWidget(ic);
    dugmeler->addWidget(sil);
    dugmeler->addStretch(1);
    d->addLayout(dugmeler);

    if (acik) {
        const QList<ListeKalemi> kalemler = durum.kalemler(l);
        // Said only when nothing was unreadable either; otherwise a list whose rows all failed to
        // read would be called empty right above the note about them.
        if (kalemler.isEmpty() && durum.okunamayanlar(l).isEmpty())
            d->addWidget(yazi(QStringLiteral("Listede gönderi yok."), 13, 400, tema::soluk, k));
        for (const ListeKalemi& kalem : kalemler) {
            auto* cikar = new QToolButton(k);
            cikar->setObjectName(QStringLiteral("liste-cikar-%1").arg(kalem.id));
            cikar->setToolTip(QStringLiteral("Listeden çıkar"));
            cikar->setIcon(tema::simge(QStringLiteral("remove_circle_outline"), tema::hata, 20));
            cikar->setAutoRaise(true);
            cikar->setEnabled(!durum.mesgul());
            // The id alone is enough here, and it is copied because `kalem` lives only for this
            // turn of the loop.
            connect(cikar, &QToolButton::clicked, this,
                    [this, id = kalem.id] { bekleyensizBaslat(durum_->listedenCikar(id)); });
            d->addWidget(kalemSatiri(kalem, cikar));
        }
        if (const QList<OkunamayanSatir> okunamayanlar = durum.okunamayanlar(l); !okunamayanlar.isEmpty()) {
            QLabel* okunamayan = okunamayanNotu(k);
            okunamayanNotunuAyarla(okunamayan, okunamayanlar, listeHaricNeye);
            d->addWidget(okunamayan);
        }
    }
    return k;
}

// Unlike an open card, this one takes its lines from the list itself and not from the state, and
// offers no removal or delete.
QWidget* TeslimListeleriEkrani::kesilenListeKarti(const TeslimListesi& l)
{
    auto* k = kart(QStringLiteral("kesilen-liste-%1").arg(l.id), tema::cizgi, govde_);
    AkisDuzeni* ust = kartBasi(k, l);
    QVBoxLayout* d = kartDuzeni(k);
    if (l.kesilis)
        ust->addWidget(yazi(QStringLiteral("Kesim ") + tarihSaatYaz(*l.kesilis), 12.5, 400, tema::soluk, k));
    ust->addWidget(yazi(sayim(l), 13.5, 800, tema::murekkep, k));
    // An expense of 0 is still shown, since the test is whether one was stored. With the expense
    // mode off, a stored one is merely left out of the card.
    if (durum_->ayarlar().masrafModu != MasrafModu::kapali && l.masraf)
        ust->addWidget(yazi(QStringLiteral("Masraf: ") + paraYaz(*l.masraf) + QStringLiteral(" ₺"), 13, 600,
                            tema::govde, k));
    if (!l.aciklama.isEmpty()) {
        auto* aciklama = yazi(l.aciklama, 13, 400, tema::govde, k);
        aciklama->setWordWrap(true);
        d->addWidget(aciklama);
    }
    const bool acik = durum_->acikMi(l.id);
    auto* yeniden = kartDugmesi(QStringLiteral("liste-yeniden-%1").arg(l.id), QStringLiteral("Yeniden bas"),
                                QStringLiteral("print"), k);
    yeniden->setEnabled(!durum_->mesgul());
    auto* ic = icerikDugmesi(l, acik, k);
    connect(yeniden, &QPushButton::clicked, this, [this, l] { bekleyensizBaslat(durum_->yenidenBas(l)); });
    connect(ic, &QPushButton::clicked, this, [this, l] { bekleyensizBaslat(durum_->icerikAcKapat(l)); });
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(yeniden);
    dugmeler->addWidget(ic);
    dugmeler->addStretch(1);
    d->addLayout(dugmeler);
    // These are the lines frozen at the cut, so later changes to the shipments do not show here.
    if (acik)
        for (const ListeKalemi& kalem : l.kalemler)
            d->addWidget(kalemSatiri(kalem, nullptr));
    return k;
}

} // namespace nuvelo
