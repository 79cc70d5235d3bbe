// The file work of local backups, synchronous and free of the open database object: a consistent
// copy through VACUUM INTO on a connection of its own, the daily copies and their pruning, the
// checks a file must pass before a restore, the staging file and its atomic move onto the database.
// Everything here blocks; the backup service runs it on a worker thread.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace nuvelo {

// A file refused for a restore, or a restore that could not begin; the message is what the clerk
// reads and the live database is untouched.
class YedekBicimHatasi : public std::runtime_error
{
public:
    explicit YedekBicimHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}
    QString mesaj() const { return QString::fromUtf8(what()); }
};

// A restore that failed after the live database was closed: the program can only restart.
class YarimGeriYuklemeHatasi : public std::runtime_error
{
public:
    explicit YarimGeriYuklemeHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}
};

// A folder or file the backup could not reach; what() holds the message and the path.
class YedekDosyaHatasi : public std::runtime_error
{
public:
    YedekDosyaHatasi(const QString& mesaj, const QString& yol)
        : std::runtime_error((mesaj + QStringLiteral(": ") + yol).toStdString()), yol_(yol)
    {
    }
    const QString& yol() const { return yol_; }

private:
    QString yol_;
};

inline constexpr int gunlukYedekSayisi = 30;
inline const QString ekYedekAltKlasoru = QStringLiteral("Nuvelo Yedekleri");
inline const QString hazirlikUzantisi = QStringLiteral(".geriyukleme");

// The folder "yedek" beside the database file.
QString yedekKlasoruYolu(const QString& veritabaniYolu);
// "gunluk_" + yyyy-MM-dd + ".db"
QString gunlukYedekAdi(const QDate& gun);
// "Nuvelo_Yedek_" + office (unsafe characters and blanks folded to "_") + "_" + yyyy-MM-dd_HHmm + ".db"
QString yedekDosyaAdi(const QString& sube, const QDateTime& zaman);

// Writes a consistent copy of the database at `veritabaniYolu` to `hedef` (folders made as needed).
// The copy is written under a hidden temporary name, flushed and then renamed, so a crash never
// leaves a half copy under the final name; a file already at `hedef` is replaced. A target away
// from the database's folder gets a copy made beside the database first, so that the database is
// read-locked only for as long as a local copy takes.
void kopyaYaz(const QString& veritabaniYolu, const QString& hedef);

// Removes what an interrupted copy, restore or cloud download left behind: the staging file
// beside the database and the copy it was made from, the downloaded backup and its partial download, local
// snapshots and half copies in the data and backup folders, each with its journal. Only their own names are
// touched. Called at start-up, before any copy runs.
void yarimKalanlariTemizle(const QString& veritabaniYolu);
// The half copies (hidden ".….yaziliyor" and their journals) of one folder: run at start-up for
// the program's folders and before each copy into the extra folder.
void yarimKopyalariSil(const QString& klasor);

// Today's copy in `klasor` when it is not there yet, then only the 30 newest "gunluk_" files stay.
// None when today's copy already existed (nothing is pruned then). With `yenile` today's copy is
// made again from the database as it is now.
std::optional<QString> gunlukKopyaAl(const QString& veritabaniYolu, const QString& klasor, const QDate& bugun,
                                     bool yenile = false);
// Deletes every "gunluk_" file of `klasor` beyond the `kalan` greatest names; other files stay.
void gunlukKopyalariBuda(const QString& klasor, int kalan = gunlukYedekSayisi);

// "manuel_" + yyyy-MM-dd_HHmm + ".db" in `klasor`; when that name is taken, "_2", "_3", … before
// ".db", so a second restore in the same minute never overwrites the first pre-restore copy.
QString manuelYedekYolu(const QString& klasor, const QDateTime& zaman);

// The checks a file must pass before it may replace the database, on a read-only connection of its
// own that is closed in every case. Throws YedekBicimHatasi with the clerk's message.
void yedekDosyasiniDenetle(const QString& yol);

// Checks `kaynak` and stages it at `hazirlik` as a book the program can open and save into. The
// file is read once into a private copy beside the staging file (the clerk's folder is left as
// it was) and checked there; that copy is upgraded with the program's own steps, and the staged
// book is made new with the program's own tables, into which the copy's rows are carried column
// by column (the file's other tables and columns, its constraints, triggers, views and indexes
// stay behind). The staged book is then opened as the program opens its book, a trial shipment is
// stored and taken back, and every page is checked. It is private and flushed to disk. On failure
// it is removed and YedekBicimHatasi is thrown with the messages of yedekDosyasiniDenetle, or
// "Yedek dosyası bozuk ya da eksik; geri yüklenemedi." for a file that cannot become such a book,
// "Yedek kopyalanamadı (disk dolu olabilir): …" when writing failed.
void hazirlikDosyasiYaz(const QString& kaynak, const QString& hazirlik);
// With the database closed: removes its -wal, -shm and -journal files, in this order, so that none
// of them is taken for the restored file's. Throws std::runtime_error with the cause.
void yanDosyalariSil(const QString& veritabaniYolu);
// Renames the staging file onto the database in one step. Throws std::runtime_error with the cause.
void hazirlikDosyasiniYerlestir(const QString& veritabaniYolu, const QString& hazirlik);

// Writes `baytlar` to `gecici` (replaced), flushed to disk and readable by the user only, then
// renames it onto `hedef` in one step. On failure `gecici` is removed and `hedef` is untouched.
// Throws std::runtime_error with the cause.
void baytlariYerineYaz(const QByteArray& baytlar, const QString& gecici, const QString& hedef);

// A restore leaves the name of its pre-restore copy beside the database until the restored book
// has opened once; if it never does, the start-up error screen offers to put that copy back.
QString oncekiKopyaIziYolu(const QString& veritabaniYolu);
// Throws std::runtime_error when the note cannot be written.
void oncekiKopyaIziniYaz(const QString& veritabaniYolu, const QString& oncekiKopya);
// The pre-restore copy the note names, when there is one and it is still a file of the backup
// folder; none otherwise.
std::optional<QString> oncekiKopyaIziniOku(const QString& veritabaniYolu);
void oncekiKopyaIziniSil(const QString& veritabaniYolu);
// With the database closed (a start that failed): stages `oncekiKopya` as a restore does and moves
// it onto the database, then removes the note. Throws YedekBicimHatasi before the database file
// is touched, std::runtime_error when the move itself failed.
void oncekiKopyayiGeriKoy(const QString& veritabaniYolu, const QString& oncekiKopya);

} // namespace nuvelo
