// Receipt test fixture.
#include "ortak/fis_ornek.h"

#include "ortak/test_yardimci.h"
#include "printkit/deneme_gonderisi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace nuvelo::test {

Gonderi fisOrnekGonderisi(bool deneme)
{
    // Fixed number and time so the receipt number and date on the page can be asserted.
    Gonderi g = denemeGonderisiYap(QStringLiteral("DENEME ŞUBESİ"), deneme);
    g.id = 123;
    g.tarih = QDateTime(QDate(2025, 3, 14), QTime(9, 30));
    return g;
}

YaziTipiKatalogu fisKatalogu()
{
    yaziTipiDiziniAyarla(QDir(veriDizini()).filePath(QStringLiteral("fonts")));
    return yaziTipleriniYukle();
}

SubeKimligi fisOrnekKimligi()
{
    return SubeKimligi{
        QStringLiteral("0212 555 44 33"),
        QStringLiteral("Bu fiş gönderinin teslim alındığını gösterir. Teslimatta ibrazı gereklidir."),
        std::nullopt, std::nullopt};
}

QString pdfKaydet(const YerlesikBelge& belge, const QString& ad)
{
    const QString yol = QDir(ciktiDizini()).filePath(ad + QStringLiteral(".pdf"));
    QFile dosya(yol);
    EXPECT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.write(belge.pdfYaz());
    return yol;
}

BelgeTasarimi sablonTasarimi(const QString& sablon)
{
    return BelgeTasarimi{}.kopyala({.sablon = sablon});
}

QString popplerCalistir(const QString& program, const QStringList& argumanlar)
{
    QProcess surec;
    surec.start(program, argumanlar);
    EXPECT_TRUE(surec.waitForFinished(60'000)) << program.toStdString();
    EXPECT_EQ(surec.exitCode(), 0) << program.toStdString() << ": "
                                   << surec.readAllStandardError().toStdString();
    return QString::fromUtf8(surec.readAllStandardOutput());
}

} // namespace nuvelo::test
