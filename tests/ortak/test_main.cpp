// Shared entry of every test executable: the application object on the offscreen platform, then
// GoogleTest. Engine tests get a QGuiApplication (fonts and painting, no widgets); screen tests a
// QApplication, watched for the focus rule below.
#ifdef NUVELO_TEST_EKRAN
#include <QApplication>
#include <QFocusEvent>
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
// control taken out of use while it holds the focus gives it to the window. Qt itself hands the
// focus of a control it hides or disables on to the next control of the chain, and the widget
// losing it is then already hidden or disabled in its still visible window; the helper parks the
// focus before it hides or disables anything, so that loss never happens through it. A Tab key
// leaves a visible, enabled control; a closing window or popup loses the focus for other reasons.
class OdakKuraliDenetimi final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() != QEvent::FocusOut || !nesne->isWidgetType())
            return false;
        const auto neden = static_cast<QFocusEvent*>(olay)->reason();
        if (neden != Qt::TabFocusReason && neden != Qt::BacktabFocusReason && neden != Qt::OtherFocusReason)
            return false;
        const auto* oge = static_cast<QWidget*>(nesne);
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
