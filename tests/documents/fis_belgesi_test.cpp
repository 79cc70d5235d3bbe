// The receipt in each of its ten templates, checked through poppler's tools.
#include "documents/fis_belgesi.h"
#include "documents/fis_sablonlari.h"
#include "fis_ornek.h"
#include "ortak/test_yardimci.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

QString pdfKaydet(const YerlesikBelge& belge, const QString& ad)
{
    const QString yol = QDir(ciktiDizini()).filePath(ad + QStringLiteral(".pdf"));
    QFile dosya(yol);
    EXPECT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.write(belge.pdfYaz());
    return yol;
}

BelgeTasarimi tasarim(const QString& sablon) { return BelgeTasarimi{}.kopyala({.sablon = sablon}); }

} // namespace

class FisSablonCizimi : public ::testing::TestWithParam<QString> {};

TEST_P(FisSablonCizimi, OrnekGonderiPngOlarakCizilir)
{
    const QString sablon = GetParam();
    const QString pdf = pdfKaydet(fisPdfOlustur(fisOrnekGonderisi(), fisKatalogu(), fisOrnekKimligi(), tasarim(sablon)),
                                  QStringLiteral("fis_") + sablon);
    popplerCalistir(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                                 QStringLiteral("-singlefile"), pdf,
                                                 QDir(ciktiDizini()).filePath(QStringLiteral("fis_") + sablon)});
    EXPECT_TRUE(QFile::exists(QDir(ciktiDizini()).filePath(QStringLiteral("fis_") + sablon + QStringLiteral(".png"))));
}

INSTANTIATE_TEST_SUITE_P(Onda, FisSablonCizimi, ::testing::ValuesIn(std::vector<QString>(fisSablonKimlikleri().begin(), fisSablonKimlikleri().end())),
                         [](const auto& bilgi) { return QString(bilgi.param).replace('-', '_').toStdString(); });
