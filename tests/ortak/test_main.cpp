// Shared entry of every test executable: the application object on the offscreen platform, then
// GoogleTest. Engine tests get a QGuiApplication (fonts and painting, no widgets); screen tests a
// QApplication, watched for the focus rule below.
#ifdef NUVELO_TEST_EKRAN
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>
using UygulamaSinifi = QApplication;
#else
#include <QGuiApplication>
using UygulamaSinifi = QGuiApplication;
#endif
#include <gtest/gtest.h>

#ifdef NUVELO_TEST_EKRAN
namespace {

// The rule of `kullanimdaAyarla` (core/ekran/denetim_kurallari.h), kept in every screen test: a
// control taken out of use while it holds the focus gives it to the window or to its form page.
// Qt itself hands the focus of a control it hides or disables on to the next control of the chain,
// and the widget losing it is then already hidden or disabled in its still visible window; the
// helper moves the focus before it hides or disables anything, so that loss never happens through
// it. A Tab key leaves a visible, enabled control; a closing window or popup loses the focus for
// other reasons.
//
// And the rule of `odagiGeriVer`: a widget deleted while it holds the focus leaves its active
// window with no focus at all, so that no key reaches the page. QWidget's destructor clears the
// focus first (a FocusOut with nothing in focus after it) and emits `destroyed` last; a focus that
// was only cleared is forgiven once anything takes the focus again.
class OdakKuraliDenetimi final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() == QEvent::FocusIn) {
            QObject::disconnect(silinmeIzi_);
            return false;
        }
        if (olay->type() != QEvent::FocusOut || !nesne->isWidgetType())
            return false;
        auto* oge = static_cast<QWidget*>(nesne);
        silinmeyiIzle(oge);
        const auto neden = static_cast<QFocusEvent*>(olay)->reason();
        if (neden != Qt::TabFocusReason && neden != Qt::BacktabFocusReason && neden != Qt::OtherFocusReason)
            return false;
        if (oge->isWindow() || !oge->window()->isVisible() || (oge->isVisible() && oge->isEnabled()))
            return false;
        const QWidget* yeni = QApplication::focusWidget();
        ADD_FAILURE() << "the focus of " << oge->metaObject()->className() << " \""
                      << oge->objectName().toStdString() << "\" was handed on by Qt to "
                      << (yeni ? yeni->metaObject()->className() + std::string(" \"") +
                                     yeni->objectName().toStdString() + "\""
                               : std::string("nothing"))
                      << " as it was " << (oge->isVisible() ? "disabled" : "hidden")
                      << ": take it out of use through kullanimdaAyarla";
        return false;
    }

private:
    // A focus lost to nothing in an active window: if the widget that lost it is being deleted,
    // its `destroyed` comes before any other focus change.
    void silinmeyiIzle(QWidget* oge)
    {
        QObject::disconnect(silinmeIzi_);
        QWidget* pencere = oge->window();
        if (oge->isWindow() || QApplication::focusWidget() || QApplication::activeWindow() != pencere)
            return;
        const std::string ad = oge->objectName().toStdString();
        silinmeIzi_ = QObject::connect(oge, &QObject::destroyed, [ad, pencere = QPointer<QWidget>(pencere)] {
            if (!pencere || !pencere->isVisible() || QApplication::activeWindow() != pencere ||
                QApplication::focusWidget())
                return;
            ADD_FAILURE() << "the widget \"" << ad << "\" held the focus when it was deleted and left "
                          << pencere->metaObject()->className() << " \""
                          << pencere->objectName().toStdString()
                          << "\" with no focus: give it back through odagiGeriVer first";
        });
    }

    QMetaObject::Connection silinmeIzi_;
};

} // namespace
#endif

#ifdef __SANITIZE_ADDRESS__
// A sanitizer build (NUVELO_TARAMA) stops at the first fault, undefined behaviour included. Leaks
// are not looked for: Qt and fontconfig keep their caches to the end of the process on purpose.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0:halt_on_error=1";
}
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:suppressions=" NUVELO_KAYNAK_DIZINI
           "/tests/ortak/ubsan-bastirmalari.txt";
}
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    UygulamaSinifi uygulama(argc, argv);
    UygulamaSinifi::setOrganizationName(QStringLiteral("Derava"));
    UygulamaSinifi::setApplicationName(QStringLiteral("Nuvelo"));
#ifdef NUVELO_TEST_EKRAN
    OdakKuraliDenetimi odakKurali;
    uygulama.installEventFilter(&odakKurali);
#endif
    return RUN_ALL_TESTS();
}
