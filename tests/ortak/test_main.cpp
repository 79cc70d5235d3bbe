// Shared entry of every test executable: the application object on the offscreen platform, then
// GoogleTest. Engine tests get a QGuiApplication (fonts and painting, no widgets); screen tests a
// QApplication.
#ifdef NUVELO_TEST_EKRAN
#include <QApplication>
using UygulamaSinifi = QApplication;
#else
#include <QGuiApplication>
using UygulamaSinifi = QGuiApplication;
#endif
#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
