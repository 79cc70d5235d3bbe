// A contact suggestion search that fails (the contacts table is gone under the page) reaches the
// log with SQLite's words, both on the new-shipment party block and in the records' firm filter;
// the clerk sees no suggestions and the window goes on.
#include "ortak/ekran_yardimci.h"
#include "ortak/veritabani_yardimci.h"

#include "contacts/kisi_deposu.h"
#include "core/ekran/firma_filtresi.h"
#include "records/gonderi_filtresi.h"
#include "shipments/taraf_blogu_durumu.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace nuvelo {
namespace {

TEST(OneriHatasi, BasarisizAramaGunlugeYazilir)
{
    test::ekranOrtaminiHazirla();
    struct Durum
    {
        const char* ad;
        const char* satir;
        // Starts a search for "kaya" and answers whether suggestions are shown; keeps what it built.
        std::function<std::function<bool()>(VeritabaniServisi&)> baslat;
    };
    const Durum durumlar[] = {
        {"kişi bloğu", "Kişi önerileri okunamadı",
         [](VeritabaniServisi& vt) -> std::function<bool()> {
             auto blok = std::make_shared<KisiBloguDurumu>(vt, KisiRolu::alici, true, false);
             blok->odakDegisti(KisiBloguDurumu::Alan::ad, true);
             blok->adDegisti(QStringLiteral("kaya"));
             return [blok] { return !blok->kisiOnerileri().isEmpty(); };
         }},
        {"firma filtresi", "Firma önerileri okunamadı",
         [](VeritabaniServisi& vt) -> std::function<bool()> {
             auto kutu = std::make_shared<FirmaAramaKutusu>(
                 [&vt](QString metin) { return firmaSecenekleriGetir(vt, std::move(metin)); });
             QTest::keyClicks(kutu.get(), QStringLiteral("kaya"));
             return [kutu] { return kutu->panel() && !kutu->panel()->kisiler().isEmpty(); };
         }},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        test::GeciciVeritabani gecici;
        VeritabaniServisi& vt = gecici.ac();
        KisiDeposu(vt).kisiEkle(Kisi{QStringLiteral("KAYA GIDA"), QStringLiteral("İZMİR"), {}, {}},
                                KisiRolu::alici);
        vt.veritabani().calistir("ALTER TABLE kisiler RENAME TO kisiler_eski");
        const qsizetype once = test::gunlukMetni().count(QString::fromUtf8(d.satir));
        const std::function<bool()> oneriVar = d.baslat(vt);
        BEKLE_DOGRU(test::gunlukMetni().count(QString::fromUtf8(d.satir)) == once + 1);
        const QString metin = test::gunlukMetni();
        const QString satir =
            metin.mid(metin.lastIndexOf(QString::fromUtf8(d.satir))).section(QLatin1Char('\n'), 0, 0);
        EXPECT_TRUE(satir.contains(QStringLiteral("no such table: kisiler"))) << satir.toStdString();
        EXPECT_TRUE(metin.contains(QStringLiteral("[HATA] [genel] ") + QString::fromUtf8(d.satir)));
        EXPECT_FALSE(oneriVar());
    }
}

} // namespace
} // namespace nuvelo
