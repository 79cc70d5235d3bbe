// The restore dialog in file mode, offscreen: the clerk's road (copy by hand, another shipment,
// restore, restart on the older data), a refused file named in red, and "Vazgeç" in the question.
#include "backups/ekran/geri_yukleme_penceresi.h"
#include "backups/yedek_servisi.h"
#include "backups/yedek_yardimci.h"
#include "core/ekran/tema.h"
#include "ortak/ekran_yardimci.h"
#include "platform/duzenli_dosya.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <sys/stat.h>

namespace nuvelo::test {
namespace {

template <typename T> QCoro::Task<T> hazir(T deger)
{
    co_return deger;
}

QDialog* onayPenceresi()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("geri-yukleme-onayi") && w->isVisible())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

class GeriYuklemePenceresiTesti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ekranOrtaminiHazirla();
        gonderiEkle(g.ac(), QStringLiteral("ÖZEL KARGO"));
    }

    std::unique_ptr<GeriYuklemePenceresi> pencere(std::optional<QString> secilecek)
    {
        auto p = std::make_unique<GeriYuklemePenceresi>(
            *g.servis, g.dizin.path(),
            GeriYuklemeIslemleri{.dosyaSec = [secilecek](QWidget*) { return hazir(secilecek); },
                                 .onayla = {},
                                 .yenidenBaslat = [this] { ++yenidenBaslatma; }});
        tema::uygula(p.get());
        p->show();
        return p;
    }

    GeciciVeritabani g;
    int yenidenBaslatma = 0;
};

TEST_F(GeriYuklemePenceresiTesti, ElleAlinanYedekGeriYuklenirProgramEskiVeriyleAcilir)
{
    const QString kopya = g.dizin.filePath(QStringLiteral("USB/Nuvelo_Yedek_Merkez.db"));
    bekle(YedekServisi(*g.servis).yedegiKaydet(kopya));
    gonderiEkle(*g.servis, QStringLiteral("ŞAHİN GIDA"));
    ASSERT_EQ(gonderiSayisi(g.yol), 2);

    auto p = pencere(kopya);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Yedekten geri yükle"));
    EXPECT_TRUE(p->findChild<QLabel*>(QStringLiteral("geri-yukleme-aciklama"))
                    ->text()
                    .startsWith(QStringLiteral(
                        "Önceki bilgisayarınızdaki kayıt ve rehberi bir yedek dosyasından (.db)")));
    p->dosyaDugmesi()->click();
    BEKLE_DOGRU(onayPenceresi());
    QDialog* onay = onayPenceresi();
    EXPECT_EQ(onay->windowTitle(), QStringLiteral("Geri yüklensin mi?"));
    bool metinVar = false;
    for (QLabel* l : onay->findChildren<QLabel*>())
        metinVar = metinVar ||
                   l->text() == QStringLiteral(
                                    "Seçilen dosyadaki yedeği geri yüklenecek. Şu anki kayıtlarınızın yedeği "
                                    "önce alınır, sonra bu yedekle DEĞİŞTİRİLİR ve program yeniden açılır.");
    EXPECT_TRUE(metinVar);
    QTest::qWait(20);
    EXPECT_TRUE(onay->grab().save(ciktiDizini() + QStringLiteral("/geri-yukleme-onayi.png")));
    onay->findChild<QPushButton*>(QStringLiteral("onay-geri-yukle"))->click();

    BEKLE_DOGRU(yenidenBaslatma == 1);
    EXPECT_FALSE(p->hataMetni());
    // The restarted program opens the restored file: the later shipment is gone.
    g.ac();
    EXPECT_EQ(gonderenler(g.yol), QStringList{QStringLiteral("ÖZEL KARGO")});
    // And the data before the restore is kept in a copy of its own.
    const QStringList onceki =
        QDir(YedekServisi(*g.servis).yedekKlasoru()).entryList({QStringLiteral("manuel_*.db")});
    ASSERT_EQ(onceki.size(), 1);
    EXPECT_EQ(gonderiSayisi(QDir(YedekServisi(*g.servis).yedekKlasoru()).filePath(onceki[0])), 2);
}

// A text file, a named pipe that would hold the read (and the busy dialog) for ever, and a backup
// whose price a foreign tool wrote in words: its message names the shipment and the column.
TEST_F(GeriYuklemePenceresiTesti, ReddedilenDosyaKirmiziYazilirHicbirSeyDegismez)
{
    const QString metin = g.dizin.filePath(QStringLiteral("notlar.db"));
    dosyaYaz(metin, "Bu bir veritabanı değil");
    const QString kanal = g.dizin.filePath(QStringLiteral("kanal.db"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(kanal).constData(), 0600), 0);
    const QString yaziliUcret = g.dizin.filePath(QStringLiteral("USB/yazili_ucret.db"));
    bekle(YedekServisi(*g.servis).yedegiKaydet(yaziliUcret));
    sqlite::Baglanti(yaziliUcret, sqlite::Baglanti::Kip::OkuYaz)
        .calistir("UPDATE gonderiler SET ucret = 'yüz elli'");
    const struct
    {
        QString yol;
        QString mesaj;
        const char* resim;
    } satirlar[] = {
        {metin, QStringLiteral("Seçilen dosya bir Nuvelo yedeği değil."), "geri-yukleme-penceresi-hata.png"},
        {kanal, duzenliDosyaDegilMesaji, nullptr},
        {yaziliUcret,
         QStringLiteral("Yedek geri yüklenemedi: 000001 numaralı gönderinin “ucret” sütunundaki “yüz elli” "
                        "bir sayı değil."),
         "geri-yukleme-penceresi-okunamayan-deger.png"},
    };
    for (const auto& s : satirlar) {
        SCOPED_TRACE(s.yol.toStdString());
        auto p = pencere(s.yol);
        EXPECT_FALSE(p->hataEtiketi()->isVisible());
        p->dosyaDugmesi()->click();
        BEKLE_DOGRU(onayPenceresi());
        onayPenceresi()->findChild<QPushButton*>(QStringLiteral("onay-geri-yukle"))->click();
        BEKLE_DOGRU(p->hataMetni().has_value() && !p->mesgul());
        EXPECT_EQ(*p->hataMetni(), s.mesaj);
        EXPECT_TRUE(p->hataEtiketi()->isVisible());
        EXPECT_EQ(p->hataEtiketi()->text(), s.mesaj);
        // Said inside the dialog, over none of its buttons, as every dialog says a refusal.
        EXPECT_EQ(icindeDugmelereBinmeden(p.get(), p->hataEtiketi()).toStdString(), "");
        EXPECT_TRUE(p->kapatDugmesi()->isEnabled());
        EXPECT_EQ(yenidenBaslatma, 0);
        EXPECT_TRUE(g.servis->veritabani().acikMi());
        QTest::qWait(20);
        if (s.resim) {
            EXPECT_TRUE(p->grab().save(ciktiDizini() + QLatin1Char('/') + QLatin1String(s.resim)));
            // The smallest window and a wide one: the message wraps and stays whole.
            for (const QSize boyut : {QSize(760, 480), QSize(1400, 480)}) {
                p->resize(boyut);
                QTest::qWait(20);
                EXPECT_TRUE(p->grab().save(
                    ciktiDizini() +
                    QStringLiteral("/%1-%2.png").arg(QLatin1String(s.resim).chopped(4)).arg(boyut.width())));
            }
        }
        p->kapatDugmesi()->click();
        EXPECT_FALSE(p->isVisible());
    }
}

TEST_F(GeriYuklemePenceresiTesti, VazgecVeDosyaSecilmeyinceHicbirSeyOlmaz)
{
    const QString kopya = g.dizin.filePath(QStringLiteral("kopya.db"));
    bekle(YedekServisi(*g.servis).yedegiKaydet(kopya));
    auto p = pencere(kopya);
    p->dosyaDugmesi()->click();
    BEKLE_DOGRU(onayPenceresi());
    onayPenceresi()->findChild<QPushButton*>(QStringLiteral("onay-vazgec"))->click();
    BEKLE_DOGRU(!onayPenceresi());
    QTest::qWait(20);
    EXPECT_FALSE(p->mesgul());
    EXPECT_EQ(yenidenBaslatma, 0);
    EXPECT_TRUE(g.servis->veritabani().acikMi());

    auto bos = pencere(std::nullopt);
    QCoro::waitFor(bos->dosyadanGeriYukle());
    EXPECT_FALSE(onayPenceresi());
    EXPECT_TRUE(g.servis->veritabani().acikMi());
}

} // namespace
} // namespace nuvelo::test
