// One copy of the program per data folder. Two copies on one folder overwrite each other's
// settings with stale ones and race for the same backup files, so the first copy holds a lock in
// the folder and listens on a local socket named after it; a second start asks it to come forward
// and ends.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

namespace nuvelo {

// The local socket name of the copy that runs on `veriKlasoru`.
QString tekKopyaSunucuAdi(const QString& veriKlasoru);

class TekKopya : public QObject
{
    Q_OBJECT
public:
    enum class Sonuc {
        alindi,         // this copy runs; the lock is held until the object goes
        oneGetirildi,   // another copy runs and has been asked to come forward
        baskaKopyaAcik, // another copy holds the lock but did not answer
        kilitsiz,       // the folder cannot be made or written: no lock, the start goes on
    };

    explicit TekKopya(const QString& veriKlasoru, QObject* ust = nullptr);
    ~TekKopya() override;

    // A lock left by a copy that no longer runs is taken over, also when that copy is still ending
    // (up to a few seconds); a copy that holds the lock but does not listen yet is asked again
    // until it answers, for as long. When the folder cannot be made, locked or written (a lock
    // left by a crash on a read-only disk) the start goes on: the start-up steps report the
    // folder's own fault.
    Sonuc al();

signals:
    // A later start asked this copy to come forward.
    void oneGetirIstendi();

private:
    void dinlemeyiBaslat();
    Sonuc calisanaBildir();
    bool yazilabilirMi() const;

    QString veriKlasoru_;
    QString sunucuAdi_;
    QLockFile kilit_;
    QLocalServer* sunucu_ = nullptr;
};

} // namespace nuvelo
