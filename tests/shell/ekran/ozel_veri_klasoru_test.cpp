// The data folder holds customers' names and phones: on Linux the start-up makes it and the
// database private to the user, whatever the umask.
#include "ortak/ekran_yardimci.h"
#include "shell/ekran/ana_ekran.h"
#include "shell/ekran/uygulama.h"

#include <QFileInfo>

namespace nuvelo::test {
namespace {

constexpr QFile::Permissions baskalari = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

TEST(OzelVeriKlasoru, VeriKlasoruVeVeritabaniYalnizcaKullanicinin)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "file modes are a Unix matter";
#endif
    ekranOrtaminiHazirla();
    QTemporaryDir dizin;
    for (const bool onceVar : {false, true}) {
        SCOPED_TRACE(onceVar ? "older, open folder" : "new folder");
        const QString klasor =
            dizin.filePath(onceVar ? QStringLiteral("eski/Nuvelo") : QStringLiteral("Derava/Nuvelo"));
        if (onceVar) {
            ASSERT_TRUE(QDir().mkpath(klasor));
            QFile::setPermissions(klasor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                              QFile::ExeOther);
        }
        UygulamaSecenekleri s;
        s.veriKlasoru = klasor;
        auto kok = std::make_unique<Uygulama>(std::move(s));
        kok->show();
        BEKLE_DOGRU(qobject_cast<AnaEkran*>(kok->ekran()));
        EXPECT_EQ(QFileInfo(klasor).permissions() & baskalari, QFile::Permissions())
            << std::hex << int(QFileInfo(klasor).permissions());
        const QString vt = QDir(klasor).filePath(QStringLiteral("nuvelo.db"));
        ASSERT_TRUE(QFile::exists(vt));
        EXPECT_EQ(QFileInfo(vt).permissions() & baskalari, QFile::Permissions())
            << std::hex << int(QFileInfo(vt).permissions());
    }
}

} // namespace
} // namespace nuvelo::test
