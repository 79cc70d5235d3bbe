// Shared set-up of the screen tests: the service set-up plus the theme's assets.
#pragma once

#include "core/ekran/tema.h"
#include "ortak/ortam_yardimci.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace nuvelo::test {

inline void ekranOrtaminiHazirla()
{
    static const bool hazir = [] {
        ortamiHazirla();
        tema::varlikDiziniAyarla(veriDizini());
        return true;
    }();
    (void)hazir;
}

// The timer events the program's main thread receives over `sureMs`, as "receiver class: count"
// lines, leaving out the receiver classes in `haric`; empty when there were none. Each one wakes
// the processor: a screen with nothing to do gets none. With `kok`, only the timers of `kok` and
// of the objects under it count: Qt's own (the pixmap cache's clean-up, a single-shot timer of
// an earlier case) come and go with the machine's load and are not the screen's.
inline QString zamanlayiciOlaylari(int sureMs, const QObject* kok, const QStringList& haric = {})
{
    struct Sayac : QObject
    {
        const QObject* kok = nullptr;
        QMap<QString, int> sayilar;
        bool altinda(const QObject* o) const
        {
            for (; o; o = o->parent())
                if (o == kok)
                    return true;
            return false;
        }
        bool eventFilter(QObject* alici, QEvent* olay) override
        {
            if (olay->type() == QEvent::Timer && (!kok || altinda(alici)))
                ++sayilar[QString::fromLatin1(alici->metaObject()->className())];
            return false;
        }
    } sayac;
    sayac.kok = kok;
    QCoreApplication::instance()->installEventFilter(&sayac);
    QTest::qWait(sureMs);
    QCoreApplication::instance()->removeEventFilter(&sayac);
    QStringList satirlar;
    for (auto it = sayac.sayilar.cbegin(); it != sayac.sayilar.cend(); ++it)
        if (!haric.contains(it.key()))
            satirlar << it.key() + QStringLiteral(": ") + QString::number(it.value());
    return satirlar.join(QLatin1Char('\n'));
}

inline QString zamanlayiciOlaylari(int sureMs, const QStringList& haric = {})
{
    return zamanlayiciOlaylari(sureMs, nullptr, haric);
}

// Why the refusal `mesaj` is not said inside the dialog `pencere` clear of its buttons; empty when
// it is: the message lies under the dialog and within it, shows, and its rectangle meets none of
// the buttons the clerk sees there.
inline QString icindeDugmelereBinmeden(const QWidget* pencere, const QWidget* mesaj)
{
    if (!pencere || !mesaj)
        return QStringLiteral("pencere ya da mesaj yok");
    if (!pencere->isAncestorOf(mesaj))
        return QStringLiteral("mesaj pencerenin dışında, şurada: ") + mesaj->window()->objectName();
    if (!mesaj->isVisible())
        return QStringLiteral("mesaj görünmüyor");
    const QRect yer(mesaj->mapTo(pencere, QPoint(0, 0)), mesaj->size());
    if (!pencere->rect().contains(yer))
        return QStringLiteral("mesaj pencereden taşıyor");
    int dugmeler = 0;
    for (const QAbstractButton* d : pencere->findChildren<QAbstractButton*>()) {
        if (!d->isVisible() || d->window() != pencere || mesaj->isAncestorOf(d))
            continue;
        ++dugmeler;
        if (yer.intersects(QRect(d->mapTo(pencere, QPoint(0, 0)), d->size())))
            return QStringLiteral("mesaj düğmenin üstünde: ") + d->text() + QLatin1Char(' ') +
                   d->objectName();
    }
    return dugmeler > 0 ? QString() : QStringLiteral("pencerede düğme yok");
}

// The text of a bar shown by mesajGoster (its label "mesajMetni"), or empty.
inline QString cubukMetni(const QWidget* cubuk)
{
    const QLabel* l = cubuk ? cubuk->findChild<QLabel*>(QStringLiteral("mesajMetni")) : nullptr;
    return l ? l->text() : QString();
}

// A dialog as the clerk sees it over a main window of `genislik` x `yukseklik`: `arka` (the page
// behind, resized to that) or a plain ground, with the dialog in its middle; saved as `ad`.png in
// the tests' output folder.
inline void pencereResmiKaydet(QWidget* pencere, QWidget* arka, int genislik, int yukseklik,
                               const QString& ad)
{
    if (arka)
        arka->window()->resize(genislik, yukseklik);
    QCoreApplication::processEvents();
    QPixmap resim(genislik, qMax(yukseklik, pencere->height() + 40));
    resim.fill(QColor(0xEE, 0xF0, 0xF3));
    QPainter boya(&resim);
    if (arka)
        boya.drawPixmap(0, 0, arka->window()->grab());
    boya.fillRect(resim.rect(), QColor(0, 0, 0, 60));
    boya.drawPixmap((genislik - pencere->width()) / 2, (resim.height() - pencere->height()) / 2,
                    pencere->grab());
    boya.end();
    resim.save(QDir(ciktiDizini()).filePath(ad + QStringLiteral(".png")));
}

} // namespace nuvelo::test
