// The daily log service; see gunluk_servisi.h.
#include "core/gunluk_servisi.h"

#include "platform/cikis_kancasi.h"
#include "platform/diske_isle.h"
#include "platform/ozel_klasor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace nuvelo {
namespace {

// White space as regular expressions of the ECMAScript kind see it (PCRE's \s without Unicode
// properties knows only the ASCII blanks).
#define NUVELO_BOSLUK                                                                                        \
    "\\t\\n\\x0B\\f\\r \\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}"                     \
    "\\x{205F}\\x{3000}\\x{FEFF}"

struct Desenler
{
    // \d, \w and \b stay ASCII: the Unicode-properties option is deliberately not set.
    QRegularExpression eposta{QStringLiteral(R"([\w.+\-]+@[\w\-]+(?:\.[\w\-]+)+)")};
    QRegularExpression iban{
        QStringLiteral(R"(\bTR\d{2}(?:[)" NUVELO_BOSLUK R"(]?\d{4}){5}[)" NUVELO_BOSLUK R"(]?\d{2}\b)"),
        QRegularExpression::CaseInsensitiveOption};
    QRegularExpression telefon{
        QStringLiteral(R"((?<!\d)(?:(?:\+|00)?90[)" NUVELO_BOSLUK R"(.\-]*)?(?:0[)" NUVELO_BOSLUK
                       R"(.\-]*)?\(?5\d{2}\)?[)" NUVELO_BOSLUK R"(.\-]*\d{3}[)" NUVELO_BOSLUK
                       R"(.\-]*\d{2}[)" NUVELO_BOSLUK R"(.\-]*\d{2}(?!\d))"
                       R"(|(?<!\d)(?:(?:\+|00)?90[)" NUVELO_BOSLUK R"(.\-]*)?0[)" NUVELO_BOSLUK
                       R"(.\-]*\(?[2-4]\d{2}\)?[)" NUVELO_BOSLUK R"(.\-]*\d{3}[)" NUVELO_BOSLUK
                       R"(.\-]*\d{2}[)" NUVELO_BOSLUK R"(.\-]*\d{2}(?!\d))")};
    QRegularExpression tckn{QStringLiteral(R"((?<!\d)[1-9]\d{10}(?!\d))")};
    QRegularExpression satirSonu{QStringLiteral(R"([)" NUVELO_BOSLUK R"(]*[\r\n]+[)" NUVELO_BOSLUK R"(]*)")};
    QRegularExpression yiginSatiri{QStringLiteral(R"(\r?\n)")};
    QRegularExpression gunDosyasi{QStringLiteral(R"(^nuvelo-(\d{4})-(\d{2})-(\d{2})\.log$)")};
};
#undef NUVELO_BOSLUK

const Desenler& desenler()
{
    // Built once and never destroyed, so that a line logged while the process exits still finds them.
    static const Desenler* d = [] {
        auto* yeni = new Desenler;
        for (auto* r : {&yeni->eposta, &yeni->iban, &yeni->telefon, &yeni->tckn, &yeni->satirSonu,
                        &yeni->yiginSatiri, &yeni->gunDosyasi})
            r->optimize();
        return yeni;
    }();
    return *d;
}

QString temizle(const QString& metin)
{
    QString sonuc = kisiselVeriMaskele(metin);
    sonuc.replace(desenler().satirSonu, QStringLiteral(" "));
    return sonuc;
}

// Appends and forces the bytes to disk; false on any failure.
bool diskeEkle(const QString& yol, const QByteArray& veri)
{
    QFile dosya(yol);
    // A new day's file is the user's alone, like its folder.
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Append, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    if (dosya.write(veri) != veri.size() || !dosya.flush())
        return false;
    return diskeIsle(dosya.handle());
}

// The data folder given at start-up; read by the writer thread when it starts.
std::mutex& ayarKilidi()
{
    static auto* k = new std::mutex;
    return *k;
}

QString& ayarlananVeriKlasoru()
{
    static auto* klasor = new QString;
    return *klasor;
}

} // namespace

QString gunlukSeviyeEtiketi(GunlukSeviye seviye)
{
    switch (seviye) {
    case GunlukSeviye::bilgi:
        return QStringLiteral("BILGI");
    case GunlukSeviye::uyari:
        return QStringLiteral("UYARI");
    case GunlukSeviye::hata:
        return QStringLiteral("HATA");
    }
    return QStringLiteral("BILGI");
}

QString kisiselVeriMaskele(const QString& metin)
{
    // The order matters: an address or IBAN is replaced whole before the number patterns can
    // take pieces of it.
    const Desenler& d = desenler();
    QString sonuc = metin;
    sonuc.replace(d.eposta, QStringLiteral("[eposta]"));
    sonuc.replace(d.iban, QStringLiteral("[iban]"));
    sonuc.replace(d.telefon, QStringLiteral("[tel]"));
    sonuc.replace(d.tckn, QStringLiteral("[tckn]"));
    return sonuc;
}

QString gunlukSatiriOlustur(const QDateTime& zaman, GunlukSeviye seviye, const QString& kategori,
                            const QString& mesaj, const GunlukEki& ek)
{
    // Same ISO form as the dates in the database; QDateTime carries no microseconds.
    QString satir = QLocale::c().toString(zaman, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    satir += QStringLiteral(" [") + gunlukSeviyeEtiketi(seviye) + QStringLiteral("] [") + temizle(kategori) +
             QStringLiteral("] ") + temizle(mesaj);
    if (ek.hata)
        satir += QStringLiteral(" | hata: ") + temizle(*ek.hata);
    if (ek.yiginIzi) {
        const QStringList satirlar = kisiselVeriMaskele(*ek.yiginIzi).split(desenler().yiginSatiri);
        int eklenen = 0;
        for (const QString& s : satirlar) {
            if (s.trimmed().isEmpty())
                continue;
            if (++eklenen > 30)
                break;
            satir += QStringLiteral("\n    ") + s;
        }
    }
    return satir;
}

QString gunlukDosyaAdi(const QDateTime& zaman)
{
    return QStringLiteral("nuvelo-") + QLocale::c().toString(zaman.date(), QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".log");
}

std::optional<QDate> gunlukDosyaTarihi(const QString& dosyaAdi)
{
    const QRegularExpressionMatch m = desenler().gunDosyasi.match(dosyaAdi);
    if (!m.hasMatch())
        return std::nullopt;
    const int yil = m.captured(1).toInt();
    const int ay = m.captured(2).toInt();
    const int gun = m.captured(3).toInt();
    if (ay < 1 || ay > 12 || gun < 1 || gun > 31)
        return std::nullopt;
    // Day 31 of a 30-day month is read as the first of the next, by calendar arithmetic.
    const QDate ayBasi(yil, ay, 1);
    if (!ayBasi.isValid())
        return std::nullopt;
    return ayBasi.addDays(gun - 1);
}

QString gunlukKlasoru(const QString& veriKlasoru)
{
    return QDir::toNativeSeparators(QDir(veriKlasoru).filePath(QStringLiteral("log")));
}

QString varsayilanVeriKlasoru()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

GunlukServisi::GunlukServisi(std::function<QString()> veriKlasoruBul, std::function<QDateTime()> saat)
    : veriKlasoruBul_(std::move(veriKlasoruBul)), saat_(std::move(saat))
{
    yazici_ = std::thread([this] { calis(); });
}

GunlukServisi::~GunlukServisi()
{
    {
        std::lock_guard k(kilit_);
        dur_ = true;
    }
    uyandir_.notify_all();
    if (yazici_.joinable())
        yazici_.join();
}

QDateTime GunlukServisi::simdi() const
{
    return saat_ ? saat_() : QDateTime::currentDateTime();
}

void GunlukServisi::yaz(GunlukSeviye seviye, const QString& kategori, const QString& mesaj,
                        const GunlukEki& ek) noexcept
{
    try {
        const QDateTime zaman = simdi();
        QString satir = gunlukSatiriOlustur(zaman, seviye, kategori, mesaj, ek);
        bool yerinde = false;
        {
            std::lock_guard k(kilit_);
            kuyruk_.push_back({zaman, std::move(satir)});
            while (kuyruk_.size() > static_cast<std::size_t>(kuyrukSiniri))
                kuyruk_.pop_front();
            baslatmaIstendi_ = true;
            yerinde = yerinde_;
        }
        if (yerinde)
            yerindeYaz();
        else
            uyandir_.notify_one();
    } catch (...) {
        // Logging never reaches its caller with an error.
    }
}

void GunlukServisi::calis()
{
    std::unique_lock k(kilit_);
    for (;;) {
        uyandir_.wait(
            k, [this] { return dur_ || (baslatmaIstendi_ && !hazir_) || (hazir_ && !kuyruk_.empty()); });
        if (baslatmaIstendi_ && !hazir_) {
            k.unlock();
            baslat();
            k.lock();
            hazir_ = true;
            hazirOldu_.notify_all();
        } else if (hazir_ && !kuyruk_.empty()) {
            // Lines logged while this batch is written wait for the next round.
            k.unlock();
            bosalt();
            k.lock();
        } else if (dur_) {
            return;
        }
    }
}

void GunlukServisi::baslat()
{
    std::optional<QString> klasor;
    try {
        const QString veri = veriKlasoruBul_ ? veriKlasoruBul_() : QString();
        if (!veri.isEmpty())
            klasor = gunlukKlasoru(veri);
        if (klasor && ozelKlasorHazirla(*klasor))
            eskiDosyalariSil(*klasor);
    } catch (...) {
        // A data folder that cannot be resolved leaves the service without a folder.
    }
    std::lock_guard k(kilit_);
    klasor_ = klasor;
}

void GunlukServisi::eskiDosyalariSil(const QString& klasor)
{
    const qint64 bugun = simdi().date().toJulianDay();
    const QFileInfoList dosyalar =
        QDir(klasor).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& bilgi : dosyalar) {
        if (!bilgi.isFile() || bilgi.isSymLink())
            continue;
        const std::optional<QDate> tarih = gunlukDosyaTarihi(bilgi.fileName());
        if (!tarih)
            continue;
        // Whole calendar days on dates alone, so time zones and summer time cannot shift it.
        if (bugun - tarih->toJulianDay() > gunSayisi)
            QFile::remove(bilgi.filePath()); // a failed removal is left for the next start
    }
}

void GunlukServisi::bosalt()
{
    std::lock_guard y(yazmaKilidi_);
    std::deque<Girdi> alinan;
    std::optional<QString> klasor;
    {
        std::lock_guard k(kilit_);
        alinan.swap(kuyruk_);
        klasor = klasor_;
    }
    if (!klasor || alinan.empty())
        return;

    // One group per day file, in the order the files first occur; lines keep queue order.
    std::vector<std::pair<QString, QByteArray>> gruplar;
    for (const Girdi& g : alinan) {
        const QString ad = gunlukDosyaAdi(g.zaman);
        auto it = std::find_if(gruplar.begin(), gruplar.end(), [&](const auto& p) { return p.first == ad; });
        if (it == gruplar.end()) {
            gruplar.emplace_back(ad, QByteArray());
            it = std::prev(gruplar.end());
        }
        it->second += g.satir.toUtf8();
        it->second += '\n';
    }
    for (const auto& [ad, veri] : gruplar)
        diskeEkle(QDir(*klasor).filePath(ad), veri); // a failed file loses only its own lines
}

void GunlukServisi::hemenBosalt() noexcept
{
    try {
        {
            std::unique_lock k(kilit_);
            if (!baslatmaIstendi_)
                return;
            // Bounded so that an exit never hangs on a data folder that does not answer.
            if (!hazirOldu_.wait_for(k, std::chrono::seconds(10), [this] { return hazir_; }))
                return;
        }
        bosalt();
    } catch (...) {
    }
}

void GunlukServisi::durdur() noexcept
{
    try {
        hemenBosalt();
        {
            std::lock_guard k(kilit_);
            dur_ = true;
        }
        uyandir_.notify_all();
        if (yazici_.joinable() && yazici_.get_id() != std::this_thread::get_id())
            yazici_.join();
        {
            std::lock_guard k(kilit_);
            yerinde_ = true;
        }
        // Lines logged after the writer's last look at the queue.
        yerindeYaz();
    } catch (...) {
    }
}

void GunlukServisi::yerindeYaz()
{
    try {
        std::lock_guard y(yerindeKilidi_);
        bool baslatilacak = false;
        {
            std::lock_guard k(kilit_);
            if (kuyruk_.empty())
                return;
            baslatilacak = !hazir_;
        }
        if (baslatilacak) {
            baslat();
            std::lock_guard k(kilit_);
            hazir_ = true;
        }
        bosalt();
    } catch (...) {
    }
}

bool GunlukServisi::hazirMi() const
{
    std::lock_guard k(kilit_);
    return hazir_;
}

std::optional<QString> GunlukServisi::klasor() const
{
    std::lock_guard k(kilit_);
    return klasor_;
}

int GunlukServisi::bekleyenSatirSayisi() const
{
    std::lock_guard k(kilit_);
    return static_cast<int>(kuyruk_.size());
}

GunlukServisi& GunlukServisi::ornek()
{
    // Never destroyed: lines may be logged until the very end of the process.
    static GunlukServisi* servis = [] {
        auto* yeni = new GunlukServisi([] {
            QString ayarlanan;
            {
                std::lock_guard k(ayarKilidi());
                ayarlanan = ayarlananVeriKlasoru();
            }
            return ayarlanan.isEmpty() ? varsayilanVeriKlasoru() : ayarlanan;
        });
        cikisKancasiKur([yeni] { yeni->hemenBosalt(); });
        // Post routines run in the application object's destructor, before static destruction.
        qAddPostRoutine([] { GunlukServisi::ornek().durdur(); });
        return yeni;
    }();
    return *servis;
}

void gunlukVeriKlasoruAyarla(const QString& veriKlasoru)
{
    std::lock_guard k(ayarKilidi());
    ayarlananVeriKlasoru() = veriKlasoru;
}

void gunlukBilgi(const QString& kategori, const QString& mesaj) noexcept
{
    try {
        GunlukServisi::ornek().yaz(GunlukSeviye::bilgi, kategori, mesaj);
    } catch (...) {
        // The service could not be made (no thread); the line is lost, the caller goes on.
    }
}

void gunlukUyari(const QString& kategori, const QString& mesaj, const GunlukEki& ek) noexcept
{
    try {
        GunlukServisi::ornek().yaz(GunlukSeviye::uyari, kategori, mesaj, ek);
    } catch (...) {
        // The service could not be made (no thread); the line is lost, the caller goes on.
    }
}

void gunlukHata(const QString& kategori, const QString& mesaj, const GunlukEki& ek) noexcept
{
    try {
        GunlukServisi::ornek().yaz(GunlukSeviye::hata, kategori, mesaj, ek);
    } catch (...) {
        // The service could not be made (no thread); the line is lost, the caller goes on.
    }
}

} // namespace nuvelo
