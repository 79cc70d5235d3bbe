// Renders the brand SVGs to the PNGs the screens load. The SVGs letter their names in the program's
// own face, so the fonts are registered first; without them Qt would quietly substitute another one.
//
//   marka-ciz FONT_DIR SVG PNG HEIGHT [SVG PNG HEIGHT ...]
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 5 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr, "kullanım: %s FONT_DIZINI SVG PNG YUKSEKLIK [...]\n", argv[0]);
        return 2;
    }
    const QDir fontlar(QString::fromLocal8Bit(argv[1]));
    const auto dosyalar = fontlar.entryList({"*.ttf"}, QDir::Files);
    if (dosyalar.isEmpty()) {
        std::fprintf(stderr, "%s içinde yazı tipi yok\n", argv[1]);
        return 1;
    }
    for (const QString& ad : dosyalar) {
        if (QFontDatabase::addApplicationFont(fontlar.filePath(ad)) < 0) {
            std::fprintf(stderr, "yüklenemedi: %s\n", qPrintable(ad));
            return 1;
        }
    }
    for (int i = 2; i + 2 < argc; i += 3) {
        QSvgRenderer svg(QString::fromLocal8Bit(argv[i]));
        if (!svg.isValid()) {
            std::fprintf(stderr, "geçersiz SVG: %s\n", argv[i]);
            return 1;
        }
        const int yukseklik = std::atoi(argv[i + 2]);
        const QRectF kutu = svg.viewBoxF();
        const int genislik = int(std::lround(kutu.width() * yukseklik / kutu.height()));
        QImage resim(genislik, yukseklik, QImage::Format_ARGB32_Premultiplied);
        resim.fill(Qt::transparent);
        QPainter boya(&resim);
        boya.setRenderHint(QPainter::Antialiasing);
        boya.setRenderHint(QPainter::TextAntialiasing);
        boya.setRenderHint(QPainter::SmoothPixmapTransform);
        svg.render(&boya);
        boya.end();
        if (!resim.save(QString::fromLocal8Bit(argv[i + 1]), "PNG")) {
            std::fprintf(stderr, "yazılamadı: %s\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
