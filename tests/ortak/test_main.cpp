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
