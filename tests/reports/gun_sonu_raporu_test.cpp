// The end-of-day report read back by poppler: several A4 pages, the header on each, the table's
// title row once, every valid shipment listed, the figures and the office name rules.
#include "reports/gun_sonu_raporu.h"

#include "core/bicimlendirici.h"
#include "ortak/test_yardimci.h"
#include "ortak/veritabani_yardimci.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nuvelo {
namespace {

QString calistir(const QString& program, const QStringList& argumanlar)
{
    QProcess p;
    p.start(program, argumanlar);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct PdfOkumasi
{
    QString metin;
    int sayfa = 0;
    QString boyut;
};

PdfOkumasi oku(const QByteArray& pdf, const QString& ad)
{
    const QString yol = test::ciktiDizini() + QLatin1Char('/') + ad + QStringLiteral(".pdf");
    QFile f(yol);
    f.open(QIODevice::WriteOnly);
    f.write(pdf);
    f.close();
    PdfOkumasi o;
    o.metin = calistir(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")});
    const QString bilgi = calistir(QStringLiteral("pdfinfo"), {yol});
    for (const QString& satir : bilgi.split(QLatin1Char('\n'))) {
        if (satir.startsWith(QStringLiteral("Pages:")))
            o.sayfa = satir.mid(6).trimmed().toInt();
        if (satir.startsWith(QStringLiteral("Page size:")))
            o.boyut = satir.mid(10).trimmed();
    }
    return o;
}

class GunSonuRaporuTest : public ::testing::Test
{
protected:
    YaziTipiKatalogu katalog = [] {
        yaziTipiDiziniAyarla(QDir(test::veriDizini()).filePath(QStringLiteral("fonts")));
        return yaziTipleriniYukle();
    }();

    static QList<Gonderi> gonderiler(int n, QDate gun)
    {
        QList<Gonderi> liste;
        for (int i = n; i >= 1; --i) {
            Gonderi g = test::ornekGonderi(QStringLiteral("GÖNDEREN %1").arg(i), {},
                                           QStringLiteral("ALICI %1").arg(i), {});
            g.id = i;
            g.tarih = QDateTime(gun.addDays(i % 3 == 0 ? 1 : 0), QTime(8, 0).addSecs(60 * i));
            g.adet = 1 + i % 3;
            g.ucret = i % 5 == 0 ? std::nullopt : std::optional<double>(100.0);
            liste.append(g);
        }
        return liste;
    }
};

TEST_F(GunSonuRaporuTest, BesYuzGonderiSayfalaraYayilirBaslikHerSayfadaTabloBasligiBirKez)
{
    const QDate gun(2026, 12, 17);
    QList<Gonderi> liste = gonderiler(500, gun);
    Gonderi iptal = liste.first();
    iptal.id = 9999;
    iptal.iptal = true;
    liste.prepend(iptal);
    const PdfOkumasi o =
        oku(gunSonuRaporuPdf(liste, katalog, TarihAraligi{gun, gun}, 3, QStringLiteral(" İSTANBUL OTOGAR ")),
            QStringLiteral("gun_sonu_raporu_500"));
    EXPECT_GT(o.sayfa, 5);
    EXPECT_TRUE(o.boyut.contains(QStringLiteral("(A4)"))) << qPrintable(o.boyut);
    EXPECT_EQ(o.metin.count(QStringLiteral("GÜN SONU RAPORU")), o.sayfa);
    EXPECT_EQ(o.metin.count(QStringLiteral("İSTANBUL OTOGAR")), o.sayfa);
    EXPECT_EQ(o.metin.count(QStringLiteral("17.12.2026")), o.sayfa) << "bir günlük raporda tarih sütunu yok";
    EXPECT_EQ(o.metin.count(QStringLiteral("FİŞ NO")), 1);
    EXPECT_FALSE(o.metin.contains(QStringLiteral("TARİH")));
    EXPECT_TRUE(o.metin.contains(QStringLiteral("3 iptal edilen fiş rapora dahil değildir.")));
    for (int i = 1; i <= 500; ++i)
        ASSERT_TRUE(o.metin.contains(QStringLiteral("GÖNDEREN %1 ").arg(i))) << i;
    EXPECT_FALSE(o.metin.contains(QStringLiteral("F-2026-009999")));
    // 400 fees of 100; the average ignores the 100 shipments without a fee.
    EXPECT_TRUE(o.metin.contains(QStringLiteral("40.000 TL")));
    EXPECT_TRUE(o.metin.contains(QStringLiteral("100 TL")));
    EXPECT_TRUE(o.metin.contains(QStringLiteral("—")));

    const QString png = test::ciktiDizini() + QStringLiteral("/gun_sonu_raporu_500");
    calistir(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                          QStringLiteral("2"), png + QStringLiteral(".pdf"), png});
}

TEST_F(GunSonuRaporuTest, CokGunlukRaporTarihSutunluSubeIlkGonderidenGelir)
{
    const TarihAraligi hafta{QDate(2026, 12, 14), QDate(2026, 12, 20)};
    QList<Gonderi> liste = gonderiler(3, QDate(2026, 12, 15));
    liste[0].sube = QStringLiteral("  ");
    liste[1].sube = QStringLiteral(" ANKARA AŞTİ ");
    const PdfOkumasi o =
        oku(gunSonuRaporuPdf(liste, katalog, hafta, 0, QString()), QStringLiteral("gun_sonu_raporu_hafta"));
    EXPECT_EQ(o.sayfa, 1);
    EXPECT_TRUE(o.metin.contains(QStringLiteral("RAPOR")));
    EXPECT_FALSE(o.metin.contains(QStringLiteral("GÜN SONU")));
    EXPECT_TRUE(o.metin.contains(QStringLiteral("14.12.2026 – 20.12.2026")));
    EXPECT_TRUE(o.metin.contains(QStringLiteral("ANKARA AŞTİ")));
    EXPECT_TRUE(o.metin.contains(QStringLiteral("TARİH")));
    EXPECT_TRUE(o.metin.contains(tarihSaatYaz(liste[2].tarih)));
    EXPECT_FALSE(o.metin.contains(QStringLiteral("iptal")));

    // No office anywhere: no office line at all.
    for (Gonderi& g : liste)
        g.sube.clear();
    const PdfOkumasi bos =
        oku(gunSonuRaporuPdf(liste, katalog, hafta, 0, QString()), QStringLiteral("gun_sonu_raporu_subesiz"));
    EXPECT_FALSE(bos.metin.contains(QStringLiteral("OTOGAR")));
}

TEST_F(GunSonuRaporuTest, OrtalamaUcretsizleriSaymazBelgeAdiAraliktan)
{
    QList<Gonderi> liste = gonderiler(3, QDate(2026, 12, 17));
    liste[0].ucret = 100.0;
    liste[1].ucret = std::nullopt;
    liste[2].ucret = 300.0;
    const TarihAraligi gun{QDate(2026, 12, 17), QDate(2026, 12, 17)};
    const PdfOkumasi o = oku(gunSonuRaporuPdf(liste, katalog, gun, 0, QStringLiteral("OFİS")),
                             QStringLiteral("gun_sonu_raporu_ortalama"));
    EXPECT_TRUE(o.metin.contains(QStringLiteral("200 TL"))) << qPrintable(o.metin);
    EXPECT_TRUE(o.metin.contains(QStringLiteral("400 TL")));
    EXPECT_EQ(raporBelgeAdi(gun), QStringLiteral("rapor_17.12.2026"));
    EXPECT_EQ(raporBelgeAdi(TarihAraligi{QDate(2026, 12, 1), QDate(2026, 12, 17)}),
              QStringLiteral("rapor_01.12.2026_17.12.2026"));
}

} // namespace
} // namespace nuvelo
