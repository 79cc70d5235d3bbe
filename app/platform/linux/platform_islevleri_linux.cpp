// Program start and restart through QProcess, which passes every argument as it is (execve, no
// shell in between).
#include "platform/platform_islevleri.h"

#include "platform/cikis_kancasi.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <qcoro/qcorosignal.h>

namespace nuvelo {

ProgramCalistirmaHatasi::ProgramCalistirmaHatasi(const QString& program, const QString& neden)
    : std::runtime_error(QStringLiteral("%1 başlatılamadı (%2)")
                             .arg(program.isEmpty() ? QStringLiteral("program") : program, neden)
                             .toStdString()),
      program_(program), neden_(neden)
{
}

QCoro::Task<ProgramSonucu> programCalistir(QString program, QStringList argumanlar)
{
    QProcess surec;
    // A program that reads its input must see the end of it, not wait for us.
    surec.setStandardInputFile(QProcess::nullDevice());
    surec.start(program, argumanlar);
    // Started or failed to start, whichever comes first; awaiting only "started" would sit out a
    // time-out for a program that does not exist.
    while (surec.state() == QProcess::Starting)
        co_await qCoro(&surec, &QProcess::stateChanged);
    if (surec.state() == QProcess::NotRunning && surec.error() == QProcess::FailedToStart)
        throw ProgramCalistirmaHatasi(program, surec.errorString());
    if (surec.state() != QProcess::NotRunning)
        co_await qCoro(&surec, &QProcess::finished);
    ProgramSonucu sonuc;
    sonuc.coktu = surec.exitStatus() == QProcess::CrashExit;
    sonuc.cikisKodu = surec.exitCode();
    sonuc.cikti = surec.readAllStandardOutput();
    sonuc.hataCiktisi = surec.readAllStandardError();
    co_return sonuc;
}

qint64 ayrikBaslat(const QString& program, const QStringList& argumanlar)
{
    QProcess surec;
    surec.setProgram(program);
    surec.setArguments(argumanlar);
    surec.setStandardInputFile(QProcess::nullDevice());
    qint64 kimlik = 0;
    if (!surec.startDetached(&kimlik))
        throw ProgramCalistirmaHatasi(program, surec.errorString());
    return kimlik;
}

void yenidenBaslat()
{
    ayrikBaslat(QCoreApplication::applicationFilePath(), {});
    // The log's queued lines must reach the disk: nothing below runs destructors.
    cikisKancasiniCalistir();
    std::fflush(nullptr);
    std::_Exit(0);
}

QString dosyaYoneticisi()
{
    return QStringLiteral("xdg-open");
}

} // namespace nuvelo
