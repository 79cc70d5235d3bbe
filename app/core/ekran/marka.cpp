#include "core/ekran/marka.h"

#include "core/ekran/tema.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QUrl>

namespace nuvelo {

namespace {

qreal ekranOrani(QWidget* w)
{
    return w ? w->devicePixelRatioF() : qGuiApp->devicePixelRatio();
}

// The brand images are our own PNG files. Naming the format and not guessing it keeps Qt from
// loading every image-format plugin just to ask each whether it knows the file: that took several
// milliseconds before the loading screen could paint.
void markaOkuyucusuKur(QImageReader& okuyucu)
{
    okuyucu.setFormat(QByteArrayLiteral("png"));
    okuyucu.setAutoDetectImageFormat(false);
}

// Rich-text labels name a brand image as "nuvelo-marka:<file>"; this hands them the decoded image, so
// the text document does not read the file and guess its format either. Other addresses fall through
// to Qt's own loading.
constexpr QLatin1StringView markaSemasi{"nuvelo-marka"};

void markaKaynaklariniKur()
{
    static const bool kuruldu = [] {
        auto onceki = QTextDocument::defaultResourceProvider();
        QTextDocument::setDefaultResourceProvider([onceki](const QUrl& adres) -> QVariant {
            if (adres.scheme() != markaSemasi)
                return onceki ? onceki(adres) : QVariant();
            // Documents ask again on every layout; the few brand images are decoded once.
            static QMutex kilit;
            static QHash<QString, QImage> cozulenler;
            const QString dosya = QFileInfo(adres.path()).fileName();
            QMutexLocker tut(&kilit);
            auto bulunan = cozulenler.find(dosya);
            if (bulunan == cozulenler.end()) {
                QImageReader okuyucu(tema::markaDosyasi(dosya));
                markaOkuyucusuKur(okuyucu);
                bulunan = cozulenler.insert(dosya, okuyucu.read());
            }
            return bulunan->isNull() ? QVariant() : QVariant(*bulunan);
        });
        return true;
    }();
    Q_UNUSED(kuruldu);
}

// The image decoded straight at the size it is shown in, so it stays sharp on high-DPI screens.
QPixmap yukseklikteOku(const QString& yol, double yukseklik, qreal oran)
{
    QImageReader okuyucu(yol);
    markaOkuyucusuKur(okuyucu);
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
        const QPixmap etiketSimgesi =
            tema::simgeResmi(QStringLiteral("local_offer_outlined"), Qt::white, ikon, oran);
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
    const QPixmap resim =
        yukseklikteOku(tema::markaDosyasi(QStringLiteral("nuvelo_yazi.png")), yukseklik, ekranOrani(ust));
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
    const QString dosya = QStringLiteral("derava_logo.png");
    QImageReader okuyucu(tema::markaDosyasi(dosya));
    markaOkuyucusuKur(okuyucu);
    QString uretici;
    if (!okuyucu.size().isEmpty()) {
        markaKaynaklariniKur();
        uretici = QStringLiteral(
                      "<img src=\"%1:%2\" height=\"20\" style=\"vertical-align: middle\" alt=\"Derava\">")
                      .arg(markaSemasi, dosya);
    } else
        uretici = QStringLiteral("<b style=\"color:%1\">Derava</b>").arg(tema::css(tema::govde));
    etiket->setText(
        QStringLiteral("<span style=\"color:%1\">Nuvelo, bir %2 ürünüdür&nbsp;&nbsp;·&nbsp;&nbsp;%3</span>")
            .arg(tema::css(tema::soluk), uretici, ekMetin.toHtmlEscaped()));
    etiket->setAccessibleName(QStringLiteral("Nuvelo, bir Derava ürünüdür  ·  ") + ekMetin);
    return etiket;
}

} // namespace nuvelo
