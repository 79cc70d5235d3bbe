// The wizard's printer picker, sub-step button, result box and notes.
#include "settings/ekran/sihirbaz_ogeleri.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "settings/ayarlar_ekrani_durumu.h"
#include "settings/ekran/yazici_karti.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace nuvelo {

namespace {

// Marks what still needs attention: amberNot writes in it, and a result box uses it for the icon
// and text of a print that did not succeed. The two pale colours below are backgrounds only.
const QColor amber{0xA4, 0x62, 0x0C};
const QColor acikAmber{0xFF, 0xF4, 0xE0};
const QColor acikKirmizi{0xFD, 0xEC, 0xEA};

// The picture is drawn once, at 20 logical pixels for the scale of the parent's screen, so pass
// the real parent: without one the scale falls back to 1.0 and the icon is blurred on a
// high-density screen.
QLabel* simgeEtiketi(const QString& ad, const QColor& renk, QWidget* ust)
{
    auto* e = new QLabel(ust);
    e->setPixmap(tema::simgeResmi(ad, renk, 20, ust ? ust->devicePixelRatioF() : 1.0));
    e->setStyleSheet(QStringLiteral("background: transparent;"));
    return e;
}

// Plain text is forced because these labels show messages made at run time, such as a listing
// error. QLabel would otherwise guess the format and could swallow a part in angle brackets as
// markup. Wrapping lets a long message grow downwards instead of widening the card.
QLabel* kutuMetni(QWidget* ust)
{
    auto* e = new QLabel(ust);
    e->setWordWrap(true);
    e->setFont(tema::yazi(13));
    e->setTextFormat(Qt::PlainText);
    return e;
}

} // namespace

QLabel* amberNot(const QString& metin, const QString& anahtar, QWidget* ust)
{
    auto* e = new QLabel(metin, ust);
    e->setObjectName(anahtar);
    e->setWordWrap(true);
    e->setFont(tema::yazi(12.5, 600));
    e->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(amber)));
    return e;
}

// Takes over `icerik`: the box becomes its parent and so deletes it, and the style sheet set here
// replaces one the caller gave it. A caller may therefore create the content without a parent, and
// should set only its font and wrapping beforehand.
QFrame* bilgiKutusu(const QString& anahtar, const QString& simge, QWidget* icerik, QWidget* ust)
{
    auto* kutu = new QFrame(ust);
    kutu->setObjectName(anahtar);
    // The rule names the object because QLabel is itself a QFrame: a plain QFrame rule would also
    // give the icon and the text their own rounded background. `anahtar` must therefore be usable
    // as a style sheet id, without spaces or dots.
    kutu->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 10px; }")
                            .arg(anahtar, tema::css(tema::acikBirincil)));
    auto* satir = new QHBoxLayout(kutu);
    satir->setContentsMargins(14, 12, 14, 12);
    satir->setSpacing(10);
    satir->addWidget(simgeEtiketi(simge, tema::birincil, kutu), 0, Qt::AlignTop);
    icerik->setParent(kutu);
    icerik->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(tema::css(tema::ikincil)));
    satir->addWidget(icerik, 1);
    return kutu;
}

QPushButton* metinDugmesi(const QString& metin, const QString& anahtar, QWidget* ust)
{
    auto* d = new QPushButton(metin, ust);
    d->setObjectName(anahtar);
    d->setCursor(Qt::PointingHandCursor);
    d->setFont(tema::yazi(13.5, 700));
    d->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; padding: 8px 12px; }"
                                    "QPushButton:hover { background: %2; }"
                                    "QPushButton:disabled { color: %3; }")
                         .arg(tema::css(tema::birincil), tema::css(tema::fareUstu), tema::css(tema::ipucu)));
    return d;
}

// ---- standing question ----

SoruCercevesi::SoruCercevesi(const QString& anahtar, QWidget* ust) : QFrame(ust)
{
    setObjectName(anahtar);
    // Reached by Tab and by a click on its empty part, like any control that can be answered.
    setFocusPolicy(Qt::StrongFocus);
}

// Can be called at each refresh: only the change from hidden to shown may move the focus. A
// question already standing keeps the focus on whichever answer the clerk has reached.
void SoruCercevesi::gosterAyarla(bool gorunur)
{
    // Read before the next line changes it. isHidden() tells whether this widget itself was
    // hidden, even when its page is not on show; isVisible(), used further down, also needs every
    // parent to be visible.
    const bool geliyor = gorunur && isHidden();
    kullanimdaAyarla(this, gorunur, true);
    // A question that comes while its page is not on show (the clerk went on while the label
    // printed) leaves the focus where the clerk is.
    if (!geliyor || !isVisible())
        return;
    QWidget* pencere = window();
    // The window's own record of its focus child, which also holds while another window is active.
    // Focus is taken in three cases: nobody has it, the window itself has it, or it sits on a
    // control inside this question. A clerk working in another field is left alone.
    QWidget* odak = pencere->focusWidget();
    if (!odak || odak == pencere || isAncestorOf(odak))
        setFocus(Qt::OtherFocusReason);
}

// isAncestorOf() is false for the widget itself, so nothing happens when the question already has
// the focus, nor when the focus is elsewhere on the page.
void SoruCercevesi::cevapVerildi()
{
    QWidget* odak = window()->focusWidget();
    if (odak && isAncestorOf(odak))
        setFocus(Qt::OtherFocusReason);
}

// QWidget passes a focus move up from child to parent, so a Tab pressed on one of the buttons
// arrives here before the window can handle it. Returning true ends the move inside the question.
bool SoruCercevesi::focusNextPrevChild(bool ileri)
{
    // The question and its usable controls, in the window's tab order.
    QList<QWidget*> sira{this};
    // The focus chain is a ring through the whole window, so the walk ends when it is back at this
    // widget. Hidden and disabled controls are left out; focusing one would leave the keyboard
    // with no visible place.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            sira << w;
    // Not found when the focus is outside the question or on a child that Tab does not reach. The
    // ring has no starting point then, so the ordinary Qt order applies.
    const qsizetype simdiki = sira.indexOf(window()->focusWidget());
    if (simdiki < 0)
        return QFrame::focusNextPrevChild(ileri);
    const qsizetype n = sira.size();
    // Going back adds n - 1 instead of subtracting 1, which keeps the index from turning negative.
    // With the question and two buttons n is 3: back from 0 gives (0 + 2) % 3 = 2, the last
    // button, and forward from 2 gives 0, the question. With no usable button n is 1 and the focus
    // stays put.
    sira.at((simdiki + (ileri ? 1 : n - 1)) % n)
        ->setFocus(ileri ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// ---- printer picker ----

SihirbazYaziciSecici::SihirbazYaziciSecici(const QString& tur, KurulumSihirbaziDurumu& durum,
                                           std::function<void(const QString&)> degisince, QWidget* ust)
    : QWidget(ust), tur_(tur), durum_(durum)
{
    // `durum` is kept by reference and used by the button handlers, so it must outlive the picker.
    // Nothing is filled in here: the owner has to call guncelle() before the picker shows printers
    // or an error.
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(kucukNot(QStringLiteral("Cihaz"), this));

    auto* satir = new QHBoxLayout;
    satir->setSpacing(8);
    kutu_ = acilirKutu(QString(), this);
    ilerleme_ = new QProgressBar(this);
    ilerleme_->setObjectName(QStringLiteral("sihirbaz-") + tur + QStringLiteral("-yazici-yukleniyor"));
    // An equal minimum and maximum make Qt draw a moving busy bar, as the length of a listing is
    // not known.
    ilerleme_->setRange(0, 0);
    ilerleme_->setTextVisible(false);
    ilerleme_->setFixedHeight(4);
    yenile_ = yazicilariYenileDugmesi(QStringLiteral("sihirbaz-") + tur + QStringLiteral("-yenile"), this);
    // Combo and bar have the same stretch because they take turns in this place; the refresh
    // button keeps its position at the end of the row.
    satir->addWidget(kutu_, 1);
    satir->addWidget(ilerleme_, 1, Qt::AlignVCenter);
    satir->addWidget(yenile_);
    duzen->addLayout(satir);

    hataKutusu_ = new QFrame(this);
    hataKutusu_->setObjectName(QStringLiteral("sihirbaz-") + tur + QStringLiteral("-yazici-hatasi"));
    hataKutusu_->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 10px; }")
                                   .arg(hataKutusu_->objectName(), tema::css(acikKirmizi)));
    auto* hataSatiri = new QHBoxLayout(hataKutusu_);
    hataSatiri->setContentsMargins(14, 8, 8, 8);
    hataSatiri->setSpacing(10);
    hataSatiri->addWidget(simgeEtiketi(QStringLiteral("error_outline"), tema::hata, hataKutusu_), 0,
                          Qt::AlignVCenter);
    hataMetni_ = kutuMetni(hataKutusu_);
    hataMetni_->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(tema::css(tema::hata)));
    hataSatiri->addWidget(hataMetni_, 1);
    yenidenDene_ =
        metinDugmesi(QStringLiteral("Yeniden dene"),
                     QStringLiteral("sihirbaz-") + tur + QStringLiteral("-yeniden-dene"), hataKutusu_);
    hataSatiri->addWidget(yenidenDene_);
    duzen->addSpacing(8);
    duzen->addWidget(hataKutusu_);

    // activated comes only from a choice by the user, so the refill in guncelle() can never store
    // a printer. It also comes when the current entry is chosen again, so `degisince` may receive
    // the name already stored.
    connect(kutu_, &QComboBox::activated, this, [this, degisince = std::move(degisince)](int i) {
        const QString deger = kutu_->itemData(i).toString();
        if (!deger.isEmpty() && degisince)
            degisince(deger);
    });
    // Refresh and retry start the same listing. Neither touches the widgets; the busy state, the
    // new list or the error appears at the next guncelle().
    connect(yenile_, &QToolButton::clicked, this, [this] { bekleyensizBaslat(durum_.yazicilariYukle()); });
    connect(yenidenDene_, &QPushButton::clicked, this,
            [this] { bekleyensizBaslat(durum_.yazicilariYukle()); });
}

// Brings all parts in line with the state; `secili` is the stored printer name and may be empty.
// The object name ends with it, so whoever looks up the combo by name must use the current
// selection.
void SihirbazYaziciSecici::guncelle(const QString& secili)
{
    const bool yukleniyor = durum_.yazicilarYukleniyor();
    const YaziciSecimi secim = yaziciSecimi(durum_.yazicilar(), secili);
    kutu_->setObjectName(QStringLiteral("sihirbaz-") + tur_ + QStringLiteral("-yazici-") + secili);
    {
        // Clearing, filling and selecting below would each announce an index change that no user
        // made.
        const QSignalBlocker sessiz(kutu_);
        std::vector<std::pair<QString, QString>> ogeler;
        for (const YaziciSecenegi& s : secim.secenekler)
            ogeler.emplace_back(s.deger, s.yazi);
        // Refilled only when the list changed, so an open list is not pulled away by a save.
        if (ogeler != gosterilen_) {
            kutu_->clear();
            for (const auto& [deger, yazi] : ogeler)
                kutu_->addItem(yazi, deger);
            gosterilen_ = std::move(ogeler);
        }
        kutu_->setPlaceholderText(secim.ipucu);
        // Set even when the list was not refilled, since the selection can change alone. Index -1
        // leaves the combo without a choice and lets the placeholder show; findData() gives the
        // same -1 for a value that is not listed.
        kutu_->setCurrentIndex(secim.secili ? kutu_->findData(*secim.secili) : -1);
    }
    kullanimdaAyarla(kutu_, !yukleniyor, true);
    ilerleme_->setVisible(yukleniyor);
    kullanimdaAyarla(yenile_, !yukleniyor);
    const std::optional<QString>& hata = durum_.yaziciHatasi();
    // The text is replaced only when there is an error, so without one the box goes away still
    // holding its old message.
    kullanimdaAyarla(hataKutusu_, hata.has_value(), true);
    if (hata)
        hataMetni_->setText(QStringLiteral("Yazıcılar listelenemedi: ") + *hata);
}

// ---- sub-step button ----

BaskiDugmesi::BaskiDugmesi(SihirbazBaskisi baski, const QString& anahtar, const QString& metin,
                           const QString& simge, QWidget* ust)
    : QPushButton(metin, ust), baski_(baski)
{
    setObjectName(anahtar);
    setCursor(Qt::PointingHandCursor);
    setFont(tema::yazi(13.5, 700));
    setProperty("dugmeTuru", QStringLiteral("cizgili"));
    // Disabled while another print runs: it must look so.
    setStyleSheet(QStringLiteral("QPushButton:disabled { color: %1; border-color: %2; }")
                      .arg(tema::css(tema::ipucu), tema::css(tema::cizgi)));
    setIcon(tema::simge(simge, tema::murekkep, 18));
    donence_ = new DugmeDonencesi(this);
}

// `eylemVar` says whether the step has what it needs, such as a chosen printer. Any running print
// disables the button, but the arc turns only for its own: while the alignment test prints, the
// test label button is disabled and keeps its icon.
void BaskiDugmesi::guncelle(const KurulumSihirbaziDurumu& durum, bool eylemVar)
{
    kullanimdaAyarla(this, eylemVar && !durum.baskiSuruyor());
    donence_->calis(durum.calisanBaski() == baski_);
}

bool BaskiDugmesi::donuyor() const
{
    return donence_->donuyor();
}

// ---- result box ----

BaskiSonucuKutusu::BaskiSonucuKutusu(SihirbazBaskisi baski, const QString& anahtar, QWidget* ust)
    : QFrame(ust), baski_(baski)
{
    setObjectName(anahtar);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(14, 10, 14, 10);
    satir->setSpacing(10);
    simge_ = new QLabel(this);
    // Sized before its first picture: a box shown as a print ends must not draw a clipped icon.
    simge_->setFixedSize(20, 20);
    simge_->setStyleSheet(QStringLiteral("background: transparent;"));
    satir->addWidget(simge_, 0, Qt::AlignTop);
    metin_ = kutuMetni(this);
    metin_->setObjectName(anahtar + QStringLiteral("-metni"));
    satir->addWidget(metin_, 1);
    // An explicit hide keeps the empty box from appearing together with its page; guncelle() shows
    // it once there is a text.
    hide();
}

// Without a stored result the box is hidden and the rest is skipped, so basarili() keeps the value
// of the last result. A result with an empty text also hides the box but still updates basarili().
void BaskiSonucuKutusu::guncelle(const KurulumSihirbaziDurumu& durum)
{
    const std::optional<SihirbazBaskiSonucu> sonuc = durum.baskiSonucu(baski_);
    setVisible(sonuc && !sonuc->metin.isEmpty());
    if (!sonuc)
        return;
    basarili_ = sonuc->basarili;
    const QColor renk = basarili_ ? tema::ikincil : amber;
    // Colours are set anew at each call because the same box can go from a warning to a success
    // when the print is repeated.
    setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 10px; }")
                      .arg(objectName(), tema::css(basarili_ ? tema::acikBirincil : acikAmber)));
    simge_->setPixmap(
        tema::simgeResmi(basarili_ ? QStringLiteral("check_circle") : QStringLiteral("warning_amber"),
                         basarili_ ? tema::birincil : amber, 20, devicePixelRatioF()));
    metin_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(renk)));
    metin_->setText(sonuc->metin);
}

} // namespace nuvelo
