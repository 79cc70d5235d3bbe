#include "ortak/pdf_modulsuz.h"

#include "ortak/test_yardimci.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace nuvelo::test {

namespace {
constexpr auto isaretDegiskeni = "NUVELO_TEST_PDF_MODULSUZ";
}

bool pdfModulsuzSurecMi()
{
    return qEnvironmentVariableIsSet(isaretDegiskeni);
}

void pdfModulsuzCalistir()
{
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    const QDir veri(veriDizini());
    // Links, not copies: the loader names a library by the path it was found under.
    for (const QString& ad : veri.entryList({QStringLiteral("lib*.so")}, QDir::Files)) {
        if (ad != QStringLiteral("libnuvelo_pdf.so")) {
            ASSERT_TRUE(QFile::link(veri.filePath(ad), klasor.filePath(ad))) << ad.toStdString();
        }
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QString::fromLatin1(isaretDegiskeni), QStringLiteral("1"));
    // Searched before the programs' RUNPATH.
    ortam.insert(QStringLiteral("LD_LIBRARY_PATH"), klasor.path());
    QProcess surec;
    surec.setProcessEnvironment(ortam);
    surec.setProcessChannelMode(QProcess::MergedChannels);
    surec.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))});
    ASSERT_TRUE(surec.waitForFinished(120'000));
    const QString cikti = QString::fromUtf8(surec.readAll());
    EXPECT_EQ(surec.exitCode(), 0) << cikti.toStdString();
    EXPECT_TRUE(cikti.contains(QStringLiteral("[  PASSED  ] 1 test."))) << cikti.toStdString();
}

} // namespace nuvelo::test
