// Save and print of the new-shipment form: one save per road however often it is started, prints
// that fail without hiding the save, saves that fail without printing, and the in-flight print
// count back at its start value on every path.
#include "contacts/kisi_deposu.h"
#include "core/aktif_baski.h"
#include "core/iso_tarih.h"
#include "lists/teslim_listesi_deposu.h"
#include "ortak/veritabani_yardimci.h"
#include "print/baski_basari_metni.h"
#include "shipments/yeni_gonderi_durumu.h"

#include <QTest>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include <stdexcept>

namespace nuvelo {
namespace {

// A print road that answers what it is told, after an event-loop turn, and counts its calls.
struct SahteYazici
{
    // The parentheses give a list of one element, true, so a printer that a test leaves alone
    // succeeds on each call. The list must never be set empty, since the last answer is read with
    // first().
    QList<std::optional<bool>> cevaplar = QList<std::optional<bool>>(1, true);
    bool firlat = false;
    int cagri = 0;
    bool bekle = false; // keep the answer until `birak` is set
    bool birak = false;

    // The returned function works through this object, so a test can change the answers or flags
    // after the state under test has been built, and reads the call count from the same place.
    std::function<QCoro::Task<std::optional<bool>>(Gonderi)> islev()
    {
        return [this](Gonderi) -> QCoro::Task<std::optional<bool>> {
            // Counted before the first wait, so a test can see that a print has begun while its
            // answer is still being held.
            ++cagri;
            QTimer zamanlayici;
            zamanlayici.setInterval(1);
            // The body runs at least once, so even an unheld answer needs the event loop to turn
            // and yazdiriliyor() can be seen as true in between. With `bekle` set it looks at
            // `birak` again about every millisecond.
            do {
                zamanlayici.start();
                co_await zamanlayici;
            } while (bekle && !birak);
            if (firlat)
                throw std::runtime_error("yazıcı listesi alınamadı");
            // Answers are used up in order, but the last one stays: {false, true} gives false on
            // the first call and true on the second and any later call.
            co_return cevaplar.size() > 1 ? cevaplar.takeFirst() : cevaplar.first();
        };
    }
};

// Each test gets its own fixture, and with it its own database, fakes and message list. `durum` is
// declared after the database and the two printers, so it is destroyed before the things it was
// built with.
class YeniGonderiTest : public ::testing::Test
{
protected:
    test::GeciciVeritabani gecici;
    VeritabaniServisi* vt = nullptr;
    SahteYazici fis;
    SahteYazici etiket;
    // Read through a lambda when the state asks for it, so a test can change it without touching
    // the state. An empty string stands for no folder.
    QString pdfKlasoru = u"/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları"_qs;
    std::unique_ptr<YeniGonderiEkraniDurumu> durum;
    QList<YeniGonderiMesaji> mesajlar;
    int baslangicSayisi = 0;

    void SetUp() override
    {
        vt = &gecici.ac();
        // The tests compare with this start value rather than with zero, so a count already
        // present when the test begins does not disturb them.
        baslangicSayisi = aktifBaskiSayisi();
        kur(Ayarlar{}.kopyala(
            {.duzenleyen = u"AYŞE"_qs, .fisYazici = u"Fiş"_qs, .etiketYazici = u"Etiket"_qs}));
    }

    // Replaces the state with a new one whose form is filled in and valid. The database, the fakes
    // and `mesajlar` are kept, so a test that calls this again still sees earlier shipments and
    // must clear the messages itself.
    void kur(const Ayarlar& ayarlar)
    {
        // The receipt function comes first here, while kaydetVeBas takes the label flag first.
        // Both pairs have matching types, so a swap would still compile.
        durum = std::make_unique<YeniGonderiEkraniDurumu>(
            *vt, ayarlar, u"İSTANBUL OTOGAR"_qs,
            YeniGonderiYazicilari{fis.islev(), etiket.islev(), [this] { return pdfKlasoru; }});
        QObject::connect(durum.get(), &YeniGonderiEkraniDurumu::mesaj,
                         [this](const YeniGonderiMesaji& m) { mesajlar << m; });
        // The values are deliberately raw: outer spaces, lower case, a phone without its leading
        // zero and a grouped amount. The save has to turn " Konya " into "Konya" and "1.250,50 TL"
        // into 1250.5.
        auto& f = durum->form();
        f.gonderenAdi = u" özel kargo "_qs;
        f.gonderenTelefonu = u"5321112233"_qs;
        f.aliciAdi = u"ŞAHİN GIDA"_qs;
        f.aliciAdresi = u" Konya "_qs;
        f.adet = u"3"_qs;
        f.ucret = u"1.250,50 TL"_qs;
    }

    qint64 gonderiSayisi()
    {
        return test::tekDeger(vt->veritabani(), u"SELECT COUNT(*) FROM gonderiler"_qs).toLongLong();
    }
};

TEST_F(YeniGonderiTest, AdetOkuma)
{
    // Text that is not a positive whole number falls back to 1, and large values are cut to 999.
    // The twenty-digit number does not fit an integer, so it counts as unreadable and gives 1, not
    // 999. "3a" is refused as a whole instead of being read as 3.
    const std::pair<const char*, int> satirlar[] = {
        {"", 1}, {"0", 1}, {"-4", 1}, {" 7 ", 7}, {"1500", 999}, {"99999999999999999999", 1}, {"3a", 1}};
    for (const auto& [girdi, beklenen] : satirlar)
        EXPECT_EQ(YeniGonderiEkraniDurumu::adetOku(QString::fromUtf8(girdi)), beklenen) << girdi;
}

TEST_F(YeniGonderiTest, IkiKezF9TekGonderiKaydederFormuTemizlerSayaciGeriGetirir)
{
    // The contact differs from the form in letter case and in how the phone is written: "0532 111
    // 22 33" here, "5321112233" there. The address can only be found if both are compared in a
    // common form.
    KisiDeposu(*vt).kisiEkle(Kisi{u"ÖZEL KARGO"_qs, u"Esenler"_qs, u"0532 111 22 33"_qs, {}},
                             KisiRolu::gonderen);
    // A QCoro task starts running when it is called, so the first road is already marked as busy
    // when the second call is made on the next line.
    auto birinci = durum->kaydetVeBas(true, true);
    auto ikinci = durum->kaydetVeBas(true, true); // F9 again while the first road runs
    EXPECT_TRUE(durum->yazdiriliyor());
    // One road counts as one print although it drives two printers, and the ignored second call
    // adds nothing.
    EXPECT_EQ(aktifBaskiSayisi(), baslangicSayisi + 1);
    QTRY_VERIFY(!durum->yazdiriliyor());
    EXPECT_EQ(gonderiSayisi(), 1);
    EXPECT_EQ(fis.cagri, 1);
    EXPECT_EQ(etiket.cagri, 1);
    EXPECT_EQ(aktifBaskiSayisi(), baslangicSayisi);

    ASSERT_TRUE(durum->sonKayit().has_value());
    const Gonderi& g = *durum->sonKayit();
    EXPECT_EQ(g.gonderen.unvan, u"özel kargo"_qs);
    EXPECT_EQ(g.gonderen.adres, u"Esenler"_qs); // from the contacts book
    EXPECT_EQ(g.gonderen.telefon, u"0532 111 22 33"_qs);
    EXPECT_EQ(g.alici.adres, u"Konya"_qs);
    EXPECT_EQ(g.adet, 3);
    EXPECT_EQ(g.ucret, std::optional<double>(1250.5));
    EXPECT_EQ(g.sube, u"İSTANBUL OTOGAR"_qs);
    EXPECT_EQ(durum->form(), YeniGonderiFormu{});
    // The second call is dropped silently: it leaves no message of its own.
    ASSERT_EQ(mesajlar.size(), 1);
    EXPECT_EQ(mesajlar.first().metin,
              u"Fiş No "_qs + YeniGonderiEkraniDurumu::fisNumarasi(g) + u" kaydedildi ve yazdırıldı"_qs);
}

// A job the PDF pseudo printer saved was not printed: the message says which part went to a file
// and where, for every mix of the two printers.
TEST_F(YeniGonderiTest, PdfYazicisinaGidenParcaVeKlasoruSoylenir)
{
    const QString pdf = u"__pdf__"_qs;
    // The expected folder text goes through the same function as the message, so this test checks
    // that the folder is named, not how a path is shortened or styled.
    const QString klasor = u": "_qs + pdfKlasoruYazisi(u"/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları"_qs);
    struct Durum
    {
        QString fisYazici;
        QString etiketYazici;
        bool fis;
        bool etiket;
        bool klasorVar;
        QString beklenen; // after "Fiş No … kaydedildi"
    };
    // Only the parts asked for are named. With a PDF receipt printer and labels only, the sixth
    // row expects the plain printed text without a folder. The last row has no folder, so the text
    // ends without the colon and path.
    const Durum durumlar[] = {
        {u"Fiş"_qs, u"Etiket"_qs, true, true, true, u" ve yazdırıldı"_qs},
        {pdf, pdf, true, true, true, u" ve fiş ile etiket PDF olarak kaydedildi"_qs + klasor},
        {pdf, u"Etiket"_qs, true, true, true,
         u" ve etiket yazdırıldı, fiş PDF olarak kaydedildi"_qs + klasor},
        {u"Fiş"_qs, pdf, true, true, true, u" ve fiş yazdırıldı, etiket PDF olarak kaydedildi"_qs + klasor},
        {pdf, u"Etiket"_qs, true, false, true, u" ve fiş PDF olarak kaydedildi"_qs + klasor},
        {pdf, u"Etiket"_qs, false, true, true, u" ve yazdırıldı"_qs},
        {u"Fiş"_qs, pdf, false, true, true, u" ve etiket PDF olarak kaydedildi"_qs + klasor},
        {pdf, pdf, true, true, false, u" ve fiş ile etiket PDF olarak kaydedildi"_qs},
    };
    for (const Durum& d : durumlar) {
        mesajlar.clear();
        pdfKlasoru = d.klasorVar ? u"/ev/ayse/Belgeler/Nuvelo/PDF Çıktıları"_qs : QString();
        kur(Ayarlar{}.kopyala(
            {.duzenleyen = u"AYŞE"_qs, .fisYazici = d.fisYazici, .etiketYazici = d.etiketYazici}));
        // Labels first, then the receipt. Both are bool, so a wrong order would only show in the
        // message.
        auto yol = durum->kaydetVeBas(d.etiket, d.fis);
        // Waiting for the message as well as the flag keeps the check independent of which of the
        // two changes first.
        QTRY_VERIFY(!durum->yazdiriliyor() && !mesajlar.isEmpty());
        ASSERT_TRUE(durum->sonKayit().has_value());
        EXPECT_EQ(mesajlar.last().metin, u"Fiş No "_qs +
                                             YeniGonderiEkraniDurumu::fisNumarasi(*durum->sonKayit()) +
                                             u" kaydedildi"_qs + d.beklenen)
            << d.fisYazici.toStdString() << ' ' << d.etiketYazici.toStdString() << ' ' << d.fis << d.etiket;
        EXPECT_FALSE(mesajlar.last().turuncu);
    }
}

TEST_F(YeniGonderiTest, EksikUnvanVeYaziciKaydetmez)
{
    struct Durum
    {
        QString gonderen;
        QString fisYazici;
        QString etiketYazici;
        bool etiket;
        bool fisIstegi;
        QString mesaj;
    };
    // A name of spaces alone counts as missing. When both printers are missing the receipt printer
    // is named first, and the last row shows that it is also required when only the receipt is
    // wanted.
    const Durum durumlar[] = {
        {u"  "_qs, u"F"_qs, u"E"_qs, true, true, u"Gönderen ve alıcı ünvanı zorunludur"_qs},
        {u"A"_qs, u""_qs, u""_qs, true, true, u"Önce Ayarlar'dan bir fiş yazıcısı seçin"_qs},
        {u"A"_qs, u"F"_qs, u""_qs, true, true, u"Önce Ayarlar'dan bir etiket yazıcısı seçin"_qs},
        {u"A"_qs, u""_qs, u"E"_qs, false, true, u"Önce Ayarlar'dan bir fiş yazıcısı seçin"_qs},
    };
    for (const Durum& d : durumlar) {
        mesajlar.clear();
        kur(Ayarlar{}.kopyala({.fisYazici = d.fisYazici, .etiketYazici = d.etiketYazici}));
        durum->form().gonderenAdi = d.gonderen;
        auto yol = durum->kaydetVeBas(d.etiket, d.fisIstegi);
        // There is no wait here: a refusal is complete when the call returns, with the busy flag
        // down and the message already sent.
        EXPECT_FALSE(durum->yazdiriliyor());
        ASSERT_EQ(mesajlar.size(), 1);
        EXPECT_EQ(mesajlar.first().metin, d.mesaj);
    }
    EXPECT_EQ(gonderiSayisi(), 0);
    EXPECT_EQ(aktifBaskiSayisi(), baslangicSayisi);
}

TEST_F(YeniGonderiTest, FisBasarisizEtiketBasariliTekrarBasSadeceFisi)
{
    // The first receipt print fails and the repeat succeeds. The label printer keeps its default
    // answer of true.
    fis.cevaplar = {false, true};
    auto yol = durum->kaydetVeBas(true, true);
    QTRY_VERIFY(!durum->yazdiriliyor());
    EXPECT_EQ(gonderiSayisi(), 1); // the save stands
    ASSERT_TRUE(durum->sonKayit().has_value());
    ASSERT_EQ(mesajlar.size(), 1);
    EXPECT_EQ(mesajlar.last().metin, u"Yazdırma başarısız oldu. Yazıcı bağlantısını kontrol edin."_qs);
    EXPECT_TRUE(mesajlar.last().tekrarBas);
    EXPECT_TRUE(mesajlar.last().turuncu);
    EXPECT_EQ(durum->form().aliciAdi, u"ŞAHİN GIDA"_qs); // not cleared
    EXPECT_EQ(aktifBaskiSayisi(), baslangicSayisi);

    ASSERT_TRUE(mesajlar.last().tekrar.has_value());
    // The message carries the parts still to be printed, and tekrarBas is given just that, so
    // labels that came out are not printed twice.
    EXPECT_TRUE(mesajlar.last().tekrar->fis);
    EXPECT_FALSE(mesajlar.last().tekrar->etiket); // the labels went out
    auto tekrar = durum->tekrarBas(*mesajlar.last().tekrar);
    QTRY_VERIFY(!durum->yazdiriliyor() && mesajlar.size() == 2);
    // Two receipt calls against one label call prove that the repeat ran the failed part alone.
    // The form is cleared only now, when nothing is left to print, and the row count stays at 1
    // because a repeat does not save again.
    EXPECT_EQ(fis.cagri, 2);
    EXPECT_EQ(etiket.cagri, 1);
    EXPECT_TRUE(mesajlar.last().metin.endsWith(u" kaydedildi ve yazdırıldı"_qs));
    EXPECT_EQ(durum->form(), YeniGonderiFormu{});
    EXPECT_EQ(gonderiSayisi(), 1);
    EXPECT_EQ(aktifBaskiSayisi(), baslangicSayisi);
}

TEST_F(YeniGonderiTest, BaskiHatasiKaydiGizlemezKaydetmeHatasiBasmaz)
{
    etiket.firlat = true;
    auto yol = durum->kaydetVeBas(true, true);
    QTRY_VERIFY(!durum->yazdiriliyor());
    EXPECT_EQ(gonderiSayisi(), 1);
    ASSERT_EQ(mesajlar.size(), 1);
    // An exception reaches the user with its own text, unlike an answer of false, which gives the
    // general advice about the printer connection.
    EXPECT_EQ(mesajlar.last().metin, u"Hata: yazıcı listesi alınamadı"_qs);
    EXPECT_TRUE(mesajlar.last().tekrarBas);
    EXPECT_EQ(aktifBaskiSayisi(), baslangicSayisi);

    // A save that fails prints nothing. The save runs on a connection of its own, so the refusal
    // sits in the file: a trigger that aborts every new shipment.
    vt->veritabani().calistir("CREATE TRIGGER kayit_reddi BEFORE INSERT ON gonderiler BEGIN SELECT "
                              "RAISE(ABORT, 'reddedildi'); END");
    // The first save has already printed a receipt, so the check needs the count from just before
    // the second attempt.
    const int fisOnce = fis.cagri;
    auto ikinci = durum->kaydetVeBas(true, true);
    QTRY_VERIFY(!durum->yazdiriliyor());
    // Only the beginning is compared, because the rest is the error text of the failure.
    EXPECT_TRUE(mesajlar.last().metin.startsWith(u"Kaydedilemedi: "_qs));
    EXPECT_TRUE(mesajlar.last().turuncu) << "a failed save is told like a failed print";
    EXPECT_EQ(fis.cagri, fisOnce);
    EXPECT_EQ(aktifBaskiSayisi(), baslangicSayisi);
    vt->veritabani().calistir("DROP TRIGGER kayit_reddi");
    EXPECT_EQ(gonderiSayisi(), 1);
}

TEST_F(YeniGonderiTest, KesilmisListeKaydedilmezSecimSilinirListesizKaydaListeGitmez)
{
    const TeslimListesi liste = TeslimListesiDeposu(*vt).listeOlustur(u"ANKARA"_qs);
    kur(Ayarlar{}.kopyala({.fisYazici = u"F"_qs, .etiketYazici = u"E"_qs, .teslimListesi = true}));
    durum->seciliListeAyarla(liste.id);
    // The list is closed directly in the database after it was selected, so the state still holds
    // an id that was valid when chosen. The save itself has to notice the change.
    vt->veritabani().calistir(u"UPDATE teslim_listeleri SET kesilis = ? WHERE id = ?"_qs,
                              {isoTarihYaz(QDateTime::currentDateTime()), QVariant::fromValue(liste.id)});
    const int sayac = durum->listeYenilemeSayaci();
    auto yol = durum->kaydetVeBas(true, true);
    QTRY_VERIFY(!durum->yazdiriliyor());
    EXPECT_EQ(gonderiSayisi(), 0);
    EXPECT_EQ(durum->seciliListeId(), std::nullopt);
    // The refused save drops the stale selection and raises the refresh counter exactly once.
    EXPECT_EQ(durum->listeYenilemeSayaci(), sayac + 1);
    EXPECT_TRUE(mesajlar.last().turuncu);
    EXPECT_TRUE(mesajlar.last().metin.startsWith(u"Seçili irsaliye artık açık değil"_qs));
    EXPECT_EQ(fis.cagri, 0);
    EXPECT_EQ(aktifBaskiSayisi(), baslangicSayisi);

    // Lists switched off: a list chosen earlier is not used.
    const TeslimListesi acik = TeslimListesiDeposu(*vt).listeOlustur(u"KONYA"_qs);
    kur(Ayarlar{}.kopyala({.fisYazici = u"F"_qs, .etiketYazici = u"E"_qs, .teslimListesi = false}));
    // This list is still open, so the empty liste_id below comes from the setting and not from a
    // closed list. The first save was refused, so the table holds just this one shipment and the
    // query needs no condition.
    durum->seciliListeAyarla(acik.id);
    auto ikinci = durum->kaydetVeBas(true, true);
    QTRY_VERIFY(!durum->yazdiriliyor());
    EXPECT_TRUE(test::tekDeger(vt->veritabani(), u"SELECT liste_id FROM gonderiler"_qs).isNull());
}

TEST_F(YeniGonderiTest, BaskiSirasindaKapananEkranSayaciGeriVerir)
{
    etiket.bekle = true;
    auto yol = durum->kaydetVeBas(true, true);
    // The call count rises before the fake starts holding its answer, so from here on the road is
    // known to be waiting in the label print.
    QTRY_COMPARE(etiket.cagri, 1);
    EXPECT_EQ(aktifBaskiSayisi(), baslangicSayisi + 1);
    durum.reset(); // the screen is closed mid-print
    etiket.birak = true;
    // The answer is released only after the state is gone, and the count must still return to its
    // start value. The shipment stays saved, and no message arrives because its sender no longer
    // exists.
    QTRY_COMPARE(aktifBaskiSayisi(), baslangicSayisi);
    EXPECT_EQ(gonderiSayisi(), 1);
    EXPECT_TRUE(mesajlar.isEmpty());
}

} // namespace
} // namespace nuvelo

namespace nuvelo {
namespace {

// The sender's address comes from the saved contact of that name: the one with the typed phone
// before one without a phone; a contact with another phone never answers.
TEST(KisiAdresiBul, AyniTelefonluKayitTelefonsuzdanOnceGelir)
{
    test::GeciciVeritabani gecici;
    VeritabaniServisi& vt = gecici.ac();
    // The contact without a phone is added first, so taking simply the first match by name would
    // give the wrong address in the first row.
    KisiDeposu(vt).kisiEkle(Kisi{u"ALİ VELİ"_qs, u"TELEFONSUZ ADRES"_qs, QString(), {}}, KisiRolu::gonderen);
    KisiDeposu(vt).kisiEkle(Kisi{u"ALİ VELİ"_qs, u"TELEFONLU ADRES"_qs, u"0532 111 22 33"_qs, {}},
                            KisiRolu::gonderen);
    KisiDeposu(vt).kisiEkle(Kisi{u"AYŞE KARA"_qs, u"BAŞKA TELEFON"_qs, u"0533 000 00 00"_qs, {}},
                            KisiRolu::gonderen);

    struct Durum
    {
        QString ad;
        QString telefon;
        QString adres;
    };
    const Durum durumlar[] = {
        {u"ali veli"_qs, u"0532 111 22 33"_qs, u"TELEFONLU ADRES"_qs},  // folded name, same digits
        {u"ALİ VELİ"_qs, u"0599 999 99 99"_qs, u"TELEFONSUZ ADRES"_qs}, // other phone: the one without
        {u"ALİ VELİ"_qs, QString(), u"TELEFONLU ADRES"_qs},             // no digits: a phone first
        {u"AYŞE KARA"_qs, u"0532 111 22 33"_qs, QString()},             // only another phone is saved
        {u"   "_qs, u"0532 111 22 33"_qs, QString()},
        {u"YOK BÖYLE"_qs, QString(), QString()},
    };
    // QString treats a null and an empty string as equal, so the rows without an address accept
    // either.
    for (const Durum& d : durumlar)
        EXPECT_EQ(kisiAdresiBul(vt, d.ad, d.telefon), d.adres)
            << d.ad.toStdString() << " / " << d.telefon.toStdString();
}

} // namespace
} // namespace nuvelo
