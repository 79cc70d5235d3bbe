// Running programs: arguments arrive unchanged (no shell), exit codes are results, a missing
// program is an error; a restart leaves exactly the new instance.
#include "platform/platform_islevleri.h"

#include "ortak/bekle.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

// Each argument ends at its NUL, so "a", NUL, NUL gives "a" and an empty argument. Bytes after the
// last NUL would be dropped.
QStringList yankiAyristir(const QByteArray& cikti)
{
    QStringList argumanlar;
    qsizetype bas = 0;
    for (qsizetype i = 0; i < cikti.size(); ++i) {
        if (cikti[i] == '\0') {
            argumanlar << QString::fromUtf8(cikti.mid(bas, i - bas));
            bas = i + 1;
        }
    }
    return argumanlar;
}

TEST(ProgramCalistir, ArgumanlarKabuktanGecmedenAynenUlasir)
{
    QTemporaryDir klasor;
    const QString iz = klasor.filePath(QStringLiteral("kabuk-calisti"));
    // The first three would create the file iz if a shell read them. The others would be expanded,
    // split or unquoted, and the empty one would vanish.
    const QStringList argumanlar{
        QStringLiteral("$(touch %1)").arg(iz),
        QStringLiteral("; touch %1").arg(iz),
        QStringLiteral("`touch %1`").arg(iz),
        QStringLiteral("a && b | c > d"),
        QStringLiteral("\"tırnak\" 'tek' \\ters"),
        QStringLiteral("/home/gişe 1/PDF Çıktıları/F-2026-12.pdf"),
        QStringLiteral("*"),
        QStringLiteral("$HOME"),
        QString(),
        QStringLiteral("satır\nsonu"),
    };
    const ProgramSonucu sonuc =
        test::bekle(programCalistir(QStringLiteral(NUVELO_ARGUMAN_YANKISI), argumanlar));
    EXPECT_EQ(sonuc.cikisKodu, 0);
    EXPECT_FALSE(sonuc.coktu);
    EXPECT_EQ(yankiAyristir(sonuc.cikti), argumanlar);
    // Equal arguments do not prove that no command ran on the way; the missing file does.
    EXPECT_FALSE(QFile::exists(iz));
}

TEST(ProgramCalistir, SifirOlmayanCikisKoduHataDegil)
{
    // The child inherits this variable, so it is set before the start and removed once the result
    // is in; left behind, it would change the exit code of later runs of the helper.
    qputenv("ARGUMAN_YANKISI_KODU", "7");
    const ProgramSonucu sonuc =
        test::bekle(programCalistir(QStringLiteral(NUVELO_ARGUMAN_YANKISI), {QStringLiteral("x")}));
    qunsetenv("ARGUMAN_YANKISI_KODU");
    EXPECT_EQ(sonuc.cikisKodu, 7);
    EXPECT_EQ(yankiAyristir(sonuc.cikti), QStringList{QStringLiteral("x")});

    // $$ is the shell's own process number, so it ends by a signal. That too is a result, marked
    // by coktu, and not an exception.
    const ProgramSonucu coken = test::bekle(
        programCalistir(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("kill -KILL $$")}));
    EXPECT_TRUE(coken.coktu);
}

TEST(ProgramCalistir, AramaYolundakiProgramBulunur)
{
    // printf repeats its format while arguments remain, so "%s|" gives "a b|" and then "ç|". An
    // argument split at its blank would show as one more bar.
    const ProgramSonucu sonuc = test::bekle(programCalistir(
        QStringLiteral("printf"), {QStringLiteral("%s|"), QStringLiteral("a b"), QStringLiteral("ç")}));
    EXPECT_EQ(sonuc.cikisKodu, 0);
    EXPECT_EQ(QString::fromUtf8(sonuc.cikti), QStringLiteral("a b|ç|"));
}

TEST(ProgramCalistir, BaslatilamayanProgramHataVerir)
{
    // A name not on the search path, a full path that does not exist, and an empty name must fail
    // in the same way.
    for (const QString& program :
         {QStringLiteral("nuvelo-olmayan-program-41"), QStringLiteral("/yok/klasor/program"), QString()}) {
        try {
            test::bekle(programCalistir(program, {QStringLiteral("x")}));
            ADD_FAILURE() << "hata bekleniyordu: " << program.toStdString();
        } catch (const ProgramCalistirmaHatasi& e) {
            EXPECT_EQ(e.program(), program);
            // An empty name would leave the message without a subject, so it says "program" there,
            // while e.program() still returns the empty name.
            const QString ad = program.isEmpty() ? QStringLiteral("program") : program;
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(ad + QStringLiteral(" başlatılamadı (")))
                << e.what();
        }
    }
    // The detached start throws from the call itself; there is no task to wait for.
    EXPECT_THROW(ayrikBaslat(QStringLiteral("/yok/klasor/program"), {}), ProgramCalistirmaHatasi);
}

TEST(ProgramCalistir, YenidenBaslatmaYalnizYeniOrnegiBirakir)
{
    QTemporaryDir klasor;
    const QString kayit = klasor.filePath(QStringLiteral("kayit.txt"));
    QProcessEnvironment cevre = QProcessEnvironment::systemEnvironment();
    // The new instance inherits this variable from the first, so both write to one file. The
    // helper tells the runs apart by whether that file is still empty.
    cevre.insert(QStringLiteral("NUVELO_YENIDEN_DOSYA"), kayit);
    QProcess ilk;
    ilk.setProcessEnvironment(cevre);
    ilk.start(QStringLiteral(NUVELO_YENIDEN_BASLATICI), {QStringLiteral("ilk-calisma-argumani")});
    ASSERT_TRUE(ilk.waitForFinished(30000));
    EXPECT_EQ(ilk.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ilk.exitCode(), 0);

    // The file is opened anew on each call, since other processes append to it while the test
    // waits; one that cannot be opened counts as no lines.
    auto satirlar = [&] {
        QFile dosya(kayit);
        return dosya.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(dosya.readAll()).split('\n', Qt::SkipEmptyParts)
                   : QStringList{};
    };
    // The new instance is a process of its own; only its line in the file shows that it ran.
    EXPECT_TRUE(QTest::qWaitFor([&] { return satirlar().size() >= 3; }, 20000))
        << satirlar().join('|').toStdString();
    // Read once more so that all checks below see one state, and asserted to be exactly three
    // lines before any is indexed.
    const QStringList s = satirlar();
    ASSERT_EQ(s.size(), 3) << s.join('|').toStdString();
    EXPECT_TRUE(s[0].startsWith(QStringLiteral("ilk ")));
    // Skips the four characters of "ilk ", so "ilk 812" leaves "812".
    const QString eskiKimlik = s[0].mid(4);
    EXPECT_TRUE(s.contains(QStringLiteral("kanca ") + eskiKimlik)) << s.join('|').toStdString();
    // The first line is written before the restart, but the exit hook and the new instance run in
    // different processes, so either of their lines may come second.
    const QString ikinci = s[1].startsWith(QStringLiteral("ikinci ")) ? s[1] : s[2];
    const QStringList parcalar = ikinci.split(' ');
    ASSERT_EQ(parcalar.size(), 3) << ikinci.toStdString();
    EXPECT_NE(parcalar[1], eskiKimlik);
    // The count is argc, which includes the program's own name, so 1 means that the first run's
    // argument was not passed on.
    EXPECT_EQ(parcalar[2], QStringLiteral("1")) << "the new instance gets no arguments";
}

} // namespace
