// What a receipt PDF keeps for whoever opens it: letter-spaced titles as searchable words and the
// office logo without lossy re-encoding.
#include "documents/fis_belgesi.h"
#include "documents/fis_sablonlari.h"
#include "ortak/fis_ornek.h"
#include "ortak/png_baytlari.h"
#include "ortak/test_yardimci.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

QString pdfYolu(const QTemporaryDir& dizin, const YerlesikBelge& belge, const QString& ad)
{
    const QString yol = dizin.filePath(ad + QStringLiteral(".pdf"));
    QFile dosya(yol);
    EXPECT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.write(belge.pdfYaz());
    return yol;
}

} // namespace

// Every template that prints the "TESLİM FİŞİ" title (three of them letter-space it) gives it to
// pdftotext as the two words, not as letters apart.
TEST(FisPdfCiktisi, AralikliBasliklarKelimeOlarakOkunur)
{
    QTemporaryDir dizin;
    int baslikli = 0;
    for (const QString& sablon : fisSablonKimlikleri()) {
        SCOPED_TRACE(sablon.toStdString());
        const QString yol = pdfYolu(
            dizin,
            fisPdfOlustur(fisOrnekGonderisi(), fisKatalogu(), fisOrnekKimligi(), sablonTasarimi(sablon)),
            sablon);
        // In reading order (-raw) as a search or a copy takes it, and in the default arrangement.
        const QString sirali =
            popplerCalistir(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), yol, QStringLiteral("-")});
        const QString duzenli = popplerCalistir(QStringLiteral("pdftotext"), {yol, QStringLiteral("-")});
        if (!sirali.contains(
                QRegularExpression(QStringLiteral("T\\s*E\\s*S\\s*L\\s*İ\\s*M\\s*F\\s*İ\\s*Ş\\s*İ"))))
            continue;
        ++baslikli;
        EXPECT_TRUE(sirali.contains(QStringLiteral("TESLİM FİŞİ"))) << sirali.left(300).toStdString();
        EXPECT_TRUE(duzenli.contains(QStringLiteral("TESLİM FİŞİ"))) << duzenli.left(300).toStdString();
    }
    EXPECT_GE(baslikli, 3);
}

// A logo with fine detail: JPEG would smear its edges and shift its colours.
TEST(FisPdfCiktisi, LogoKayipsizSaklanir)
{
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(Qt::white);
    {
        QPainter p(&logo);
        for (int x = 0; x < logo.width(); x += 3)
            p.fillRect(x, 0, 1, logo.height(), QColor(0x0F, 0x6E, 0x56));
    }
    SubeKimligi kimlik = fisOrnekKimligi();
    kimlik.belgeLogosu = pngBaytlari(logo);
    QTemporaryDir dizin;
    int logolu = 0;
    for (const QString& sablon : fisSablonKimlikleri()) {
        SCOPED_TRACE(sablon.toStdString());
        const QString yol = pdfYolu(
            dizin, fisPdfOlustur(fisOrnekGonderisi(), fisKatalogu(), kimlik, sablonTasarimi(sablon)), sablon);
        const QStringList satirlar =
            popplerCalistir(QStringLiteral("pdfimages"), {QStringLiteral("-list"), yol})
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                .mid(2); // two header lines
        for (const QString& satir : satirlar) {
            ++logolu;
            // Columns: page num type width height color comp bpc enc ...
            const QStringList sutun = satir.simplified().split(QLatin1Char(' '));
            ASSERT_GT(sutun.size(), 8) << satir.toStdString();
            EXPECT_NE(sutun[8], QStringLiteral("jpeg")) << satir.toStdString();
        }
    }
    EXPECT_GE(logolu, 1);
}
