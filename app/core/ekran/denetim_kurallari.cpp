#include "core/ekran/denetim_kurallari.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <QTextEdit>
#include <QWheelEvent>
#include <QWidget>

namespace nuvelo {

namespace {

constexpr char odakBekliyor[] = "nuveloOdakBekliyor";

bool tekerlekleDegisir(const QObject* nesne)
{
    // Scroll bars are sliders too, but turning them is what the wheel is for.
    return qobject_cast<const QComboBox*>(nesne) || qobject_cast<const QAbstractSpinBox*>(nesne) ||
           qobject_cast<const QSlider*>(nesne);
}

class DenetimKurallari final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() == QEvent::Show && nesne->inherits("QTipLabel")) {
            // Its own style sheet wins over every inherited rule. QToolTip gives the label a blank
            // sheet of its own each time it shows a tip, so ours goes on at every showing; bare
            // declarations, since style sheets know this label by the name QToolTip.
            auto* ipucu = static_cast<QWidget*>(nesne);
            const QString stil = tema::ipucuKurali();
            if (ipucu->styleSheet() != stil) {
                ipucu->setStyleSheet(stil);
                ipucu->adjustSize();
            }
        } else if (olay->type() == QEvent::Polish && tekerlekleDegisir(nesne)) {
            auto* oge = static_cast<QWidget*>(nesne);
            // Focus from a wheel turn would make the very next notch change the value.
            if (oge->focusPolicy() == Qt::WheelFocus)
                oge->setFocusPolicy(Qt::StrongFocus);
        } else if (olay->type() == QEvent::Wheel && tekerlekleDegisir(nesne) &&
                   !static_cast<QWidget*>(nesne)->hasFocus()) {
            // Handled but not accepted: the application hands the turn to the parents, up to the
            // scroll area of the page.
            olay->ignore();
            return true;
        }
        return QObject::eventFilter(nesne, olay);
    }
};

} // namespace

void denetimKurallariniKur()
{
    static DenetimKurallari* kural = nullptr;
    if (kural || !qApp)
        return;
    kural = new DenetimKurallari(qApp);
    qApp->installEventFilter(kural);
    // Controls polished before the rule existed keep the wheel focus they were given.
    for (QWidget* oge : QApplication::allWidgets())
        if (tekerlekleDegisir(oge) && oge->focusPolicy() == Qt::WheelFocus)
            oge->setFocusPolicy(Qt::StrongFocus);
}

namespace {

constexpr char odakKapsami[] = "nuveloOdakKapsami";
constexpr char kullanilanAlan[] = "nuveloKullanilanAlan";

bool yaziAlani(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

bool icinde(const QWidget* kap, const QWidget* w)
{
    return w && (w == kap || kap->isAncestorOf(w));
}

// The focus inside `denetim`: the application's, or, while another window is in front (a file
// dialog), the one its own window keeps and would get back.
QWidget* icindekiOdak(QWidget* denetim)
{
    QWidget* pencere = denetim->window();
    if (icinde(denetim, QApplication::focusWidget()))
        return QApplication::focusWidget();
    if (pencere && icinde(denetim, pencere->focusWidget()))
        return pencere->focusWidget();
    return nullptr;
}

// Moves the focus `odak` out of `giden`; true when a form page took it.
bool odagiTasi(QWidget* giden, QWidget* odak)
{
    QWidget* pencere = giden->window();
    QWidget* hedef = pencere != giden ? pencere : nullptr;
    bool formda = false;
    // Up to the window itself: a page may be shown as a window of its own.
    for (QWidget* ust = giden->parentWidget(); ust; ust = ust->isWindow() ? nullptr : ust->parentWidget()) {
        if (!ust->property(odakKapsami).toBool())
            continue;
        if (ust->isVisible()) {
            QWidget* alan = ust->property(kullanilanAlan).value<QPointer<QWidget>>();
            hedef = alan && ust->isAncestorOf(alan) && !icinde(giden, alan) && alan->isVisible() &&
                            alan->isEnabled()
                        ? alan
                        : ust;
            formda = true;
        }
        break;
    }
    // Parked on the window itself rather than cleared: a window without a focus widget gives
    // the focus to its first control when it is activated again (after a dialog), and the page
    // scrolls there.
    if (hedef)
        hedef->setFocus(Qt::OtherFocusReason);
    else
        odak->clearFocus();
    return formda;
}

} // namespace

void odakKapsamiYap(QWidget* sayfa)
{
    if (!sayfa || sayfa->property(odakKapsami).toBool())
        return;
    sayfa->setProperty(odakKapsami, true);
    QObject::connect(qApp, &QApplication::focusChanged, sayfa, [sayfa](QWidget*, QWidget* simdi) {
        if (yaziAlani(simdi) && sayfa->isAncestorOf(simdi))
            sayfa->setProperty(kullanilanAlan, QVariant::fromValue(QPointer<QWidget>(simdi)));
    });
}

void odagiGeriVer(QWidget* giden)
{
    if (!giden)
        return;
    if (QWidget* odak = icindekiOdak(giden); odak && odak != giden->window())
        odagiTasi(giden, odak);
}

void kullanimdaAyarla(QWidget* denetim, bool kullanilir, bool gizle)
{
    if (!denetim)
        return;
    QWidget* pencere = denetim->window();
    // The focus may be on a control inside it (a row with its buttons, a card) as well. While
    // another window is in front (a file dialog), the control still holds its own window's focus,
    // which Qt would hand on all the same.
    QWidget* odak = icindekiOdak(denetim);
    // Parked on the window, the focus comes back when the control does; given to a form, it stays
    // with the form, where the clerk may be typing by then.
    if (!kullanilir && odak && odak != pencere && !odagiTasi(denetim, odak))
        denetim->setProperty(odakBekliyor, QVariant::fromValue(QPointer<QWidget>(odak)));
    // Hidden only: a control hidden for one reason and disabled for another (a busy card) keeps
    // its other state.
    if (gizle)
        denetim->setVisible(kullanilir);
    else
        denetim->setEnabled(kullanilir);
    const QVariant bekleyen = denetim->property(odakBekliyor);
    if (!kullanilir || !bekleyen.isValid())
        return;
    const QPointer<QWidget> hedef = bekleyen.value<QPointer<QWidget>>();
    const bool odakBosta = pencere && (!pencere->focusWidget() || pencere->focusWidget() == pencere);
    if (hedef && odakBosta && !(hedef->isVisible() && hedef->isEnabled()))
        return; // still out of use for another reason: it gets the focus back when that ends
    denetim->setProperty(odakBekliyor, QVariant());
    // The clerk may have clicked into a field meanwhile: that focus stays where it is.
    if (hedef && odakBosta)
        hedef->setFocus(Qt::OtherFocusReason);
}

} // namespace nuvelo
