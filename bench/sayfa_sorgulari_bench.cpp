// The reads and the save of the new-shipment page on a counter's database after ten years
// (1,000,000 shipments, 250,000 contacts, a third without phone): the last price of a destination,
// the destination history, the contact search, the sender address, and a save with two new
// parties beside the same statements on the plain sqlite3 C API (prepared once, as a hand-written
// program would), so the ratio shows what our layer adds.
#include "gercekci_veritabani.h"

#include "contacts/kisi_deposu.h"
#include "core/bicimlendirici.h"
#include "core/oneri_okuyucu.h"
#include "core/veritabani_servisi.h"
#include "shipments/gonderi_deposu.h"
#include "shipments/taraf_oneri.h"
#include "shipments/yeni_gonderi_durumu.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include "ham_deyim.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace nuvelo;
using bench::denetle;
using bench::HamDeyim;

namespace {

// The generated file, kept in the build folder between runs; its name changes with the generator.
QString onbellekYolu()
{
    return QStringLiteral(NUVELO_INSA_DIZINI "/bench/gercekci_1m_v1.db");
}

struct Veritabani
{
    QTemporaryDir dizin;
    std::unique_ptr<VeritabaniServisi> servis;

    Veritabani()
    {
        const QString kaynak = onbellekYolu();
        if (!QFile::exists(kaynak)) {
            QElapsedTimer sure;
            sure.start();
            const QString gecici = kaynak + QStringLiteral(".yapiliyor");
            QFile::remove(gecici);
            {
                std::unique_ptr<VeritabaniServisi> yeni = veritabaniniAc(gecici);
                bench::gercekciDoldur(yeni->veritabani(), bench::GercekciAyar{});
                yeni->kapat();
            }
            if (!QFile::rename(gecici, kaynak))
                throw std::runtime_error("üretilen veritabanı yerine konamadı");
            std::fprintf(stderr, "veritabanı üretildi: %.1f s\n", double(sure.elapsed()) / 1000.0);
        }
        // A copy per run: the save benchmarks write into it.
        const QString yol = dizin.filePath(QStringLiteral("nuvelo.db"));
        if (!QFile::copy(kaynak, yol))
            throw std::runtime_error("veritabanı kopyalanamadı");
        QElapsedTimer sure;
        sure.start();
        servis = veritabaniniAc(yol);
        std::fprintf(stderr, "ilk açılış: %.1f s\n", double(sure.elapsed()) / 1000.0);
    }
};

Veritabani& vt()
{
    static Veritabani v;
    return v;
}

void BM_SonUcretBul(benchmark::State& durum)
{
    const QStringList varislar{QStringLiteral("İzmir"), QStringLiteral("ŞANLIURFA"),
                               QStringLiteral("Bayburt"), QStringLiteral("Yozgat")};
    VeritabaniServisi& s = *vt().servis;
    int i = 0;
    for (auto _ : durum)
        benchmark::DoNotOptimize(sonUcretBul(s, varislar[i++ % varislar.size()]));
}
BENCHMARK(BM_SonUcretBul)->Unit(benchmark::kMillisecond);

void BM_VarisGecmisiGetir(benchmark::State& durum)
{
    VeritabaniServisi& s = *vt().servis;
    for (auto _ : durum) {
        const QStringList gecmis = varisGecmisiGetir(s);
        if (gecmis.isEmpty())
            durum.SkipWithError("geçmiş boş");
        benchmark::DoNotOptimize(gecmis);
    }
}
BENCHMARK(BM_VarisGecmisiGetir)->Unit(benchmark::kMillisecond);

// The contact search in the forms a clerk types: a name and a place, a very common surname, a
// common first name, one and two letters (as typed so far), Turkish letters in either case, a
// first word that starts no name, a rare place, a phone number, limits 1 and 50; with and without
// a role. Words of three letters or more take their candidates from the trigram index; shorter
// ones scan every contact, and "a", which nearly every contact holds, also ranks nearly all of them.
// The plain ranked statement the search stands for (whole rows: a scan of the table in id order).
QList<qint64> duzSiralama(VeritabaniServisi& s, const QString& metin, int sinir, std::optional<KisiRolu> rol)
{
    const AramaKosulu k = aramaKosuluKur(metin, QStringLiteral("telefon_rakam"));
    const QStringList kelimeler = aramaAnahtari(metin).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString kullanim =
        rol ? kisiRoluSayacSutunu(*rol) : QStringLiteral("(gonderen_sayisi + alici_sayisi)");
    const QString sql = QStringLiteral("SELECT * FROM kisiler ") +
                        (k.kosul.isEmpty() ? QString() : QStringLiteral("WHERE ") + k.kosul) +
                        QStringLiteral(" ORDER BY (unvan_anahtar LIKE ?) DESC, ") + kullanim +
                        QStringLiteral(" DESC, son_kullanim DESC LIMIT ?");
    QList<qint64> idler;
    const QString ilk = kelimeler.isEmpty() ? QString() : kelimeler.first();
    for (const sqlite::Satir& satir :
         s.veritabani().sorgula(sql, k.argumanlar + QVariantList{ilk + QLatin1Char('%'), sinir}))
        idler << satir.deger(QStringLiteral("id")).toLongLong();
    return idler;
}

void BM_KisiAra(benchmark::State& durum, const char* metin, std::optional<KisiRolu> rol, int sinir)
{
    VeritabaniServisi& s = *vt().servis;
    const QString m = QString::fromUtf8(metin);
    // A fast answer counts only when it is the plain statement's answer, row for row.
    QList<qint64> bulunan;
    for (const KisiKaydi& k : KisiDeposu(s).kisiAra(m, sinir, rol))
        bulunan << k.id;
    if (bulunan != duzSiralama(s, m, sinir, rol)) {
        durum.SkipWithError("düz deyimden farklı sonuç");
        return;
    }
    qsizetype n = 0;
    for (auto _ : durum) {
        const QList<KisiKaydi> sonuc = KisiDeposu(s).kisiAra(m, sinir, rol);
        n = sonuc.size();
        benchmark::DoNotOptimize(sonuc);
    }
    durum.counters["sonuc"] = double(n);
}
BENCHMARK_CAPTURE(BM_KisiAra, kaya_izmir, "KAYA izmir", std::nullopt, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, kaya_izmir_gonderen, "KAYA izmir", KisiRolu::gonderen, 8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, ozdemir, "özdemir", KisiRolu::alici, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, ozdemir_rolsuz, "ÖZDEMİR", std::nullopt, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, mehmet, "Mehmet", KisiRolu::gonderen, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, iki_harf, "ka", KisiRolu::gonderen, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, iki_harf_oz, "Öz", KisiRolu::alici, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, tek_harf, "m", std::nullopt, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, tek_harf_s, "Ş", KisiRolu::alici, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, ad_ve_harf, "mehmet ka", KisiRolu::gonderen, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, harf_ve_yer, "ka izmir", KisiRolu::alici, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, yer_once, "İzmir kaya", KisiRolu::gonderen, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, seyrek_yer, "bayburt", KisiRolu::alici, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, telefon, "5321234", KisiRolu::gonderen, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, sinir_1, "KAYA izmir", KisiRolu::gonderen, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, sinir_50, "özdemir", std::nullopt, 50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, iki_kisa, "me ka", KisiRolu::gonderen, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, iki_kisa_seyrek, "ay vo", std::nullopt, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, yok_iki_harf, "xq", KisiRolu::gonderen, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, seyrek_tek_harf, "j", KisiRolu::gonderen, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra, ortak_tek_harf, "a", std::nullopt, 8)->Unit(benchmark::kMillisecond);

// On a read connection opened for the one search (cold page cache), beside the suggestion
// reader's long-lived connection below.
void BM_KisiAra_AyriBaglanti(benchmark::State& durum, const char* metin)
{
    const QString yol = vt().servis->yol();
    const QString m = QString::fromUtf8(metin);
    for (auto _ : durum) {
        VeritabaniServisi okuma(sqlite::Baglanti(yol, sqlite::Baglanti::Kip::SaltOku), yol);
        benchmark::DoNotOptimize(KisiDeposu(okuma).kisiAra(m, 8, KisiRolu::gonderen));
    }
}
BENCHMARK_CAPTURE(BM_KisiAra_AyriBaglanti, kaya_izmir, "KAYA izmir")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra_AyriBaglanti, ozdemir, "özdemir")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra_AyriBaglanti, iki_harf, "ka")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra_AyriBaglanti, ortak_tek_harf, "a")->Unit(benchmark::kMillisecond);

// As the suggestion fields run it now: on the suggestion reader's long-lived connection, on its
// worker, from the moment the key's search is queued to its answer (wall time: the clerk waits
// for the worker). With `kayittanSonra` a save on the counter's connection comes before every
// search (not timed): the reader's page cache then starts over, as on the first key after a save.
void oneriyiBekle(const QFuture<std::exception_ptr>& gorev)
{
    while (!gorev.isFinished())
        QThread::yieldCurrentThread();
    if (gorev.result())
        std::rethrow_exception(gorev.result());
}

void BM_KisiAra_OneriBaglantisi(benchmark::State& durum, const char* metin, std::optional<KisiRolu> rol,
                                bool kayittanSonra)
{
    VeritabaniServisi& s = *vt().servis;
    OneriOkuyucu okuyucu(s.yol());
    const char kanal = 0;
    const QString m = QString::fromUtf8(metin);
    auto okuma = [&](VeritabaniServisi& o) { benchmark::DoNotOptimize(KisiDeposu(o).kisiAra(m, 8, rol)); };
    oneriyiBekle(okuyucu.baslat(&kanal, okuma)); // opens the connection
    for (auto _ : durum) {
        if (kayittanSonra)
            s.veritabani().calistir(
                QStringLiteral("UPDATE kisiler SET son_kullanim = son_kullanim WHERE id = 1"), {});
        const auto bas = std::chrono::steady_clock::now();
        oneriyiBekle(okuyucu.baslat(&kanal, okuma));
        durum.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - bas).count());
    }
}
BENCHMARK_CAPTURE(BM_KisiAra_OneriBaglantisi, kaya_izmir, "KAYA izmir", KisiRolu::gonderen, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra_OneriBaglantisi, ozdemir, "özdemir", KisiRolu::gonderen, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra_OneriBaglantisi, iki_harf, "ka", KisiRolu::gonderen, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra_OneriBaglantisi, iki_kisa_seyrek, "ay vo", std::nullopt, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra_OneriBaglantisi, ortak_tek_harf, "a", std::nullopt, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra_OneriBaglantisi, iki_harf_kayittan_sonra, "ka", KisiRolu::gonderen, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra_OneriBaglantisi, iki_kisa_seyrek_kayittan_sonra, "ay vo", std::nullopt, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra_OneriBaglantisi, ortak_tek_harf_kayittan_sonra, "a", std::nullopt, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The last key lands just after the previous key's search began: from that key to its answer.
// The superseded search is stopped, so the wait is the last search's own time and no backlog.
void BM_KisiAra_SonTus(benchmark::State& durum, const char* onceki, const char* son,
                       std::optional<KisiRolu> rol)
{
    OneriOkuyucu okuyucu(vt().servis->yol());
    const char kanal = 0;
    const QString o = QString::fromUtf8(onceki), m = QString::fromUtf8(son);
    oneriyiBekle(okuyucu.baslat(&kanal, [&](VeritabaniServisi& v) { KisiDeposu(v).kisiAra(m, 8, rol); }));
    for (auto _ : durum) {
        QSemaphore basladi;
        const QFuture<std::exception_ptr> eski = okuyucu.baslat(&kanal, [&](VeritabaniServisi& v) {
            basladi.release();
            benchmark::DoNotOptimize(KisiDeposu(v).kisiAra(o, 8, rol));
        });
        basladi.acquire();
        const auto bas = std::chrono::steady_clock::now();
        oneriyiBekle(okuyucu.baslat(&kanal, [&](VeritabaniServisi& v) {
            benchmark::DoNotOptimize(KisiDeposu(v).kisiAra(m, 8, rol));
        }));
        durum.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - bas).count());
        oneriyiBekle(eski);
    }
}
BENCHMARK_CAPTURE(BM_KisiAra_SonTus, ay_v_ay_vo, "ay v", "ay vo", std::nullopt)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAra_SonTus, k_ka, "me k", "me ka", KisiRolu::gonderen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A phone-less regular customer (contact 0 has no phone) and a name with a phone that is new.
void BM_KisiAdresiBul(benchmark::State& durum, bool telefonlu)
{
    VeritabaniServisi& s = *vt().servis;
    const Kisi k = bench::gercekciKisi(telefonlu ? 1 : 0);
    const QString telefon = telefonlu ? QStringLiteral("0599 999 99 99") : QString();
    for (auto _ : durum)
        benchmark::DoNotOptimize(kisiAdresiBul(s, k.unvan, telefon));
}
BENCHMARK_CAPTURE(BM_KisiAdresiBul, telefonsuz, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KisiAdresiBul, telefonlu, true)->Unit(benchmark::kMillisecond);

// Two parties never seen before; with a phone, the save also looks for a phone-less contact of
// that name (a third of the contacts have none).
Gonderi yeniTaraflar(int i, bool telefonlu)
{
    Gonderi g;
    g.tarih = QDateTime::currentDateTime();
    g.sube = QStringLiteral("İSTANBUL ESENLER OTOGARI");
    g.duzenleyen = QStringLiteral("KASA 1");
    g.adet = 2;
    g.kargoCinsi = QStringLiteral("KOLİ");
    g.aracBilgisi = QStringLiteral("34 NVL 120");
    g.ucret = 250.0;
    auto telefon = [&](int n) {
        return telefonlu ? QStringLiteral("0599 %1 %2 %3")
                               .arg(n / 10000 % 1000, 3, 10, QLatin1Char('0'))
                               .arg(n / 100 % 100, 2, 10, QLatin1Char('0'))
                               .arg(n % 100, 2, 10, QLatin1Char('0'))
                         : QString();
    };
    g.gonderen =
        Kisi{QStringLiteral("YENİ GÖNDEREN %1").arg(i), QStringLiteral("İSTANBUL"), telefon(2 * i), {}};
    g.alici = Kisi{QStringLiteral("YENİ ALICI %1").arg(i), QStringLiteral("İZMİR"), telefon(2 * i + 1), {}};
    return g;
}

// Argument 0: synchronous off, which leaves the CPU work and shows the layer's share; 1: the
// program's durable setting, a sync at every commit.
void senkron(const benchmark::State& durum)
{
    vt().servis->veritabani().calistir(durum.range(1) ? "PRAGMA synchronous = FULL"
                                                      : "PRAGMA synchronous = OFF");
}

int sayac = 0;

void BM_GonderiKaydet(benchmark::State& durum)
{
    VeritabaniServisi& s = *vt().servis;
    senkron(durum);
    for (auto _ : durum)
        benchmark::DoNotOptimize(
            GonderiDeposu(s).gonderiKaydet(yeniTaraflar(++sayac, durum.range(0)), std::nullopt));
}
BENCHMARK(BM_GonderiKaydet)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"telefonlu", "senkron"})
    ->Unit(benchmark::kMicrosecond);

// The save's statements, each prepared once and reused, as a careful hand-written C program does.

struct HamKayit
{
    sqlite3* db;
    HamDeyim adIleTelefon{db, "SELECT * FROM kisiler WHERE unvan_anahtar = ? AND telefon_rakam = ? LIMIT ?",
                          SQLITE_PREPARE_PERSISTENT};
    HamDeyim telefonsuzAd{db, "SELECT * FROM kisiler WHERE unvan_anahtar = ? AND telefon_rakam = '' LIMIT ?",
                          SQLITE_PREPARE_PERSISTENT};
    HamDeyim gonderenAdi{db,
                         "SELECT * FROM kisiler WHERE unvan_anahtar = ? ORDER BY gonderen_sayisi DESC, "
                         "son_kullanim DESC LIMIT ?",
                         SQLITE_PREPARE_PERSISTENT};
    HamDeyim aliciAdi{db,
                      "SELECT * FROM kisiler WHERE unvan_anahtar = ? ORDER BY alici_sayisi DESC, "
                      "son_kullanim DESC LIMIT ?",
                      SQLITE_PREPARE_PERSISTENT};
    HamDeyim kisiEkle{db,
                      "INSERT INTO kisiler (unvan, unvan_anahtar, adres, telefon, telefon_rakam, vergi_no, "
                      "arama, gonderen_sayisi, son_kullanim) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      SQLITE_PREPARE_PERSISTENT};
    HamDeyim aliciEkle{db,
                       "INSERT INTO kisiler (unvan, unvan_anahtar, adres, telefon, telefon_rakam, vergi_no, "
                       "arama, alici_sayisi, son_kullanim) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       SQLITE_PREPARE_PERSISTENT};
    HamDeyim gonderiEkle{
        db,
        "INSERT INTO gonderiler (tarih, sube, duzenleyen, duzenleyen_telefon, gonderen_unvan, "
        "gonderen_adres, gonderen_telefon, gonderen_vergi_no, alici_unvan, alici_adres, "
        "alici_telefon, adet, kargo_cinsi, en, boy, yuks, kg, arac_bilgisi, ucret, masraf, "
        "gonderen_id, alici_id, arama, liste_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        SQLITE_PREPARE_PERSISTENT};

    // Only the new-party road: the parties of the benchmark are never found.
    qint64 kisi(const Kisi& k, bool gonderen, const QString& zaman)
    {
        const QString anahtar = aramaAnahtari(k.unvan.trimmed());
        const QString rakam = rakamlariAyikla(k.telefon);
        if (!rakam.isEmpty()) {
            if (adIleTelefon.bas().metin(anahtar).metin(rakam).tamsayi(1).adim() == SQLITE_ROW)
                throw std::runtime_error("beklenmeyen eşleşme");
            if (telefonsuzAd.bas().metin(anahtar).tamsayi(1).adim() == SQLITE_ROW)
                throw std::runtime_error("beklenmeyen eşleşme");
        } else if ((gonderen ? gonderenAdi : aliciAdi).bas().metin(anahtar).tamsayi(1).adim() == SQLITE_ROW) {
            throw std::runtime_error("beklenmeyen eşleşme");
        }
        HamDeyim& ekle = (gonderen ? kisiEkle : aliciEkle).bas();
        const sqlite::Satir satir = k.satiraCevir();
        for (const QVariant& v : satir.degerler())
            ekle.metin(v.toString());
        ekle.tamsayi(1).metin(zaman).adim();
        return sqlite3_last_insert_rowid(db);
    }
};

void BM_GonderiKaydet_HamC(benchmark::State& durum)
{
    sqlite3* db = vt().servis->veritabani().ham();
    senkron(durum);
    HamKayit h{db};
    for (auto _ : durum) {
        const Gonderi g = yeniTaraflar(++sayac, durum.range(0));
        denetle(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        const QString zaman = isoTarihYaz(QDateTime::currentDateTime());
        const qint64 gonderen = h.kisi(g.gonderen, true, zaman);
        const qint64 alici = h.kisi(g.alici, false, zaman);
        HamDeyim& ekle = h.gonderiEkle.bas();
        ekle.metin(isoTarihYaz(g.tarih)).metin(g.sube).metin(g.duzenleyen).metin(g.duzenleyenTelefon);
        ekle.metin(g.gonderen.unvan)
            .metin(g.gonderen.adres)
            .metin(g.gonderen.telefon)
            .metin(g.gonderen.vergiNo);
        ekle.metin(g.alici.unvan)
            .metin(g.alici.adres)
            .metin(g.alici.telefon)
            .tamsayi(g.adet)
            .metin(g.kargoCinsi);
        ekle.metin(g.en)
            .metin(g.boy)
            .metin(g.yuks)
            .metin(g.kg)
            .metin(g.aracBilgisi)
            .gercek(g.ucret)
            .gercek(g.masraf);
        ekle.tamsayi(gonderen).tamsayi(alici).metin(g.aramaMetni());
        denetle(sqlite3_bind_null(ekle.d, ++ekle.sira), db);
        ekle.adim();
        benchmark::DoNotOptimize(sqlite3_last_insert_rowid(db));
        denetle(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
}
BENCHMARK(BM_GonderiKaydet_HamC)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"telefonlu", "senkron"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
