// The analysis page's pictures; see analiz_grafikleri.h.
#include "reports/ekran/analiz_grafikleri.h"

#include "core/ekran/tema.h"

#include <QBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace nuvelo {

namespace {

constexpr int altBosluk = 6;
constexpr int altSatir = 18;

QString gunAy(const QDate& gun)
{
    return gun.toString(QStringLiteral("dd.MM"));
}

class Cubuk : public QWidget
{
public:
    Cubuk(double oran, QWidget* ust) : QWidget(ust), oran_(std::clamp(oran, 0.0, 1.0)) { setFixedHeight(6); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tema::cizgi);
        p.drawRoundedRect(rect(), 3, 3);
        if (oran_ > 0) {
            p.setBrush(tema::birincil);
            p.drawRoundedRect(QRectF(0, 0, std::max(6.0, width() * oran_), height()), 3, 3);
        }
    }

private:
    double oran_;
};

} // namespace

GunlukGrafik::GunlukGrafik(const TarihAraligi& aralik, const QList<AnalizGunSatiri>& gunler, QWidget* ust)
    : QWidget(ust), cubuklar_(gunlukCubuklar(aralik, gunler)), enYogun_(enYogunGunSayisi(gunler))
{
    setObjectName(QStringLiteral("gunlukGrafik"));
    setFixedHeight(cubukYuksekligi + altBosluk + altSatir);
    setMouseTracking(true);
}

QRectF GunlukGrafik::cubukAlani(int sira) const
{
    const double pay = double(width()) / std::max<qsizetype>(1, cubuklar_.size());
    return QRectF(sira * pay + 1.5, 0, std::max(1.0, pay - 3), cubukYuksekligi);
}

void GunlukGrafik::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < cubuklar_.size(); ++i) {
        const GunCubugu& c = cubuklar_[i];
        const QRectF alan = cubukAlani(i);
        const double h = alan.height() * c.oran;
        const QRectF cubuk(alan.left(), alan.bottom() - h, alan.width(), h);
        // Top corners rounded, bottom square: a rounded rectangle with its lower half covered.
        QPainterPath yol;
        yol.setFillRule(Qt::WindingFill);
        yol.addRoundedRect(cubuk, std::min(3.0, cubuk.width() / 2), std::min(3.0, h / 2));
        yol.addRect(cubuk.adjusted(0, h / 2, 0, 0));
        p.fillPath(yol.simplified(), c.kayitVar ? tema::birincil : tema::cizgi);
    }
    if (cubuklar_.isEmpty())
        return;
    p.setPen(tema::soluk);
    p.setFont(tema::yazi(11.5));
    const QRect satir(0, cubukYuksekligi + altBosluk, width(), altSatir);
    p.drawText(satir, Qt::AlignLeft | Qt::AlignVCenter, gunAy(cubuklar_.first().gun));
    p.drawText(satir, Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("En yoğun gün: ") + QString::number(enYogun_) + QStringLiteral(" gönderi"));
    p.drawText(satir, Qt::AlignRight | Qt::AlignVCenter, gunAy(cubuklar_.last().gun));
}

bool GunlukGrafik::event(QEvent* olay)
{
    if (olay->type() == QEvent::ToolTip) {
        auto* yardim = static_cast<QHelpEvent*>(olay);
        for (int i = 0; i < cubuklar_.size(); ++i) {
            if (cubukAlani(i).adjusted(-1.5, 0, 1.5, 0).contains(yardim->pos())) {
                QToolTip::showText(yardim->globalPos(), cubuklar_[i].ipucu, this);
                return true;
            }
        }
        QToolTip::hideText();
        return true;
    }
    return QWidget::event(olay);
}

SatirSinirliYazi::SatirSinirliYazi(const QString& metin, int enFazlaSatir, QWidget* ust)
    : QLabel(metin, ust), enFazlaSatir_(std::max(1, enFazlaSatir))
{
    setToolTip(metin);
}

QStringList SatirSinirliYazi::satirlar(int genislik) const
{
    const QString metin = text();
    if (metin.isEmpty() || genislik <= 0)
        return {metin};
    QTextLayout duzen(metin, font());
    QTextOption secenek;
    secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    duzen.setTextOption(secenek);
    QList<int> baslar;
    duzen.beginLayout();
    for (QTextLine satir = duzen.createLine(); satir.isValid(); satir = duzen.createLine()) {
        satir.setLineWidth(genislik);
        baslar << satir.textStart();
    }
    duzen.endLayout();
    baslar << int(metin.size());
    const qsizetype adet = std::min<qsizetype>(baslar.size() - 1, enFazlaSatir_);
    QStringList sonuc;
    for (int i = 0; i < adet; ++i) {
        if (i == adet - 1 && baslar.size() - 1 > adet) {
            // The rest of the text from the last line on, cut to the line.
            sonuc << fontMetrics().elidedText(metin.mid(baslar[i]).trimmed(), Qt::ElideRight, genislik);
            break;
        }
        sonuc << metin.mid(baslar[i], baslar[i + 1] - baslar[i]).trimmed();
    }
    return sonuc;
}

int SatirSinirliYazi::heightForWidth(int genislik) const
{
    const QMargins k = contentsMargins();
    return int(satirlar(genislik - k.left() - k.right()).size()) * fontMetrics().lineSpacing() + k.top() +
           k.bottom();
}

QSize SatirSinirliYazi::sizeHint() const
{
    // No width of its own: it takes what its row leaves, and its height follows that width.
    const QMargins k = contentsMargins();
    return {k.left() + k.right(), fontMetrics().lineSpacing() + k.top() + k.bottom()};
}

void SatirSinirliYazi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QRect alan = contentsRect();
    const int yukseklik = fontMetrics().lineSpacing();
    int y = alan.top();
    for (const QString& satir : satirlar(alan.width())) {
        p.drawText(QRect(alan.left(), y, alan.width(), yukseklik),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, satir);
        y += yukseklik;
    }
}

DagilimListesi::DagilimListesi(const QList<DagilimGirdisi>& girdiler, bool ikiSatir, QWidget* ust)
    : QWidget(ust)
{
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(14);
    if (girdiler.isEmpty()) {
        auto* yok = new QLabel(QStringLiteral("Kayıt yok"), this);
        yok->setObjectName(QStringLiteral("kayitYok"));
        yok->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::soluk)));
        d->addWidget(yok);
        return;
    }
    for (const DagilimGirdisi& g : girdiler) {
        auto* girdi = new QWidget(this);
        auto* gd = new QVBoxLayout(girdi);
        gd->setContentsMargins(0, 0, 0, 0);
        gd->setSpacing(5);
        auto* ust_ = new QHBoxLayout;
        ust_->setSpacing(10);
        auto* etiket = new SatirSinirliYazi(g.etiket, ikiSatir ? 2 : 1, girdi);
        etiket->setObjectName(QStringLiteral("dagilimEtiketi"));
        etiket->setFont(tema::yazi(13.5, 700));
        etiket->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::murekkep)));
        auto* ayrinti = new QLabel(g.ayrinti, girdi);
        ayrinti->setFont(tema::yazi(12.5, 500));
        ayrinti->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::soluk)));
        ust_->addWidget(etiket, 1);
        ust_->addWidget(ayrinti, 0, Qt::AlignRight | Qt::AlignTop);
        gd->addLayout(ust_);
        gd->addWidget(new Cubuk(g.oran, girdi));
        d->addWidget(girdi);
    }
}

QList<DagilimGirdisi> aylikGirdiler(const QList<AnalizAySatiri>& aylar)
{
    qint64 enCok = 0;
    for (const AnalizAySatiri& a : aylar)
        enCok = std::max(enCok, a.sayi);
    QList<DagilimGirdisi> g;
    for (const AnalizAySatiri& a : aylar)
        g.append({ayEtiketi(a.ay),
                  QString::number(a.sayi) + QStringLiteral(" gönderi · ") + ekranParasi(a.toplam),
                  enCok > 0 ? double(a.sayi) / double(enCok) : 0.0});
    return g;
}

QList<DagilimGirdisi> kisiGirdileri(const QList<AnalizKisiSatiri>& kisiler)
{
    QList<DagilimGirdisi> g;
    const double ilk = kisiler.isEmpty() ? 0 : double(kisiler.first().sayi);
    for (const AnalizKisiSatiri& k : kisiler)
        g.append({k.ad, QString::number(k.sayi) + QStringLiteral(" gönderi · ") + ekranParasi(k.toplam),
                  ilk > 0 ? double(k.sayi) / ilk : 0.0});
    return g;
}

} // namespace nuvelo
