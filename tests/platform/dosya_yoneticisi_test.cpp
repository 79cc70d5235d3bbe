// The desktop's opener that shows a saved PDF and the log folder is installed by scripts/deps and
// starts: without it "Kayıt klasörünü aç" fails and a PDF saved by the PDF printer never opens.
#include "platform/platform_islevleri.h"

#include "ortak/bekle.h"
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace nuvelo;

TEST(DosyaYoneticisi, KuruluVeCalisir)
{
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "the Windows opener is the shell's";
#endif
    const QString program = dosyaYoneticisi();
    ASSERT_FALSE(QStandardPaths::findExecutable(program).isEmpty())
        << program.toStdString() << " kurulu değil";
    const ProgramSonucu sonuc = test::bekle(programCalistir(program, {QStringLiteral("--version")}));
    EXPECT_FALSE(sonuc.coktu);
    EXPECT_EQ(sonuc.cikisKodu, 0) << sonuc.hataCiktisi.toStdString();

    // A fresh machine gets it from the package list.
    QFile deps(QStringLiteral(NUVELO_KAYNAK_DIZINI "/scripts/deps"));
    ASSERT_TRUE(deps.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(deps.readAll()).contains(QStringLiteral(" xdg-utils")));
}
