// Copies, pruning, checks and the staging file of local backups.
#include "backups/yerel_yedek.h"
#include "core/dosya_hatasi.h"

#include "core/bicimlendirici.h"
#include "core/gunluk_servisi.h"
#include "core/sema.h"
#include "core/sqlite.h"
#include "core/veritabani_servisi.h"
#include "platform/diske_isle.h"
#include "platform/duzenli_dosya.h"
#include "platform/ozel_klasor.h"
#include "printkit/deneme_gonderisi.h"
#include "shipments/gonderi_deposu.h"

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
        throw std::runtime_error(
            QStringLiteral("“%1” diske yazılamadı: %2").arg(yol, dosyaHataNedeni(f)).toStdString());
}

// Replaces `hedef` by `kaynak` in one step (rename(2); MoveFileEx with replace on Windows).
void yerineTasi(const QString& kaynak, const QString& hedef)
{
    std::error_code hata;
    std::filesystem::rename(dosyaSistemiYolu(kaynak), dosyaSistemiYolu(hedef), hata);
    if (hata)
        throw std::runtime_error(QStringLiteral("“%1” yerine konamadı: %2")
                                     .arg(hedef, dosyaHataNedeni(hata, QFileDevice::RenameError))
                                     .toStdString());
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
        throw std::runtime_error(dosyaHataNedeni(girdi).toStdString());
    dosyaSil(hedef);
    QFile cikti(hedef);
    if (!cikti.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        throw std::runtime_error(dosyaHataNedeni(cikti).toStdString());
    while (!girdi.atEnd()) {
        const QByteArray parca = girdi.read(kopyaParcasi);
        if (parca.isEmpty() && girdi.error() != QFile::NoError)
            throw std::runtime_error(dosyaHataNedeni(girdi).toStdString());
        if (cikti.write(parca) != parca.size())
            throw std::runtime_error(dosyaHataNedeni(cikti).toStdString());
    }
    if (!dosyayiDiskeIsle(cikti))
        throw std::runtime_error(dosyaHataNedeni(cikti).toStdString());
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

const QString bozukMesaji = QStringLiteral("Yedek dosyası bozuk ya da eksik; geri yüklenemedi.");
const QString kopyalanamadiMesaji = QStringLiteral("Yedek kopyalanamadı (disk dolu olabilir): ");
const QString oncekiKopyaIziAdi = QStringLiteral("geri_yukleme_oncesi.txt");
const QString indirilenYedekAdi = QStringLiteral("geri_yuklenecek.db");
// The private copy of the chosen file, beside the staged book.
const QString hamUzantisi = QStringLiteral(".kaynak");

// What one row of a numbered table is to the clerk.
QString kayitAdi(const QString& tablo)
{
    if (tablo == QLatin1String("gonderiler"))
        return QStringLiteral("gönderi");
    if (tablo == QLatin1String("kisiler"))
        return QStringLiteral("kişi");
    return QStringLiteral("teslim listesi");
}

// Names the record, its column and the value the program would not read, in the clerk's words.
QString okunamayanDegerMesaji(const OkunamayanDeger& d)
{
    // Shipments by their receipt number, as printed.
    const QString numara = !d.id                                    ? QString()
                           : d.tablo == QLatin1String("gonderiler") ? altiHane(*d.id)
                                                                    : QString::number(*d.id);
    const QString kayit = (d.id ? numara + QStringLiteral(" numaralı ") : QStringLiteral("bir ")) +
                          kayitAdi(d.tablo) + QStringLiteral("nin");
    const QString basi = QStringLiteral("Yedek geri yüklenemedi: ") + kayit + QStringLiteral(" “") + d.sutun;
    if (d.deger.isNull())
        return basi + QStringLiteral("” sütunu boş; bu sütun boş bırakılamaz.");
    QString deger =
        d.deger.typeId() == QMetaType::QByteArray ? QStringLiteral("(ikili veri)") : d.deger.toString();
    if (deger.size() > 40)
        deger = deger.left(40) + QStringLiteral("…");
    // In the order of OkunamayanDeger::Tur.
    static const QString beklenenler[] = {QStringLiteral("bir kayıt numarası"),
                                          QStringLiteral("bir tam sayı"), QStringLiteral("bir sayı"),
                                          QStringLiteral("bir tarih")};
    const QString& beklenen = beklenenler[static_cast<int>(d.tur)];
    return basi + QStringLiteral("” sütunundaki “") + deger + QStringLiteral("” ") + beklenen +
           QStringLiteral(" değil.");
}

// A name from the file spliced into a statement: quoted as an identifier, every double quote doubled.
QByteArray tirnakla(const QString& ad)
{
    QString t = ad;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return (QLatin1Char('"') + t + QLatin1Char('"')).toUtf8();
}

// A column the program's table keeps non-empty, named by SQLite's own text ("NOT NULL constraint
// failed: gonderiler.tarih"), as the clerk reads it, with the first record of the file `kaynak`
// that leaves it empty, as every other refusal names its record; none when the text names no such
// column.
std::optional<QString> bosSutunMesaji(const sqlite::SqliteHatasi& e, const QString& kaynak)
{
    static const QRegularExpression kalip(QStringLiteral("NOT NULL constraint failed: (\\w+)\\.(\\w+)"));
    const QRegularExpressionMatch m = kalip.match(QString::fromUtf8(e.what()));
    if (e.kod() != SQLITE_CONSTRAINT_NOTNULL || !m.hasMatch())
        return std::nullopt;
    OkunamayanDeger d{.tablo = m.captured(1), .sutun = m.captured(2), .id = std::nullopt, .deger = {}};
    // The names are SQLite's own and word characters only; quoted all the same. The record is
    // looked up only to be named: a file that cannot be read again now is refused for the column
    // alone, not for the lookup.
    try {
        sqlite::Baglanti dosya(kaynak, sqlite::Baglanti::Kip::SaltOku);
        const QVariant id = ilkDeger(
            dosya, QStringLiteral("SELECT id FROM main.%1 WHERE %2 IS NULL ORDER BY id LIMIT 1")
                       .arg(QString::fromUtf8(tirnakla(d.tablo)), QString::fromUtf8(tirnakla(d.sutun)))
                       .toUtf8()
                       .constData());
        if (id.typeId() == QMetaType::LongLong || id.typeId() == QMetaType::Int)
            d.id = id.toLongLong();
    } catch (const sqlite::SqliteHatasi& hata) {
        gunlukUyari(QStringLiteral("yedek"), QStringLiteral("Boş sütunun kaydı bulunamadı"),
                    {.hata = QString::fromUtf8(hata.what())});
    }
    return okunamayanDegerMesaji(d);
}

// A database file with the journals SQLite may have left beside it.
void veritabaniDosyalariniSil(const QString& yol)
{
    for (const char* ek : {"", "-journal", "-wal", "-shm"})
        QFile::remove(yol + QLatin1String(ek));
}

// VACUUM INTO `hedef` from the database at `kaynak`, on a connection of its own. The target is
// made first, empty and private (VACUUM INTO takes an empty file), so that no one else can read
// the customers' data in it, not even while it is being written.
void sayfalariKopyala(const QString& kaynak, sqlite::Baglanti::Kip kip, const QString& hedef)
{
    veritabaniDosyalariniSil(hedef);
    if (!ozelDosyaOlustur(hedef))
        throw std::runtime_error(QStringLiteral("“%1” oluşturulamadı").arg(hedef).toStdString());
    // A connection of its own: the program's connection belongs to the UI thread, and a
    // transaction begun there must not take in this statement.
    sqlite::Baglanti baglanti(kaynak, kip);
    {
        // The path is a bound value, so no quote in a folder name can change the statement.
        sqlite::Deyim deyim = baglanti.hazirla("VACUUM INTO ?");
        deyim.bagla(1, QDir::toNativeSeparators(hedef));
        deyim.calistir();
    }
    baglanti.kapatVeDenetle();
}

// The program owns the schema: triggers, views and indexes a file brings along (a trigger that
// rewrites every new shipment, a unique index that refuses saves) are dropped, and so are the read
// helpers derived from the tables; opening the file as a book then builds the program's own again.
// Runs before anything writes to the file, so no foreign trigger ever fires.
void yabanciNesneleriSil(const QString& yol)
{
    sqlite::Baglanti baglanti(yol, sqlite::Baglanti::Kip::OkuYaz);
    {
        sqlite::Islem islem(baglanti, sqlite::Islem::Kilit::Ozel);
        QList<std::pair<QString, QString>> nesneler;
        for (const sqlite::Satir& s : baglanti.sorgula(
                 QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view') "
                                "OR (type = 'index' AND sql IS NOT NULL) ORDER BY type = 'index'")))
            nesneler.append(
                {s.deger(QStringLiteral("type")).toString(), s.deger(QStringLiteral("name")).toString()});
        for (const auto& [tur, ad] : nesneler) {
            const QByteArray komut = "DROP " + tur.toUpper().toLatin1() + " IF EXISTS " + tirnakla(ad);
            baglanti.calistir(komut.constData());
        }
        // The term list reads the trigram index, so it goes first.
        baglanti.calistir("DROP TABLE IF EXISTS kisi_ara_terimler");
        baglanti.calistir("DROP TABLE IF EXISTS kisi_ara");
        baglanti.calistir("DROP TABLE IF EXISTS varis_ozeti");
        islem.onayla();
    }
    baglanti.kapatVeDenetle();
}

// A private copy of the chosen file, and of its write-ahead log when one lies beside it: SQLite
// opens a file in WAL mode only with a shared-memory file next to it, and the clerk's folder (a
// USB stick) is left as it was.
void kaynagiKopyala(const QString& kaynak, const QString& ham)
{
    veritabaniDosyalariniSil(ham);
    dosyaKopyala(kaynak, ham);
    // SQLite reads a file with what lies beside it: the log of one in WAL mode, and the rollback
    // journal of one whose writer was killed mid-transaction, which puts its pages back.
    for (const char* ek : {"-wal", "-journal"}) {
        const QString yan = kaynak + QLatin1String(ek);
        if (duzenliDosyaMi(yan))
            dosyaKopyala(yan, ham + QLatin1String(ek));
    }
}

// A journal left hot beside the copy is rolled back by a connection that may write; the read-only
// checks that follow could not, and would take a sound file for a damaged one.
void sicakGunceyiGeriAl(const QString& ham)
{
    if (!QFileInfo::exists(ham + QStringLiteral("-journal")))
        return;
    sqlite::Baglanti baglanti(ham, sqlite::Baglanti::Kip::OkuYaz);
    ilkDeger(baglanti, "SELECT count(*) FROM sqlite_master");
    baglanti.kapatVeDenetle();
}

// Brings the copied file to the current version with the program's own upgrade steps and checks
// that it has every table and column the program reads. Nothing else is made there: only its
// rows go on into the staged book.
void kaynagiYukselt(const QString& ham)
{
    sqlite::Baglanti baglanti(ham, sqlite::Baglanti::Kip::OkuYaz);
    {
        sqlite::Islem islem(baglanti, sqlite::Islem::Kilit::Ozel);
        const int surum = baglanti.kullaniciSurumu();
        // Version 0 is a file the program never wrote (a dump loaded into a new file, say).
        if (surum < 1)
            throw YedekBicimHatasi(bozukMesaji);
        if (surum < semaSurumu) {
            semaYukselt(baglanti, surum);
            baglanti.kullaniciSurumuYaz(semaSurumu);
        }
        try {
            semaDenetle(baglanti);
        } catch (const SemaEksikHatasi&) {
            throw YedekBicimHatasi(bozukMesaji);
        }
        if (const std::optional<OkunamayanDeger> d = okunamayanNumaraBul(baglanti))
            throw YedekBicimHatasi(okunamayanDegerMesaji(*d));
        islem.onayla();
    }
    baglanti.kapatVeDenetle();
}

// The program owns its tables: the staged book is made new with the program's own definitions
// and the file's rows are copied into them column by column. A column the program does not own
// (one NOT NULL without a default would refuse every save), a CHECK or a foreign key of the file,
// and its other tables stay behind. A row that does not fit refuses the file.
void kitabiYenidenKur(const QString& ham, const QString& hazirlik)
{
    veritabaniDosyalariniSil(hazirlik);
    if (!ozelDosyaOlustur(hazirlik))
        throw std::runtime_error(QStringLiteral("“%1” oluşturulamadı").arg(hazirlik).toStdString());
    sqlite::Baglanti baglanti(hazirlik, sqlite::Baglanti::Kip::OkuYaz);
    // SQLite attaches only a file of the book's own text encoding; a UTF-16 book is as sound as a
    // UTF-8 one, so the staged book takes the encoding of the file.
    QString kodlama;
    {
        sqlite::Baglanti kaynak(ham, sqlite::Baglanti::Kip::SaltOku);
        kodlama = ilkDeger(kaynak, "PRAGMA encoding").toString();
    }
    if (kodlama == QLatin1String("UTF-16le"))
        baglanti.calistir("PRAGMA encoding = 'UTF-16le'");
    else if (kodlama == QLatin1String("UTF-16be"))
        baglanti.calistir("PRAGMA encoding = 'UTF-16be'");
    sqlite::islemde(
        baglanti,
        [&] {
            semaOlustur(baglanti);
            baglanti.kullaniciSurumuYaz(semaSurumu);
        },
        sqlite::Islem::Kilit::Ozel);
    try {
        satirlariAktar(baglanti, ham);
    } catch (const sqlite::SqliteHatasi& e) {
        if (const std::optional<QString> mesaj = bosSutunMesaji(e, ham))
            throw YedekBicimHatasi(*mesaj);
        if ((e.kod() & 0xff) == SQLITE_CONSTRAINT || (e.kod() & 0xff) == SQLITE_MISMATCH)
            throw YedekBicimHatasi(bozukMesaji);
        throw;
    }
    // The readers would take such a value for nothing: a price shown "—" and counted 0 in every
    // total. The file is refused with the record and the column named.
    if (const std::optional<OkunamayanDeger> d = okunamayanDegerBul(baglanti))
        throw YedekBicimHatasi(okunamayanDegerMesaji(*d));
    // A counter at its end gives no number to the next record: SQLite answers "database or disk is
    // full" to every save. That is the file's own matter, not the disk's.
    const QList<sqlite::Satir> tukenen = baglanti.sorgula(
        QStringLiteral("SELECT name FROM main.sqlite_sequence WHERE seq >= 9223372036854775807 LIMIT 1"));
    if (!tukenen.isEmpty()) {
        const QString ad = kayitAdi(tukenen.first().deger(QStringLiteral("name")).toString());
        throw YedekBicimHatasi(
            QStringLiteral("Yedek geri yüklenemedi: yedekteki %1 numaraları sonuna ulaşmış; "
                           "bu yedekle yeni %1 kaydedilemez.")
                .arg(ad));
    }
    baglanti.kapatVeDenetle();
}

// Opens the staged book exactly as the program opens its book (its indexes and read helpers made
// there), stores a shipment in it and takes it back: a book that would refuse the clerk's next
// save never replaces the live one. Then every page is checked.
void kitapGibiAc(const QString& yol)
{
    std::unique_ptr<VeritabaniServisi> kitap = veritabaniniAc(yol, 0);
    sqlite::Baglanti& baglanti = kitap->veritabani();
    semaIndeksleriniKur(baglanti);
    try {
        sqlite::Islem deneme(baglanti);
        gonderiKaydetIslemi(*kitap, denemeGonderisiYap(), std::nullopt);
        // Not committed: the Islem rolls the trial back when it goes.
    } catch (const std::exception& e) {
        gunlukUyari(QStringLiteral("yedek"),
                    QStringLiteral("Geri yüklenecek kitaba deneme gönderisi yazılamadı"),
                    {.hata = QString::fromUtf8(e.what())});
        throw YedekBicimHatasi(bozukMesaji);
    }
    if (ilkDeger(baglanti, "PRAGMA integrity_check").toString() != QStringLiteral("ok"))
        throw YedekBicimHatasi(bozukMesaji);
    kitap->kapat();
}

// The checks that read the file as plain bytes, before SQLite or a copy touches it.
void imzayiDenetle(const QString& yol)
{
    static const QByteArray imza("SQLite format 3\0", 16);
    // Before any open: a named pipe would hold the read until something writes to it.
    if (QFileInfo::exists(yol) && !duzenliDosyaMi(yol))
        throw YedekBicimHatasi(duzenliDosyaDegilMesaji);
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly) || dosya.read(16) != imza)
        throw YedekBicimHatasi(QStringLiteral("Seçilen dosya bir Nuvelo yedeği değil."));
}

void gizliArtiklariSil(const QDir& klasor, const QStringList& desenler)
{
    for (const QString& ad : klasor.entryList(desenler, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(klasor.filePath(ad));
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
    // The program's own backup folder is the user's alone, like the data folder, and so is any
    // folder the copy has to make; a folder the clerk chose (a USB stick, a shared drive) keeps
    // the modes it has.
    const bool kendiKlasoru = bilgi.absoluteDir() == QDir(yedekKlasoruYolu(veritabaniYolu));
    const bool yeniKlasor = !bilgi.absoluteDir().exists();
    if (!((kendiKlasoru || yeniKlasor) ? ozelKlasorHazirla(bilgi.absolutePath()) : true))
        throw YedekDosyaHatasi(QStringLiteral("Klasör oluşturulamadı"), bilgi.absolutePath());
    const QString yarim = yarimKopyaYolu(hedef);
    // VACUUM INTO holds a read lock on the database while it writes, and a shipment saved meanwhile
    // waits for it. A copy for a folder away from the database (a slow USB stick, a network
    // drive) is therefore made beside the database first and only then carried over as a file.
    const QDir vtKlasoru = QFileInfo(veritabaniYolu).absoluteDir();
    const bool yakin =
        bilgi.absoluteDir() == vtKlasoru || bilgi.absoluteDir() == QDir(yedekKlasoruYolu(veritabaniYolu));
    const QString anlik =
        yakin ? yarim : vtKlasoru.filePath(QStringLiteral(".") + bilgi.fileName() + QStringLiteral(".anlik"));
    try {
        sayfalariKopyala(veritabaniYolu, sqlite::Baglanti::Kip::OkuYaz, anlik);
        if (yakin) {
            yoluDiskeIsle(yarim);
        } else {
            dosyaKopyala(anlik, yarim);
            dosyaSil(anlik);
        }
        // Older releases' copies could be wider; the name that counts is narrowed too.
        ozelDosyaYap(yarim);
        yerineTasi(yarim, hedef);
    } catch (...) {
        veritabaniDosyalariniSil(yarim);
        veritabaniDosyalariniSil(anlik);
        throw;
    }
}

void yarimKalanlariTemizle(const QString& veritabaniYolu)
{
    veritabaniDosyalariniSil(veritabaniYolu + hazirlikUzantisi);
    veritabaniDosyalariniSil(veritabaniYolu + hazirlikUzantisi + hamUzantisi);
    const QDir vtKlasoru = QFileInfo(veritabaniYolu).absoluteDir();
    // The super-journal of a commit across the staged book and its source, which older releases
    // made while staging a restore; a kill during that commit left it behind for good. Both files
    // it spoke for are gone by now, so it decides nothing any more.
    gizliArtiklariSil(vtKlasoru,
                      {QFileInfo(veritabaniYolu).fileName() + hazirlikUzantisi + QStringLiteral("-mj*")});
    // A cloud download the program was closed during, or one it never got to restore.
    QFile::remove(vtKlasoru.filePath(indirilenYedekAdi));
    QFile::remove(vtKlasoru.filePath(indirilenYedekAdi + QStringLiteral(".indiriliyor")));
    gizliArtiklariSil(vtKlasoru, {QStringLiteral(".*.anlik"), QStringLiteral(".*.anlik-journal")});
    yarimKopyalariSil(vtKlasoru.path());
    yarimKopyalariSil(yedekKlasoruYolu(veritabaniYolu));
}

void yarimKopyalariSil(const QString& klasor)
{
    gizliArtiklariSil(QDir(klasor), {QStringLiteral(".*.yaziliyor"), QStringLiteral(".*.yaziliyor-journal")});
}

void gunlukKopyalariBuda(const QString& klasor, int kalan)
{
    QStringList adlar =
        QDir(klasor).entryList({gunlukOnEki + QLatin1Char('*')}, QDir::Files | QDir::Hidden, QDir::NoSort);
    // Plain text order of the name is date order; entryList's own sorting is locale-aware.
    adlar.erase(std::remove_if(adlar.begin(), adlar.end(),
                               [](const QString& a) { return !a.startsWith(gunlukOnEki); }),
                adlar.end());
    std::sort(adlar.begin(), adlar.end(), std::greater<QString>());
    for (qsizetype i = kalan; i < adlar.size(); ++i)
        dosyaSil(QDir(klasor).filePath(adlar[i]));
}

std::optional<QString> gunlukKopyaAl(const QString& veritabaniYolu, const QString& klasor, const QDate& bugun,
                                     bool yenile)
{
    const QString hedef = QDir(klasor).filePath(gunlukYedekAdi(bugun));
    if (yenile)
        dosyaSil(hedef);
    else if (QFileInfo::exists(hedef))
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
    imzayiDenetle(yol);
    const QString& bozuk = bozukMesaji;
    try {
        sqlite::Baglanti aday(yol, sqlite::Baglanti::Kip::SaltOku);
        const QVariant surum = ilkDeger(aday, "PRAGMA user_version");
        if (surum.toLongLong() > semaSurumu)
            throw YedekBicimHatasi(QStringLiteral(
                "Bu yedek programın daha yeni bir sürümüyle alınmış. Önce programı güncelleyin."));
        // No release writes a negative version; the program refuses to open such a book.
        if (surum.toLongLong() < 0)
            throw YedekBicimHatasi(bozuk);
        if (ilkDeger(aday, "PRAGMA integrity_check").toString() != QStringLiteral("ok"))
            throw YedekBicimHatasi(bozuk);
        if (aday.sorgula(
                    QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name='gonderiler'"))
                .isEmpty())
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
    imzayiDenetle(kaynak);
    const QString ham = hazirlik + hamUzantisi;
    // The copy of the file and whatever SQLite left beside it go in every case; on failure the
    // staged book goes too.
    const auto temizle = [&](bool hazirlikDa) {
        veritabaniDosyalariniSil(ham);
        if (hazirlikDa)
            veritabaniDosyalariniSil(hazirlik);
    };
    try {
        kaynagiKopyala(kaynak, ham);
    } catch (const std::exception& e) {
        temizle(true);
        throw YedekBicimHatasi(kopyalanamadiMesaji + QString::fromUtf8(e.what()));
    }
    try {
        sicakGunceyiGeriAl(ham);
        yedekDosyasiniDenetle(ham);
        // The copy's own triggers and views never run, not even during its upgrade.
        yabanciNesneleriSil(ham);
        kaynagiYukselt(ham);
        // The book's rows, not the file's bytes: whatever is appended to a backup stays behind.
        kitabiYenidenKur(ham, hazirlik);
        temizle(false);
        kitapGibiAc(hazirlik);
        yoluDiskeIsle(hazirlik);
    } catch (const YedekBicimHatasi&) {
        temizle(true);
        throw;
    } catch (const VeritabaniAcmaHatasi& e) {
        temizle(true);
        if ((e.sqliteKodu() & 0xff) == SQLITE_FULL)
            throw YedekBicimHatasi(kopyalanamadiMesaji + QString::fromUtf8(e.what()));
        throw YedekBicimHatasi(bozukMesaji);
    } catch (const sqlite::SqliteHatasi& e) {
        temizle(true);
        if ((e.kod() & 0xff) == SQLITE_FULL)
            throw YedekBicimHatasi(kopyalanamadiMesaji + QString::fromUtf8(e.what()));
        throw YedekBicimHatasi(bozukMesaji);
    } catch (const std::exception& e) {
        temizle(true);
        throw YedekBicimHatasi(kopyalanamadiMesaji + QString::fromUtf8(e.what()));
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
        // Made anew, so the mode given here is the one it is created with.
        dosyaSil(gecici);
        QFile dosya(gecici);
        if (!dosya.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) ||
            dosya.write(baytlar) != baytlar.size() || !dosyayiDiskeIsle(dosya))
            throw std::runtime_error(dosyaHataNedeni(dosya).toStdString());
        dosya.close();
        yerineTasi(gecici, hedef);
    } catch (...) {
        QFile::remove(gecici);
        throw;
    }
}

QString oncekiKopyaIziYolu(const QString& veritabaniYolu)
{
    return QFileInfo(veritabaniYolu).dir().filePath(oncekiKopyaIziAdi);
}

void oncekiKopyaIziniYaz(const QString& veritabaniYolu, const QString& oncekiKopya)
{
    const QString iz = oncekiKopyaIziYolu(veritabaniYolu);
    baytlariYerineYaz(QFileInfo(oncekiKopya).fileName().toUtf8(), yarimKopyaYolu(iz), iz);
}

std::optional<QString> oncekiKopyaIziniOku(const QString& veritabaniYolu)
{
    QFile dosya(oncekiKopyaIziYolu(veritabaniYolu));
    if (!dosya.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only a name of the backup folder's own pre-restore copies: the file points nowhere else.
    static const QRegularExpression ad(QStringLiteral("^manuel_[0-9_-]+\\.db$"));
    const QString metin = QString::fromUtf8(dosya.read(256)).trimmed();
    if (!ad.match(metin).hasMatch())
        return std::nullopt;
    const QString yol = QDir(yedekKlasoruYolu(veritabaniYolu)).filePath(metin);
    if (!duzenliDosyaMi(yol))
        return std::nullopt;
    return yol;
}

void oncekiKopyaIziniSil(const QString& veritabaniYolu)
{
    QFile::remove(oncekiKopyaIziYolu(veritabaniYolu));
}

void oncekiKopyayiGeriKoy(const QString& veritabaniYolu, const QString& oncekiKopya)
{
    const QString hazirlik = veritabaniYolu + hazirlikUzantisi;
    hazirlikDosyasiYaz(oncekiKopya, hazirlik);
    try {
        yanDosyalariSil(veritabaniYolu);
        hazirlikDosyasiniYerlestir(veritabaniYolu, hazirlik);
    } catch (...) {
        veritabaniDosyalariniSil(hazirlik);
        throw;
    }
    oncekiKopyaIziniSil(veritabaniYolu);
}

} // namespace nuvelo
