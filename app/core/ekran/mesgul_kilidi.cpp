#include "core/ekran/mesgul_kilidi.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/ortak_ogeler.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>

namespace nuvelo {

namespace {

// Kept on the control itself, so that two locks over one control agree on when it is free and on
// what it was before.
constexpr const char* sayacAdi = "nuveloMesgulSayaci";
constexpr const char* oncekiAdi = "nuveloMesgulOnceki";
// What the window's style sheet greys a read-only field by (core/ekran/tema.cpp).
constexpr const char* gorunumAdi = "mesgul";

bool metinAlani(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

bool saltOkunur(const QWidget* w)
{
    if (auto* a = qobject_cast<const QLineEdit*>(w))
        return a->isReadOnly();
    if (auto* d = qobject_cast<const QPlainTextEdit*>(w))
        return d->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->isReadOnly();
    return false;
}

void saltOkunurYap(QWidget* w, bool evet)
{
    if (auto* a = qobject_cast<QLineEdit*>(w))
        a->setReadOnly(evet);
    else if (auto* d = qobject_cast<QPlainTextEdit*>(w))
        d->setReadOnly(evet);
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setReadOnly(evet);
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        s->setReadOnly(evet);
}

// Controls a click or a key changes. A scroll bar only moves the view.
bool denetim(const QWidget* w)
{
    if (qobject_cast<const QScrollBar*>(w))
        return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

// A field's or a drop-down's own parts (a combo box's line edit, a spin box's arrows) follow
// their owner.
bool parcasi(const QWidget* w, const QWidget* kok)
{
    for (const QWidget* ust = w->parentWidget(); ust && ust != kok; ust = ust->parentWidget())
        if (metinAlani(ust) || denetim(ust))
            return true;
    return false;
}

bool altinda(const QWidget* w, const QList<QWidget*>& ogeler)
{
    for (const QWidget* o : ogeler)
        if (o == w || o->isAncestorOf(w))
            return true;
    return false;
}

// Refuses what would close a dialog: Esc (also when a field passes it on) and the window's close.
class KapatmaSuzgeci : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        const bool esc =
            olay->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(olay)->key() == Qt::Key_Escape;
        if (esc || olay->type() == QEvent::Close) {
            olay->ignore();
            return true;
        }
        return QObject::eventFilter(nesne, olay);
    }
};

void gorunumuYenile(QWidget* w)
{
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

} // namespace

MesgulKilidi::MesgulKilidi(const QList<QWidget*>& kokler, const QList<QWidget*>& haric)
{
    QList<QWidget*> adaylar;
    for (QWidget* kok : kokler) {
        if (!kok)
            continue;
        adaylar << kok << kok->findChildren<QWidget*>();
        for (QWidget* w : adaylar)
            if ((metinAlani(w) || denetim(w)) && !altinda(w, haric) && !parcasi(w, kok) &&
                std::find(ogeler_.begin(), ogeler_.end(), w) == ogeler_.end())
                ogeler_.emplace_back(w);
        adaylar.clear();
    }
    for (const QPointer<QWidget>& w : ogeler_) {
        const int sayac = w->property(sayacAdi).toInt();
        w->setProperty(sayacAdi, sayac + 1);
        if (sayac > 0)
            continue;
        if (metinAlani(w)) {
            w->setProperty(oncekiAdi, saltOkunur(w));
            saltOkunurYap(w, true);
            w->setProperty(gorunumAdi, true);
            gorunumuYenile(w);
        } else {
            w->setProperty(oncekiAdi, !w->testAttribute(Qt::WA_Disabled));
            // Parks a focus it held on the window and gives it back when the lock ends.
            kullanimdaAyarla(w, false);
        }
    }
}

MesgulKilidi::~MesgulKilidi()
{
    for (const QPointer<QWidget>& w : ogeler_) {
        if (!w)
            continue;
        const int sayac = w->property(sayacAdi).toInt() - 1;
        w->setProperty(sayacAdi, sayac > 0 ? QVariant(sayac) : QVariant());
        if (sayac > 0)
            continue;
        const bool onceki = w->property(oncekiAdi).toBool();
        w->setProperty(oncekiAdi, QVariant());
        if (metinAlani(w)) {
            saltOkunurYap(w, onceki);
            w->setProperty(gorunumAdi, QVariant());
            gorunumuYenile(w);
        } else {
            kullanimdaAyarla(w, onceki);
        }
    }
}

PencereKaydiKilidi::PencereKaydiKilidi(QDialog* pencere, QPushButton* onay)
    : kilit_(QList<QWidget*>{pencere}), suzgec_(new KapatmaSuzgeci(pencere)),
      donence_(new DugmeDonencesi(onay))
{
    pencere->installEventFilter(suzgec_);
    donence_->calis(true);
}

PencereKaydiKilidi::~PencereKaydiKilidi()
{
    if (donence_) {
        donence_->calis(false);
        delete donence_;
    }
    delete suzgec_;
}

void KaydedenPencere::onayla(QPushButton* onay)
{
    if (kilit_)
        return;
    if (!kaydedici_) {
        accept();
        return;
    }
    bekleyensizBaslat(kaydetVeKapat(onay));
}

QCoro::Task<> KaydedenPencere::kaydetVeKapat(QPushButton* onay)
{
    QPointer<KaydedenPencere> ben(this);
    kilit_ = std::make_unique<PencereKaydiKilidi>(this, onay);
    // Copied: the dialog may be gone when the write answers.
    const Kaydedici kaydedici = kaydedici_;
    auto yazma = kaydedici();
    const bool yazildi = co_await std::move(yazma);
    if (!ben)
        co_return;
    kilit_.reset();
    if (yazildi)
        accept();
}

bool mesgulMu(const QWidget* oge)
{
    return oge && oge->property(sayacAdi).toInt() > 0;
}

} // namespace nuvelo
