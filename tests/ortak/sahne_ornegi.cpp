#include "ortak/sahne_ornegi.h"

#include "core/yazi_tipi_katalogu.h"
#include "labels/scene/kod128.h"
#include "labels/scene/sahne_cizici.h"
#include "ortak/png_baytlari.h"
#include "ortak/test_yardimci.h"

#include <QDir>
#include <QPainter>
#include <QProcess>

#include <cmath>

namespace nuvelo::test {

QByteArray ornekLogo()
{
    QImage resim(40, 40, QImage::Format_RGB32);
    resim.fill(Qt::blue);
    QPainter(&resim).fillRect(0, 0, 20, 40, Qt::red);
    return pngBaytlari(resim);
}

EtiketSahnesi ornekSahne(const QByteArray& logo)
{
    std::vector<SahneOgesi> ogeler;
    // Frame: a black box with a white box over it.
    ogeler.push_back(
        SahneKutusu{.x = 0, .y = 0, .genislik = 100, .yukseklik = 60, .renk = SahneRengi::siyah});
    ogeler.push_back(
        SahneKutusu{.x = 0.8, .y = 0.8, .genislik = 98.4, .yukseklik = 58.4, .renk = SahneRengi::beyaz});
    ogeler.push_back(SahneYazisi{.x = 2,
                                 .y = 2,
                                 .genislik = 96,
                                 .yukseklik = 9,
                                 .metin = QStringLiteral("NUVELO KARGO"),
                                 .yaziTipi = YaziTipi::siyah,
                                 .punto = 18,
                                 .istenenPunto = 18,
                                 .yatayHiza = YatayHiza::orta,
                                 .dikeyHiza = DikeyHiza::orta,
                                 .tekSatir = true,
                                 .harfAraligi = 2,
                                 .ters = true,
                                 .rol = QStringLiteral("baslik")});
    ogeler.push_back(SahneResmi{.x = 3,
                                .y = 13,
                                .genislik = 14,
                                .yukseklik = 14,
                                .resim = logo,
                                .pikselGenislik = 40,
                                .pikselYukseklik = 40});
    ogeler.push_back(SahneResmi{.x = 3,
                                .y = 30,
                                .genislik = 14,
                                .yukseklik = 6,
                                .resim = QByteArray("kod\x89", 4),
                                .pikselGenislik = 1,
                                .pikselYukseklik = 1});
    ogeler.push_back(
        SahneYazisi{.x = 19,
                    .y = 13,
                    .genislik = 78,
                    .yukseklik = 14,
                    .metin = QStringLiteral("ALICI: Şükrü Güçlü Ltd. Şti. Çiğdem Mah. Işık Sok. No:7 "
                                            "İzmir Otogarı Peron 12"),
                    .punto = 12,
                    .istenenPunto = 12,
                    .enFazlaSatir = 2,
                    .icBoslukX = 1,
                    .yaziAilesi = QStringLiteral("lato")});
    ogeler.push_back(SahneCizgisi{.x = 2, .y = 28, .uzunluk = 96, .kalinlik = 0.4, .yatay = true});
    ogeler.push_back(SahneCizgisi{.x = 50, .y = 29, .uzunluk = 8, .kalinlik = 0.4, .yatay = false});
    ogeler.push_back(SahneYazisi{.x = 19,
                                 .y = 29.5,
                                 .genislik = 29,
                                 .yukseklik = 7,
                                 .metin = QStringLiteral("ADET 3/3"),
                                 .yaziTipi = YaziTipi::kalin,
                                 .punto = 14,
                                 .istenenPunto = 14,
                                 .yatayHiza = YatayHiza::orta,
                                 .dikeyHiza = DikeyHiza::orta,
                                 .kirp = true,
                                 .griZemin = true,
                                 .yaziAilesi = QStringLiteral("barlow-kosul")});
    ogeler.push_back(SahneYazisi{.x = 52,
                                 .y = 29.5,
                                 .genislik = 36,
                                 .yukseklik = 7,
                                 .metin = QStringLiteral("KARGO\nKOLİ"),
                                 .yaziTipi = YaziTipi::kalinItalik,
                                 .punto = 8,
                                 .istenenPunto = 8,
                                 .yatayHiza = YatayHiza::sag,
                                 .yaziAilesi = QStringLiteral("carlito")});
    ogeler.push_back(SahneYazisi{.x = 93,
                                 .y = 29,
                                 .genislik = 5,
                                 .yukseklik = 29,
                                 .metin = QStringLiteral("DENEME"),
                                 .yaziTipi = YaziTipi::kalin,
                                 .punto = 11,
                                 .istenenPunto = 11,
                                 .yatayHiza = YatayHiza::orta,
                                 .dikeyHiza = DikeyHiza::orta,
                                 .dondurme = YaziDondurme::yukari90,
                                 .yaziAilesi = QStringLiteral("fira-kosul")});
    const QString veri = QStringLiteral("TR000000000123");
    const double modul = 0.375;
    const double genislik = kod128Kodla(veri).modulSayisi * modul;
    ogeler.push_back(SahneBarkodu{.x = (92 - genislik) / 2,
                                  .y = 38,
                                  .genislik = genislik,
                                  .yukseklik = 12,
                                  .veri = veri,
                                  .modulMm = modul,
                                  .solBosluk = (92 - genislik) / 2});
    ogeler.push_back(SahneYazisi{.x = 2,
                                 .y = 51,
                                 .genislik = 88,
                                 .yukseklik = 7,
                                 .metin = QStringLiteral("TR 0000 0000 0123"),
                                 .yaziTipi = YaziTipi::kalin,
                                 .punto = 12,
                                 .istenenPunto = 12,
                                 .yatayHiza = YatayHiza::orta,
                                 .tekSatir = true,
                                 .harfAraligi = 1.4,
                                 .yaziAilesi = QStringLiteral("plex-mono")});
    // Empty items: skipped by every output.
    ogeler.push_back(
        SahneKutusu{.x = 10, .y = 10, .genislik = -5, .yukseklik = 20, .renk = SahneRengi::siyah});
    ogeler.push_back(SahneCizgisi{.x = 0, .y = 5, .uzunluk = 100, .kalinlik = 0, .yatay = true});
    ogeler.push_back(SahneYazisi{
        .x = 0, .y = 0, .genislik = 30, .yukseklik = -10, .metin = QStringLiteral("X"), .ters = true});
    ogeler.push_back(SahneBarkodu{.x = 0, .y = 0, .genislik = INFINITY, .yukseklik = 10, .veri = veri});
    ogeler.push_back(SahneResmi{.x = 0, .y = 0, .genislik = 0, .yukseklik = 10, .resim = logo});
    return EtiketSahnesi(100, 60, std::move(ogeler), true);
}

HazirSahne hazirSahne()
{
    const QByteArray logo = ornekLogo();
    ResimHaritasi resimler;
    resimler.ekle(logo, QImage::fromData(logo));
    return HazirSahne{logo, resimler, ornekSahne(logo)};
}

QImage sahneResmi(const EtiketSahnesi& sahne, const ResimHaritasi& resimler, double pikselMm)
{
    const QSize boyut(int(std::lround(sahne.genislikMm() * pikselMm)),
                      int(std::lround(sahne.yukseklikMm() * pikselMm)));
    QImage resim(boyut, QImage::Format_RGB32);
    resim.fill(Qt::magenta); // anything the painter leaves unpainted shows
    QPainter boyaci(&resim);
    SahneCizici(sahne, resimler).ciz(boyaci, QSizeF(boyut));
    return resim;
}

QString pngKaydet(const QImage& resim, const QString& ad)
{
    const QString yol = QDir(ciktiDizini()).filePath(ad);
    resim.save(yol, "PNG");
    return yol;
}

QStringList barkodlariOku(const QString& dosya)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), dosya});
    if (!zbar.waitForFinished(30000))
        return {QStringLiteral("<zbarimg çalışmadı>")};
    return QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QRect murekkepAlani(const QImage& resim, const QRect& alan, bool acik)
{
    QRect sonuc;
    const QRect kesit = alan.intersected(resim.rect());
    for (int y = kesit.top(); y <= kesit.bottom(); ++y)
        for (int x = kesit.left(); x <= kesit.right(); ++x) {
            const int gri = qGray(resim.pixel(x, y));
            if (acik ? gri > 128 : gri < 128)
                sonuc |= QRect(x, y, 1, 1);
        }
    return sonuc;
}

} // namespace nuvelo::test
