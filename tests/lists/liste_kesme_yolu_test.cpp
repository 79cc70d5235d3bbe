// Cutting a list end to end: the page state, the real print service and CUPS raw queues whose
// device is a listener of the test (or the "__pdf__" pseudo printer into a temporary folder).
#include "core/aktif_baski.h"
#include "core/yazi_tipi_katalogu.h"
#include "documents/liste_belgesi.h"
#include "lists/teslim_listeleri_ekrani_durumu.h"
#include "lists/teslim_listesi_deposu.h"
#include "ortak/cups_kuyrugu.h"
#include "ortak/test_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "print/baski_basari_metni.h"
#include "print/baski_servisi.h"
#include "shipments/gonderi_deposu.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// Feeds the PDF to pdftotext through standard input and returns the text from standard output; the
// two "-" arguments select those streams.
QString pdfMetni(const QByteArray& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")});
    p.write(pdf);
    // Marks the end of the input. Without it pdftotext would keep waiting for more data until the
    // timeout below.
    p.closeWriteChannel();
    // A timeout is recorded as a failure but does not stop the function, which still returns
    // whatever text has arrived.
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Fixture for the whole path from the button to the closed list. durum() builds the page with a
// scripted dialog, the print service saves PDFs into a temporary folder, and notices, dialog
// openings and badge refreshes are collected in members for the tests to compare. The two hooks
// let a test change the database at a chosen moment: while the dialog is open, or once the file
// has been saved.
class ListeKesmeYolu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vt = &db.ac();
        liste = TeslimListesiDeposu(*vt).listeOlustur(QStringLiteral("ANKARA"));
        // Different senders let a test look for each line separately in the printed text.
        for (const QString& ad : {QStringLiteral("ÖZEL KARGO"), QStringLiteral("ÇİÇEKÇİ İLKNUR"),
                                  QStringLiteral("GÜNEŞ TEKSTİL")})
            GonderiDeposu(*vt).gonderiKaydet(ornekGonderi(ad), liste.id);
        // Read again because the object returned at creation predates the three shipments.
        liste = *TeslimListesiDeposu(*vt).listeGetir(liste.id);
        // Stands in for opening the saved file: it keeps the path and runs the hook. The list is
        // not closed yet at that point, so a change made in the hook falls between printing and
        // closing.
        servis.dosyaAciciAyarla([this](QString yol) -> QCoro::Task<> {
            kaydedilen = yol;
            if (kaydedildiktenSonra)
                kaydedildiktenSonra();
            co_return;
        });
        servis.belgelerKlasoruBulucuAyarla([this] { return belgeler.path(); });
        baslangicSayaci = aktifBaskiSayisi();
    }
    // Holds for each test, including those where printing fails or the dialog is dismissed: every
    // print that raised the active count must have lowered it again. The comparison is with the
    // count at the start, not with zero.
    void TearDown() override { EXPECT_EQ(aktifBaskiSayisi(), baslangicSayaci); }

    // The page keeps references to the fixture through its callbacks, so it must not outlive the
    // test. Only the first dialog is scripted; the other two stay empty.
    std::unique_ptr<TeslimListeleriEkraniDurumu> durum(const QString& yazici,
                                                       MasrafModu mod = MasrafModu::liste)
    {
        const Ayarlar ayarlar = varsayilanAyarlar().kopyala({.fisYazici = yazici, .masrafModu = mod});
        auto d = std::make_unique<TeslimListeleriEkraniDurumu>(
            *vt, ayarlar, katalog, servis, QStringLiteral("DENEME ŞUBESİ"), [this] { ++rozet; },
            TeslimListeleriEkraniDurumu::Pencereler{
                [this](TeslimListesi, QList<ListeKalemi> kalemler, bool masrafAlani, bool ucretGoster,
                       TeslimListeleriEkraniDurumu::ListeKesici, TeslimListeleriEkraniDurumu::KalemOkuyucu)
                    -> QCoro::Task<std::optional<ListeKesmeBilgisi>> {
                    ++pencereSayisi;
                    // Runs before the answer is given, so the page meets the changed list only
                    // after the dialog closes.
                    if (pencereAcikken)
                        pencereAcikken();
                    pencereKalemleri = kalemler;
                    EXPECT_TRUE(masrafAlani);
                    EXPECT_TRUE(ucretGoster);
                    // The clerk takes a moment: a second press meanwhile
                    // must find the page busy.
                    QTimer bekleme;
                    bekleme.start(50);
                    co_await bekleme;
                    // An empty optional means that the clerk dismissed the dialog.
                    co_return cevap;
                },
                {},
                {}});
        // Notices are kept in order of arrival, which lets a test check that exactly one was shown
        // and nothing after it.
        QObject::connect(d.get(), &TeslimListeleriEkraniDurumu::bildirim,
                         [this](const QString& m, bool) { bildirimler << m; });
        return d;
    }

    QString donuk() const
    {
        return tekDeger(vt->veritabani(), QStringLiteral("SELECT donuk FROM teslim_listeleri WHERE id = ?"),
                        {liste.id})
            .toString();
    }

    GeciciVeritabani db;
    VeritabaniServisi* vt = nullptr;
    // The font folder is set before the fonts are loaded from it, all during member initialisation
    // and so ahead of SetUp.
    YaziTipiKatalogu katalog = [] {
        yaziTipiDiziniAyarla(QDir(veriDizini()).filePath(QStringLiteral("fonts")));
        return yaziTipleriniYukle();
    }();
    TeslimListesi liste;
    QTemporaryDir belgeler;
    BaskiServisi servis{std::nullopt};
    QString kaydedilen;
    std::function<void()> kaydedildiktenSonra;
    std::function<void()> pencereAcikken;
    // The default answer. The spaces must be gone from the stored description, and 100.0 must
    // appear as "100 TL" on the paper.
    std::optional<ListeKesmeBilgisi> cevap = ListeKesmeBilgisi{QStringLiteral("  34 ABC 123  "), 100.0};
    int pencereSayisi = 0;
    QList<ListeKalemi> pencereKalemleri;
    QStringList bildirimler;
    int rozet = 0;
    int baslangicSayaci = 0;
};

} // namespace

TEST_F(ListeKesmeYolu, KabulEdenKuyrukBasarsaListeKapanirVeBasilanlarDonar)
{
    CUPS_GEREK();
    // The listener comes first because the queue needs its port, and it is destroyed after the
    // queue. A raw queue passes the data on unfiltered, so the listener receives the PDF itself.
    DinleyiciYazici yazici;
    GeciciKuyruk kuyruk(yazici.port(), QStringLiteral("raw"), QStringLiteral("nuvelo_liste"));
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();
    auto d = durum(kuyruk.ad());
    // Read before the cut, to compare later with the frozen text.
    const QList<ListeKalemi> basilacak = TeslimListesiDeposu(*vt).listeGonderileriGetir(liste.id);
    QCoro::waitFor(d->listeKesVeBas(liste));
    // The document is complete only when the sender has closed the connection; reading it earlier
    // could give half a PDF.
    QTRY_VERIFY_WITH_TIMEOUT(yazici.kapananBaglanti() > 0, 30000);

    EXPECT_EQ(bildirimler, QStringList{QStringLiteral("ANKARA listesi kesildi ve yazdırıldı")});
    const QString metin = pdfMetni(yazici.alinan());
    for (const char* beklenen :
         {"ÖZEL KARGO", "ÇİÇEKÇİ İLKNUR", "GÜNEŞ TEKSTİL", "34 ABC 123", "Sayfa 1 / 1", "100 TL"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(beklenen))) << beklenen << metin.toStdString();
    const auto kesilen = TeslimListesiDeposu(*vt).listeGetir(liste.id);
    ASSERT_TRUE(kesilen && kesilen->kesilis);
    EXPECT_EQ(kesilen->aciklama, QStringLiteral("34 ABC 123"));
    EXPECT_EQ(kesilen->masraf, 100.0);
    // The column must hold exactly the text that donukMetniYaz makes of the lines read before the
    // cut.
    EXPECT_EQ(donuk(), donukMetniYaz(basilacak));
    EXPECT_TRUE(d->acikListeler().isEmpty());
    ASSERT_EQ(d->kesilmisListeler().size(), 1);
    EXPECT_FALSE(d->mesgul());
    // One successful cut calls the badge callback once.
    EXPECT_EQ(rozet, 1);
}

TEST_F(ListeKesmeYolu, DurdurulmusKuyruktaListeAcikKalir)
{
    CUPS_GEREK();
    DinleyiciYazici yazici;
    GeciciKuyruk kuyruk(yazici.port(), QStringLiteral("raw"), QStringLiteral("nuvelo_liste"));
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();
    // Stops the queue while leaving it in place, so the page finds a known printer that does not
    // print. That must count as a failed print: one notice, no closing time, no frozen text, and
    // the page free again.
    const QString durdurma = yonetimKomutu(QStringLiteral("cupsdisable"), {kuyruk.ad()});
    ASSERT_TRUE(durdurma.isEmpty()) << durdurma.toStdString();
    auto d = durum(kuyruk.ad());
    QCoro::waitFor(d->listeKesVeBas(liste));
    EXPECT_EQ(bildirimler, QStringList{listeMesaji::kesimBaskisiBasarisiz});
    const auto sonra = TeslimListesiDeposu(*vt).listeGetir(liste.id);
    EXPECT_FALSE(sonra->kesilis);
    EXPECT_EQ(donuk(), QString());
    ASSERT_EQ(d->acikListeler().size(), 1);
    EXPECT_FALSE(d->mesgul());

    // A queue that does not exist at all fails the same way.
    auto olmayan = durum(QStringLiteral("nuvelo_olmayan_kuyruk_%1").arg(QCoreApplication::applicationPid()));
    bildirimler.clear();
    QCoro::waitFor(olmayan->listeKesVeBas(liste));
    EXPECT_EQ(bildirimler, QStringList{listeMesaji::kesimBaskisiBasarisiz});
    EXPECT_FALSE(TeslimListesiDeposu(*vt).listeGetir(liste.id)->kesilis);
}

TEST_F(ListeKesmeYolu, IkinciBasisTekPencereVeTekBaski)
{
    auto d = durum(pdfYazicisi);
    // A QCoro task starts running at once and goes on to its first suspension. The second call
    // therefore begins while the first is still in progress, finds the page busy and ends without
    // a dialog of its own.
    auto ilk = d->listeKesVeBas(liste);
    auto ikinci = d->listeKesVeBas(liste);
    QCoro::waitFor(ikinci);
    QCoro::waitFor(ilk);
    EXPECT_EQ(pencereSayisi, 1);
    // Counting files shows that the second press did not print either: one dialog, one PDF.
    EXPECT_EQ(QDir(belgeler.filePath(QStringLiteral("Nuvelo/PDF Çıktıları"))).entryList(QDir::Files).size(),
              1);
    // Nothing was printed: the notice says where the file is.
    EXPECT_EQ(bildirimler, QStringList{QStringLiteral("ANKARA listesi kesildi ve PDF olarak kaydedildi: ") +
                                       pdfKlasoruYazisi(servis.pdfKlasoru())});
}

TEST_F(ListeKesmeYolu, BaskiIleKapanisArasindaDegisenListeKapanmaz)
{
    auto d = durum(pdfYazicisi);
    // While the waybill is being saved another counter adds a shipment to the list.
    kaydedildiktenSonra = [this] {
        GonderiDeposu(*vt).gonderiKaydet(ornekGonderi(QStringLiteral("GEÇ GELEN")), liste.id);
    };
    QCoro::waitFor(d->listeKesVeBas(liste));
    EXPECT_EQ(bildirimler, QStringList{listeMesaji::kapatilamadi});
    EXPECT_FALSE(TeslimListesiDeposu(*vt).listeGetir(liste.id)->kesilis);
    EXPECT_EQ(donuk(), QString());
}

TEST_F(ListeKesmeYolu, VazgecilenPencereVeYazicisizSayfa)
{
    // Dismissing the dialog is not an error: no notice, no closing, and the page is free again.
    cevap.reset();
    auto d = durum(pdfYazicisi);
    QCoro::waitFor(d->listeKesVeBas(liste));
    EXPECT_EQ(pencereSayisi, 1);
    EXPECT_TRUE(bildirimler.isEmpty());
    EXPECT_FALSE(d->mesgul());
    EXPECT_FALSE(TeslimListesiDeposu(*vt).listeGetir(liste.id)->kesilis);

    // With no printer chosen, cutting and reprinting each stop with the same notice. The dialog
    // count stays at 1, so the clerk is not asked for details that could not be printed.
    auto yazicisiz = durum(QString());
    QCoro::waitFor(yazicisiz->listeKesVeBas(liste));
    QCoro::waitFor(yazicisiz->yenidenBas(liste));
    EXPECT_EQ(pencereSayisi, 1);
    EXPECT_EQ(bildirimler, (QStringList{listeMesaji::yaziciYok, listeMesaji::yaziciYok}));
}

TEST_F(ListeKesmeYolu, YenidenBasimDonukSatirlarlaAyniBelge)
{
    auto d = durum(pdfYazicisi);
    QCoro::waitFor(d->listeKesVeBas(liste));
    ASSERT_EQ(d->kesilmisListeler().size(), 1);
    // A line cancelled after the cut: the card counts drop, the reprint keeps the frozen lines.
    vt->veritabani().calistir(
        QStringLiteral("UPDATE gonderiler SET iptal = 1 WHERE liste_id = ? AND gonderen_unvan = ?"),
        {liste.id, QStringLiteral("GÜNEŞ TEKSTİL")});
    // The update went straight to the database, so the page must reload before its card shows the
    // new count.
    QCoro::waitFor(d->listeleriYukle());
    const TeslimListesi kesilen = d->kesilmisListeler().first();
    // The live count is 3 - 1 = 2, while the frozen lines are still three.
    EXPECT_EQ(kesilen.gonderiSayisi, 2);
    EXPECT_EQ(kesilen.kalemler.size(), 3);
    QCoro::waitFor(d->yenidenBas(kesilen));
    // Only the last notice is checked, because the cut before it left one too.
    EXPECT_EQ(bildirimler.last(),
              QStringLiteral("PDF olarak kaydedildi: ") +
                  pdfKlasoruYazisi(belgeler.filePath(QStringLiteral("Nuvelo/PDF Çıktıları"))));
    // The reprint has replaced the path saved by the cut, so this opens the second document.
    QFile dosya(kaydedilen);
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    const QString metin = pdfMetni(dosya.readAll());
    EXPECT_TRUE(metin.contains(QStringLiteral("GÜNEŞ TEKSTİL")));
    // The printed total must come from the three frozen lines, not from the live count of 2.
    EXPECT_TRUE(metin.contains(QStringLiteral("TOPLAM: 3 GÖNDERİ"))) << metin.toStdString();
}

TEST_F(ListeKesmeYolu, PencereAcikkenBosalanListeKesilmez)
{
    auto d = durum(pdfYazicisi);
    // While the clerk types, every shipment is taken out of the list at another counter.
    pencereAcikken = [this] {
        for (const ListeKalemi& k : TeslimListesiDeposu(*vt).listeGonderileriGetir(liste.id))
            TeslimListesiDeposu(*vt).gonderiListesiDegistir(k.id, std::nullopt);
    };
    QCoro::waitFor(d->listeKesVeBas(liste));
    EXPECT_EQ(bildirimler, QStringList{listeMesaji::gonderiKalmadi});
    // No path was recorded, so the page noticed the empty list before saving a document.
    EXPECT_TRUE(kaydedilen.isEmpty());
    EXPECT_FALSE(TeslimListesiDeposu(*vt).listeGetir(liste.id)->kesilis);
    EXPECT_FALSE(d->mesgul());
}

namespace {

// A print service whose printer list fails, as a stopped spooler service does.
class BozukBelgeYazdirma final : public platform::BelgeYazdirmaServisi
{
public:
    std::vector<platform::KuruluYazici> yazicilariListele() override
    {
        // The text matters: the page is expected to show it to the clerk after "Hata: ".
        throw platform::BelgeYazdirmaHatasi("Yazdırma hizmeti yanıt vermiyor");
    }
    platform::SayfaOlcusu sayfaSec(const std::string&, const platform::SayfaOlcusu& istenen, bool) override
    {
        return istenen;
    }
    bool pdfYazdir(const std::string&, const std::string&, const std::string&, const platform::SayfaOlcusu&,
                   bool, std::string*) override
    {
        // Reports success, so a failure in the test can come only from listing the printers.
        return true;
    }
};

} // namespace

TEST_F(ListeKesmeYolu, BaskiHatasiUyariOlurListeAcikKalir)
{
    BaskiServisi bozuk(std::nullopt, platform::yerelBiriktiriciOlustur(),
                       std::make_shared<BozukBelgeYazdirma>());
    // The printer needs a name, or the page would stop at the missing printer notice and not reach
    // the failing service.
    const Ayarlar ayarlar = varsayilanAyarlar().kopyala({.fisYazici = QStringLiteral("Ofis Yazıcısı")});
    TeslimListeleriEkraniDurumu d(
        *vt, ayarlar, katalog, bozuk, QStringLiteral("DENEME ŞUBESİ"), {},
        {[](TeslimListesi, QList<ListeKalemi>, bool, bool, TeslimListeleriEkraniDurumu::ListeKesici,
            TeslimListeleriEkraniDurumu::KalemOkuyucu) -> QCoro::Task<std::optional<ListeKesmeBilgisi>> {
             // A default answer is still an answer, unlike an empty optional, so the cut goes on
             // to printing.
             co_return ListeKesmeBilgisi{};
         },
         {},
         {}});
    QObject::connect(&d, &TeslimListeleriEkraniDurumu::bildirim,
                     [this](const QString& m, bool) { bildirimler << m; });
    QCoro::waitFor(d.listeKesVeBas(liste));
    // The reprint must report the same error in the same way, which makes two equal notices.
    QCoro::waitFor(d.yenidenBas(liste));
    EXPECT_EQ(bildirimler, (QStringList{QStringLiteral("Hata: Yazdırma hizmeti yanıt vermiyor"),
                                        QStringLiteral("Hata: Yazdırma hizmeti yanıt vermiyor")}));
    EXPECT_FALSE(TeslimListesiDeposu(*vt).listeGetir(liste.id)->kesilis);
    // The exception must not leave the page busy, or the clerk could not try again.
    EXPECT_FALSE(d.mesgul());
}
