// The report pages at size: the spreadsheet export of 100,000 shipments (the workbook alone, and the
// query with it as the export runs it on its worker) and the analysis load at 1,000,000 shipments
// for a month, for all dates and for one contact.
#include "core/okuma_iscisi.h"
#include "core/sqlite.h"
#include "core/veritabani_servisi.h"
#include "reports/analiz_verisi.h"
#include "reports/excel_aktarimi.h"
#include "reports/xlsx_yazici.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace nuvelo;

namespace {

// `uretilenGonderi` indexes these two tables with the literals 20 and 14. Shortening a table
// without changing its literal would read past the end, and added entries would go unused.
const char* const adlar[] = {"Özel", "Şahin", "Işık",    "Çelik", "Ümit",   "Gül",    "Doğan",
                             "İpek", "Kaya",  "Yıldız",  "Aydın", "Öztürk", "Arslan", "Koç",
                             "Kurt", "Polat", "Erdoğan", "Güneş", "Aksoy",  "Tekin"};
const char* const sehirler[] = {"İstanbul",  "Ankara",     "İzmir",  "Kahramanmaraş", "Gaziantep",
                                "Adana",     "Bursa",      "Konya",  "Kayseri",       "Malatya",
                                "Şanlıurfa", "Diyarbakır", "Mersin", "Hatay"};
// Also the range of the contact ids written to the shipments, 1 to 5,000, which count on a fresh
// `kisiler` table numbering its rows from 1.
constexpr int kisiSayisi = 5000;

// Depends on nothing but its arguments, so a rebuilt file holds the same shipments. `toplam` sets
// the spacing by whole-number division and must not be zero: for 1,000,000 shipments it is 315
// seconds, which puts the last one on 11 December 2026.
Gonderi uretilenGonderi(qint64 i, qint64 toplam)
{
    Gonderi g;
    g.id = i + 1;
    // Ten years of shipments, evenly spread, the newest last.
    g.tarih = QDateTime(QDate(2016, 12, 17), QTime(8, 0)).addSecs(i * (10 * 365LL * 86400 / toplam));
    g.sube = QStringLiteral("İSTANBUL OTOGAR");
    g.gonderen =
        Kisi{QString::fromUtf8(adlar[i % 20]) + QStringLiteral(" Kargo ") + QString::number(i % kisiSayisi),
             QString::fromUtf8(sehirler[i % 14]),
             QStringLiteral("0532 111 22 33"),
             {}};
    // The divisors make the recipient change at another pace than the sender: shipment index 7
    // goes from "İpek Kargo 7" in Konya to "Işık Gıda 49" in Ankara.
    g.alici = Kisi{QString::fromUtf8(adlar[(i / 3) % 20]) + QStringLiteral(" Gıda ") +
                       QString::number((i * 7) % kisiSayisi),
                   QString::fromUtf8(sehirler[(i / 5) % 14]),
                   QStringLiteral("0555 444 55 66"),
                   {}};
    g.adet = int(i % 4 + 1);
    g.kargoCinsi = QStringLiteral("KOLİ");
    g.aracBilgisi = QStringLiteral("34 ABC 123");
    // A missing fee is stored as no value, not as zero. The steps 9, 11 and 97 share no factor, so
    // missing fees, expenses and cancellations occur in every combination.
    g.ucret = i % 9 == 0 ? std::nullopt : std::optional<double>(150.0 + double(i % 100));
    g.masraf = i % 11 == 0 ? std::optional<double>(20.0) : std::nullopt;
    // Cancels 1,031 of 100,000 shipments, the first one included.
    g.iptal = i % 97 == 0;
    return g;
}

// A database file with `n` shipments (contact ids cycling over a few thousand contacts), made once
// and kept in the temporary folder between runs.
QString veritabaniHazirla(qint64 n)
{
    // The count is part of the name, so each size has its own file. Nothing else is, so after a
    // change to the generated data or the tables the kept file must be deleted to be built anew.
    const QString yol = QDir::temp().filePath(QStringLiteral("nuvelo_rapor_bench_%1.db").arg(n));
    if (QFileInfo::exists(yol))
        return yol;
    // Filled under a temporary name and renamed at the end, so an interrupted run can't leave a
    // half-filled file that later runs would take as ready.
    const QString gecici = yol + QStringLiteral(".yapiliyor");
    QFile::remove(gecici);
    {
        // The inner block closes the database before the file is renamed.
        std::unique_ptr<VeritabaniServisi> vt = veritabaniniAc(gecici);
        sqlite::Baglanti& b = vt->veritabani();
        // One call wraps all the inserts, because SQLite commits each statement separately outside
        // a transaction, which is slow over a million rows.
        sqlite::islemde(b, [&] {
            for (int k = 1; k <= kisiSayisi; ++k)
                b.calistir(QStringLiteral("INSERT INTO kisiler (unvan, unvan_anahtar) VALUES (?, ?)"),
                           {QStringLiteral("Kişi %1").arg(k), QStringLiteral("kisi %1").arg(k)});
            for (qint64 i = 0; i < n; ++i) {
                const Gonderi g = uretilenGonderi(i, n);
                sqlite::Satir satir = g.satiraCevir();
                satir.ekle(QStringLiteral("gonderen_id"), 1 + i % kisiSayisi);
                // Since 7 and 5,000 share no factor, any 5,000 shipments in a row reach each
                // contact once as recipient. Sender and recipient never coincide: their offsets
                // differ by `6i + 3`, which is odd and so no multiple of 5,000.
                satir.ekle(QStringLiteral("alici_id"), 1 + (i * 7 + 3) % kisiSayisi);
                satir.ekle(QStringLiteral("arama"), g.aramaMetni());
                satir.ekle(QStringLiteral("iptal"), g.iptal ? 1 : 0);
                b.ekle(QStringLiteral("gonderiler"), satir);
            }
            // `kesilis` moves on two days per list, from January 2017 into December 2027, past the
            // newest shipment. November 2026 gets 15 lists.
            for (int l = 0; l < 2000; ++l)
                b.calistir(
                    QStringLiteral("INSERT INTO teslim_listeleri (ad, acilis, kesilis, masraf) VALUES ('L', "
                                   "?, ?, 35.0)"),
                    {QStringLiteral("2020-01-01T08:00:00.000"),
                     QDateTime(QDate(2017, 1, 1), QTime(18, 0)).addDays(l * 2).toString(Qt::ISODateWithMs)});
        });
    }
    QFile::rename(gecici, yol);
    return yol;
}

// The shipments are made in memory before the loop, so no database work enters this figure.
void BM_XlsxOlustur(benchmark::State& durum)
{
    QList<Gonderi> gonderiler;
    for (qint64 i = 0; i < durum.range(0); ++i)
        gonderiler.append(uretilenGonderi(i, durum.range(0)));
    qsizetype bayt = 0;
    for (auto _ : durum) {
        const QByteArray kitap = gonderiXlsxOlustur(gonderiler, QStringLiteral("Gönderiler"));
        bayt = kitap.size();
        benchmark::DoNotOptimize(kitap.constData());
    }
    durum.counters["bayt"] = double(bayt);
}
// A fixed count keeps the run short; otherwise the library repeats a benchmark until it has run
// for its minimum time.
BENCHMARK(BM_XlsxOlustur)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the export does on its worker: the query of every valid shipment and the workbook.
void BM_ExcelKitabiHazirla(benchmark::State& durum)
{
    // Building the file on a first run happens before the loop and isn't timed. The export gets a
    // path rather than a connection, so opening the database is part of each round.
    const QString yol = veritabaniHazirla(durum.range(0));
    ExcelAktarimIstegi istek;
    istek.sorgu.iptalHaric = true;
    for (auto _ : durum) {
        const HazirKitap kitap = excelKitabiHazirla(yol, istek);
        benchmark::DoNotOptimize(kitap.baytlar.constData());
        durum.counters["gonderi"] = double(kitap.gonderiSayisi);
    }
}
BENCHMARK(BM_ExcelKitabiHazirla)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One whole analysis load (summary, previous period, list expenses, distributions, 100 rows).
void analizYukle(benchmark::State& durum, const AnalizIstegi& istek)
{
    const QString yol = veritabaniHazirla(1000000);
    // One connection serves all the rounds, so later ones can use pages that SQLite cached
    // earlier.
    sqlite::Baglanti b = okumaBaglantisiAc(yol);
    for (auto _ : durum) {
        const AnalizVerisi v = analizVerisiGetir(b, istek);
        benchmark::DoNotOptimize(v.ozet.sayi);
        durum.counters["gonderi"] = double(v.ozet.sayi);
    }
}

void BM_Analiz_BirAy(benchmark::State& durum)
{
    // At one shipment per 315 seconds, these 30 days hold about 8,200 shipments, cancelled ones
    // included.
    analizYukle(durum,
                {TarihAraligi{QDate(2026, 11, 1), QDate(2026, 11, 30)}, std::nullopt, std::nullopt, true});
}
void BM_Analiz_TumTarihler(benchmark::State& durum)
{
    analizYukle(durum, {std::nullopt, std::nullopt, KisiRolu::gonderen, true});
}
void BM_Analiz_BirKisiBirYil(benchmark::State& durum)
{
    // About 100,000 shipments fall in this year, but contact 42 is the sender of only some 20 and
    // the recipient of as many.
    analizYukle(durum,
                {TarihAraligi{QDate(2025, 12, 1), QDate(2026, 11, 30)}, qint64(42), std::nullopt, true});
}
BENCHMARK(BM_Analiz_BirAy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Analiz_TumTarihler)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Analiz_BirKisiBirYil)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// The supplied main creates no Qt application object, so benchmarks added here can't rely on one.
BENCHMARK_MAIN();
