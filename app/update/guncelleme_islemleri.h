// The update's own operations on the network, the disk and the process: fetch the manifest,
// download the installer, its digest, start it, the temporary folder.
#pragma once

#include "core/https_aktarimi.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

namespace nuvelo {

inline constexpr qint64 surumDosyasiSiniri = 65536;
// Far above any installer of this program; a server that sends more is not sending it.
inline constexpr qint64 kurulumDosyasiSiniri = 300LL * 1024 * 1024;
inline const QString guncellemeKlasoruOneki = QStringLiteral("nuvelo_guncelleme_");

// A failed download, digest or start, with a short reason for the log (never an address's query).
class GuncellemeIslemHatasi : public std::runtime_error
{
public:
    explicit GuncellemeIslemHatasi(const QString& neden)
        : std::runtime_error(neden.toStdString()), neden_(neden)
    {
    }
    const QString& neden() const { return neden_; }

private:
    QString neden_;
};

// Bytes received so far, and the announced total or none.
using IndirmeIlerlemesi = AktarimIlerlemesi;

// The installer's limits: 15 s to connect and no limit on the whole transfer, which may be long on
// a slow line; a server silent for two minutes is gone, though, and the clerk gets "Tekrar dene".
inline constexpr AktarimSureleri kurulumIndirmeSureleri{
    .baglanti = std::chrono::seconds(15), .butun = std::nullopt, .durgunluk = std::chrono::seconds(120)};

// The manifest's text: none on any failure, a status other than 200, more than 65,536 bytes,
// malformed UTF-8, an address that is not https or when `zamanAsimi` runs out (for the connection
// and for the whole fetch); each failure is logged with its reason (category "guncelleme").
QCoro::Task<std::optional<QString>> surumDosyasiniGetir(QUrl adres, std::chrono::milliseconds zamanAsimi);

// Streams `adres` (https only) into the new private file `hedef`, calling `ilerleme` after each
// chunk. Throws GuncellemeIslemHatasi: httpDurumMetni of the status, "Eksik indirme (alınan/toplam)", a body
// larger than `sinir`, a connection or write error. The file is closed on every path and removed
// after a failure.
QCoro::Task<> kurulumDosyasiniIndir(QUrl adres, QString hedef, IndirmeIlerlemesi ilerleme,
                                    qint64 sinir = kurulumDosyasiSiniri,
                                    AktarimSureleri sureler = kurulumIndirmeSureleri);

// The file's SHA-256 as 64 lower-case hex digits, read on a worker thread. Throws
// GuncellemeIslemHatasi when the file cannot be read.
QCoro::Task<QString> dosyaSha256(QString yol);

// Starts the program detached from this process (QProcess::startDetached on Linux, CreateProcess
// on Windows). Throws GuncellemeIslemHatasi when it cannot be started.
QCoro::Task<> kurulumuBaslat(QString program, QStringList argumanlar);

// A new folder "nuvelo_guncelleme_" + a unique suffix in the system's temporary folder, readable by
// this user only. Throws GuncellemeIslemHatasi when it cannot be made.
QString guncellemeKlasoruOlustur();

// Removes the folder with all it holds; every error is ignored.
QCoro::Task<> guncellemeKlasoruSil(QString klasor);

// Ends the process at once with `kod`, after the exit hook (the log's last lines) has run.
[[noreturn]] void sureciSonlandir(int kod);

} // namespace nuvelo
