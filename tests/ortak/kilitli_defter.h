// A book locked by another program: a second connection holding BEGIN EXCLUSIVE on the file; a
// timer that measures the longest pause of the window's event loop meanwhile; and the texts of
// every widget shown, to prove that none of SQLite's own words reached the clerk.
#pragma once

#include "core/sqlite.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#ifdef QT_WIDGETS_LIB
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#endif

#include <algorithm>

namespace nuvelo::test {

// The lock wait the tests open the book with. A window held by a store call pauses for at least
// the whole wait; one that waits on a worker pauses far less. Four fifths of the wait still tells
// the two apart and leaves room for a machine loaded enough to delay a timer by most of a second
// (870 ms was seen with eight test programs and builds sharing eight cores); the 100 ms budget
// itself is a matter for measurement, not for a test that must pass every run.
inline constexpr int testKilitBeklemesiMs = 1500;
inline constexpr qint64 enUzunIzinliAraMs = testKilitBeklemesiMs * 4 / 5;

// Holds the write lock (readers are shut out too: the book is not in WAL mode) until destroyed.
class KilitliDefter
{
public:
    explicit KilitliDefter(const QString& yol) : baglanti_(yol, sqlite::Baglanti::Kip::OkuYaz)
    {
        baglanti_.calistir("BEGIN EXCLUSIVE");
    }
    ~KilitliDefter() { birak(); }
    KilitliDefter(const KilitliDefter&) = delete;
    KilitliDefter& operator=(const KilitliDefter&) = delete;

    void birak()
    {
        if (kilitli_)
            baglanti_.calistir("ROLLBACK");
        kilitli_ = false;
    }

private:
    sqlite::Baglanti baglanti_;
    bool kilitli_ = true;
};

// Ticks every 20 ms on the window's thread; the longest time between two ticks tells how long the
// window went without handling an event (a click, a repaint).
class CanlilikOlcer
{
public:
    CanlilikOlcer()
    {
        zamanlayici_.setInterval(20);
        QObject::connect(&zamanlayici_, &QTimer::timeout,
                         [this] { enUzun_ = std::max(enUzun_, saat_.restart()); });
        saat_.start();
        zamanlayici_.start();
    }
    // The time since the last tick counts too: a call that held the window and returned before
    // any tick must not read as 0.
    qint64 enUzunAraMs() const { return std::max(enUzun_, saat_.elapsed()); }

private:
    QTimer zamanlayici_;
    QElapsedTimer saat_;
    qint64 enUzun_ = 0;
};

#ifdef QT_WIDGETS_LIB
// What the screens show: only where the tests have widgets (engine tests have none).

// Every text a visible widget of the application shows: labels, buttons, fields, window titles.
inline QStringList gorunenMetinler()
{
    QStringList metinler;
    for (QWidget* pencere : QApplication::topLevelWidgets()) {
        if (!pencere->isVisible())
            continue;
        metinler << pencere->windowTitle();
        QList<QWidget*> ogeler = pencere->findChildren<QWidget*>();
        for (QWidget* w : ogeler) {
            if (!w->isVisible())
                continue;
            if (auto* l = qobject_cast<QLabel*>(w))
                metinler << l->text();
            else if (auto* d = qobject_cast<QAbstractButton*>(w))
                metinler << d->text();
            else if (auto* a = qobject_cast<QLineEdit*>(w))
                metinler << a->text();
        }
    }
    return metinler;
}

// True when any shown text carries SQLite's own words.
inline bool sqliteMetniGorunuyor()
{
    const QStringList metinler = gorunenMetinler();
    return std::any_of(metinler.begin(), metinler.end(), [](const QString& m) {
        return m.contains(QStringLiteral("sqlite"), Qt::CaseInsensitive) ||
               m.contains(QStringLiteral("database is locked"), Qt::CaseInsensitive);
    });
}
#endif

// The reason a locked book is told by (core/veritabani_hata_metni.cpp).
inline const QString kilitliDefterMetni =
    QStringLiteral("Veritabanı başka bir program tarafından kullanılıyor");

} // namespace nuvelo::test
