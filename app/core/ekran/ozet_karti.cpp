#include "core/ekran/ozet_karti.h"

#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"

#include <QBoxLayout>
#include <QPainter>
#include <QResizeEvent>

namespace nuvelo {

namespace {

QString renkCss(const QColor& renk)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(renk.red())
        .arg(renk.green())
        .arg(renk.blue())
        .arg(renk.alpha());
}

} // namespace

SigdirilanYazi::SigdirilanYazi(const QString& metin, double pikselBoyutu, int agirlik, QWidget* ust)
    : QLabel(metin, ust), boyut_(pikselBoyutu), agirlik_(agirlik), kullanilan_(pikselBoyutu)
{
    setFont(tema::yazi(boyut_, agirlik_));
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(QFontMetrics(font()).height());
}

void SigdirilanYazi::resizeEvent(QResizeEvent* olay)
{
    QLabel::resizeEvent(olay);
    sigdir();
}

void SigdirilanYazi::sigdir()
{
    const int dogal = QFontMetrics(tema::yazi(boyut_, agirlik_)).horizontalAdvance(text());
    double boyut = boyut_;
    if (dogal > width() && dogal > 0 && width() > 0)
        boyut = qMax(1.0, boyut_ * width() / dogal);
    // Rounding of the scaled font can overshoot by a pixel or two: step down until it fits.
    while (boyut > 1.0 && QFontMetrics(tema::yazi(boyut, agirlik_)).horizontalAdvance(text()) > width() &&
           width() > 0)
        boyut -= 0.25;
    if (boyut != kullanilan_) {
        kullanilan_ = boyut;
        setFont(tema::yazi(boyut, agirlik_));
    }
}

OzetKarti::OzetKarti(const QString& etiket, const QString& deger, const QString& simge, bool vurgulu,
                     const std::optional<QString>& notMetni, QWidget* ust)
    : QFrame(ust)
{
    setObjectName(QStringLiteral("ozetKarti"));
    const QColor soluk = vurgulu ? QColor(255, 255, 255, 179) : tema::soluk;
    setStyleSheet(
        QStringLiteral("QFrame#ozetKarti { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(tema::css(vurgulu ? tema::birincil : tema::yuzey),
                 tema::css(vurgulu ? tema::birincil : tema::cizgi)));
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(18, 18, 18, 18);
    sutun->setSpacing(0);

    auto* ust_ = new QHBoxLayout;
    ust_->setSpacing(8);
    auto* simgeEtiketi = new QLabel(this);
    simgeEtiketi->setPixmap(
        tema::simgeResmi(simge, vurgulu ? soluk : tema::birincil, 17, devicePixelRatioF()));
    simgeEtiketi->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    ust_->addWidget(simgeEtiketi);
    // The caption keeps one line: cut with an ellipsis when the card is narrow.
    etiket_ = new TekSatirYazi(etiket, this);
    etiket_->setObjectName(QStringLiteral("ozetEtiketi"));
    etiket_->setFont(tema::yazi(12.5, 600));
    etiket_->setStyleSheet(
        QStringLiteral("color: %1; background: transparent; border: none;").arg(renkCss(soluk)));
    ust_->addWidget(etiket_, 1);
    sutun->addLayout(ust_);
    sutun->addSpacing(10);

    deger_ = new SigdirilanYazi(deger, 24, 800, this);
    deger_->setObjectName(QStringLiteral("ozetDegeri"));
    deger_->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;")
                              .arg(tema::css(vurgulu ? QColor(Qt::white) : tema::murekkep)));
    sutun->addWidget(deger_);
    if (notMetni) {
        sutun->addSpacing(4);
        not_ = new QLabel(*notMetni, this);
        not_->setObjectName(QStringLiteral("ozetNotu"));
        not_->setFont(tema::yazi(12));
        not_->setStyleSheet(
            QStringLiteral("color: %1; background: transparent; border: none;").arg(renkCss(soluk)));
        sutun->addWidget(not_);
    }
}

RenkliRozet::RenkliRozet(const QString& metin, const QColor& zemin, const QColor& yaziRengi, QWidget* ust)
    : QWidget(ust), metin_(metin), zemin_(zemin), yaziRengi_(yaziRengi)
{
    setObjectName(QStringLiteral("renkliRozet"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(metin);
}

QFont RenkliRozet::yazi()
{
    return tema::yazi(12, 700);
}

QSize RenkliRozet::boyut(const QString& metin)
{
    const QFontMetrics fm(yazi());
    return {fm.horizontalAdvance(metin) + 2 * 10, fm.height() + 2 * 4};
}

void RenkliRozet::ciz(QPainter* p, const QPoint& yer, const QString& metin, const QColor& zemin,
                      const QColor& yaziRengi)
{
    const QRect alan(yer, boyut(metin));
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(zemin);
    p->drawRoundedRect(QRectF(alan), alan.height() / 2.0, alan.height() / 2.0);
    p->setFont(yazi());
    p->setPen(yaziRengi);
    p->drawText(alan, Qt::AlignCenter, metin);
    p->restore();
}

void RenkliRozet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    ciz(&p, QPoint(0, (height() - boyut(metin_).height()) / 2), metin_, zemin_, yaziRengi_);
}

} // namespace nuvelo
