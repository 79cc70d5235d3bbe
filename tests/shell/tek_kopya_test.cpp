// Two starts of the program on one data folder: the second asks the first to come forward and
// ends before it touches the folder, so nothing the first one stored is overwritten; a lock left
// by a copy that was killed does not keep the next start out.
#include "core/ayarlar.h"
#include "core/sqlite.h"
#include "shell/tek_kopya.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace nuvelo;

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

    QProcess* baslat()
    {
        auto* p = new QProcess;
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ortam.insert(QStringLiteral("NUVELO_VERI_KLASORU"), veri.path());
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

TEST(TekKopya, SunucuAdiKlasordenGelir)
{
    EXPECT_EQ(tekKopyaSunucuAdi(QStringLiteral("/a/b")), tekKopyaSunucuAdi(QStringLiteral("/a/b/")));
    EXPECT_NE(tekKopyaSunucuAdi(QStringLiteral("/a/b")), tekKopyaSunucuAdi(QStringLiteral("/a/c")));
    EXPECT_TRUE(tekKopyaSunucuAdi(QStringLiteral("/a/b")).startsWith(QStringLiteral("nuvelo-")));
}

} // namespace
