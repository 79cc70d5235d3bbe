// How the pages reach the operating system: run a program and await it, start one detached,
// restart this program. The save-location dialog is in ekran/kayit_yeri_sec.h.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace nuvelo {

struct ProgramSonucu
{
    int cikisKodu = 0;
    bool coktu = false; // ended by a signal or crash; cikisKodu is then meaningless
    QByteArray cikti;
    QByteArray hataCiktisi;
};

// A program that could not be started; what() reads well after a caller's prefix such as
// "Klasör açılamadı: ".
class ProgramCalistirmaHatasi : public std::runtime_error
{
public:
    ProgramCalistirmaHatasi(const QString& program, const QString& neden);
    const QString& program() const { return program_; }
    const QString& neden() const { return neden_; }

private:
    QString program_;
    QString neden_;
};

// Starts `program` (a name on the search path or a full path) with each argument passed as one
// argument, never through a shell, and completes when it has ended. A non-zero exit code is not
// an error; a program that cannot be started throws ProgramCalistirmaHatasi.
QCoro::Task<ProgramSonucu> programCalistir(QString program, QStringList argumanlar);

// Starts `program` as a process of its own that outlives this one; answers its process id.
// Throws ProgramCalistirmaHatasi when it cannot be started.
qint64 ayrikBaslat(const QString& program, const QStringList& argumanlar);

// Starts this program's own executable again, without arguments, then runs the exit hook and
// ends this process with exit code 0. When the start fails the error is thrown and this process
// goes on.
[[noreturn]] void yenidenBaslat();

// The program that shows a file or folder in the platform's file manager ("explorer" on Windows).
QString dosyaYoneticisi();

} // namespace nuvelo
