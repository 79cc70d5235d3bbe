// Fixtures of the print service tests: fonts, the log file of this test process, a recording
// document print service and PDF inspection with poppler's tools (CUPS queues: ortak/cups_kuyrugu.h).
#pragma once

#include "ortak/cups_kuyrugu.h"
#include "platform/belge_yazdirma.h"
#include "print/baski_servisi.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

namespace nuvelo::test {

// QCoro::waitFor of this QCoro never returns when the task throws; these pass the error on.
template <typename T>
QCoro::Task<> hataYakala(QCoro::Task<T> gorev, std::exception_ptr& hata, std::optional<T>& sonuc)
{
    try {
        sonuc = co_await gorev;
    } catch (...) {
        hata = std::current_exception();
    }
}
inline QCoro::Task<> hataYakala(QCoro::Task<> gorev, std::exception_ptr& hata)
{
    try {
        co_await gorev;
    } catch (...) {
        hata = std::current_exception();
    }
}
template <typename T> T bekle(QCoro::Task<T> gorev)
{
    std::exception_ptr hata;
    std::optional<T> sonuc;
    QCoro::waitFor(hataYakala(std::move(gorev), hata, sonuc));
    if (hata)
        std::rethrow_exception(hata);
    return std::move(*sonuc);
}
inline void bekle(QCoro::Task<> gorev)
{
    std::exception_ptr hata;
    QCoro::waitFor(hataYakala(std::move(gorev), hata));
    if (hata)
        std::rethrow_exception(hata);
}

void yaziTipleriHazirla();

// Every "[baski]" line this process has logged so far (the log is flushed first).
QStringList baskiSatirlari();
// The lines logged after `once` lines were there.
QStringList yeniBaskiSatirlari(qsizetype once);
// All lines of today's log file.
QStringList gunlukSatirlari();

// Runs a program with an argument list; answers its standard output, or none when it failed.
std::optional<QByteArray> programCiktisi(const QString& program, const QStringList& argumanlar,
                                         const QByteArray& girdi = {});
// pdftotext / pdfinfo of PDF bytes (through a temporary file).
QString pdfMetni(const QByteArray& pdf);
QString pdfBilgisi(const QByteArray& pdf);
// The first page drawn to a PNG under the artefact folder; answers its path.
QString pdfPngYap(const QByteArray& pdf, const QString& ad, int dpi = 150);

// A document print service that keeps what it was asked.
class SahteBelgeYazdirma final : public platform::BelgeYazdirmaServisi
{
public:
    std::vector<platform::KuruluYazici> yazicilar;
    std::optional<platform::SayfaOlcusu> surucuSayfasi; // the printer's own paper, when it has one
    bool listeHatasi = false;
    bool yazdirmaSonucu = true;
    std::string basarisizlikNedeni; // handed back with a failed job, when the caller asks why

    int yazdirmaSayisi = 0;
    std::string sonYazici;
    std::string sonIsAdi;
    std::string sonPdf;
    std::optional<bool> sonYaziciAyarlari;
    platform::SayfaOlcusu sonSayfa;

    std::vector<platform::KuruluYazici> yazicilariListele() override;
    platform::SayfaOlcusu sayfaSec(const std::string& yazici, const platform::SayfaOlcusu& istenen,
                                   bool yaziciAyarlari) override;
    bool pdfYazdir(const std::string& yazici, const std::string& isAdi, const std::string& pdf,
                   const platform::SayfaOlcusu& sayfa, bool yaziciAyarlari, std::string* neden) override;
};

} // namespace nuvelo::test
