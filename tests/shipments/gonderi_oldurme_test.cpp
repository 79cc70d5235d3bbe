// A writer killed with SIGKILL at random moments while saving shipments: the database stays sound
// and every shipment is either wholly there, with its contacts counted, or wholly absent.
#include "lists/teslim_listesi_deposu.h"
#include "ortak/veritabani_yardimci.h"

#include "contacts/kisi_deposu.h"
#include "core/bicimlendirici.h"
#include "gonderi_yazici/gonderi_uretici.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// Checks the whole file; `turSayilari[t]` receives how many saves of round t are stored.
void tutarliligiDenetle(VeritabaniServisi& servis, QMap<int, int>& turSayilari)
{
    sqlite::Baglanti& vt = servis.veritabani();
    ASSERT_EQ(tekDeger(vt, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    ASSERT_EQ(tekDeger(vt, QStringLiteral("SELECT count(*) FROM pragma_foreign_key_check")).toLongLong(), 0);

    QMap<int, QList<int>> turlar;
    for (const sqlite::Satir& satir : vt.sorgula(QStringLiteral("SELECT * FROM gonderiler ORDER BY id"))) {
        const Gonderi okunan = Gonderi::haritadanOlustur(satir);
        const QStringList isaret = okunan.sube.split(QLatin1Char(':'));
        ASSERT_EQ(isaret.size(), 2) << okunan.sube.toStdString();
        const Gonderi beklenen = uretilenGonderi(isaret[0].toInt(), isaret[1].toInt());
        Gonderi karsilastir = beklenen.idIleKopyala(*okunan.id);
        karsilastir.alici.vergiNo = QString();
        ASSERT_EQ(okunan, karsilastir) << okunan.sube.toStdString();
        ASSERT_EQ(satir.deger(QStringLiteral("arama")).toString(), beklenen.aramaMetni());
        ASSERT_EQ(satir.deger(QStringLiteral("liste_id")).toLongLong(), 1);
        for (const auto& [sutun, kisi] : {std::pair{QStringLiteral("gonderen_id"), beklenen.gonderen},
                                          std::pair{QStringLiteral("alici_id"), beklenen.alici}}) {
            const std::optional<KisiKaydi> k = KisiDeposu(servis).kisiGetir(satir.deger(sutun).toLongLong());
            ASSERT_TRUE(k.has_value()) << okunan.sube.toStdString();
            ASSERT_EQ(aramaAnahtari(k->kisi.unvan), aramaAnahtari(kisi.unvan));
        }
        turlar[isaret[0].toInt()] << isaret[1].toInt();
    }
    // Saves of a round are stored in order without a gap: only the one in flight may be missing.
    for (auto it = turlar.cbegin(); it != turlar.cend(); ++it) {
        for (int i = 0; i < it.value().size(); ++i)
            ASSERT_EQ(it.value().at(i), i) << "tur " << it.key();
        turSayilari[it.key()] = static_cast<int>(it.value().size());
    }
    // Every counter equals the number of stored shipments naming the contact in that role.
    EXPECT_EQ(
        tekDeger(vt,
                 QStringLiteral(
                     "SELECT count(*) FROM kisiler k WHERE "
                     "k.gonderen_sayisi != (SELECT count(*) FROM gonderiler g WHERE g.gonderen_id = k.id) OR "
                     "k.alici_sayisi != (SELECT count(*) FROM gonderiler g WHERE g.alici_id = k.id)"))
            .toLongLong(),
        0);
}

} // namespace

TEST(GonderiOldurme, RastgeleAnlardaOldurulenYaziciTutarliBirakir)
{
    GeciciVeritabani g;
    ASSERT_EQ(TeslimListesiDeposu(g.ac()).listeOlustur(QStringLiteral("ÖLDÜRME")).id, 1);
    g.servis->kapat();
    g.servis.reset();

    QRandomGenerator rastgele(20250307);
    QElapsedTimer sure;
    sure.start();
    int yarimKalan = 0;
    int toplam = 0;
    constexpr int turSayisi = 15;
    for (int tur = 0; tur < turSayisi && sure.elapsed() < 15000; ++tur) {
        SCOPED_TRACE(tur);
        QProcess yazici;
        yazici.start(QStringLiteral(NUVELO_GONDERI_YAZICI),
                     {g.yol, QString::number(tur), QStringLiteral("1")});
        ASSERT_TRUE(yazici.waitForStarted(5000));
        ASSERT_TRUE(yazici.waitForReadyRead(10000)) << yazici.readAllStandardError().toStdString();
        ASSERT_EQ(yazici.readLine().trimmed(), QByteArray("hazir"));
        QThread::msleep(5 + rastgele.bounded(150));
        ::kill(static_cast<pid_t>(yazici.processId()), SIGKILL);
        ASSERT_TRUE(yazici.waitForFinished(5000));
        ASSERT_EQ(yazici.exitStatus(), QProcess::CrashExit) << yazici.readAllStandardError().toStdString();

        if (QFileInfo(g.yol + QStringLiteral("-journal")).size() > 0)
            ++yarimKalan; // killed inside a transaction: the next open rolls it back
        g.ac();
        QMap<int, int> sayilar;
        tutarliligiDenetle(*g.servis, sayilar);
        if (HasFatalFailure())
            return;
        // A round killed before its first commit (a slow disk) stores nothing, which is fine.
        toplam += sayilar.value(tur);
        g.servis->kapat();
        g.servis.reset();
    }
    EXPECT_GT(toplam, 0) << "yazıcı hiç kaydedemedi";
    std::printf("[nuvelo] %d kayıt, %d tur işlem ortasında öldürüldü\n", toplam, yarimKalan);
}
