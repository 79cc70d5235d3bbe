// The first-run wizard on the offscreen platform inside the home shell: the five steps with a CUPS
// raw queue as label printer and the PDF printer for receipts (language trial, calibration labels,
// test prints, finishing), skipping steps, the settings page's way back in, the restore button,
// and a final save that fails.
#include "core/ayarlar.h"
#include "core/ekran/tema.h"
#include "core/veritabani_servisi.h"
#include "labels/etiket_ayarlari.h"
#include "labels/languages/komut_dili.h"
#include "ortak/cups_kuyrugu.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/kilitli_defter.h"
#include "print/baski_basari_metni.h"
#include "print/baski_servisi.h"
#include "print/test_etiketleri.h"
#include "settings/ekran/ayarlar_ekrani.h"
#include "settings/ekran/buro_bilgileri_karti.h"
#include "settings/ekran/dil_koyuluk_blogu.h"
#include "settings/ekran/koyuluk_secici.h"
#include "settings/ekran/kurulum_sihirbazi_ekrani.h"
#include "settings/ekran/sihirbaz_ogeleri.h"
#include "settings/ekran/sihirbaz_yazici_adimlari.h"
#include "shell/ekran/ana_ekran.h"
#include "shell/ekran/yan_menu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <qcoro/qcorotimer.h>

namespace nuvelo::test {
namespace {

constexpr int baskiBeklemesiMs = 30000;

#define UZUN_BEKLE(kosul)                                                                                    \
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(kosul); }, baskiBeklemesiMs)) << #kosul

class KurulumSihirbaziTesti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ekranOrtaminiHazirla();
        vt = veritabaniniAc(dizin.filePath(QStringLiteral("nuvelo.db")));
        katalog.emplace(yaziTipleriniYukle());
        servis.belgelerKlasoruBulucuAyarla([this] { return belgeler.path(); });
        servis.dosyaAciciAyarla([](QString) -> QCoro::Task<> { co_return; });
    }
    void TearDown() override { ekran.reset(); }

    AnaEkran& ac()
    {
        ekran = std::make_unique<AnaEkran>(*vt, *katalog, servis, QStringLiteral("Kahramanmaraş Otogar"));
        tema::uygula(ekran.get());
        ekran->resize(1100, 1500);
        ekran->show();
        return *ekran;
    }
    KurulumSihirbaziEkrani* sihirbaz() const { return ekran ? ekran->sihirbaz() : nullptr; }
    Ayarlar kayitli() const { return ayarlariOku(vt->veritabani()); }
    QString kayitliDeger(const QString& anahtar) const
    {
        const auto satirlar = vt->veritabani().sorgula(
            QStringLiteral("SELECT deger FROM ayarlar WHERE anahtar = ?"), {anahtar});
        return satirlar.isEmpty() ? QString() : satirlar.front().deger(QStringLiteral("deger")).toString();
    }
    void resim(const QString& ad) const
    {
        // Layouts asked for by the last change are done before the picture.
        QCoreApplication::sendPostedEvents();
        ekran->grab().save(ciktiDizini() + QStringLiteral("/sihirbaz-") + ad + QStringLiteral(".png"));
    }
    static void sec(QComboBox* kutu, const QString& deger)
    {
        const int i = kutu->findData(deger);
        ASSERT_GE(i, 0) << deger.toStdString();
        kutu->setCurrentIndex(i);
        Q_EMIT kutu->activated(i);
    }
    QStringList pdfDosyalari() const
    {
        QStringList l;
        QDirIterator it(belgeler.path(), {QStringLiteral("*.pdf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            l << it.next();
        return l;
    }

    QTemporaryDir dizin;
    QTemporaryDir belgeler;
    std::unique_ptr<VeritabaniServisi> vt;
    std::optional<YaziTipiKatalogu> katalog;
    BaskiServisi servis{dizin.path()};
    std::unique_ptr<AnaEkran> ekran;
};

// The darkness codes of the ZPL jobs in `veri`, in order.
std::vector<int> zplKoyuluklari(const QByteArray& veri)
{
    std::vector<int> l;
    static const QRegularExpression sd(QStringLiteral("~SD(\\d+)"));
    auto it = sd.globalMatch(QString::fromLatin1(veri));
    while (it.hasNext())
        l.push_back(it.next().captured(1).toInt());
    return l;
}

TEST_F(KurulumSihirbaziTesti, BesAdimCupsEtiketYazicisiVePdfFisYazicisiyle)
{
    CUPS_GEREK();
    DinleyiciYazici yazici;
    GeciciKuyruk kuyruk(yazici.port());
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();

    ac();
    BEKLE_DOGRU(sihirbaz() && sihirbaz()->isVisible());
    KurulumSihirbaziEkrani& s = *sihirbaz();
    EXPECT_FALSE(ekran->menu()->isVisible());
    EXPECT_EQ(s.gosterge()->text(), QStringLiteral("Adım 1 / 5"));
    EXPECT_EQ(s.baslik()->text(), QStringLiteral("Hoş geldiniz"));
    EXPECT_EQ(s.subeAdi()->text(), QStringLiteral("Kahramanmaraş Otogar"));
    EXPECT_FALSE(s.geriDugmesi()->isVisible());
    ASSERT_TRUE(s.geriYukleDugmesi()) << "the print service has a data folder: restore is offered";
    EXPECT_TRUE(s.geriYukleDugmesi()->isVisible());
    resim(QStringLiteral("1-hos-geldin"));

    // 2: office details, saved through the wizard as they are typed.
    s.devam()->click();
    EXPECT_EQ(s.gosterge()->text(), QStringLiteral("Adım 2 / 5"));
    auto* sorumlu = s.buroKarti()->findChild<QLineEdit*>(QStringLiteral("sorumlu"));
    ASSERT_TRUE(sorumlu && sorumlu->isVisible());
    // One key event carrying the whole name, as an input method delivers it.
    QKeyEvent tus(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ayşe kaya"));
    QApplication::sendEvent(sorumlu, &tus);
    EXPECT_EQ(sorumlu->text(), QStringLiteral("Ayşe Kaya"));
    resim(QStringLiteral("2-buro"));
    s.devam()->click(); // a save still waiting goes first
    BEKLE_DOGRU(kayitli().duzenleyen == QStringLiteral("Ayşe Kaya"));

    // 3: the label printer is the raw queue; the trial starts with the recognised language.
    EtiketAdimi& etiket = *s.etiketAdimi();
    EXPECT_EQ(s.gosterge()->text(), QStringLiteral("Adım 3 / 5"));
    EXPECT_EQ(s.ilerleme()->value() * 100 / s.ilerleme()->maximum(), 60);
    EXPECT_EQ(s.ilerleme()->accessibleName(), QStringLiteral("Kurulum ilerlemesi: adım 3 / 5"));
    EXPECT_TRUE(etiket.yaziciYokNotu()->isVisible());
    EXPECT_FALSE(etiket.testEtiketi()->isEnabled());
    BEKLE_DOGRU(etiket.secici()->kutu()->isVisible() && etiket.secici()->kutu()->findData(kuyruk.ad()) >= 0);
    sec(etiket.secici()->kutu(), kuyruk.ad());
    BEKLE_DOGRU(kayitli().etiketYazici == kuyruk.ad());
    EXPECT_EQ(etiket.secici()->kutu()->objectName(), QStringLiteral("sihirbaz-etiket-yazici-") + kuyruk.ad());
    DilKoyulukBlogu& blok = *etiket.dilKoyuluk();
    BEKLE_DOGRU(blok.tahminKutusu()->isVisible());
    const std::vector<YaziciDili> sira = dilDenemeSirasi(s.durum().tahmin()->dil);
    resim(QStringLiteral("3-etiket-tanima"));

    blok.dilDugmesi()->click();
    UZUN_BEKLE(blok.evet()->isVisible() && blok.evet()->isEnabled());
    UZUN_BEKLE(yazici.kapananBaglanti() == 1);
    resim(QStringLiteral("3-etiket-dil-sorusu"));
    // Answer "Hayır" until ZPL has been printed, then "Evet".
    int gonderilen = 1;
    for (std::size_t i = 0; sira[i] != YaziciDili::zpl; ++i) {
        blok.hayir()->click();
        UZUN_BEKLE(blok.evet()->isVisible() && blok.evet()->isEnabled());
        ++gonderilen;
        UZUN_BEKLE(yazici.kapananBaglanti() == gonderilen);
    }
    EXPECT_TRUE(yazici.alinan().contains("^XA")) << "the ZPL trial label reached the printer";
    blok.evet()->click();
    BEKLE_DOGRU(yaziciProfiliOku(kayitli()).dil == YaziciDili::zpl);
    EXPECT_EQ(s.durum().baskiSonucu(SihirbazBaskisi::dilTesti)->metin,
              QStringLiteral("ZPL (Zebra) yazıcı dili olarak kaydedildi."));

    // Calibration: five labels A–E whose darkness codes arrive in the jobs, then the letter C.
    const qsizetype once = yazici.alinan().size();
    ASSERT_TRUE(blok.ayarEtiketiAc()->isVisible());
    blok.ayarEtiketiAc()->click();
    ASSERT_TRUE(blok.ayarEtiketiBas()->isVisible());
    resim(QStringLiteral("3-etiket-ayar-onay"));
    blok.ayarEtiketiBas()->click();
    UZUN_BEKLE(s.durum().ayarAsamasi() == AyarAsamasi::secim);
    UZUN_BEKLE(yazici.kapananBaglanti() == gonderilen + 5);
    std::vector<int> beklenen;
    for (const int k : koyulukBasamaklari(50))
        beklenen.push_back(koyulukKodu(k, 30));
    EXPECT_EQ(zplKoyuluklari(yazici.alinan().mid(once)), beklenen);
    ASSERT_TRUE(blok.harf(2)->isVisible());
    resim(QStringLiteral("3-etiket-ayar-secim"));
    // The darkness control moved meanwhile: the letter still counts from the base of 50.
    s.durum().koyulukSec(80);
    BEKLE_DOGRU(yaziciProfiliOku(kayitli()).koyuluk == 80 && blok.koyuluk()->koyuluk() == 80);
    blok.harf(2)->click();
    BEKLE_DOGRU(!s.durum().ayarAsamasi());
    BEKLE_DOGRU(yaziciProfiliOku(kayitli()).koyuluk == 50);

    etiket.testEtiketi()->click();
    UZUN_BEKLE(s.durum().baskiSonucu(SihirbazBaskisi::etiket));
    EXPECT_EQ(s.durum().baskiSonucu(SihirbazBaskisi::etiket)->metin,
              QStringLiteral("Test etiketi gönderildi."));
    resim(QStringLiteral("3-etiket"));

    // 4: the receipt printer is the PDF printer.
    s.devam()->click();
    FisAdimi& fis = *s.fisAdimi();
    EXPECT_TRUE(fis.yaziciYokNotu()->isVisible());
    sec(fis.secici()->kutu(), pdfYazicisi);
    BEKLE_DOGRU(kayitli().fisYazici == pdfYazicisi);
    fis.testFisi()->click();
    UZUN_BEKLE(s.durum().baskiSonucu(SihirbazBaskisi::fis));
    EXPECT_EQ(s.durum().baskiSonucu(SihirbazBaskisi::fis)->metin,
              QStringLiteral("Test fişi PDF olarak kaydedildi: ") + pdfKlasoruYazisi(servis.pdfKlasoru()));
    EXPECT_EQ(pdfDosyalari().size(), 1);
    resim(QStringLiteral("4-fis"));

    // 5: both test prints together.
    s.devam()->click();
    DenemeAdimi& deneme = *s.denemeAdimi();
    EXPECT_EQ(s.devam()->text(), QStringLiteral("Bitir"));
    EXPECT_EQ(deneme.etiketYazicisi()->text(), kuyruk.ad());
    EXPECT_EQ(deneme.fisYazicisi()->text(), QStringLiteral("PDF olarak kaydet"));
    const int etiketIsleri = yazici.kapananBaglanti();
    deneme.denemeDugmesi()->click();
    UZUN_BEKLE(s.durum().baskiSonucu(SihirbazBaskisi::deneme));
    EXPECT_EQ(*s.durum().baskiSonucu(SihirbazBaskisi::deneme),
              (SihirbazBaskiSonucu{
                  QStringLiteral("Deneme etiketi gönderildi.\nDeneme fişi PDF olarak kaydedildi: ") +
                      pdfKlasoruYazisi(servis.pdfKlasoru()),
                  true}));
    UZUN_BEKLE(yazici.kapananBaglanti() == etiketIsleri + 1);
    EXPECT_EQ(pdfDosyalari().size(), 2);
    EXPECT_TRUE(deneme.sonuc()->isVisible());
    resim(QStringLiteral("5-deneme"));

    s.devam()->click();
    BEKLE_DOGRU(!sihirbaz() && ekran->menu()->isVisible());
    EXPECT_EQ(kayitliDeger(QStringLiteral("kurulum_tamam")), QStringLiteral("1"));
    EXPECT_EQ(ekran->durum().seciliSayfa(), QStringLiteral("Yeni Gönderi"));
    BEKLE_DOGRU(ekran->sayfa() && ekran->sayfa()->isVisible());
    resim(QStringLiteral("6-ana-ekran"));
}

// Another program holds the book: a printer choice and "Bitir" wait on the writer thread, the
// wizard stays live and says in Turkish why nothing was stored; the choice stays on screen and
// is stored with the finish once the book is free.
TEST_F(KurulumSihirbaziTesti, KilitliDefterdeSihirbazCanliKalirVeNedeniniSoyler)
{
    const QString yol = dizin.filePath(QStringLiteral("nuvelo.db"));
    vt.reset();
    vt = veritabaniniAc(yol, testKilitBeklemesiMs);
    ac();
    BEKLE_DOGRU(sihirbaz() && sihirbaz()->isVisible());
    KurulumSihirbaziEkrani* s = sihirbaz();
    for (int i = 0; i < 3; ++i)
        s->sonraYap()->click();
    FisAdimi& fis = *s->fisAdimi();
    BEKLE_DOGRU(fis.secici()->kutu()->isVisible() && fis.secici()->kutu()->findData(pdfYazicisi) >= 0);
    {
        KilitliDefter kilit(yol);
        std::optional<CanlilikOlcer> olcer(std::in_place);
        sec(fis.secici()->kutu(), pdfYazicisi);
        BEKLE_DOGRU(s->bitirmeHatasi()->isVisible());
        EXPECT_TRUE(s->bitirmeHatasi()->text().startsWith(QStringLiteral("Ayarlar kaydedilemedi: ") +
                                                          kilitliDefterMetni))
            << s->bitirmeHatasi()->text().toStdString();
        EXPECT_EQ(s->durum().ayarlar().fisYazici, pdfYazicisi);
        // The test's own screenshot of the whole window holds the thread too: it stays outside
        // what is measured of the wizard.
        qint64 enUzunAra = olcer->enUzunAraMs();
        resim(QStringLiteral("kilitli-kayit"));
        olcer.emplace();

        s->devam()->click();
        s->devam()->click(); // "Bitir"
        BEKLE_DOGRU(s->bitirmeHatasi()->text().startsWith(
            QStringLiteral("Kurulum tamamlanamadı: ayarlar kaydedilemedi. ") + kilitliDefterMetni));
        EXPECT_FALSE(s->bitirmeGorunumunde());
        enUzunAra = std::max(enUzunAra, olcer->enUzunAraMs());
        EXPECT_LT(enUzunAra, enUzunIzinliAraMs);
        EXPECT_FALSE(sqliteMetniGorunuyor());
        EXPECT_EQ(sihirbaz(), s);
        EXPECT_FALSE(ekran->durum().ayarlar().kurulumTamam);
    }
    EXPECT_FALSE(kayitli().kurulumTamam);
    EXPECT_TRUE(kayitli().fisYazici.isEmpty());

    s->devam()->click();
    BEKLE_DOGRU(!sihirbaz() && ekran->menu()->isVisible());
    EXPECT_TRUE(kayitli().kurulumTamam);
    EXPECT_EQ(kayitli().fisYazici, pdfYazicisi);
}

// Skipping steps writes nothing: setup stays incomplete and the wizard greets the next start.
// The PDF pseudo printer as the label printer: the recognition box says what it does and never
// shows its internal name.
TEST_F(KurulumSihirbaziTesti, PdfEtiketYazicisiIcAdiylaGorunmez)
{
    ac();
    BEKLE_DOGRU(sihirbaz() && sihirbaz()->isVisible());
    KurulumSihirbaziEkrani& s = *sihirbaz();
    s.devam()->click();
    s.devam()->click();
    EtiketAdimi& etiket = *s.etiketAdimi();
    BEKLE_DOGRU(etiket.secici()->kutu()->isVisible() && etiket.secici()->kutu()->findData(pdfYazicisi) >= 0);
    sec(etiket.secici()->kutu(), pdfYazicisi);
    DilKoyulukBlogu& blok = *etiket.dilKoyuluk();
    BEKLE_DOGRU(blok.tahminKutusu()->isVisible());
    QStringList metinler;
    for (const QLabel* etiketMetni : blok.tahminKutusu()->findChildren<QLabel*>())
        metinler << etiketMetni->text();
    EXPECT_TRUE(metinler.contains(
        QStringLiteral("“PDF olarak kaydet” bir yazıcı değil; etiket PDF dosyası olarak kaydedilir.")))
        << qPrintable(metinler.join(u'|'));
    EXPECT_FALSE(metinler.join(u'|').contains(pdfYazicisi)) << qPrintable(metinler.join(u'|'));
    resim(QStringLiteral("3-etiket-pdf"));
}

TEST_F(KurulumSihirbaziTesti, SonraYapKurulumuBitirmezVeSihirbazGeriGelir)
{
    ac();
    BEKLE_DOGRU(sihirbaz() && sihirbaz()->isVisible());
    sihirbaz()->sonraYap()->click();
    sihirbaz()->sonraYap()->click();
    EXPECT_EQ(sihirbaz()->gosterge()->text(), QStringLiteral("Adım 3 / 5"));
    EXPECT_TRUE(sihirbaz()->geriDugmesi()->isVisible());
    sihirbaz()->geriDugmesi()->click();
    EXPECT_EQ(sihirbaz()->gosterge()->text(), QStringLiteral("Adım 2 / 5"));
    ekran.reset();
    EXPECT_FALSE(kayitli().kurulumTamam);

    ac();
    BEKLE_DOGRU(sihirbaz() && sihirbaz()->isVisible());
    EXPECT_EQ(sihirbaz()->gosterge()->text(), QStringLiteral("Adım 1 / 5"));
    EXPECT_FALSE(ekran->menu()->isVisible());
}

// From the settings page the wizard opens again; "Kurulumu sonra tamamla" on step 1 finishes
// without touching the printers.
TEST_F(KurulumSihirbaziTesti, AyarlarEkranindanAcilirVeSonraTamamlaBitirir)
{
    nuvelo::ayarlariKaydet(vt->veritabani(), varsayilanAyarlar().kopyala(
                                                 {.fisYazici = QStringLiteral("HP"), .kurulumTamam = true}));
    ac();
    BEKLE_DOGRU(ekran->durum().ayarlarYuklendi() && ekran->menu()->isVisible());
    EXPECT_FALSE(sihirbaz());
    ekran->durum().sayfaSec(QStringLiteral("Ayarlar"));
    BEKLE_DOGRU(qobject_cast<AyarlarEkrani*>(ekran->sayfa()));
    auto* ayarlar = qobject_cast<AyarlarEkrani*>(ekran->sayfa());
    ASSERT_TRUE(ayarlar->sihirbazDugmesi());
    EXPECT_EQ(ayarlar->sihirbazDugmesi()->text(), QStringLiteral("Kurulum Sihirbazı"));
    BEKLE_DOGRU(ayarlar->sihirbazDugmesi()->isVisible());
    ayarlar->sihirbazDugmesi()->click();
    BEKLE_DOGRU(sihirbaz() && sihirbaz()->isVisible());
    EXPECT_FALSE(ekran->menu()->isVisible());

    sihirbaz()->sonraTamamla()->click();
    BEKLE_DOGRU(!sihirbaz() && ekran->menu()->isVisible());
    EXPECT_TRUE(kayitli().kurulumTamam);
    EXPECT_EQ(kayitli().fisYazici, QStringLiteral("HP"));
    EXPECT_EQ(ekran->durum().seciliSayfa(), QStringLiteral("Ayarlar"));
}

// With a settings table that cannot be read nothing can be saved, and the wizard ends only by
// saving: the settings page's button says so instead of shutting the clerk in.
TEST_F(KurulumSihirbaziTesti, AyarlarOkunamiyorsaSihirbazAcilmaz)
{
    vt->veritabani().calistir("ALTER TABLE ayarlar RENAME TO ayarlar_gizli;");
    ac();
    BEKLE_DOGRU(ekran->durum().ayarlarYuklendi() && ekran->menu()->isVisible());
    ekran->durum().sayfaSec(QStringLiteral("Ayarlar"));
    BEKLE_DOGRU(qobject_cast<AyarlarEkrani*>(ekran->sayfa()));
    auto* ayarlar = qobject_cast<AyarlarEkrani*>(ekran->sayfa());
    BEKLE_DOGRU(ayarlar->sihirbazDugmesi()->isVisible());
    QString mesaj;
    QObject::connect(&ekran->durum(), &AnaEkranDurumu::mesaj, [&mesaj](const QString& m) { mesaj = m; });
    ayarlar->sihirbazDugmesi()->click();
    EXPECT_EQ(mesaj, QStringLiteral("Kayıtlı ayarlar okunamadığı için kurulum sihirbazı şu an açılamaz."));
    EXPECT_FALSE(sihirbaz());
    EXPECT_TRUE(ekran->menu()->isVisible());
}

// The final save fails: the progress view goes, the last step comes back with the error, and
// "Bitir" finishes once the database takes writes again.
TEST_F(KurulumSihirbaziTesti, BitirmeKaydiBasarisizsaHataGorunurVeBitirYenidenCalisir)
{
    ac();
    BEKLE_DOGRU(sihirbaz() && sihirbaz()->isVisible());
    KurulumSihirbaziEkrani* s = sihirbaz();
    for (int i = 0; i < 4; ++i)
        s->sonraYap()->click();
    vt->veritabani().calistir(
        "CREATE TRIGGER ayar_yasak BEFORE INSERT ON ayarlar BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;");
    s->devam()->click();
    EXPECT_TRUE(s->bitirmeGorunumunde());
    BEKLE_DOGRU(!s->bitirmeGorunumunde());
    EXPECT_EQ(sihirbaz(), s);
    EXPECT_EQ(s->gosterge()->text(), QStringLiteral("Adım 5 / 5"));
    ASSERT_TRUE(s->bitirmeHatasi()->isVisible());
    // The reason in Turkish; SQLite's own text stays in the log.
    EXPECT_TRUE(s->bitirmeHatasi()->text().startsWith(
        QStringLiteral("Kurulum tamamlanamadı: ayarlar kaydedilemedi. Beklenmeyen bir veritabanı hatası")))
        << s->bitirmeHatasi()->text().toStdString();
    EXPECT_FALSE(s->bitirmeHatasi()->text().contains(QStringLiteral("disk dolu")));
    EXPECT_TRUE(s->devam()->isEnabled());
    resim(QStringLiteral("bitirme-hatasi"));

    vt->veritabani().calistir("DROP TRIGGER ayar_yasak;");
    s->devam()->click();
    BEKLE_DOGRU(!sihirbaz() && ekran->menu()->isVisible());
    EXPECT_TRUE(kayitli().kurulumTamam);
}

// The wizard on its own: the restore button only when a restore is offered, the amber notes
// without printers, and a printer listing that fails.
TEST_F(KurulumSihirbaziTesti, GeriYuklemeDugmesiVeYaziciListesiHatasi)
{
    int geriYukleme = 0;
    int kayit = 0;
    KurulumIslemleri islemler = kurulumIslemleri(servis, *katalog);
    islemler.yazicilariListele = []() -> QCoro::Task<std::vector<KuruluYazici>> {
        throw std::runtime_error("CUPS yanıt vermiyor");
        co_return std::vector<KuruluYazici>{};
    };
    KurulumSihirbaziEkrani s(
        7,
        {.ayarlar = varsayilanAyarlar().kopyala({.fisYazici = QStringLiteral("Eski Yazıcı")}),
         .sube = QString(),
         .islemler = std::move(islemler),
         .kaydet = [&kayit](Ayarlar) -> QCoro::Task<> {
             ++kayit;
             co_return;
         },
         .bitince = [] {},
         .geriYukle = [&geriYukleme] { ++geriYukleme; }},
        servis);
    tema::uygula(&s);
    s.resize(900, 1000);
    s.show();
    EXPECT_EQ(s.subeAdi()->text(), QStringLiteral("—"));
    ASSERT_TRUE(s.geriYukleDugmesi());
    EXPECT_EQ(s.geriYukleDugmesi()->text(), QStringLiteral("Önceki bilgisayarımdaki verileri getir"));
    s.geriYukleDugmesi()->click();
    EXPECT_EQ(geriYukleme, 1);
    QCoreApplication::sendPostedEvents();
    s.grab().save(ciktiDizini() + QStringLiteral("/sihirbaz-1-geri-yukleme.png"));

    s.devam()->click();
    s.devam()->click();
    // Scrolling the page over the size drop-down does not pick another size.
    QComboBox* boyut = s.etiketAdimi()->hazirAyar();
    const int once = boyut->currentIndex();
    QWheelEvent tekerlek(QPointF(10, 10), boyut->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(boyut, &tekerlek);
    EXPECT_EQ(boyut->currentIndex(), once);
    EXPECT_EQ(kayit, 0);

    // The PDF printer as label printer: selected in the picker, the test label saved as a file.
    EtiketAdimi& etiket = *s.etiketAdimi();
    sec(etiket.secici()->kutu(), pdfYazicisi);
    EXPECT_EQ(etiket.secici()->kutu()->currentData().toString(), pdfYazicisi);
    EXPECT_EQ(etiket.secici()->kutu()->objectName(), QStringLiteral("sihirbaz-etiket-yazici-__pdf__"));
    ASSERT_TRUE(etiket.testEtiketi()->isEnabled());
    etiket.testEtiketi()->click();
    UZUN_BEKLE(s.durum().baskiSonucu(SihirbazBaskisi::etiket));
    EXPECT_TRUE(s.durum().baskiSonucu(SihirbazBaskisi::etiket)->basarili);
    EXPECT_EQ(pdfDosyalari().size(), 1);
    s.devam()->click();
    FisAdimi& fis = *s.fisAdimi();
    BEKLE_DOGRU(fis.secici()->hataKutusu()->isVisible());
    EXPECT_EQ(fis.secici()->hataMetni()->text(),
              QStringLiteral("Yazıcılar listelenemedi: CUPS yanıt vermiyor"));
    EXPECT_EQ(fis.secici()->kutu()->placeholderText(), QStringLiteral("Eski Yazıcı (bulunamadı)"));
    EXPECT_EQ(fis.secici()->kutu()->currentIndex(), -1);
    EXPECT_TRUE(fis.testFisi()->isEnabled()) << "the stored name is not empty";
    EXPECT_FALSE(fis.yaziciYokNotu()->isVisible());
    QCoreApplication::sendPostedEvents();
    s.grab().save(ciktiDizini() + QStringLiteral("/sihirbaz-4-yazici-hatasi.png"));
    s.devam()->click();
    EXPECT_EQ(s.denemeAdimi()->etiketYazicisi()->text(), QStringLiteral("PDF olarak kaydet"));
    EXPECT_FALSE(s.denemeAdimi()->yaziciYokNotu()->isVisible());
}

} // namespace
} // namespace nuvelo::test

namespace nuvelo::test {
namespace {

bool sihirbazBaskisiBitsin = false;

QCoro::Task<> sihirbazBaskisiBitinceyeKadar()
{
    while (!sihirbazBaskisiBitsin)
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
}

// A print button of the label step is out of use while its job runs: the focus does not go on to
// the next control ("Sola kaydır", the size box) and the page stays where it was; afterwards the
// focus is back on the button.
TEST(SihirbazEtiketAdimiTesti, BaskiDugmesiSayfayiKaydirmazOdagiGeriAlir)
{
    ekranOrtaminiHazirla();
    KurulumIslemleri islemler;
    islemler.hizalamaSayfasiBas = [](Ayarlar) -> QCoro::Task<std::optional<bool>> {
        co_await sihirbazBaskisiBitinceyeKadar();
        co_return true;
    };
    islemler.etiketBas = [](Gonderi, Ayarlar) -> QCoro::Task<std::optional<bool>> {
        co_await sihirbazBaskisiBitinceyeKadar();
        co_return true;
    };
    KurulumSihirbaziDurumu durum(
        {.ayarlar = varsayilanAyarlar().kopyala({.etiketYazici = QStringLiteral("Zebra")}),
         .sube = QStringLiteral("Merkez"),
         .islemler = islemler,
         .kaydet = [](Ayarlar) -> QCoro::Task<> { co_return; },
         .bitince = {},
         .geriYukle = {}});
    QScrollArea kaydirma;
    kaydirma.setWidgetResizable(true);
    auto* adim = new EtiketAdimi(durum);
    kaydirma.setWidget(adim);
    QObject::connect(&durum, &KurulumSihirbaziDurumu::degisti, adim, &EtiketAdimi::guncelle);
    tema::uygula(&kaydirma);
    kaydirma.resize(900, 300);
    kaydirma.show();
    kaydirma.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kaydirma));
    QScrollBar* cubuk = kaydirma.verticalScrollBar();
    for (QPushButton* dugme :
         {static_cast<QPushButton*>(adim->hizalama()), static_cast<QPushButton*>(adim->testEtiketi())}) {
        SCOPED_TRACE(dugme->objectName().toStdString());
        kaydirma.ensureWidgetVisible(dugme, 0, 20);
        BEKLE_DOGRU(dugme->isEnabled() && dugme->visibleRegion().boundingRect().height() == dugme->height());
        const int konum = cubuk->value();
        sihirbazBaskisiBitsin = false;
        QTest::mouseClick(dugme, Qt::LeftButton);
        BEKLE_DOGRU(!dugme->isEnabled());
        QCoreApplication::processEvents();
        QWidget* odak = QApplication::focusWidget();
        EXPECT_TRUE(odak == nullptr || odak == &kaydirma || odak == dugme)
            << (odak ? (odak->objectName() + QLatin1Char(' ') + odak->toolTip()).toStdString() : "");
        EXPECT_EQ(cubuk->value(), konum);
        sihirbazBaskisiBitsin = true;
        BEKLE_DOGRU(dugme->isEnabled());
        BEKLE_DOGRU(dugme->hasFocus());
        EXPECT_EQ(cubuk->value(), konum);
    }
}

} // namespace
} // namespace nuvelo::test

namespace nuvelo::test {
namespace {

// Every answer of the label step, clicked as a clerk clicks it; what its answer stores, and then
// the clerk's stray Down and Space. The row, the panel or the button that answered goes away with
// the answer: the focus it had must not fall on the size drop-down or a darkness chip, where one
// key would store another label size or darkness.
class SihirbazCevapOdagiTesti : public ::testing::Test
{
protected:
    void SetUp() override { ac(YaziciDili::zpl); }

    // The wizard on its label step with a printer chosen before in `dil`: a language of its own
    // shows the darkness chips and the calibration, the driver hides them and the next control
    // after the question is the label size drop-down.
    void ac(YaziciDili dil)
    {
        sihirbaz.reset();
        kayitli.reset();
        ekranOrtaminiHazirla();
        KurulumIslemleri islemler;
        islemler.yazicilariListele = []() -> QCoro::Task<std::vector<KuruluYazici>> {
            co_return std::vector<KuruluYazici>{{QStringLiteral("Zebra"), true}};
        };
        islemler.yaziciTahminiAl = [](QString) -> QCoro::Task<YaziciTahmini> {
            co_return YaziciTahmini{.dil = TanimaDili::zpl,
                                    .dpi = 203,
                                    .model = QStringLiteral("Zebra"),
                                    .mesaj = QStringLiteral("Zebra"),
                                    .guvenli = true};
        };
        // Each trial label waits for the test's word, so keys can come while the row is away.
        islemler.dilTestiBas = [this](Ayarlar, YaziciDili) -> QCoro::Task<bool> {
            while (baskiBekletilsin)
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            co_return true;
        };
        islemler.ayarEtiketiBas = [](Ayarlar, int) -> QCoro::Task<bool> { co_return true; };
        const Ayarlar ilk = varsayilanAyarlar().kopyala({.etiketYazici = QStringLiteral("Zebra")});
        sihirbaz = std::make_unique<KurulumSihirbaziEkrani>(
            1,
            KurulumSihirbaziDurumu::Girdiler{
                .ayarlar = yaziciProfiliIle(ilk, yaziciProfiliOku(ilk).kopyala({.dil = dil})),
                .sube = QStringLiteral("Merkez"),
                .islemler = std::move(islemler),
                .kaydet = [this](Ayarlar a) -> QCoro::Task<> {
                    kayitli = std::move(a);
                    co_return;
                },
                .bitince = [] {},
                .geriYukle = {}},
            servis);
        tema::uygula(sihirbaz.get());
        sihirbaz->resize(900, 1400);
        sihirbaz->show();
        sihirbaz->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(sihirbaz.get()));
        sihirbaz->devam()->click();
        sihirbaz->devam()->click();
        ASSERT_TRUE(blok().tahminKutusu()->isVisibleTo(sihirbaz.get()));
        BEKLE_DOGRU(blok().dilDugmesi()->isVisible() && blok().dilDugmesi()->isEnabled());
    }

    DilKoyulukBlogu& blok() const { return *sihirbaz->etiketAdimi()->dilKoyuluk(); }
    const Ayarlar& calisma() const { return sihirbaz->durum().ayarlar(); }
    QPushButton* panelDugmesi(const QString& ad) const { return blok().findChild<QPushButton*>(ad); }

    // A mouse click gives the button the focus before it answers, as the clerk's does.
    static void tikla(QPushButton* d)
    {
        ASSERT_TRUE(d && d->isVisible() && d->isEnabled());
        QTest::mouseClick(d, Qt::LeftButton);
    }

    void dilSorusunaGel()
    {
        tikla(blok().dilDugmesi());
        BEKLE_DOGRU(blok().evet()->isVisible() && blok().evet()->isEnabled());
    }

    void secimSorusunaGel()
    {
        tikla(blok().ayarEtiketiAc());
        tikla(blok().ayarEtiketiBas());
        BEKLE_DOGRU(sihirbaz->durum().ayarAsamasi() == AyarAsamasi::secim && blok().harf(0)->isVisible());
    }

    // Down, then Space, each as the one stray key from where the answer left the focus, go where
    // the window sends keys and change nothing that was stored.
    void basibosTuslar(const char* ne)
    {
        SCOPED_TRACE(ne);
        const Ayarlar once = calisma();
        const std::optional<Ayarlar> kayitOnce = kayitli;
        const QPointer<QWidget> odak = QApplication::focusWidget();
        for (const Qt::Key tus : {Qt::Key_Down, Qt::Key_Space}) {
            if (odak)
                odak->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(sihirbaz->windowHandle(), tus);
            QCoreApplication::processEvents();
            EXPECT_EQ(calisma(), once)
                << (tus == Qt::Key_Down ? "Down" : "Space") << ", odak: "
                << (odak ? (odak->metaObject()->className() + QStringLiteral(" ") + odak->objectName())
                               .toStdString()
                         : "yok");
            EXPECT_EQ(kayitli, kayitOnce);
            // An opened drop-down list closes again.
            if (QWidget* acilan = QApplication::activePopupWidget())
                acilan->close();
        }
    }

    // A key as the keyboard sends it: to the window, which hands it to its focus widget.
    void tus(Qt::Key tus, Qt::KeyboardModifiers kip = Qt::NoModifier)
    {
        QTest::keyClick(sihirbaz->windowHandle(), tus, kip);
        QCoreApplication::processEvents();
        if (QWidget* acilan = QApplication::activePopupWidget())
            acilan->close();
    }

    static std::string adi(const QWidget* w)
    {
        if (!w)
            return "yok";
        const auto* d = qobject_cast<const QAbstractButton*>(w);
        return (w->metaObject()->className() + QStringLiteral(" ") + w->objectName() +
                (d ? QStringLiteral(" \"") + d->text() + QStringLiteral("\"") : QString()))
            .toStdString();
    }

    // While `soru` stands: none of `cevaplar` holds the focus; Down, Tab and Space, alone and as
    // Down + Space, Down + Down and Up + Space, each sent to whatever holds the focus then, store
    // nothing; from each answer the arrow keys, Tab and Shift+Tab go round the question and never
    // out of it.
    void soruOdaginiDenetle(QWidget* soru, const std::vector<QPushButton*>& cevaplar, const std::string& ne)
    {
        SCOPED_TRACE(ne);
        ASSERT_TRUE(soru->isVisible());
        const QPointer<QWidget> odak = QApplication::focusWidget();
        for (const QPushButton* c : cevaplar)
            EXPECT_NE(odak.data(), c) << "the answer is chosen before the clerk looked: " << adi(c);
        const Ayarlar once = calisma();
        const std::optional<Ayarlar> kayitOnce = kayitli;
        const std::vector<std::vector<Qt::Key>> diziler{{Qt::Key_Down},
                                                        {Qt::Key_Tab},
                                                        {Qt::Key_Space},
                                                        {Qt::Key_Down, Qt::Key_Space},
                                                        {Qt::Key_Down, Qt::Key_Down},
                                                        {Qt::Key_Up, Qt::Key_Space}};
        for (const std::vector<Qt::Key>& dizi : diziler) {
            if (odak)
                odak->setFocus(Qt::OtherFocusReason);
            std::string yol = adi(odak);
            for (const Qt::Key t : dizi) {
                tus(t);
                yol += " → " + QKeySequence(QKeyCombination(t)).toString().toStdString() + " → " +
                       adi(QApplication::focusWidget());
            }
            EXPECT_EQ(calisma(), once) << yol;
            EXPECT_EQ(kayitli, kayitOnce) << yol;
        }
        const auto icinde = [soru](const QWidget* w) { return w && (w == soru || soru->isAncestorOf(w)); };
        const std::pair<Qt::Key, Qt::KeyboardModifiers> gezinme[] = {
            {Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier},  {Qt::Key_Right, Qt::NoModifier},
            {Qt::Key_Left, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Tab, Qt::ShiftModifier}};
        for (QPushButton* c : cevaplar) {
            if (!c->isVisible() || !c->isEnabled())
                continue;
            for (const auto& [t, kip] : gezinme) {
                c->setFocus(Qt::OtherFocusReason);
                for (int i = 0; i < 4; ++i) {
                    tus(t, kip);
                    EXPECT_TRUE(icinde(QApplication::focusWidget()))
                        << adi(c) << " → " << QKeySequence(QKeyCombination(kip, t)).toString().toStdString()
                        << " ×" << i + 1 << " → " << adi(QApplication::focusWidget());
                }
            }
        }
        EXPECT_EQ(calisma(), once);
        EXPECT_EQ(kayitli, kayitOnce);
        if (odak)
            odak->setFocus(Qt::OtherFocusReason);
    }

    // The standing question, narrow and wide, scrolled into sight, for a look.
    void resimCek(const char* ad)
    {
        const QPointer<QWidget> odak = QApplication::focusWidget();
        for (const QSize boyut : {QSize(760, 480), QSize(1400, 900)}) {
            sihirbaz->resize(boyut);
            QCoreApplication::sendPostedEvents();
            sihirbaz->findChild<QScrollArea*>(QStringLiteral("sihirbazKaydirma"))
                ->ensureWidgetVisible(blok().dilSorusu(), 50, 120);
            QCoreApplication::sendPostedEvents();
            sihirbaz->grab().save(
                ciktiDizini() +
                QStringLiteral("/sihirbaz-dil-sorusu-%1-%2.png").arg(QLatin1String(ad)).arg(boyut.width()));
        }
        sihirbaz->resize(900, 1400);
        EXPECT_EQ(QApplication::focusWidget(), odak.data());
    }

    void dilSorusunuDenetle(const std::string& ne)
    {
        soruOdaginiDenetle(blok().dilSorusu(), {blok().evet(), blok().hayir()}, ne);
    }

    // Every "Hayır" that is not the last, each followed by the check of the next question.
    void sonuncusuHaricHayir()
    {
        const std::size_t n = sihirbaz->durum().dilSirasi().size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const int konum = sihirbaz->durum().dilSirasiKonumu();
            tikla(blok().hayir());
            BEKLE_DOGRU(sihirbaz->durum().dilSirasiKonumu() == konum + 1 && blok().evet()->isVisible() &&
                        blok().evet()->isEnabled());
            dilSorusunuDenetle("Hayır " + std::to_string(i + 1));
        }
    }

    QTemporaryDir dizin;
    BaskiServisi servis{dizin.path()};
    std::unique_ptr<KurulumSihirbaziEkrani> sihirbaz;
    std::optional<Ayarlar> kayitli;
    bool baskiBekletilsin = false;
};

// "Evet" on the recognised language, and on the driver after three "Hayır": the driver hides the
// darkness block with the row, and the next control is the label size drop-down.
TEST_F(SihirbazCevapOdagiTesti, EvetDiliKaydederOdakAyaraDusmez)
{
    dilSorusunaGel();
    tikla(blok().evet());
    BEKLE_DOGRU(kayitli && yaziciProfiliOku(*kayitli).dil == YaziciDili::zpl);
    EXPECT_FALSE(blok().evet()->isVisible());
    basibosTuslar("Evet, ZPL");
    // The step after the answer, narrow and wide, for a look.
    for (const QSize boyut : {QSize(760, 480), QSize(1400, 900)}) {
        sihirbaz->resize(boyut);
        QCoreApplication::sendPostedEvents();
        sihirbaz->grab().save(ciktiDizini() +
                              QStringLiteral("/sihirbaz-dil-cevabi-%1.png").arg(boyut.width()));
    }
}

TEST_F(SihirbazCevapOdagiTesti, SurucuyeEvetOdagiBoyutListesineDusurmez)
{
    dilSorusunaGel();
    const std::vector<YaziciDili>& sira = sihirbaz->durum().dilSirasi();
    ASSERT_EQ(sira.back(), YaziciDili::surucu);
    for (std::size_t i = 0; i + 1 < sira.size(); ++i) {
        const int konum = sihirbaz->durum().dilSirasiKonumu();
        tikla(blok().hayir());
        BEKLE_DOGRU(sihirbaz->durum().dilSirasiKonumu() == konum + 1 && blok().evet()->isVisible() &&
                    blok().evet()->isEnabled());
    }
    tikla(blok().evet());
    BEKLE_DOGRU(kayitli && yaziciProfiliOku(*kayitli).dil == YaziciDili::surucu);
    basibosTuslar("Evet, sürücü");
}

// "Hayır" sends the next candidate: while it is sent the row is away and keys change nothing;
// with the next question the focus is back on the question, not on an answer.
TEST_F(SihirbazCevapOdagiTesti, HayirSonrakiDiliDenerOdakAyaraDusmez)
{
    dilSorusunaGel();
    baskiBekletilsin = true;
    tikla(blok().hayir());
    BEKLE_DOGRU(!blok().hayir()->isVisible());
    basibosTuslar("Hayır, deneme gönderilirken");
    baskiBekletilsin = false;
    BEKLE_DOGRU(blok().hayir()->isVisible() && blok().hayir()->isEnabled());
    BEKLE_DOGRU(blok().dilSorusu()->hasFocus());
    EXPECT_FALSE(kayitli) << "no language is stored before an Evet";
}

// The language question after "Test et" and after each "Hayır" that is not the last, on a
// printer language of its own (the darkness chips follow the question) and on the driver (the size
// drop-down follows it); "Test et" comes a second time after an answer, which the question must not
// offer again.
TEST_F(SihirbazCevapOdagiTesti, DilSorusuOdagiKendindeTutarCevapSecilmez)
{
    {
        SCOPED_TRACE("ZPL");
        dilSorusunaGel();
        dilSorusunuDenetle("Test et");
        tikla(blok().evet());
        BEKLE_DOGRU(kayitli && yaziciProfiliOku(*kayitli).dil == YaziciDili::zpl);
        dilSorusunaGel();
        dilSorusunuDenetle("Evet sonrası Test et");
        sonuncusuHaricHayir();
        resimCek("hayir");
    }
    {
        SCOPED_TRACE("sürücü");
        ac(YaziciDili::surucu);
        ASSERT_FALSE(blok().koyuluk()->isVisibleTo(sihirbaz.get()));
        dilSorusunaGel();
        dilSorusunuDenetle("Test et");
        sonuncusuHaricHayir();
        tikla(blok().hayir());
        BEKLE_DOGRU(kayitli && yaziciProfiliOku(*kayitli).dil == YaziciDili::surucu);
        dilSorusunaGel();
        dilSorusunuDenetle("son Hayır sonrası Test et");
    }
    resimCek("test-et");
}

// The calibration panel stands from "Ayar etiketi ile seç" until it is closed: while it asks to
// print, while it asks for the letter and again after "Hiçbiri / tekrar bas", it holds the focus.
TEST_F(SihirbazCevapOdagiTesti, AyarEtiketiPaneliOdagiKendindeTutar)
{
    SoruCercevesi* panel = blok().ayarPaneliCercevesi();
    QPushButton* vazgec = panelDugmesi(QStringLiteral("ayar-etiketi-vazgec"));
    QPushButton* tekrar = panelDugmesi(QStringLiteral("ayar-etiketi-tekrar"));
    tikla(blok().ayarEtiketiAc());
    BEKLE_DOGRU(blok().ayarEtiketiBas()->isVisible() && blok().ayarEtiketiBas()->isEnabled());
    soruOdaginiDenetle(panel, {blok().ayarEtiketiBas(), vazgec}, "onay");
    tikla(blok().ayarEtiketiBas());
    BEKLE_DOGRU(sihirbaz->durum().ayarAsamasi() == AyarAsamasi::secim && blok().harf(0)->isVisible() &&
                blok().harf(0)->isEnabled());
    std::vector<QPushButton*> secenekler{tekrar, vazgec};
    for (int i = 0; i < 5; ++i)
        secenekler.push_back(blok().harf(i));
    soruOdaginiDenetle(panel, secenekler, "harf");
    tikla(tekrar);
    BEKLE_DOGRU(sihirbaz->durum().ayarAsamasi() == AyarAsamasi::onay && blok().ayarEtiketiBas()->isVisible());
    soruOdaginiDenetle(panel, {blok().ayarEtiketiBas(), vazgec}, "Hiçbiri / tekrar bas");
}

// The calibration's question: a letter stores its darkness, "Hiçbiri / tekrar bas" and "Vazgeç"
// store nothing; each takes away the button that answered.
TEST_F(SihirbazCevapOdagiTesti, AyarEtiketiCevaplariOdagiAyaraDusurmez)
{
    struct Cevap
    {
        const char* ad;
        std::function<QPushButton*()> dugme;
        std::optional<int> koyuluk; // stored by the answer
    };
    const int taban = sihirbaz->durum().profil().koyuluk;
    const std::vector<Cevap> cevaplar{
        {"A harfi", [this] { return blok().harf(0); }, harfeGoreKoyuluk(QStringLiteral("A"), taban)},
        {"Hiçbiri / tekrar bas", [this] { return panelDugmesi(QStringLiteral("ayar-etiketi-tekrar")); }, {}},
        {"Vazgeç", [this] { return panelDugmesi(QStringLiteral("ayar-etiketi-vazgec")); }, {}},
    };
    for (const Cevap& c : cevaplar) {
        SCOPED_TRACE(c.ad);
        secimSorusunaGel();
        QPushButton* dugme = c.dugme();
        tikla(dugme);
        BEKLE_DOGRU(!dugme->isVisible());
        if (c.koyuluk) {
            BEKLE_DOGRU(kayitli && yaziciProfiliOku(*kayitli).koyuluk == *c.koyuluk);
        }
        basibosTuslar(c.ad);
        if (blok().findChild<QPushButton*>(QStringLiteral("ayar-etiketi-vazgec"))->isVisible())
            tikla(panelDugmesi(QStringLiteral("ayar-etiketi-vazgec")));
        BEKLE_DOGRU(!sihirbaz->durum().ayarAsamasi());
    }
}

} // namespace
} // namespace nuvelo::test
