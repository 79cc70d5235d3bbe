/*
 * Measures how long the process has been running from Linux's /proc data and prints it as a
 * labelled line on standard error, either on each call or once per label.
 */
#include "core/acilis_olcumu.h"

#include <QFile>
#include <QList>

#include <QMutex>

#include <cstdio>
#include <set>
#include <string>
#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace nuvelo {

qint64 surecBaslangicindanBeriMs()
{
#ifdef Q_OS_LINUX
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile calisma(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !calisma.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray satir = stat.readAll();
    // Field 22 (start time in clock ticks since boot) counts from the end of the command name,
    // which may itself hold blanks and parentheses.
    const QList<QByteArray> alanlar = satir.mid(satir.lastIndexOf(')') + 2).split(' ');
    // The list starts at field 3, so field 22 is at index 19 and 20 entries are needed.
    if (alanlar.size() < 20)
        return -1;
    const double baslangicSn = alanlar[19].toDouble() / double(sysconf(_SC_CLK_TCK));
    const double simdiSn = calisma.readAll().split(' ').value(0).toDouble();
    // With 100 ticks per second, a start of 5000 ticks is 50.0 s; an uptime of 52.5 s then gives
    // 2500 ms.
    return qint64((simdiSn - baslangicSn) * 1000.0);
#else
    return -1;
#endif
}

void olcumIsaretiYaz(const char* olay)
{
    if (qEnvironmentVariableIsEmpty(acilisOlcumuDegiskeni))
        return;
    std::fprintf(stderr, "[nuvelo] %s %lld\n", olay, static_cast<long long>(surecBaslangicindanBeriMs()));
    std::fflush(stderr);
}

void ilkOlcumIsaretiniYaz(const char* olay)
{
    static QMutex kilit;
    static std::set<std::string> yazilanlar;
    {
        // The lock covers only the set, so the write happens outside it.
        QMutexLocker kilitli(&kilit);
        if (!yazilanlar.insert(olay).second)
            return;
    }
    olcumIsaretiYaz(olay);
}

} // namespace nuvelo
