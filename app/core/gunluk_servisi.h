// The process-wide daily log: one masked line per event, queued in memory and appended by a
// writer thread to "nuvelo-yyyy-MM-dd.log" in the folder "log" of the data folder.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace nuvelo {

enum class GunlukSeviye { bilgi, uyari, hata };

// The tag written into the line: "BILGI", "UYARI", "HATA".
QString gunlukSeviyeEtiketi(GunlukSeviye seviye);

// Optional parts of a line, given by name: gunlukUyari("yedek", "...", {.hata = e.what()}).
struct GunlukEki
{
    std::optional<QString> hata{};     // text form of the caught error
    std::optional<QString> yiginIzi{}; // stack trace, one frame per line
};

// Replaces e-mail addresses, IBANs, Turkish phone numbers and 11-digit identity numbers, in this
// order, by "[eposta]", "[iban]", "[tel]" and "[tckn]".
QString kisiselVeriMaskele(const QString& metin);

// One log line (without its final line feed): time, "[TAG]", "[category]", message, error and at
// most 30 indented stack lines. Category, message and error are masked and kept on one line.
QString gunlukSatiriOlustur(const QDateTime& zaman, GunlukSeviye seviye, const QString& kategori,
                            const QString& mesaj, const GunlukEki& ek = {});

// "nuvelo-" + local date of the time + ".log".
QString gunlukDosyaAdi(const QDateTime& zaman);
// The date of a day file's name, or none when the name is not a day file.
std::optional<QDate> gunlukDosyaTarihi(const QString& dosyaAdi);
// The folder "log" inside the data folder, with the platform's separators.
QString gunlukKlasoru(const QString& veriKlasoru);
// The user's application-support folder (organisation "Derava", application "Nuvelo").
QString varsayilanVeriKlasoru();

class GunlukServisi
{
public:
    static constexpr int gunSayisi = 14;      // day files kept besides today's
    static constexpr int kuyrukSiniri = 2000; // queued lines kept at most

    // `veriKlasoruBul` answers the data folder (empty or throwing: no folder, lines are dropped);
    // it runs once, on the writer thread, when the first line is logged. `saat` gives "now".
    explicit GunlukServisi(std::function<QString()> veriKlasoruBul = varsayilanVeriKlasoru,
                           std::function<QDateTime()> saat = {});
    // Writes what still waits, then stops the writer.
    ~GunlukServisi();
    GunlukServisi(const GunlukServisi&) = delete;
    GunlukServisi& operator=(const GunlukServisi&) = delete;

    // Builds and queues one line; returns at once and never throws.
    void yaz(GunlukSeviye seviye, const QString& kategori, const QString& mesaj,
             const GunlukEki& ek = {}) noexcept;

    // Synchronous: when it returns, every line queued before the call has been appended (or
    // dropped for lack of a folder). For the program's own exit and for tests. Never throws.
    void hemenBosalt() noexcept;

    bool hazirMi() const;
    std::optional<QString> klasor() const;
    int bekleyenSatirSayisi() const;

    // Writes what waits and ends the writer thread; lines logged afterwards are written on the
    // caller's thread. Never throws.
    void durdur() noexcept;

    // The one service of the process, made on first use and never destroyed. Its exit hook
    // (cikisKancasiKur) flushes synchronously; the application object's end stops its writer
    // (durdur), so no thread of ours is inside Qt while the process tears Qt's globals down.
    static GunlukServisi& ornek();

private:
    struct Girdi
    {
        QDateTime zaman;
        QString satir;
    };

    void calis();
    void baslat();
    void bosalt();
    void yerindeYaz();
    void eskiDosyalariSil(const QString& klasor);
    QDateTime simdi() const;

    std::function<QString()> veriKlasoruBul_;
    std::function<QDateTime()> saat_;

    mutable std::mutex kilit_;
    std::condition_variable uyandir_;
    std::condition_variable hazirOldu_;
    std::deque<Girdi> kuyruk_;
    bool baslatmaIstendi_ = false;
    bool hazir_ = false;
    bool dur_ = false;
    bool yerinde_ = false; // the writer has ended: lines are written by whoever logs them
    std::optional<QString> klasor_;

    std::mutex yazmaKilidi_;   // one flush at a time; takes and writes batches in queue order
    std::mutex yerindeKilidi_; // after durdur: one caller at a time starts the folder and writes
    std::thread yazici_;
};

// The data folder the process-wide service will use; call before the first line is logged
// (later calls have no effect). Without it the user's application-support folder is used.
void gunlukVeriKlasoruAyarla(const QString& veriKlasoru);

// The three entry points: never throw, never wait for the disk.
void gunlukBilgi(const QString& kategori, const QString& mesaj) noexcept;
void gunlukUyari(const QString& kategori, const QString& mesaj, const GunlukEki& ek = {}) noexcept;
void gunlukHata(const QString& kategori, const QString& mesaj, const GunlukEki& ek = {}) noexcept;

} // namespace nuvelo
