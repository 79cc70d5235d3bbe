#include "core/veritabani_servisi.h"

#include "core/gunluk_servisi.h"
#include "core/okuma_yardimcilari.h"
#include "core/oneri_okuyucu.h"
#include "core/sema.h"
#include "platform/ozel_klasor.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace nuvelo {

namespace {

enum class Asama { Acma, Olusturma, Yukseltme };

QString acmaMesaji(const sqlite::SqliteHatasi& hata, const QString& yol, Asama asama, int eskiSurum)
{
    const QString ayrinti = QStringLiteral(" Ayrıntı: ") + QString::fromUtf8(hata.what());
    switch (hata.kod() & 0xff) {
    case SQLITE_CANTOPEN:
        return QStringLiteral(
                   "Veritabanı dosyası açılamadı ya da oluşturulamadı: %1. Veri klasörünün var olduğunu "
                   "ve yazılabildiğini denetleyin.")
                   .arg(yol) +
               ayrinti;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral(
                   "Veritabanı dosyasına yazılamıyor: %1. Dosyanın ve veri klasörünün yazma iznini "
                   "denetleyin.")
                   .arg(yol) +
               ayrinti;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral(
                   "Veritabanı dosyası başka bir program tarafından kullanılıyor: %1. Nuvelo'nun başka "
                   "bir penceresi açıksa kapatıp yeniden deneyin.")
                   .arg(yol) +
               ayrinti;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return QStringLiteral(
                   "Veritabanı dosyası bozuk ya da bir Nuvelo veritabanı değil: %1. Dosyaya dokunulmadı; "
                   "bir yedekten geri yükleyebilirsiniz.")
                   .arg(yol) +
               ayrinti;
    case SQLITE_FULL:
        return QStringLiteral("Diskte yer kalmadığı için veritabanı hazırlanamadı: %1. Dosya değiştirilmedi.")
                   .arg(yol) +
               ayrinti;
    case SQLITE_IOERR:
        return QStringLiteral("Veritabanı dosyası okunurken ya da yazılırken hata oluştu: %1. Dosya "
                              "değiştirilmedi.")
                   .arg(yol) +
               ayrinti;
    default:
        break;
    }
    switch (asama) {
    case Asama::Olusturma:
        return QStringLiteral("Yeni veritabanı oluşturulamadı: %1.").arg(yol) + ayrinti;
    case Asama::Yukseltme:
        return QStringLiteral("Veritabanı %1. sürümden %2. sürüme yükseltilemedi: %3. Dosya değiştirilmedi.")
                   .arg(eskiSurum)
                   .arg(semaSurumu)
                   .arg(yol) +
               ayrinti;
    case Asama::Acma:
        break;
    }
    return QStringLiteral("Veritabanı açılamadı: %1.").arg(yol) + ayrinti;
}

} // namespace

VeritabaniServisi::VeritabaniServisi(sqlite::Baglanti baglanti, QString yol)
    : veritabani_(std::move(baglanti)), yol_(std::move(yol))
{
}

VeritabaniServisi::~VeritabaniServisi()
{
    istatistikleriBirak();
}

bool VeritabaniServisi::ayriBaglantiAcilabilir() const
{
    return !yol_.isEmpty() && yol_ != QStringLiteral(":memory:");
}

OneriOkuyucu& VeritabaniServisi::oneriOkuyucu()
{
    if (!oneriOkuyucu_)
        oneriOkuyucu_ = std::make_unique<OneriOkuyucu>(yol_);
    return *oneriOkuyucu_;
}

void VeritabaniServisi::istatistikleriBirak() noexcept
{
    if (!istatistikTut_ || !veritabani_.acikMi())
        return;
    // What this session's queries taught SQLite about its statistics, kept for the next start.
    try {
        veritabani_.calistir("PRAGMA optimize");
    } catch (const std::exception& hata) {
        gunlukUyari(QStringLiteral("genel"), QStringLiteral("Veritabanı istatistikleri güncellenemedi"),
                    {.hata = QString::fromUtf8(hata.what())});
    }
}

void VeritabaniServisi::kapat()
{
    if (oneriOkuyucu_)
        oneriOkuyucu_->kapat();
    istatistikleriBirak();
    veritabani_.kapatVeDenetle();
}

namespace {

// A first open that failed (a full disk while the schema was written, a folder that takes a file
// but no more) leaves the empty file SQLite made: the next start would take it for a book. Only a
// file this open made, still empty, goes, with the journal it made beside it; the messages'
// "Dosya değiştirilmedi" is then true of the folder too.
void yapilanBosKitabiKaldir(const QString& yol, bool gunceVardi)
{
    if (!QFileInfo(yol).isFile() || QFileInfo(yol).size() != 0)
        return;
    const QString gunce = yol + QStringLiteral("-journal");
    if (!gunceVardi && QFileInfo::exists(gunce) && !QFile::remove(gunce))
        gunlukUyari(QStringLiteral("genel"),
                    QStringLiteral("Açılamayan yeni veritabanının güncesi silinemedi"), {.hata = gunce});
    if (!QFile::remove(yol))
        gunlukUyari(QStringLiteral("genel"), QStringLiteral("Açılamayan yeni veritabanı silinemedi"),
                    {.hata = yol});
}

} // namespace

std::unique_ptr<VeritabaniServisi> veritabaniniAc(const QString& yol, int kilitBeklemesiMs)
{
    Asama asama = Asama::Acma;
    int eskiSurum = 0;
    // An in-memory book has no file; any other name is a path.
    const bool dosyaYok = yol != QLatin1String(":memory:") && !QFileInfo::exists(yol);
    const bool gunceVardi = QFileInfo::exists(yol + QStringLiteral("-journal"));
    try {
        // The connection switches foreign keys on before anything else runs on it.
        sqlite::Baglanti baglanti(yol, sqlite::Baglanti::Kip::OkuYazOlustur, kilitBeklemesiMs);
        // SQLite quietly falls back to read-only for a file it may not write; every save would
        // then fail later, so refuse at start-up where the message can say why.
        if (sqlite3_db_readonly(baglanti.ham(), "main") == 1)
            throw sqlite::SqliteHatasi(SQLITE_READONLY, "salt okunur açıldı");
        // Customers' names and phones: the file is the user's alone (its journals take its mode).
        ozelDosyaYap(yol);
        {
            // One exclusive transaction for reading the version and every schema statement: a
            // failure rolls all of it back and the file stays byte for byte as it was.
            sqlite::Islem islem(baglanti, sqlite::Islem::Kilit::Ozel);
            eskiSurum = baglanti.kullaniciSurumu();
            if (eskiSurum < 0)
                throw VeritabaniAcmaHatasi(
                    QStringLiteral("Veritabanı dosyasının sürümü tanınmıyor (%1): %2. Dosyaya dokunulmadı.")
                        .arg(eskiSurum)
                        .arg(yol),
                    0);
            if (eskiSurum == 0) {
                asama = Asama::Olusturma;
                semaOlustur(baglanti);
            } else if (eskiSurum < semaSurumu) {
                asama = Asama::Yukseltme;
                semaYukselt(baglanti, eskiSurum);
            }
            // A file from a newer release keeps its version: stamping it down would make that
            // release skip its own upgrades the next time it opens the file.
            if (eskiSurum < semaSurumu)
                baglanti.kullaniciSurumuYaz(semaSurumu);
            if (eskiSurum <= semaSurumu) {
                // Checked before anything reads the tables: a book that lacks a column fails here
                // with its name rather than at the first save.
                semaDenetle(baglanti);
                aramaIndeksleriniKur(baglanti);
                okumaYardimcilariniKur(baglanti);
            }
            islem.onayla();
        }
        if (eskiSurum <= semaSurumu)
            istatistikleriTazele(baglanti);
        if (eskiSurum == 0)
            gunlukBilgi(QStringLiteral("genel"),
                        QStringLiteral("Yeni veritabanı oluşturuldu (sürüm %1)").arg(semaSurumu));
        else if (eskiSurum < semaSurumu)
            gunlukBilgi(QStringLiteral("genel"),
                        QStringLiteral("Veritabanı %1. sürümden %2. sürüme yükseltildi")
                            .arg(eskiSurum)
                            .arg(semaSurumu));
        else if (eskiSurum > semaSurumu)
            gunlukUyari(
                QStringLiteral("genel"),
                QStringLiteral("Veritabanı daha yeni bir sürümle yazılmış (sürüm %1); değiştirilmeden açıldı")
                    .arg(eskiSurum));
        auto servis = std::make_unique<VeritabaniServisi>(std::move(baglanti), yol);
        servis->istatistikTut_ = eskiSurum <= semaSurumu;
        servis->kilitBeklemesiMs_ = kilitBeklemesiMs;
        return servis;
    } catch (const sqlite::SqliteHatasi& hata) {
        // The connection is closed by now: it lived inside the try.
        if (dosyaYok)
            yapilanBosKitabiKaldir(yol, gunceVardi);
        throw VeritabaniAcmaHatasi(acmaMesaji(hata, yol, asama, eskiSurum), hata.kod());
    } catch (const SemaEksikHatasi& hata) {
        throw VeritabaniAcmaHatasi(
            QStringLiteral("Veritabanı dosyasında programın okuduğu bir tablo ya da sütun yok (%1): "
                           "%2. Dosyaya dokunulmadı; bir yedekten geri yükleyebilirsiniz.")
                .arg(hata.eksik(), yol),
            0);
    }
}

} // namespace nuvelo
