#include "core/ekran/tema.h"

#include "core/ekran/denetim_kurallari.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QSvgRenderer>
#include <QToolTip>
#include <QWidget>

namespace nuvelo::tema {

namespace {

QString& ayarlananVarlikDizini()
{
    static QString dizin;
    return dizin;
}

} // namespace

namespace {

class UygulamaStili : public QProxyStyle
{
public:
    int styleHint(StyleHint ipucu, const QStyleOption* secenek, const QWidget* oge,
                  QStyleHintReturn* donus) const override
    {
        if (ipucu == SH_ToolTip_WakeUpDelay)
            return 400;
        return QProxyStyle::styleHint(ipucu, secenek, oge, donus);
    }
};

} // namespace

void uygulamaStiliniKur()
{
    // The application takes ownership of the style.
    QApplication::setStyle(new UygulamaStili);
}

QString css(const QColor& renk)
{
    return renk.name(QColor::HexRgb).toUpper();
}

void varlikDiziniAyarla(const QString& dizin)
{
    ayarlananVarlikDizini() = dizin;
}

QString varlikDizini()
{
    if (!ayarlananVarlikDizini().isEmpty())
        return ayarlananVarlikDizini();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

QString markaDosyasi(const QString& dosyaAdi)
{
    return QDir(varlikDizini()).filePath(QStringLiteral("assets/marka/") + dosyaAdi);
}

bool ekranYaziTipleriniYukle()
{
    static int sonuc = -1;
    if (sonuc >= 0)
        return sonuc == 1;
    bool hepsi = true;
    const QDir dizin(QDir(varlikDizini()).filePath(QStringLiteral("fonts")));
    for (const char* kesim : {"Regular", "Medium", "SemiBold", "Bold", "ExtraBold"}) {
        const QString yol =
            dizin.filePath(QStringLiteral("PlusJakartaSans-%1.ttf").arg(QLatin1String(kesim)));
        if (QFontDatabase::addApplicationFont(yol) < 0) {
            qDebug().noquote() << "[nuvelo] ekran yazı tipi yüklenemedi:" << yol;
            hepsi = false;
        }
    }
    sonuc = hepsi ? 1 : 0;
    return hepsi;
}

QFont yazi(double pikselBoyutu, int agirlik)
{
    QFont f(yaziAilesi);
    f.setPixelSize(qMax(1, qRound(pikselBoyutu)));
    // Half sizes (13.5 px) need point sizes: pixel sizes are whole numbers.
    if (pikselBoyutu != qRound(pikselBoyutu))
        f.setPointSizeF(pikselBoyutu * 72.0 / 96.0);
    f.setWeight(static_cast<QFont::Weight>(agirlik));
    return f;
}

QString stilSayfasi()
{
    return QStringLiteral(R"(
QWidget#nuveloKok { background: %1; }
QToolTip { %2 }
QPushButton { font-size: 13.5px; font-weight: 700; border-radius: 8px; padding: 8px 16px;
  background: %3; color: white; border: none; }
QPushButton:hover { background: %4; }
QPushButton[dugmeTuru="cizgili"] { background: white; color: %5; border: 1px solid %6; }
QPushButton[dugmeTuru="cizgili"]:hover { background: %7; }
QPushButton:disabled { background: #A9C7BD; color: white; }
QPushButton[dugmeTuru="cizgili"]:disabled { background: white; color: #9AA2AD; border: 1px solid #E3E7EB; }
QLineEdit { background: white; border: 1px solid %6; border-radius: 8px; padding: 12px 14px;
  font-size: 13.5px; color: %5; }
QLineEdit:hover { background: %7; }
QLineEdit:focus { border: 1.6px solid %3; }
QPlainTextEdit { background: white; border: 1px solid %6; border-radius: 8px; padding: 4px 10px;
  font-size: 13.5px; color: %5; }
QPlainTextEdit:hover { background: %7; }
QPlainTextEdit:focus { border: 1.6px solid %3; }
QLineEdit[mesgul="true"], QPlainTextEdit[mesgul="true"], QTextEdit[mesgul="true"] { background: %1; color: %10; }
QScrollArea { background: transparent; border: none; }
QScrollBar:vertical { background: transparent; width: 12px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 12px; margin: 0; }
QScrollBar::handle:vertical { background: %6; border-radius: 4px; min-height: 40px; margin: 2px; }
QScrollBar::handle:horizontal { background: %6; border-radius: 4px; min-width: 40px; margin: 2px; }
QScrollBar::handle:hover { background: %9; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
QProgressBar { background: %8; border: none; border-radius: 1px; }
QProgressBar::chunk { background: %3; }
)")
        .arg(css(sayfa), ipucuKurali(), css(birincil), css(ikincil), css(murekkep), css(denetimCizgisi),
             css(fareUstu), css(acikBirincil), css(ipucu), css(soluk));
}

QString ipucuKurali()
{
    return QStringLiteral("background: %1; color: white; border: none; padding: 4px 8px; font-size: 12px;")
        .arg(css(murekkep));
}

void uygula(QWidget* kok)
{
    ekranYaziTipleriniYukle();
    denetimKurallariniKur();
    kok->setObjectName(QStringLiteral("nuveloKok"));
    kok->setAttribute(Qt::WA_StyledBackground);
    QPalette p = kok->palette();
    p.setColor(QPalette::Window, sayfa);
    p.setColor(QPalette::Base, yuzey);
    p.setColor(QPalette::WindowText, murekkep);
    p.setColor(QPalette::Text, murekkep);
    p.setColor(QPalette::ButtonText, murekkep);
    p.setColor(QPalette::Highlight, birincil);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, ipucu);
    p.setColor(QPalette::ToolTipBase, murekkep);
    p.setColor(QPalette::ToolTipText, Qt::white);
    kok->setPalette(p);
    kok->setFont(yazi(13.5));
    kok->setStyleSheet(stilSayfasi());
    QToolTip::setPalette(p);
    QToolTip::setFont(yazi(12));
}

QPixmap simgeResmi(const QString& ad, const QColor& renk, int boyut, qreal oran)
{
    const int piksel = qMax(1, qRound(boyut * oran));
    QPixmap resim(piksel, piksel);
    resim.fill(Qt::transparent);
    QSvgRenderer cizici(QStringLiteral(":/simgeler/%1.svg").arg(ad));
    if (cizici.isValid()) {
        QPainter p(&resim);
        p.setRenderHint(QPainter::Antialiasing);
        cizici.render(&p, QRectF(0, 0, piksel, piksel));
        // The icon files are black shapes: recolour what they cover.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(resim.rect(), renk);
    }
    resim.setDevicePixelRatio(oran);
    return resim;
}

QIcon simge(const QString& ad, const QColor& renk, int boyut)
{
    QIcon ikon;
    ikon.addPixmap(simgeResmi(ad, renk, boyut, 1.0));
    ikon.addPixmap(simgeResmi(ad, renk, boyut, 2.0));
    return ikon;
}

} // namespace nuvelo::tema
