#include "core/ekran/marka.h"

#include "core/ekran/tema.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace nuvelo {

namespace {

qreal ekranOrani(QWidget* w)
{
    return w ? w->devicePixelRatioF() : qGuiApp->devicePixelRatio();
}

// The image decoded straight at the size it is shown in, so it stays sharp on high-DPI screens.
QPixmap yukseklikteOku(const QString& yol, double yukseklik, qreal oran)
{
    QImageReader okuyucu(yol);
    const QSize asil = okuyucu.size();
    if (!asil.isValid() || asil.height() <= 0)
        return {};
    const int h = qMax(1, qRound(yukseklik * oran));
    const int w = qMax(1, qRound(double(asil.width()) * h / asil.height()));
    QImage resim = okuyucu.read();
    if (resim.isNull())
        return {};
    QPixmap sonuc = QPixmap::fromImage(resim.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    sonuc.setDevicePixelRatio(oran);
    return sonuc;
}

} // namespace

QLabel* markaLogosu(double boyut, QWidget* ust)
{
    auto* etiket = new QLabel(ust);
    etiket->setObjectName(QStringLiteral("markaLogosu"));
    etiket->setAccessibleName(QStringLiteral("Nuvelo logosu"));
    const qreal oran = ekranOrani(ust);
    QPixmap resim = yukseklikteOku(tema::markaDosyasi(QStringLiteral("nuvelo_logo.png")), boyut, oran);
    if (resim.isNull()) {
        const int piksel = qRound(boyut * oran);
        resim = QPixmap(piksel, piksel);
        resim.fill(Qt::transparent);
        QPainter p(&resim);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath kare;
        kare.addRoundedRect(QRectF(0, 0, piksel, piksel), 0.22 * piksel, 0.22 * piksel);
        p.fillPath(kare, tema::birincil);
        const int ikon = qRound(0.55 * boyut);
        const QPixmap etiketSimgesi = tema::simgeResmi(QStringLiteral("local_offer_outlined"), Qt::white, ikon, oran);
        const qreal yan = (piksel - ikon * oran) / 2.0;
        p.drawPixmap(QPointF(yan, yan), etiketSimgesi);
        p.end();
        resim.setDevicePixelRatio(oran);
        etiket->setProperty("yedek", true);
    }
    etiket->setPixmap(resim);
    etiket->setFixedSize(qRound(boyut), qRound(boyut));
    return etiket;
}

MarkaBasligi::MarkaBasligi(double yukseklik, bool ortala, QWidget* ust) : QLabel(ust)
{
    setObjectName(QStringLiteral("markaBasligi"));
    setAccessibleName(QStringLiteral("Nuvelo"));
    setAlignment((ortala ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    const QPixmap resim = yukseklikteOku(tema::markaDosyasi(QStringLiteral("nuvelo_yazi.png")), yukseklik,
                                         ekranOrani(ust));
    resimli_ = !resim.isNull();
    if (resimli_) {
        setPixmap(resim);
        setFixedHeight(qRound(yukseklik));
        return;
    }
    setTextFormat(Qt::RichText);
    QFont f = tema::yazi(ortala ? 24 : 17, 800);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    setFont(f);
    setText(QStringLiteral("<span style=\"color:%1\">Nu</span><span style=\"color:%2\">velo</span>")
                .arg(tema::css(tema::murekkep), tema::css(tema::birincil)));
}

QString destekSatiri(const QString& destekTelefonu)
{
    return QStringLiteral("Destek: ") + destekTelefonu;
}

QLabel* ureticiSatiri(const QString& ekMetin, QWidget* ust)
{
    auto* etiket = new QLabel(ust);
    etiket->setObjectName(QStringLiteral("ureticiSatiri"));
    etiket->setAlignment(Qt::AlignCenter);
    etiket->setTextFormat(Qt::RichText);
    etiket->setFont(tema::yazi(11.5));
    const QString yol = tema::markaDosyasi(QStringLiteral("derava_logo.png"));
    QString uretici;
    if (QFileInfo(yol).isFile() && !QImageReader(yol).size().isEmpty())
        uretici = QStringLiteral("<img src=\"%1\" height=\"20\" style=\"vertical-align: middle\" alt=\"Derava\">")
                      .arg(yol.toHtmlEscaped());
    else
        uretici = QStringLiteral("<b style=\"color:%1\">Derava</b>").arg(tema::css(tema::govde));
    etiket->setText(QStringLiteral("<span style=\"color:%1\">Nuvelo, bir %2 ürünüdür&nbsp;&nbsp;·&nbsp;&nbsp;%3</span>")
                        .arg(tema::css(tema::soluk), uretici, ekMetin.toHtmlEscaped()));
    etiket->setAccessibleName(QStringLiteral("Nuvelo, bir Derava ürünüdür  ·  ") + ekMetin);
    return etiket;
}

} // namespace nuvelo
