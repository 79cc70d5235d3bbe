// The data folder holds customers' names and phones: on Linux the start-up makes it and the
// database private to the user, whatever the umask, and every file it makes there is private from
// its creation.
#include "ortak/ekran_yardimci.h"
#include "ortak/izin_denetimi.h"
#include "ortak/olusturma_izleyici.h"
#include "shell/ekran/acilis_hatasi_ekrani.h"
#include "shell/ekran/ana_ekran.h"
#include "shell/ekran/uygulama.h"

#include <QDirIterator>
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

// A first start in a private folder under the usual umask: nothing it makes there (the book, the
// log, the copies and their folders) is made open and narrowed afterwards, and all of it is the
// user's alone when the home shell shows.
TEST(OzelVeriKlasoru, AcilistaYapilanHerDosyaYaratildigiAndaOzel)
{
    ekranOrtaminiHazirla();
    const OlaganMaske maske;
    QTemporaryDir klasor;
    OlusturmaIzleyici izleyici({klasor.path()});
    ASSERT_TRUE(izleyici.hazir());
    UygulamaSecenekleri s;
    s.veriKlasoru = klasor.path();
    auto kok = std::make_unique<Uygulama>(std::move(s));
    kok->show();
    BEKLE_DOGRU(qobject_cast<AnaEkran*>(kok->ekran()));
    EXPECT_TRUE(izleyici.adlar(IN_CREATE).contains(QStringLiteral("nuvelo.db")));
    EXPECT_EQ(izleyici.sonradanDegisenler(), QStringList()) << "a mode was changed after the file was made";
    for (QDirIterator i(klasor.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
         i.hasNext();) {
        const QFileInfo f = i.nextFileInfo();
        EXPECT_EQ(dosyaKipi(f.filePath()), f.isDir() ? 0700 : 0600) << f.filePath().toStdString();
    }
}

// A data folder the user made read-only stays so: making it private takes rights away and gives
// none back, and the start-up stops with its own words instead of writing there.
TEST(OzelVeriKlasoru, SaltOkunurVeriKlasoruSaltOkunurKalirYazilamadigiSoylenir)
{
    ekranOrtaminiHazirla();
    QTemporaryDir dizin;
    const QString klasor = dizin.filePath(QStringLiteral("Nuvelo"));
    ASSERT_TRUE(QDir().mkdir(klasor));
    ASSERT_TRUE(
        QFile::setPermissions(klasor, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser));
    // The start-up's folder step runs on this thread.
    const IzinDenetimi izin;
    // access(2) would answer with root's permitted rights; only a real write tells.
    if (QFile deneme(QDir(klasor).filePath(QStringLiteral("deneme"))); deneme.open(QIODevice::WriteOnly)) {
        deneme.remove();
        GTEST_SKIP() << "bu iş parçacığı dosya kiplerini aşabiliyor: salt okunur klasör denemesi yapılamaz";
    }
    UygulamaSecenekleri s;
    s.veriKlasoru = klasor;
    auto kok = std::make_unique<Uygulama>(std::move(s));
    kok->show();
    BEKLE_DOGRU(qobject_cast<AcilisHatasiEkrani*>(kok->ekran()) || qobject_cast<AnaEkran*>(kok->ekran()));
    auto* hata = qobject_cast<AcilisHatasiEkrani*>(kok->ekran());
    ASSERT_TRUE(hata) << "the program went on in a folder the user made read-only";
    EXPECT_TRUE(hata->hataMetni().contains(QStringLiteral("Veri klasörüne yazılamıyor: ") +
                                           QDir::toNativeSeparators(klasor)))
        << hata->hataMetni().toStdString();
    EXPECT_EQ(dosyaKipi(klasor), 0500) << std::oct << dosyaKipi(klasor);
    EXPECT_EQ(QDir(klasor).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
} // namespace nuvelo::test
