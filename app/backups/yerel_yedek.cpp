// Copies, pruning, checks and the staging file of local backups.
#include "backups/yerel_yedek.h"

#include "core/sema.h"
#include "core/sqlite.h"
#include "platform/diske_isle.h"
#include "platform/ozel_klasor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>


namespace nuvelo {

namespace {

const QString gunlukOnEki = QStringLiteral("gunluk_");
constexpr qint64 kopyaParcasi = 1 << 20;

std::filesystem::path dosyaSistemiYolu(const QString& yol)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(yol.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(yol).toStdString());
#endif
}

// The data reaches the disk before the name that makes it count: a rename after a power cut must
// not point at blocks never written.
bool dosyayiDiskeIsle(QFile& dosya)
{
    return dosya.flush() && diskeIsle(dosya.handle());
}

void yoluDiskeIsle(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadWrite) || !dosyayiDiskeIsle(f))
        throw std::runtime_error(QStringLiteral("“%1” diske yazılamadı: %2").arg(yol, f.errorString()).toStdString());
}

// Replaces `hedef` by `kaynak` in one step (rename(2); MoveFileEx with replace on Windows).
void yerineTasi(const QString& kaynak, const QString& hedef)
{
    std::error_code hata;
    std::filesystem::rename(dosyaSistemiYolu(kaynak), dosyaSistemiYolu(hedef), hata);
    if (hata)
        throw std::runtime_error(
            QStringLiteral("“%1” yerine konamadı: %2").arg(hedef, QString::fromLocal8Bit(hata.message())).toStdString());
}

void dosyaSil(const QString& yol)
{
    if (QFileInfo::exists(yol) && !QFile::remove(yol))
        throw std::runtime_error(QStringLiteral("“%1” silinemedi").arg(yol).toStdString());
}

// Copies a file in pieces (a database of a few hundred megabytes need not sit in memory) and
// flushes the copy to disk. Throws std::runtime_error with the cause; a half copy stays for the
// caller to remove.
void dosyaKopyala(const QString& kaynak, const QString& hedef)
{
    QFile girdi(kaynak);
    if (!girdi.open(QIODevice::ReadOnly))
        throw std::runtime_error(girdi.errorString().toStdString());
    QFile cikti(hedef);
    if (!cikti.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(cikti.errorString().toStdString());
    while (!girdi.atEnd()) {
        const QByteArray parca = girdi.read(kopyaParcasi);
        if (parca.isEmpty() && girdi.error() != QFile::NoError)
            throw std::runtime_error(girdi.errorString().toStdString());
        if (cikti.write(parca) != parca.size())
            throw std::runtime_error(cikti.errorString().toStdString());
    }
    if (!dosyayiDiskeIsle(cikti))
        throw std::runtime_error(cikti.errorString().toStdString());
}

// The hidden name a copy is written under before it gets its own; it never starts with "gunluk_",
// so a leftover is neither today's copy nor counted by the pruning.
QString yarimKopyaYolu(const QString& hedef)
{
    const QFileInfo bilgi(hedef);
    return bilgi.dir().filePath(QStringLiteral(".") + bilgi.fileName() + QStringLiteral(".yaziliyor"));
}

QVariant ilkDeger(sqlite::Baglanti& baglanti, const char* sql)
{
    sqlite::Deyim deyim = baglanti.hazirla(sql);
    if (!deyim.adim() || deyim.sutunSayisi() == 0)
        return {};
    return deyim.deger(0);
}

} // namespace

QString yedekKlasoruYolu(const QString& veritabaniYolu)
{
    return QFileInfo(veritabaniYolu).dir().filePath(QStringLiteral("yedek"));
}

QString gunlukYedekAdi(const QDate& gun)
{
    return gunlukOnEki + gun.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".db");
}

QString yedekDosyaAdi(const QString& sube, const QDateTime& zaman)
{
    static const QRegularExpression uygunsuz(QStringLiteral("[\\\\/:*?\"<>|\\s]+"));
    static const QRegularExpression altCizgiler(QStringLiteral("_+"));
    QString ad = sube.trimmed();
    ad.replace(uygunsuz, QStringLiteral("_"));
    ad.replace(altCizgiler, QStringLiteral("_"));
    if (ad.startsWith(QLatin1Char('_')))
        ad.remove(0, 1);
    if (ad.endsWith(QLatin1Char('_')))
        ad.chop(1);
    const QString tarih = zaman.toString(QStringLiteral("yyyy-MM-dd_HHmm"));
    if (ad.isEmpty())
        return QStringLiteral("Nuvelo_Yedek_") + tarih + QStringLiteral(".db");
    return QStringLiteral("Nuvelo_Yedek_") + ad + QStringLiteral("_") + tarih + QStringLiteral(".db");
}

void kopyaYaz(const QString& veritabaniYolu, const QString& hedef)
{
    const QFileInfo bilgi(hedef);
    // The program's own backup folder is the user's alone, like the data folder; a folder the
    // clerk chose (a USB stick, a shared drive) keeps the modes it has.
    const bool kendiKlasoru = bilgi.absoluteDir() == QDir(yedekKlasoruYolu(veritabaniYolu));
    if (!(kendiKlasoru ? ozelKlasorHazirla(bilgi.absolutePath()) : QDir().mkpath(bilgi.absolutePath())))
        throw YedekDosyaHatasi(QStringLiteral("Klasör oluşturulamadı"), bilgi.absolutePath());
    const QString yarim = yarimKopyaYolu(hedef);
    // VACUUM INTO holds a read lock on the database while it writes, and a shipment saved meanwhile
    // waits for it. A copy for a folder away from the database (a slow USB stick, a network
    // drive) is therefore made beside the database first and only then carried over as a file.
    const QDir vtKlasoru = QFileInfo(veritabaniYolu).absoluteDir();
    const bool yakin = bilgi.absoluteDir() == vtKlasoru || bilgi.absoluteDir() == QDir(yedekKlasoruYolu(veritabaniYolu));
    const QString anlik = yakin ? yarim : vtKlasoru.filePath(QStringLiteral(".") + bilgi.fileName() + QStringLiteral(".anlik"));
    try {
        dosyaSil(anlik); // VACUUM INTO refuses an existing file
        {
            // A connection of its own: the program's connection belongs to the UI thread, and a
            // transaction begun there must not take in this statement.
            sqlite::Baglanti kaynak(veritabaniYolu, sqlite::Baglanti::Kip::OkuYaz);
            {
                // The path is a bound value, so no quote in a folder name can change the statement.
                sqlite::Deyim deyim = kaynak.hazirla("VACUUM INTO ?");
                deyim.bagla(1, QDir::toNativeSeparators(anlik));
                deyim.calistir();
            }
            kaynak.kapatVeDenetle();
        }
        if (yakin) {
            yoluDiskeIsle(yarim);
        } else {
            dosyaKopyala(anlik, yarim);
            dosyaSil(anlik);
        }
        // Every customer's name and phone is in the copy, wherever it goes.
        ozelDosyaYap(yarim);
        yerineTasi(yarim, hedef);
    } catch (...) {
        QFile::remove(yarim);
        QFile::remove(anlik);
        throw;
    }
}

void yarimKalanlariTemizle(const QString& veritabaniYolu)
{
    QFile::remove(veritabaniYolu + hazirlikUzantisi);
    const auto temizle = [](const QDir& klasor, const QString& desen) {
        for (const QString& ad : klasor.entryList({desen}, QDir::Files | QDir::Hidden))
            QFile::remove(klasor.filePath(ad));
    };
    const QDir vtKlasoru = QFileInfo(veritabaniYolu).absoluteDir();
    temizle(vtKlasoru, QStringLiteral(".*.anlik"));
    temizle(vtKlasoru, QStringLiteral(".*.yaziliyor"));
    temizle(QDir(yedekKlasoruYolu(veritabaniYolu)), QStringLiteral(".*.yaziliyor"));
}

void gunlukKopyalariBuda(const QString& klasor, int kalan)
{
    QStringList adlar = QDir(klasor).entryList({gunlukOnEki + QLatin1Char('*')}, QDir::Files | QDir::Hidden, QDir::NoSort);
    // Plain text order of the name is date order; entryList's own sorting is locale-aware.
    adlar.erase(std::remove_if(adlar.begin(), adlar.end(), [](const QString& a) { return !a.startsWith(gunlukOnEki); }),
                adlar.end());
    std::sort(adlar.begin(), adlar.end(), std::greater<QString>());
    for (qsizetype i = kalan; i < adlar.size(); ++i)
        dosyaSil(QDir(klasor).filePath(adlar[i]));
}

std::optional<QString> gunlukKopyaAl(const QString& veritabaniYolu, const QString& klasor, const QDate& bugun)
{
    const QString hedef = QDir(klasor).filePath(gunlukYedekAdi(bugun));
    if (QFileInfo::exists(hedef))
        return std::nullopt;
    kopyaYaz(veritabaniYolu, hedef);
    gunlukKopyalariBuda(klasor);
    return hedef;
}

QString manuelYedekYolu(const QString& klasor, const QDateTime& zaman)
{
    const QString kok = QStringLiteral("manuel_") + zaman.toString(QStringLiteral("yyyy-MM-dd_HHmm"));
    QString yol = QDir(klasor).filePath(kok + QStringLiteral(".db"));
    for (int sira = 2; QFileInfo::exists(yol); ++sira)
        yol = QDir(klasor).filePath(kok + QStringLiteral("_%1.db").arg(sira));
    return yol;
}

void yedekDosyasiniDenetle(const QString& yol)
{
    static const QByteArray imza("SQLite format 3\0", 16);
    {
        QFile dosya(yol);
        if (!dosya.open(QIODevice::ReadOnly) || dosya.read(16) != imza)
            throw YedekBicimHatasi(QStringLiteral("Seçilen dosya bir Nuvelo yedeği değil."));
    }
    const QString bozuk = QStringLiteral("Yedek dosyası bozuk ya da eksik; geri yüklenemedi.");
    try {
        sqlite::Baglanti aday(yol, sqlite::Baglanti::Kip::SaltOku);
        const QVariant surum = ilkDeger(aday, "PRAGMA user_version");
        if (surum.toLongLong() > semaSurumu)
            throw YedekBicimHatasi(
                QStringLiteral("Bu yedek programın daha yeni bir sürümüyle alınmış. Önce programı güncelleyin."));
        if (ilkDeger(aday, "PRAGMA integrity_check").toString() != QStringLiteral("ok"))
            throw YedekBicimHatasi(bozuk);
        if (aday.sorgula(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name='gonderiler'")).isEmpty())
            throw YedekBicimHatasi(bozuk);
    } catch (const sqlite::SqliteHatasi& hata) {
        // A file that SQLite itself finds damaged is named as damaged, not merely unreadable.
        const int kod = hata.kod() & 0xff;
        if (kod == SQLITE_CORRUPT || kod == SQLITE_NOTADB)
            throw YedekBicimHatasi(bozuk);
        throw YedekBicimHatasi(QStringLiteral("Yedek dosyası okunamadı."));
    }
}

void hazirlikDosyasiYaz(const QString& kaynak, const QString& hazirlik)
{
    try {
        dosyaKopyala(kaynak, hazirlik);
    } catch (const std::exception& e) {
        QFile::remove(hazirlik);
        throw YedekBicimHatasi(QStringLiteral("Yedek kopyalanamadı (disk dolu olabilir): ") + QString::fromUtf8(e.what()));
    }
}

void yanDosyalariSil(const QString& veritabaniYolu)
{
    for (const char* ek : {"-wal", "-shm", "-journal"})
        dosyaSil(veritabaniYolu + QLatin1String(ek));
}

void hazirlikDosyasiniYerlestir(const QString& veritabaniYolu, const QString& hazirlik)
{
    yerineTasi(hazirlik, veritabaniYolu);
}

void baytlariYerineYaz(const QByteArray& baytlar, const QString& gecici, const QString& hedef)
{
    try {
        QFile dosya(gecici);
        if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate) || dosya.write(baytlar) != baytlar.size()
            || !dosyayiDiskeIsle(dosya))
            throw std::runtime_error(dosya.errorString().toStdString());
        dosya.close();
        ozelDosyaYap(gecici);
        yerineTasi(gecici, hedef);
    } catch (...) {
        QFile::remove(gecici);
        throw;
    }
}

} // namespace nuvelo
