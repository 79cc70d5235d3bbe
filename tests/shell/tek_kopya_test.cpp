// Two starts of the program on one data folder: the second asks the first to come forward and
// ends before it touches the folder, so nothing the first one stored is overwritten; a lock left
// by a copy that was killed does not keep the next start out, nor is it taken for a running copy
// where the folder cannot be written.
#include "core/ayarlar.h"
#include "core/sqlite.h"
#include "ortak/olusturma_izleyici.h"
#include "shell/tek_kopya.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <functional>

namespace {

using namespace nuvelo;

// A data folder on a disk that became read-only after a crash left its lock there: a tmpfs that
// holds the lock of a process that has ended, mounted read-only again. Root writes through file
// modes, so a chmod would not do. hazir() is false where mounting is refused.
class KilitliSaltOkunurKlasor
{
public:
    KilitliSaltOkunurKlasor()
    {
        const QByteArray yol = QFile::encodeName(dizin_.path());
        if (::mount("tmpfs", yol.constData(), "tmpfs", 0, "size=64k") != 0)
            return;
        bagli_ = true;
        QProcess biten;
        biten.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
        biten.waitForStarted(10000);
        const qint64 olu = biten.processId();
        biten.waitForFinished(10000);
        QFile kilit(dizin_.filePath(QStringLiteral("nuvelo.kilit")));
        hazir_ = olu > 0 && kilit.open(QIODevice::WriteOnly) &&
                 kilit.write(QByteArray::number(olu) + "\nnuvelo\n" + QSysInfo::machineHostName().toUtf8() +
                             "\n") > 0;
        kilit.close();
        hazir_ = hazir_ && ::mount(nullptr, yol.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~KilitliSaltOkunurKlasor()
    {
        if (bagli_)
            ::umount2(QFile::encodeName(dizin_.path()).constData(), MNT_DETACH);
    }
    KilitliSaltOkunurKlasor(const KilitliSaltOkunurKlasor&) = delete;
    KilitliSaltOkunurKlasor& operator=(const KilitliSaltOkunurKlasor&) = delete;

    bool hazir() const { return hazir_; }
    QString yol() const { return dizin_.path(); }

private:
    QTemporaryDir dizin_;
    bool bagli_ = false;
    bool hazir_ = false;
};

class TekKopyaSureci : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(veri.isValid()); }

    void TearDown() override
    {
        for (QProcess* p : surecler) {
            p->kill();
            p->waitForFinished(10000);
            delete p;
        }
    }

    QProcess* baslat(const QString& klasor = {})
    {
        auto* p = new QProcess;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ortam.insert(QStringLiteral("NUVELO_VERI_KLASORU"), klasor.isEmpty() ? veri.path() : klasor);
        p->setProcessEnvironment(ortam);
        p->start(QStringLiteral(NUVELO_PROGRAMI));
        surecler << p;
        return p;
    }

    QString gunluk() const
    {
        QString metin;
        for (const QFileInfo& f : QDir(veri.filePath(QStringLiteral("log"))).entryInfoList(QDir::Files)) {
            QFile dosya(f.filePath());
            if (dosya.open(QIODevice::ReadOnly))
                metin += QString::fromUtf8(dosya.readAll());
        }
        return metin;
    }

    static bool bekle(const std::function<bool()>& kosul, int ms = 60000)
    {
        QElapsedTimer sure;
        sure.start();
        while (!kosul()) {
            if (sure.elapsed() > ms)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    std::optional<QString> altNot()
    {
        try {
            sqlite::Baglanti db(veri.filePath(QStringLiteral("nuvelo.db")));
            return ayarOku(db, QStringLiteral("fis_alt_notu"));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    QTemporaryDir veri;
    QList<QProcess*> surecler;
};

const QString baslatildi = QStringLiteral("[BILGI] [genel] Uygulama başlatıldı");

TEST_F(TekKopyaSureci, IkinciAcilisIlkiniOneGetirirVeAyarlaraDokunmaz)
{
    QProcess* a = baslat();
    ASSERT_TRUE(a->waitForStarted());
    // A has reached its home shell once the settings table holds its rows; it then stores a note.
    ASSERT_TRUE(bekle([&] {
        return gunluk().contains(baslatildi) && QFileInfo::exists(veri.filePath(QStringLiteral("nuvelo.db")));
    }));
    ASSERT_TRUE(bekle([&] {
        try {
            sqlite::Baglanti db(veri.filePath(QStringLiteral("nuvelo.db")));
            ayarYaz(db, QStringLiteral("fis_alt_notu"), QStringLiteral("A-NOTU"));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }));

    QProcess* b = baslat();
    ASSERT_TRUE(b->waitForFinished(30000));
    EXPECT_EQ(b->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(b->exitCode(), 0) << b->readAllStandardError().toStdString();
    EXPECT_EQ(a->state(), QProcess::Running);
    EXPECT_TRUE(bekle(
        [&] { return gunluk().contains(QStringLiteral("İkinci açılış isteği: pencere öne getirildi")); },
        10000));
    EXPECT_EQ(gunluk().count(baslatildi), 1) << gunluk().toStdString();
    EXPECT_EQ(altNot(), QStringLiteral("A-NOTU"));

    // A dies without releasing its lock: the next start takes the folder over.
    a->kill();
    ASSERT_TRUE(a->waitForFinished(10000));
    ASSERT_TRUE(QFileInfo::exists(veri.filePath(QStringLiteral("nuvelo.kilit"))));
    QProcess* c = baslat();
    ASSERT_TRUE(c->waitForStarted());
    EXPECT_TRUE(bekle([&] { return gunluk().count(baslatildi) == 2; })) << gunluk().toStdString();
    EXPECT_EQ(c->state(), QProcess::Running);
    EXPECT_EQ(altNot(), QStringLiteral("A-NOTU"));
}

// The data folder, the parents it has to make and the lock in it are the user's alone from their
// creation: nothing is made open and narrowed afterwards.
TEST(TekKopya, VeriKlasoruVeKilidiYaratildigiAndaOzel)
{
    const test::OlaganMaske maske;
    QTemporaryDir kok;
    test::OlusturmaIzleyici izleyici({kok.path()});
    ASSERT_TRUE(izleyici.hazir());
    const QString klasor = kok.filePath(QStringLiteral("Derava/Nuvelo"));
    {
        TekKopya tek(klasor);
        EXPECT_EQ(tek.al(), TekKopya::Sonuc::alindi);
        EXPECT_EQ(test::dosyaKipi(QDir(klasor).filePath(QStringLiteral("nuvelo.kilit"))), 0600);
    }
    EXPECT_EQ(test::dosyaKipi(kok.filePath(QStringLiteral("Derava"))), 0700);
    EXPECT_EQ(test::dosyaKipi(klasor), 0700);
    EXPECT_EQ(izleyici.sonradanDegisenler(), QStringList());
}

// A lock a crash left in a folder on a disk that has since become read-only cannot be removed; no
// copy holds it, so the start goes on and its first step says the folder cannot be written,
// instead of "already open". Root writes through file modes, so the disk is a tmpfs mounted
// read-only after the lock was put there.
TEST(TekKopya, SaltOkunurKlasordekiEskiKilitCalisanKopyaSayilmaz)
{
    KilitliSaltOkunurKlasor klasor;
    if (!klasor.hazir())
        GTEST_SKIP() << "tmpfs bağlanamadı: salt okunur disk denemesi bu makinede yapılamaz";
    TekKopya tek(klasor.yol());
    EXPECT_EQ(tek.al(), TekKopya::Sonuc::kilitsiz);
}

// The second copy starts while the first has taken the lock and is not listening yet: it asks
// again during its wait, and the first, once listening, is brought forward.
TEST(TekKopya, AcilmaktaOlanKopyayaBeklerkenYenidenSorulur)
{
    QTemporaryDir klasor;
    QLockFile ilkininKilidi(klasor.filePath(QStringLiteral("nuvelo.kilit")));
    ASSERT_TRUE(ilkininKilidi.tryLock(0));

    std::optional<TekKopya::Sonuc> sonuc;
    QThread* ikinci = QThread::create([&] { sonuc = TekKopya(klasor.path()).al(); });
    ikinci->start();

    // The first copy comes up: its listener opens a moment after the second copy's first knock.
    QLocalServer sunucu;
    int istekler = 0;
    QObject::connect(&sunucu, &QLocalServer::newConnection, &sunucu, [&] {
        while (QLocalSocket* b = sunucu.nextPendingConnection()) {
            QObject::connect(b, &QLocalSocket::readyRead, b, [b, &istekler] {
                if (b->canReadLine() && b->readLine() == "one-getir\n") {
                    ++istekler;
                    b->write("tamam\n");
                    b->flush();
                }
            });
        }
    });
    QTimer::singleShot(300, &sunucu, [&] { ASSERT_TRUE(sunucu.listen(tekKopyaSunucuAdi(klasor.path()))); });
    QEventLoop dongu;
    QObject::connect(ikinci, &QThread::finished, &dongu, &QEventLoop::quit);
    if (!ikinci->isFinished())
        dongu.exec();
    delete ikinci;

    ASSERT_TRUE(sonuc);
    EXPECT_EQ(*sonuc, TekKopya::Sonuc::oneGetirildi);
    EXPECT_EQ(istekler, 1);
}

// The whole program on that folder: its error screen says the folder cannot be written, where it
// used to say that Nuvelo was already open while no copy ran.
TEST_F(TekKopyaSureci, SaltOkunurKlasordekiEskiKilitteKlasoreYazilamadigiSoylenir)
{
    KilitliSaltOkunurKlasor klasor;
    if (!klasor.hazir())
        GTEST_SKIP() << "tmpfs bağlanamadı: salt okunur disk denemesi bu makinede yapılamaz";
    QProcess* p = baslat(klasor.yol());
    ASSERT_TRUE(p->waitForStarted());
    QString cikti;
    EXPECT_TRUE(bekle(
        [&] {
            p->waitForReadyRead(100);
            cikti += QString::fromUtf8(p->readAllStandardError());
            return cikti.contains(QStringLiteral("Veri klasörüne yazılamıyor: ") + klasor.yol());
        },
        30000))
        << cikti.toStdString();
    EXPECT_FALSE(cikti.contains(QStringLiteral("zaten açık")));
}

TEST(TekKopya, SunucuAdiKlasordenGelir)
{
    EXPECT_EQ(tekKopyaSunucuAdi(QStringLiteral("/a/b")), tekKopyaSunucuAdi(QStringLiteral("/a/b/")));
    EXPECT_NE(tekKopyaSunucuAdi(QStringLiteral("/a/b")), tekKopyaSunucuAdi(QStringLiteral("/a/c")));
    EXPECT_TRUE(tekKopyaSunucuAdi(QStringLiteral("/a/b")).startsWith(QStringLiteral("nuvelo-")));
}

} // namespace
