// Receipt test fixture.
#include "fis_ornek.h"

#include "ortak/test_yardimci.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

namespace nuvelo::test {

// Supplies the fixed shipment, fonts and office identity that the document tests print, and runs
// the poppler tools that read the results back. Tests search for these literal values, so changing
// one here changes what they must expect; the deneme flag is the only choice a caller has.
Gonderi fisOrnekGonderisi(bool deneme)
{
    Gonderi g;
    g.id = 123;
    g.tarih = QDateTime(QDate(2025, 3, 14), QTime(9, 30));
    g.sube = QStringLiteral("DENEME ŞUBESİ");
    g.duzenleyen = QStringLiteral("DENEME");
    g.duzenleyenTelefon = QStringLiteral("0500 000 00 00");
    g.gonderen = Kisi{QStringLiteral("ÖRNEK TİCARET"),
                      QStringLiteral("İSTANBUL OTOGARI"),
                      QStringLiteral("0500 000 00 00"),
                      {}};
    g.alici = Kisi{
        QStringLiteral("ÖRNEK ALICI"), QStringLiteral("KAHRAMANMARAŞ"), QStringLiteral("0555 123 45 67"), {}};
    g.adet = 1;
    g.kargoCinsi = QStringLiteral("PAKET");
    g.en = g.boy = g.yuks = g.kg = QStringLiteral("1");
    g.aracBilgisi = QStringLiteral("08:00 varış izmir otogar");
    g.ucret = 1200.0;
    g.deneme = deneme;
    return g;
}

// The font directory must be set before loading, so the catalogue comes from the test data.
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

// Failures are recorded with EXPECT, so the call still returns whatever was printed, possibly
// nothing, and the caller's own checks fail after it. A tool gets 60 seconds, and its error output
// goes into the message.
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
