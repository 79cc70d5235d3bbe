// Daily log: masking, the line format, day files, retention, the queue bound and "never throws".
#include "core/gunluk_servisi.h"
#include "platform/cikis_kancasi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace nuvelo;

namespace {

struct MaskeDurumu
{
    const char* girdi;
    const char* beklenen;
};

class MaskeTest : public ::testing::TestWithParam<MaskeDurumu>
{
};

TEST_P(MaskeTest, KisiselVeriGizlenir)
{
    EXPECT_EQ(kisiselVeriMaskele(QString::fromUtf8(GetParam().girdi)),
              QString::fromUtf8(GetParam().beklenen));
}

INSTANTIATE_TEST_SUITE_P(
    Tablo, MaskeTest,
    ::testing::Values(
        // e-mail
        MaskeDurumu{"yaz: ali.veli+kargo@ornek.com.tr lütfen", "yaz: [eposta] lütfen"},
        MaskeDurumu{"kisi_1@alan-adi.co", "[eposta]"}, MaskeDurumu{"ali@localhost", "ali@localhost"},
        // IBAN, with and without blanks, any letter case; digits inside it never become [tel]
        MaskeDurumu{"TR330006100519786457841326", "[iban]"},
        MaskeDurumu{"iban: tr33 0006 1005 1978 6457 8413 26.", "iban: [iban]."},
        MaskeDurumu{"Tr33 0006 1005 1978 6457 8413 26", "[iban]"},
        MaskeDurumu{"XTR330006100519786457841326", "XTR330006100519786457841326"},
        // phone forms
        MaskeDurumu{"0532 123 45 67", "[tel]"}, MaskeDurumu{"+90 532 123 45 67", "[tel]"},
        MaskeDurumu{"0090-532-123-45-67", "[tel]"}, MaskeDurumu{"0 (212) 555 12 34", "[tel]"},
        MaskeDurumu{"05321234567", "[tel]"}, MaskeDurumu{"5321234567", "[tel]"},
        MaskeDurumu{"(532) 123.45.67 arayın", "[tel] arayın"},
        MaskeDurumu{"+90 212 555 12 34", "+90 212 555 12 34"}, MaskeDurumu{"212 555 12 34", "212 555 12 34"},
        MaskeDurumu{"053212345678", "053212345678"},
        // identity numbers: 11 digits, first not zero, touching no other digit
        MaskeDurumu{"TCKN 12345678901.", "TCKN [tckn]."}, MaskeDurumu{"123456789012", "123456789012"},
        MaskeDurumu{"01234567890", "01234567890"}, MaskeDurumu{"no 1234567890", "no 1234567890"},
        // several at once, in their order
        MaskeDurumu{"a@b.com TR330006100519786457841326 0532 123 45 67 12345678901",
                    "[eposta] [iban] [tel] [tckn]"},
        MaskeDurumu{"Fiş 000042 kaydedildi", "Fiş 000042 kaydedildi"}));

TEST(GunlukSatiri, TamBicim)
{
    const QDateTime zaman(QDate(2025, 3, 7), QTime(14, 5, 9, 123));
    EXPECT_EQ(
        gunlukSatiriOlustur(zaman, GunlukSeviye::uyari, QStringLiteral("yedek"),
                            QStringLiteral("Günlük yedek alınamadı"), {.hata = QStringLiteral("disk dolu")}),
        QStringLiteral("2025-03-07T14:05:09.123 [UYARI] [yedek] Günlük yedek alınamadı | hata: disk dolu"));
    EXPECT_EQ(gunlukSatiriOlustur(QDateTime(QDate(2025, 12, 31), QTime(0, 0)), GunlukSeviye::bilgi,
                                  QStringLiteral("genel"), QStringLiteral("Uygulama başlatıldı")),
              QStringLiteral("2025-12-31T00:00:00.000 [BILGI] [genel] Uygulama başlatıldı"));
    EXPECT_EQ(gunlukSatiriOlustur(zaman, GunlukSeviye::hata, QStringLiteral("baski"), QString(),
                                  {.hata = QString()}),
              QStringLiteral("2025-03-07T14:05:09.123 [HATA] [baski]  | hata: "));
}

TEST(GunlukSatiri, SatirSonlariTekBoslugaIner)
{
    const QDateTime zaman(QDate(2025, 3, 7), QTime(8, 0));
    const QString satir = gunlukSatiriOlustur(zaman, GunlukSeviye::hata, QStringLiteral("gen\nel"),
                                              QStringLiteral("bir  \r\n  iki\n\n\nüç\rdört"),
                                              {.hata = QStringLiteral("satır 1\n   satır 2 ali@x.com")});
    EXPECT_EQ(
        satir,
        QStringLiteral(
            "2025-03-07T08:00:00.000 [HATA] [gen el] bir iki üç dört | hata: satır 1 satır 2 [eposta]"));
    EXPECT_FALSE(satir.contains(QLatin1Char('\n')));
}

TEST(GunlukSatiri, YiginIziEnFazlaOtuzSatirVeGirintisiKorunur)
{
    QString yigin;
    for (int i = 1; i <= 50; ++i)
        yigin += QStringLiteral("  #%1 fonksiyon()\r\n   \n\n").arg(i);
    yigin += QStringLiteral("son");
    const QString satir = gunlukSatiriOlustur(QDateTime(QDate(2025, 3, 7), QTime(8, 0)), GunlukSeviye::hata,
                                              QStringLiteral("genel"), QStringLiteral("Yakalanmayan hata"),
                                              {.yiginIzi = yigin});
    const QStringList parcalar = satir.split(QLatin1Char('\n'));
    ASSERT_EQ(parcalar.size(), 31);
    EXPECT_EQ(parcalar.at(0), QStringLiteral("2025-03-07T08:00:00.000 [HATA] [genel] Yakalanmayan hata"));
    EXPECT_EQ(parcalar.at(1), QStringLiteral("      #1 fonksiyon()"));
    EXPECT_EQ(parcalar.at(30), QStringLiteral("      #30 fonksiyon()"));
}

TEST(GunlukSatiri, YiginIziMaskelenirAmaSatirlariKalir)
{
    const QString satir = gunlukSatiriOlustur(QDateTime(QDate(2025, 3, 7), QTime(8, 0)), GunlukSeviye::hata,
                                              QStringLiteral("genel"), QStringLiteral("x"),
                                              {.yiginIzi = QStringLiteral("ara 0532 123 45 67\nsonra\n\n")});
    EXPECT_TRUE(satir.endsWith(QStringLiteral("x\n    ara [tel]\n    sonra")));
}

TEST(GunlukDosyasi, AdVeTarih)
{
    EXPECT_EQ(gunlukDosyaAdi(QDateTime(QDate(2025, 3, 7), QTime(23, 59))),
              QStringLiteral("nuvelo-2025-03-07.log"));
    EXPECT_EQ(gunlukDosyaTarihi(QStringLiteral("nuvelo-2025-03-07.log")), QDate(2025, 3, 7));
    EXPECT_EQ(gunlukDosyaTarihi(QStringLiteral("nuvelo-2025-04-31.log")), QDate(2025, 5, 1));
    for (const char* ad : {"nuvelo-2025-13-01.log", "nuvelo-2025-00-10.log", "nuvelo-2025-01-32.log",
                           "nuvelo-2025-01-00.log", "notes.txt", "nuvelo-2025-1-01.log",
                           "xnuvelo-2025-01-01.log", "nuvelo-2025-01-01.log.bak", "nuvelo-0000-01-01.log"})
        EXPECT_FALSE(gunlukDosyaTarihi(QString::fromLatin1(ad))) << ad;
    EXPECT_TRUE(gunlukKlasoru(QStringLiteral("/veri")).endsWith(QStringLiteral("log")));
}

// A data-folder resolver that holds the start until the test lets it go.
struct BekleyenKlasor
{
    std::promise<void> izin;
    std::shared_future<void> bekle = izin.get_future().share();
    QString yol;
    std::function<QString()> bulucu()
    {
        return [f = bekle, y = yol] {
            f.wait();
            return y;
        };
    }
};

QStringList dosyaSatirlari(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString metin = QString::fromUtf8(f.readAll());
    if (metin.endsWith(QLatin1Char('\n')))
        metin.chop(1);
    return metin.split(QLatin1Char('\n'));
}

const QDateTime sabitAn(QDate(2025, 3, 20), QTime(12, 0));

TEST(GunlukServisiTest, BaslamadanOnceYazilanlarSirayla_VeKuyrukSiniri)
{
    QTemporaryDir gecici;
    BekleyenKlasor klasor;
    klasor.yol = gecici.path();
    GunlukServisi servis(klasor.bulucu(), [] { return sabitAn; });
    for (int i = 1; i <= GunlukServisi::kuyrukSiniri + 1; ++i)
        servis.yaz(GunlukSeviye::bilgi, QStringLiteral("genel"), QStringLiteral("satır %1").arg(i));
    EXPECT_EQ(servis.bekleyenSatirSayisi(), GunlukServisi::kuyrukSiniri);
    EXPECT_FALSE(servis.hazirMi());

    klasor.izin.set_value();
    servis.hemenBosalt();
    EXPECT_TRUE(servis.hazirMi());
    const QStringList satirlar =
        dosyaSatirlari(QDir(gecici.path()).filePath(QStringLiteral("log/nuvelo-2025-03-20.log")));
    ASSERT_EQ(satirlar.size(), GunlukServisi::kuyrukSiniri);
    EXPECT_TRUE(satirlar.first().endsWith(QStringLiteral("[BILGI] [genel] satır 2")));
    EXPECT_TRUE(satirlar.last().endsWith(QStringLiteral("satır 2001")));
    for (int i = 0; i < satirlar.size(); ++i)
        ASSERT_TRUE(satirlar.at(i).endsWith(QStringLiteral(" satır %1").arg(i + 2))) << i;
}

TEST(GunlukServisiTest, DosyayaEklerVeYiginSatirlariniYazar)
{
    QTemporaryDir gecici;
    const QString dosya = QDir(gecici.path()).filePath(QStringLiteral("log/nuvelo-2025-03-20.log"));
    {
        GunlukServisi ilk([&] { return gecici.path(); }, [] { return sabitAn; });
        ilk.yaz(GunlukSeviye::bilgi, QStringLiteral("genel"), QStringLiteral("bir"));
        ilk.hemenBosalt();
        EXPECT_EQ(dosyaSatirlari(dosya).size(), 1);
    }
    GunlukServisi ikinci([&] { return gecici.path(); }, [] { return sabitAn; });
    ikinci.yaz(GunlukSeviye::hata, QStringLiteral("genel"), QStringLiteral("iki"),
               {.hata = QStringLiteral("e"), .yiginIzi = QStringLiteral("a\nb")});
    ikinci.hemenBosalt();
    EXPECT_EQ(dosyaSatirlari(dosya),
              (QStringList{QStringLiteral("2025-03-20T12:00:00.000 [BILGI] [genel] bir"),
                           QStringLiteral("2025-03-20T12:00:00.000 [HATA] [genel] iki | hata: e"),
                           QStringLiteral("    a"), QStringLiteral("    b")}));
}

// Log lines may name a customer before masking misses one: the folder and its files are the
// user's alone.
TEST(GunlukServisiTest, KlasorVeDosyalarYalnizcaKullanicinin)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "file modes are a Unix matter";
#endif
    QTemporaryDir gecici;
    GunlukServisi servis([&] { return gecici.path(); }, [] { return sabitAn; });
    servis.yaz(GunlukSeviye::bilgi, QStringLiteral("genel"), QStringLiteral("bir"));
    servis.hemenBosalt();
    const QFile::Permissions baskalari = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QString klasor = QDir(gecici.path()).filePath(QStringLiteral("log"));
    const QString dosya = QDir(klasor).filePath(QStringLiteral("nuvelo-2025-03-20.log"));
    ASSERT_TRUE(QFile::exists(dosya));
    EXPECT_EQ(QFileInfo(klasor).permissions() & baskalari, QFile::Permissions());
    EXPECT_EQ(QFileInfo(dosya).permissions() & baskalari, QFile::Permissions());
}

TEST(GunlukServisiTest, GeceYarisiIkiDosyayaBolunur)
{
    QTemporaryDir gecici;
    BekleyenKlasor klasor;
    klasor.yol = gecici.path();
    std::atomic<int> sira = 0;
    const QDateTime anlar[] = {QDateTime(QDate(2025, 3, 20), QTime(23, 59, 59)),
                               QDateTime(QDate(2025, 3, 21), QTime(0, 0, 1)),
                               QDateTime(QDate(2025, 3, 21), QTime(0, 0, 1))};
    GunlukServisi servis(klasor.bulucu(), [&] { return anlar[std::min(sira++, 2)]; });
    servis.yaz(GunlukSeviye::bilgi, QStringLiteral("genel"), QStringLiteral("önce"));
    servis.yaz(GunlukSeviye::bilgi, QStringLiteral("genel"), QStringLiteral("sonra"));
    klasor.izin.set_value();
    servis.hemenBosalt();
    const QDir log(QDir(gecici.path()).filePath(QStringLiteral("log")));
    EXPECT_EQ(dosyaSatirlari(log.filePath(QStringLiteral("nuvelo-2025-03-20.log"))),
              QStringList{QStringLiteral("2025-03-20T23:59:59.000 [BILGI] [genel] önce")});
    EXPECT_EQ(dosyaSatirlari(log.filePath(QStringLiteral("nuvelo-2025-03-21.log"))),
              QStringList{QStringLiteral("2025-03-21T00:00:01.000 [BILGI] [genel] sonra")});
}

TEST(GunlukServisiTest, YaziciKendiliginindenYazar)
{
    QTemporaryDir gecici;
    GunlukServisi servis([&] { return gecici.path(); }, [] { return sabitAn; });
    servis.yaz(GunlukSeviye::bilgi, QStringLiteral("genel"), QStringLiteral("arka planda"));
    const QString dosya = QDir(gecici.path()).filePath(QStringLiteral("log/nuvelo-2025-03-20.log"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dosyaSatirlari(dosya).size() == 1; }, 5000));
}

TEST(GunlukServisiTest, AyniAndaYazanIsParcaciklariSatirKaybetmez)
{
    QTemporaryDir gecici;
    GunlukServisi servis([&] { return gecici.path(); }, [] { return sabitAn; });
    constexpr int isSayisi = 4;
    constexpr int satirSayisi = 400;
    std::vector<std::thread> isler;
    for (int i = 0; i < isSayisi; ++i)
        isler.emplace_back([&servis, i] {
            for (int s = 0; s < satirSayisi; ++s)
                servis.yaz(GunlukSeviye::bilgi, QStringLiteral("genel"),
                           QStringLiteral("iş %1 satır %2").arg(i).arg(s));
        });
    for (auto& is : isler)
        is.join();
    servis.hemenBosalt();
    const QStringList satirlar =
        dosyaSatirlari(QDir(gecici.path()).filePath(QStringLiteral("log/nuvelo-2025-03-20.log")));
    ASSERT_EQ(satirlar.size(), isSayisi * satirSayisi);
    for (int i = 0; i < isSayisi; ++i) {
        // Each thread's lines keep their order.
        const QStringList kendi = satirlar.filter(QStringLiteral("iş %1 ").arg(i));
        ASSERT_EQ(kendi.size(), satirSayisi);
        for (int s = 0; s < satirSayisi; ++s)
            ASSERT_TRUE(kendi.at(s).endsWith(QStringLiteral(" satır %1").arg(s)));
    }
}

TEST(GunlukServisiTest, OndortGundenEskiGunDosyalariSilinir)
{
    QTemporaryDir gecici;
    QDir log(gecici.path());
    ASSERT_TRUE(log.mkpath(QStringLiteral("log")));
    log.cd(QStringLiteral("log"));
    const QStringList kalacak = {QStringLiteral("nuvelo-2025-03-06.log"), // 14 days ago
                                 QStringLiteral("nuvelo-2025-03-19.log"),
                                 QStringLiteral("nuvelo-2025-03-25.log"), // a date ahead of today
                                 QStringLiteral("nuvelo-2025-13-01.log"),    QStringLiteral("notes.txt"),
                                 QStringLiteral("nuvelo-2025-02-01.log.bak")};
    const QStringList gidecek = {QStringLiteral("nuvelo-2025-03-05.log"), // 15 days ago
                                 QStringLiteral("nuvelo-2024-12-31.log"),
                                 QStringLiteral("nuvelo-2025-02-30.log")}; // read as 2 March
    for (const QString& ad : kalacak + gidecek) {
        QFile f(log.filePath(ad));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(log.mkdir(QStringLiteral("nuvelo-2025-01-01.log"))); // a folder is passed over

    GunlukServisi servis([&] { return gecici.path(); }, [] { return sabitAn; });
    servis.yaz(GunlukSeviye::bilgi, QStringLiteral("genel"), QStringLiteral("başladı"));
    servis.hemenBosalt();
    for (const QString& ad : kalacak)
        EXPECT_TRUE(log.exists(ad)) << ad.toStdString();
    for (const QString& ad : gidecek)
        EXPECT_FALSE(log.exists(ad)) << ad.toStdString();
    EXPECT_TRUE(QFileInfo(log.filePath(QStringLiteral("nuvelo-2025-01-01.log"))).isDir());
    EXPECT_TRUE(log.exists(QStringLiteral("nuvelo-2025-03-20.log")));
}

TEST(GunlukServisiTest, YazilamayanKlasorHicHataVermez)
{
    QTemporaryDir gecici;
    const QString dosya = QDir(gecici.path()).filePath(QStringLiteral("dosya"));
    {
        QFile f(dosya);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The data folder lies under a plain file, so not even root can create "log" there.
    GunlukServisi servis([&] { return dosya + QStringLiteral("/veri"); });
    EXPECT_NO_THROW(servis.yaz(GunlukSeviye::hata, QStringLiteral("genel"), QStringLiteral("x")));
    EXPECT_NO_THROW(servis.hemenBosalt());
    EXPECT_TRUE(servis.hazirMi());
    EXPECT_EQ(servis.bekleyenSatirSayisi(), 0);
    EXPECT_NO_THROW(servis.yaz(GunlukSeviye::bilgi, QStringLiteral("genel"), QStringLiteral("y")));
    servis.hemenBosalt();
    EXPECT_EQ(servis.bekleyenSatirSayisi(), 0);
}

TEST(GunlukServisiTest, KlasorBulunamazsaSatirlarAtilirVeServisHazirOlur)
{
    GunlukServisi firlatan([]() -> QString { throw std::runtime_error("klasör yok"); });
    EXPECT_NO_THROW(firlatan.yaz(GunlukSeviye::bilgi, QStringLiteral("genel"), QStringLiteral("x")));
    firlatan.hemenBosalt();
    EXPECT_TRUE(firlatan.hazirMi());
    EXPECT_FALSE(firlatan.klasor().has_value());
    EXPECT_EQ(firlatan.bekleyenSatirSayisi(), 0);

    GunlukServisi bos([] { return QString(); });
    bos.yaz(GunlukSeviye::bilgi, QStringLiteral("genel"), QStringLiteral("x"));
    bos.hemenBosalt();
    EXPECT_FALSE(bos.klasor().has_value());
}

TEST(GunlukServisiTest, HicSatirYokkenBosaltmaBeklemez)
{
    GunlukServisi servis([]() -> QString { throw std::logic_error("çağrılmamalı"); });
    servis.hemenBosalt();
    EXPECT_FALSE(servis.hazirMi());
}

// The application object's end stops the writer thread (so none of ours is inside Qt while the
// process tears Qt down); what was queued is written first, and later lines still reach the file.
TEST(GunlukServisiTest, DurdurulunceBekleyenlerYazilirSonrakilerYerindeYazilir)
{
    for (const bool oncedenSatir : {true, false}) {
        SCOPED_TRACE(oncedenSatir ? "satır bekliyorken" : "hiç satır yokken");
        QTemporaryDir gecici;
        const QString dosya = QDir(gecici.path()).filePath(QStringLiteral("log/nuvelo-2025-03-20.log"));
        GunlukServisi servis([&] { return gecici.path(); }, [] { return sabitAn; });
        if (oncedenSatir)
            servis.yaz(GunlukSeviye::bilgi, QStringLiteral("genel"), QStringLiteral("önce"));
        servis.durdur();
        EXPECT_EQ(dosyaSatirlari(dosya).size(), oncedenSatir ? 1 : 0);
        servis.yaz(GunlukSeviye::uyari, QStringLiteral("genel"), QStringLiteral("sonra"));
        const QStringList satirlar = dosyaSatirlari(dosya);
        ASSERT_FALSE(satirlar.isEmpty());
        EXPECT_EQ(satirlar.last(), QStringLiteral("2025-03-20T12:00:00.000 [UYARI] [genel] sonra"));
        EXPECT_EQ(servis.bekleyenSatirSayisi(), 0);
    }
}

TEST(GunlukServisiTest, SurecGunluguCikisKancasiylaBosalir)
{
    static QTemporaryDir gecici; // outlives the process-wide service's use of it
    gunlukVeriKlasoruAyarla(gecici.path());
    const QString isaret = QStringLiteral("çıkış-işareti-%1").arg(QDateTime::currentMSecsSinceEpoch());
    gunlukBilgi(QStringLiteral("genel"), isaret);
    gunlukUyari(QStringLiteral("yedek"), isaret, {.hata = QStringLiteral("ali@ornek.com")});
    gunlukHata(QStringLiteral("genel"), isaret, {.yiginIzi = QStringLiteral("çerçeve")});
    cikisKancasiniCalistir();

    const std::optional<QString> klasor = GunlukServisi::ornek().klasor();
    ASSERT_TRUE(klasor.has_value());
    const QStringList satirlar =
        dosyaSatirlari(QDir(*klasor).filePath(gunlukDosyaAdi(QDateTime::currentDateTime())));
    EXPECT_TRUE(satirlar.filter(isaret).size() == 3) << satirlar.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        satirlar.filter(QStringLiteral("[UYARI] [yedek] ") + isaret + QStringLiteral(" | hata: [eposta]"))
            .size(),
        1);
    EXPECT_TRUE(satirlar.contains(QStringLiteral("    çerçeve")));
}

} // namespace
