// Shared entry of every test executable: a QApplication on the offscreen platform, then GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication uygulama(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Derava"));
    QApplication::setApplicationName(QStringLiteral("Nuvelo"));
    return RUN_ALL_TESTS();
}
