// Raw label jobs to a named printer through the print spooler, spooler failures turned into
// Turkish messages, and what the spooler knows about an installed printer.
#pragma once

#include "platform/yazdirma_biriktiricisi.h"
#include "print/etiket_baski_hatasi.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

namespace nuvelo {

// A failed spooler call with the Windows error code it left. It does not leave the sender: the
// sender turns it into an EtiketBaskiHatasi with win32HataMetni.
class Win32YaziciHatasi : public std::runtime_error
{
public:
    Win32YaziciHatasi(QString cagri, std::uint32_t kod);

    const QString& cagri() const { return cagri_; }
    std::uint32_t kod() const { return kod_; }
    // "<call> başarısız (Win32 hata <code>)"
    QString metin() const;

private:
    QString cagri_;
    std::uint32_t kod_;
};

// The clerk's message for a failed spooler call on printer `yazici`, with the call and code after it.
QString win32HataMetni(const Win32YaziciHatasi& hata, const QString& yazici);

struct YaziciBilgisi
{
    std::optional<QString> surucuAdi;
    std::optional<QString> port;
    std::optional<int> dpi;

    bool operator==(const YaziciBilgisi&) const = default;
};

class HamBaskiGonderici
{
public:
    static inline const QString varsayilanBelgeAdi = QStringLiteral("Nuvelo");

    explicit HamBaskiGonderici(
        std::shared_ptr<platform::YazdirmaBiriktiricisi> biriktirici = platform::yerelBiriktiriciOlustur());

    // Sends `is` as one RAW document with one page. Every failure is an EtiketBaskiHatasi except
    // errors that are not the spooler's (out of memory), which pass unchanged. The spooler calls
    // block, so they run on a worker thread and this awaits them.
    QCoro::Task<> gonder(QString yazici, QByteArray is, QString belgeAdi = varsayilanBelgeAdi) const;
    // The same, blocking the calling thread.
    void gonderBekleyerek(const QString& yazici, const QByteArray& is,
                          const QString& belgeAdi = varsayilanBelgeAdi) const;

    // Driver name, port and resolution; none for a blank name, a printer that cannot be opened or
    // any other failure. Never throws.
    QCoro::Task<std::optional<YaziciBilgisi>> yaziciBilgisiAl(QString yazici) const;
    std::optional<YaziciBilgisi> yaziciBilgisiAlBekleyerek(const QString& yazici) const;

private:
    std::shared_ptr<platform::YazdirmaBiriktiricisi> biriktirici_;
};

} // namespace nuvelo
