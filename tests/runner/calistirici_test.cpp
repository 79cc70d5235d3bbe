// The built program, copied into a folder of its own: what it does with its data folder, the
// application library and its entry, and how it ends.
#include "engine_project.h"
#include "pencere_kurallari.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// How far the copied program can get: without a data folder, with the folder but no library, or
// with one of three built libraries in place. The fixture turns the value into files on disk.
enum class Kutuphane { klasorYok, yok, girissiz, deneme, hatali };

struct Calisma
{
    // Stays -1 when the program crashed, so a crash cannot be mistaken for the deliberate exit
    // code 1.
    int cikisKodu = -1;
    QString hataCiktisi;
    // Empty when the application wrote no report, which is the expected result of a failed start.
    QJsonObject rapor;
};

class CalistiriciTest : public ::testing::Test
{
protected:
    // Sets up the program's folder for the given case, runs the program to its end and gathers
    // exit code, error output and report. It may be called several times in one test, so it first
    // removes what the previous call put in place. Failures are recorded with EXPECT, and the run
    // continues.
    Calisma calistir(Kutuphane kutuphane, const QStringList& argumanlar = {},
                     const QList<QPair<QString, QString>>& ortam = {})
    {
        const QString program = klasor.filePath(QStringLiteral("nuvelo"));
        // QFile::copy refuses to overwrite, so the copy from an earlier call has to go first.
        QFile::remove(program);
        EXPECT_TRUE(QFile::copy(QStringLiteral(NUVELO_PROGRAMI), program));
        QFile::setPermissions(program, QFile::permissions(QStringLiteral(NUVELO_PROGRAMI)));
        // Clears the library and icons of an earlier call; without this the case with no data
        // folder would still find one.
        QDir(klasor.filePath(QStringLiteral("data"))).removeRecursively();
        if (kutuphane != Kutuphane::klasorYok)
            QDir(klasor.path()).mkpath(QStringLiteral("data"));
        // Asking EngineProjectForProgram for the path keeps the platform's library name out of the
        // fixture.
        const QString kutuphaneYolu =
            nuvelo::EngineProjectForProgram(klasor.path(), {}, nuvelo::GpuPreference::NoPreference)
                .applicationLibraryPath;
        QFile::remove(kutuphaneYolu);
        // The two cases without a library match no branch here, so nothing is copied for them.
        if (kutuphane == Kutuphane::girissiz) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(NUVELO_GIRISSIZ_KUTUPHANE), kutuphaneYolu));
        } else if (kutuphane == Kutuphane::deneme) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(NUVELO_DENEME_UYGULAMASI), kutuphaneYolu));
        } else if (kutuphane == Kutuphane::hatali) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(NUVELO_HATALI_UYGULAMA), kutuphaneYolu));
        }
        // The missing-folder case is left out because mkpath would create the data folder again.
        if (kutuphane != Kutuphane::klasorYok) {
            // The program's icon set, as the build copies it into the data folder.
            QDir(klasor.path()).mkpath(QStringLiteral("data/assets/simge"));
            for (const char* boyut : {"16", "32", "256"})
                QFile::copy(QStringLiteral(NUVELO_KAYNAK_DIZINI "/assets/simge/nuvelo_%1.png")
                                .arg(QLatin1String(boyut)),
                            klasor.filePath(
                                QStringLiteral("data/assets/simge/nuvelo_%1.png").arg(QLatin1String(boyut))));
        }

        const QString raporYolu = klasor.filePath(QStringLiteral("rapor.json"));
        // Starts from the test's own environment, then overrides what would make the result depend
        // on the machine.
        QProcessEnvironment cevre = QProcessEnvironment::systemEnvironment();
        cevre.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        cevre.insert(QStringLiteral("NUVELO_DENEME_RAPORU"), raporYolu);
        cevre.insert(QStringLiteral("NUVELO_DENEME_VERI"), klasor.filePath(QStringLiteral("veri")));
        // A GPU choice set on the developer's machine would otherwise reach the program and change
        // its trace and report.
        cevre.remove(QStringLiteral("NUVELO_GPU"));
        cevre.remove(QStringLiteral("DRI_PRIME"));
        // Applied last so that a test can override the defaults above, as the case with an unknown
        // platform plugin does.
        for (const auto& [ad, deger] : ortam)
            cevre.insert(ad, deger);
        QProcess surec;
        surec.setProcessEnvironment(cevre);
        surec.start(program, argumanlar);
        // False after 30 seconds, and also when the program could not be started at all.
        EXPECT_TRUE(surec.waitForFinished(30000));
        Calisma sonuc;
        // exitCode() has a meaning only after a normal exit, so a crash is mapped to -1.
        sonuc.cikisKodu = surec.exitStatus() == QProcess::NormalExit ? surec.exitCode() : -1;
        sonuc.hataCiktisi = QString::fromUtf8(surec.readAllStandardError());
        QFile rapor(raporYolu);
        if (rapor.open(QIODevice::ReadOnly))
            sonuc.rapor = QJsonDocument::fromJson(rapor.readAll()).object();
        return sonuc;
    }

    // Google Test builds a new fixture for each test, so no two tests share this folder. It lives
    // until the test ends, which lets a test read the log files after calistir returns.
    QTemporaryDir klasor;
};

// The rows follow the start-up step by step: data folder, library, entry symbol, the entry's
// return value, main window. Each failure must end with code 1 and its own message on standard
// error.
TEST_F(CalistiriciTest, BaslatilamayincaBirIleVeAciklamaylaBiter)
{
    struct Durum
    {
        Kutuphane kutuphane;
        QList<QPair<QString, QString>> ortam;
        // Only the fixed beginning where a path or a platform detail follows, hence the search
        // with contains.
        QString mesaj;
    };
    const Durum durumlar[] = {
        {Kutuphane::klasorYok, {}, QStringLiteral("nuvelo: veri klasörü bulunamadı: ")},
        {Kutuphane::yok, {}, QStringLiteral("nuvelo: uygulama kütüphanesi bulunamadı: ")},
        {Kutuphane::girissiz, {}, QStringLiteral("nuvelo: uygulama girişi bulunamadı: nuveloUygulamaGirisi")},
        {Kutuphane::deneme,
         {{QStringLiteral("NUVELO_DENEME_GIRIS_KODU"), QStringLiteral("3")}},
         QStringLiteral("nuvelo: uygulama başlatılamadı: giriş 3 ile döndü")},
        {Kutuphane::deneme,
         {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("olmayan-platform")}},
         QStringLiteral("nuvelo: ana pencere oluşturulamadı: ")},
    };
    for (const auto& d : durumlar) {
        const Calisma c = calistir(d.kutuphane, {}, d.ortam);
        EXPECT_EQ(c.cikisKodu, 1) << d.mesaj.toStdString();
        EXPECT_TRUE(c.hataCiktisi.contains(d.mesaj)) << c.hataCiktisi.toStdString();
        // No report means that the application did not get as far as writing one.
        EXPECT_TRUE(c.rapor.isEmpty());
    }
}

TEST_F(CalistiriciTest, PencereKapanincaSifirlaBiterArgumanlarUlasir)
{
    // Covers text outside ASCII, a space inside an argument, a character of four UTF-8 bytes and
    // an empty argument, which must keep its place.
    const QStringList argumanlar{QStringLiteral("--şube=Kadıköy"), QStringLiteral("iki kelime"),
                                 QStringLiteral("🚚"), QString()};
    const Calisma c = calistir(Kutuphane::deneme, argumanlar);
    EXPECT_EQ(c.cikisKodu, 0) << c.hataCiktisi.toStdString();
    EXPECT_EQ(c.rapor.value("baslik").toString(), QStringLiteral("Nuvelo — Derava"));
    // Comparing whole arrays checks order and count too, and shows that the program name is not
    // passed on.
    EXPECT_EQ(c.rapor.value("argumanlar").toArray(), QJsonArray::fromStringList(argumanlar));
    // The offscreen screen (the same in this process) is below 1400 × 900: 90 % of it, maximized,
    // and never below the minimum size.
    const QRect alan = QGuiApplication::primaryScreen()->availableGeometry();
    // WorkArea takes exclusive right and bottom edges, while QRect::right() is left + width - 1:
    // for a screen 800 wide starting at 0 it gives 799, so 1 is added.
    const nuvelo::WindowGeometry g = nuvelo::InitialWindowGeometry(
        nuvelo::WorkArea{alan.left(), alan.top(), alan.right() + 1, alan.bottom() + 1}, 96);
    // The size checks below assume the small-screen rule; on a larger offscreen screen they would
    // test something else.
    ASSERT_TRUE(g.startMaximized);
    // 90 % can fall below the minimum: a width of 800 gives 720, and the window is then 760 wide.
    EXPECT_EQ(c.rapor.value("genislik").toInt(), std::max(g.width, 760));
    EXPECT_EQ(c.rapor.value("yukseklik").toInt(), std::max(g.height, 480));
    EXPECT_TRUE(c.rapor.value("buyutulmus").toBool());
    EXPECT_TRUE(c.rapor.value("gorunur").toBool());
    EXPECT_EQ(c.rapor.value("enKucukGenislik").toInt(), 760);
    EXPECT_EQ(c.rapor.value("enKucukYukseklik").toInt(), 480);
    EXPECT_EQ(c.rapor.value("simgeBoyutlari").toString(), QStringLiteral("16,32,256"));
}

// Exceptions that leave a slot, a timer and a task nobody awaits: each is logged by the library's
// uncaught-error hook, the window stays, and the program ends normally when it is closed.
TEST_F(CalistiriciTest, OlayVeGorevHatalariGunlugeYazilirPencereKalir)
{
    const Calisma c = calistir(Kutuphane::hatali);
    EXPECT_EQ(c.cikisKodu, 0) << c.hataCiktisi.toStdString();
    EXPECT_TRUE(c.rapor.value("gorunur").toBool());
    // The text of every file in the log folder is joined, so the test depends neither on file
    // names nor on which file holds an entry.
    QString gunluk;
    for (const QFileInfo& dosya :
         QDir(klasor.filePath(QStringLiteral("veri/log"))).entryInfoList(QDir::Files)) {
        QFile f(dosya.filePath());
        if (f.open(QIODevice::ReadOnly))
            gunluk += QString::fromUtf8(f.readAll());
    }
    for (const char* hata : {"düğme hatası", "zamanlayıcı hatası", "görev hatası"})
        EXPECT_TRUE(gunluk.contains(QStringLiteral("[HATA] [genel] Yakalanmayan hata | hata: ") +
                                    QString::fromUtf8(hata)))
            << hata << "\n"
            << gunluk.toStdString();
}

// The preference becomes DRI_PRIME unless the user set it, and the start-up trace says which.
TEST_F(CalistiriciTest, GpuTercihiOrtamdanOkunur)
{
    struct Durum
    {
        // Matched exactly: a different case or a trailing space counts as no preference.
        QString deger;
        QString kullanicininDriPrime; // empty: not set
        // Empty when the variable must stay unset; a missing or null report value also converts to
        // an empty string.
        QString driPrime;
        QString iz; // the trace line; empty: none
    };
    const Durum durumlar[] = {
        {QStringLiteral("high"),
         {},
         QStringLiteral("1"),
         QStringLiteral("[nuvelo] NUVELO_GPU=high: DRI_PRIME=1")},
        {QStringLiteral("low"),
         {},
         QStringLiteral("0"),
         QStringLiteral("[nuvelo] NUVELO_GPU=low: DRI_PRIME=0")},
        {QStringLiteral("high"), QStringLiteral("pci-0000_01_00_0"), QStringLiteral("pci-0000_01_00_0"),
         QStringLiteral("[nuvelo] NUVELO_GPU=high: DRI_PRIME zaten ayarlı, dokunulmadı")},
        {QStringLiteral("HIGH"), {}, QString(), {}},
        {QStringLiteral("low "), {}, QString(), {}},
    };
    for (const auto& d : durumlar) {
        QList<QPair<QString, QString>> ortam{{QStringLiteral("NUVELO_GPU"), d.deger}};
        // The variable is left out rather than set to an empty text, so that the program really
        // sees it as unset.
        if (!d.kullanicininDriPrime.isEmpty())
            ortam.append({QStringLiteral("DRI_PRIME"), d.kullanicininDriPrime});
        const Calisma c = calistir(Kutuphane::deneme, {}, ortam);
        EXPECT_EQ(c.cikisKodu, 0);
        EXPECT_EQ(c.rapor.value("driPrime").toString(), d.driPrime) << d.deger.toStdString();
        // Without a recognised preference the program must stay silent, so even the variable's
        // name may not appear.
        if (d.iz.isEmpty())
            EXPECT_FALSE(c.hataCiktisi.contains(QStringLiteral("NUVELO_GPU"))) << c.hataCiktisi.toStdString();
        else
            EXPECT_TRUE(c.hataCiktisi.contains(d.iz)) << c.hataCiktisi.toStdString();
    }
}

} // namespace
