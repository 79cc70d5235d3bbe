// The lists page on the offscreen platform: cards, new list, removing a shipment, deleting,
// cutting through the dialog (a double press opens one dialog) and the cut list's card.
#include "core/bicimlendirici.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/tarih_araligi_dugmesi.h"
#include "core/ekran/tema.h"
#include "lists/ekran/liste_pencereleri.h"
#include "lists/ekran/teslim_listeleri_ekrani.h"
#include "lists/teslim_listesi_deposu.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/kilitli_defter.h"
#include "ortak/veritabani_yardimci.h"
#include "print/baski_servisi.h"
#include "shipments/gonderi_deposu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// Fixture that gives each test its own book, output folder, print service and window. The order is
// SetUp, then any rows the test writes, then sayfaAc; bul, tikla and resimKaydet go through
// pencere and need it to exist. Members are destroyed in reverse order, so the window goes before
// the service, the font catalogue and the database its page was built on. The helpers are public
// because table-driven tests call them through a ListelerEkrani& from lambdas, where protected
// members could not be reached.
class ListelerEkrani : public ::testing::Test
{
public:
    void SetUp() override
    {
        ekranOrtaminiHazirla();
        vt = &db.ac();
        // PDF output lands under the temporary folder, which lets a test count the files there.
        // The file opener is replaced by a coroutine that finishes at once, so printing to PDF
        // starts no viewer.
        servis.belgelerKlasoruBulucuAyarla([this] { return belgeler.path(); });
        servis.dosyaAciciAyarla([](QString) -> QCoro::Task<> { co_return; });
    }

    // Opens the page in a new window and returns it. The page is a child of that window, so the
    // pointer owns nothing and dies when pencere is reset or replaced. Loading is not finished on
    // return: callers wait until durum().yukleniyor() is false before they look at cards. Lists
    // and shipments are written before the call so that the first load finds them.
    TeslimListeleriEkrani* sayfaAc(const Ayarlar& ayarlar)
    {
        pencere = std::make_unique<QWidget>();
        tema::uygula(pencere.get());
        pencere->resize(1100, 900);
        auto* duzen = new QVBoxLayout(pencere.get());
        // The callback raises rozet each time the page calls it, which lets a test tell that a
        // change was reported once and not twice.
        auto* sayfa = new TeslimListeleriEkrani(
            *vt, ayarlar, katalog, servis, QStringLiteral("DENEME ŞUBESİ"), [this] { ++rozet; },
            pencere.get());
        duzen->addWidget(sayfa);
        pencere->show();
        return sayfa;
    }

    // The element shown under that key (a rebuilt card leaves its old, hidden copy until the
    // event loop deletes it).
    template <typename T = QWidget> T* bul(const QString& anahtar) const
    {
        // The search is recursive, so it also reaches the page's dialogs, which hang below
        // pencere. A null result means that nothing visible carries the key now; tests use that
        // both to wait for a widget to appear and to wait for it to go. Call it again after a
        // rebuild instead of keeping the pointer.
        for (T* w : pencere->findChildren<T*>(anahtar))
            if (w->isVisible())
                return w;
        return nullptr;
    }

    // Sends a real left click to the visible button with that key. The ASSERT leaves this function
    // alone: if the button is missing the failure is recorded, but the calling test runs on, so a
    // later wait may fail as a consequence.
    void tikla(const QString& anahtar) const
    {
        QAbstractButton* d = bul<QAbstractButton>(anahtar);
        ASSERT_TRUE(d) << anahtar.toStdString();
        QTest::mouseClick(d, Qt::LeftButton);
    }

    void resimKaydet(const QString& ad) const
    {
        // Pending events run first, so layout changes and repaints already queued are in the
        // picture. The pictures are for looking at; no test here compares them.
        QApplication::processEvents();
        pencere->grab().save(QDir(ciktiDizini()).filePath(ad + QStringLiteral(".png")));
    }

    GeciciVeritabani db;
    VeritabaniServisi* vt = nullptr;
    // Members are initialised before SetUp runs, so the screen environment has to be prepared here
    // as well before the fonts are loaded. SetUp prepares it a second time, which means
    // ekranOrtaminiHazirla must stay callable more than once.
    YaziTipiKatalogu katalog = [] {
        ekranOrtaminiHazirla();
        return yaziTipleriniYukle();
    }();
    QTemporaryDir belgeler;
    BaskiServisi servis{std::nullopt};
    std::unique_ptr<QWidget> pencere;
    int rozet = 0;
};

} // namespace

// Starts from an empty book and goes through the new-list dialog by keyboard. The create button is
// checked for its enabled state but not clicked: Return in the name field has to confirm in the
// same way.
TEST_F(ListelerEkrani, BosSayfaVeYeniListe)
{
    auto* sayfa = sayfaAc(varsayilanAyarlar());
    BEKLE_DOGRU(!sayfa->durum().yukleniyor());
    // A snapshot of the labels present after loading, hidden ones included. The pointers are good
    // until the page rebuilds its cards, so metinVar is used before the first click and not after
    // it.
    const QList<QLabel*> etiketler = pencere->findChildren<QLabel*>();
    auto metinVar = [&](const QString& metin) {
        return std::any_of(etiketler.begin(), etiketler.end(), [&](QLabel* l) { return l->text() == metin; });
    };
    EXPECT_TRUE(metinVar(QStringLiteral("0 açık liste")));
    EXPECT_TRUE(metinVar(QStringLiteral("Bu tarih aralığında kesilmiş liste yok.")));
    resimKaydet(QStringLiteral("listeler_bos"));

    tikla(QStringLiteral("liste-yeni"));
    BEKLE_DOGRU(bul<QLineEdit>(QStringLiteral("yeni-liste-ad")));
    auto* alan = bul<QLineEdit>(QStringLiteral("yeni-liste-ad"));
    auto* olustur = bul<QPushButton>(QStringLiteral("yeni-liste-olustur"));
    EXPECT_FALSE(olustur->isEnabled());
    // Typing shows two separate steps: the field turns letters to Turkish capitals at once (i
    // becomes İ) but keeps the spaces, while the saved name has them trimmed. "  izmir " is shown
    // as "  İZMİR " and stored as "İZMİR".
    QTest::keyClicks(alan, QStringLiteral("  izmir "));
    EXPECT_EQ(alan->text(), QStringLiteral("  İZMİR "));
    EXPECT_TRUE(olustur->isEnabled());
    QTest::keyClick(alan, Qt::Key_Return);
    BEKLE_DOGRU(sayfa->durum().acikListeler().size() == 1);
    EXPECT_EQ(sayfa->durum().acikListeler().first().ad, QStringLiteral("İZMİR"));
    EXPECT_EQ(rozet, 1);
    // The state's list and the card on screen are waited for separately, because the widget may be
    // built after the state has changed.
    BEKLE_DOGRU(bul(QStringLiteral("acik-liste-%1").arg(sayfa->durum().acikListeler().first().id)));
    // An empty list cannot be cut.
    EXPECT_FALSE(
        bul<QPushButton>(QStringLiteral("liste-kes-%1").arg(sayfa->durum().acikListeler().first().id))
            ->isEnabled());
}

// Follows two lists through the page. ANKARA gets three shipments and BURSA one. Taking one out of
// ANKARA leaves two there; deleting BURSA frees its single shipment; the cut then covers the two
// still in ANKARA. The later expectations depend on these counts, so a change to the set-up moves
// them too.
TEST_F(ListelerEkrani, IcerikCikarSilVeKes)
{
    const TeslimListesi liste = TeslimListesiDeposu(*vt).listeOlustur(QStringLiteral("ANKARA"));
    const TeslimListesi silinecek = TeslimListesiDeposu(*vt).listeOlustur(QStringLiteral("BURSA"));
    QList<qint64> gonderiler;
    for (const QString& ad :
         {QStringLiteral("ÖZEL KARGO"), QStringLiteral("ÇİÇEKÇİ İLKNUR"), QStringLiteral("GÜNEŞ TEKSTİL")})
        gonderiler << GonderiDeposu(*vt).gonderiKaydet(ornekGonderi(ad), liste.id).id.value();
    GonderiDeposu(*vt).gonderiKaydet(ornekGonderi(), silinecek.id);
    // Yesterday's left-over: amber.
    vt->veritabani().calistir(QStringLiteral("UPDATE teslim_listeleri SET acilis = ? WHERE id = ?"),
                              {QStringLiteral("2025-01-02T09:15:00.000"), silinecek.id});
    // The PDF printer makes the cut leave a file that can be counted. With MasrafModu::kargo the
    // cut dialog has no expense field of its own, so it reports the shipments without an expense
    // instead.
    auto* sayfa =
        sayfaAc(varsayilanAyarlar().kopyala({.fisYazici = pdfYazicisi, .masrafModu = MasrafModu::kargo}));
    BEKLE_DOGRU(!sayfa->durum().yukleniyor());
    // BURSA's opening time was moved back to an earlier day, so it carries the left-over mark. The
    // heading still counts it among the open lists: two open, one of them left over.
    EXPECT_TRUE(bul(QStringLiteral("liste-kalmis-%1").arg(silinecek.id)));
    const QList<QLabel*> etiketler = pencere->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(etiketler.begin(), etiketler.end(), [](QLabel* l) {
        return l->text() == QStringLiteral("2 açık liste · 1 tanesi dünden kalmış");
    }));

    tikla(QStringLiteral("liste-ic-%1").arg(liste.id));
    BEKLE_DOGRU(bul(QStringLiteral("liste-cikar-%1").arg(gonderiler[2])));
    resimKaydet(QStringLiteral("listeler_acik"));
    tikla(QStringLiteral("liste-cikar-%1").arg(gonderiler[2]));
    // The absence of the removed row would also hold while the card shows no lines at all, for
    // example during a rebuild. Asking for a remaining row as well makes the wait end on the
    // finished card.
    BEKLE_DOGRU(!bul(QStringLiteral("liste-cikar-%1").arg(gonderiler[2])) &&
                bul(QStringLiteral("liste-cikar-%1").arg(gonderiler[1])));
    // ANKARA was created first but stands last: BURSA's opening time lies further back, and the
    // open lists come with the oldest opening first. The count has fallen from 3 to 2.
    EXPECT_EQ(sayfa->durum().acikListeler().last().id, liste.id);
    EXPECT_EQ(sayfa->durum().acikListeler().last().gonderiSayisi, 2);

    // Delete with confirmation: the shipment stays, in no list.
    tikla(QStringLiteral("liste-sil-%1").arg(silinecek.id));
    BEKLE_DOGRU(bul<QPushButton>(QStringLiteral("liste-sil-onay")));
    tikla(QStringLiteral("liste-sil-onay"));
    BEKLE_DOGRU(sayfa->durum().acikListeler().size() == 1);
    // Two shipments are now in no list: the one taken out of ANKARA and the one BURSA held. A
    // smaller number would mean that deleting the list took its shipment along.
    EXPECT_EQ(
        tekDeger(vt->veritabani(), QStringLiteral("SELECT COUNT(*) FROM gonderiler WHERE liste_id IS NULL"))
            .toInt(),
        2);

    // Cut: a double press opens one dialog.
    QPointer<QPushButton> kes = bul<QPushButton>(QStringLiteral("liste-kes-%1").arg(liste.id));
    // The first click may rebuild the card and delete the button. QPointer turns null in that
    // case, so the test stops here instead of sending the second click to a dead object.
    ASSERT_TRUE(kes);
    QTest::mouseClick(kes, Qt::LeftButton);
    ASSERT_TRUE(kes);
    QTest::mouseClick(kes, Qt::LeftButton);
    BEKLE_DOGRU(bul<QLineEdit>(QStringLiteral("kes-aciklama")));
    // Gives a second dialog, if the second press had queued one, the chance to appear before the
    // dialogs are counted. The count takes hidden dialogs too, so it is stricter than a search
    // through bul.
    QApplication::processEvents();
    EXPECT_EQ(pencere->findChildren<ListeKesmePenceresi*>().size(), 1);
    EXPECT_FALSE(bul<QPushButton>(QStringLiteral("liste-kes-%1").arg(liste.id))->isEnabled());
    // Neither remaining shipment has an expense, so the fee reads as not entered and the warning
    // speaks of 2 shipments. The one removed earlier must not be counted.
    EXPECT_TRUE(
        bul<QLabel>(QStringLiteral("kes-ucret"))->text().startsWith(QStringLiteral("Ücret: girilmemiş")));
    EXPECT_TRUE(
        bul<QLabel>(QStringLiteral("kes-eksik-masraf"))->text().startsWith(QStringLiteral("2 gönderinin")));
    EXPECT_FALSE(bul(QStringLiteral("kes-masraf")));
    QTest::keyClicks(bul<QLineEdit>(QStringLiteral("kes-aciklama")), QStringLiteral(" 34 ABC 123 "));
    pencere->findChild<ListeKesmePenceresi*>()->grab().save(
        QDir(ciktiDizini()).filePath(QStringLiteral("listeler_kes_penceresi.png")));
    tikla(QStringLiteral("kes-onay"));
    // The cut list can be in the state while the page is still at work. Waiting for mesgul() to
    // end as well keeps the file count below from being taken too early.
    BEKLE_DOGRU(sayfa->durum().kesilmisListeler().size() == 1 && !sayfa->durum().mesgul());
    EXPECT_TRUE(sayfa->durum().acikListeler().isEmpty());
    EXPECT_EQ(QDir(belgeler.filePath(QStringLiteral("Nuvelo/PDF Çıktıları"))).entryList(QDir::Files).size(),
              1);
    BEKLE_DOGRU(bul(QStringLiteral("kesilen-liste-%1").arg(liste.id)));
    // The note was typed with a space at each end and is stored trimmed.
    EXPECT_EQ(sayfa->durum().kesilmisListeler().first().aciklama, QStringLiteral("34 ABC 123"));
    tikla(QStringLiteral("liste-ic-%1").arg(liste.id));
    BEKLE_DOGRU(sayfa->durum().acikMi(liste.id));
    resimKaydet(QStringLiteral("listeler_kesilmis"));
}

// Builds the cut dialog by itself, without page or database, to check how the typed expense is
// read and added. Item a carries 100 and item b nothing, so the fee is 100 plus what is typed:
// 1.250,50 gives 1.350,50 and 12,5 gives 112,50.
TEST_F(ListelerEkrani, KesmePenceresiMasrafDenetimi)
{
    ekranOrtaminiHazirla();
    TeslimListesi l;
    l.ad = QStringLiteral("ANKARA");
    ListeKalemi a, b;
    a.masraf = 100;
    ListeKesmePenceresi p(l, {a, b}, true, true);
    auto* masraf = p.findChild<QLineEdit*>(QStringLiteral("kes-masraf"));
    auto* onay = p.findChild<QPushButton*>(QStringLiteral("kes-onay"));
    auto* ucret = p.findChild<QLabel*>(QStringLiteral("kes-ucret"));
    // One typed text and what must follow from it. For text that is refused ucret is null, and the
    // loop compares the expense and the fee label for accepted rows alone.
    struct Satir
    {
        const char* girilen;
        bool gecerli;
        std::optional<double> masraf;
        const char* ucret;
    };
    // Numbers are in Turkish form, with a dot for thousands and a comma for decimals, and a
    // trailing "TL" is accepted. An empty field is valid and means no expense, which differs from
    // an expense of 0. Negative numbers and words disable the confirm button.
    for (const Satir& s : std::vector<Satir>{{"", true, std::nullopt, "Ücret: 100 ₺"},
                                             {"1.250,50", true, 1250.5, "Ücret: 1.350,50 ₺"},
                                             {"12,5 TL", true, 12.5, "Ücret: 112,50 ₺"},
                                             {"-5", false, std::nullopt, nullptr},
                                             {"abc", false, std::nullopt, nullptr}}) {
        SCOPED_TRACE(s.girilen);
        // setText emits textChanged but not textEdited, so a check in the dialog hung on
        // textEdited would not run here.
        masraf->setText(QString::fromUtf8(s.girilen));
        EXPECT_EQ(onay->isEnabled(), s.gecerli);
        if (s.gecerli) {
            EXPECT_EQ(p.bilgi().masraf, s.masraf);
            EXPECT_EQ(ucret->text(), QString::fromUtf8(s.ucret));
        }
    }
    // With the list's own expense field the missing line expenses are no warning.
    EXPECT_FALSE(p.findChild<QLabel*>(QStringLiteral("kes-eksik-masraf"))->isVisibleTo(&p));
}

TEST_F(ListelerEkrani, KesilmisListelerDonemDenetimiyle)
{
    // One list cut at the start of the month, one cut two months ago: the page opens on this month
    // up to today and finds only the first; "Son 30 gün" or "Geçen ay" are chosen from the shared
    // period control, which offers no "Tümü".
    const QDate bugun = QDate::currentDate();
    TeslimListesiDeposu depo(*vt);
    // Makes a list, puts one shipment in it and cuts it at the given moment, returning its id. The
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value.
    const auto kes = [&](const QString& ad, const QDateTime& kesilis) {
        const TeslimListesi l = depo.listeOlustur(ad);
        GonderiDeposu(*vt).gonderiKaydet(ornekGonderi(), l.id);
        EXPECT_TRUE(depo.listeKes(l.id, QString(), std::nullopt, kesilis, depo.listeGonderileriGetir(l.id)));
        return l.id;
    };
    // Midnight on the first is the earliest moment of the period, so the test also checks that the
    // period includes its own start. It is never in the future, even when the test runs on the
    // first of a month.
    const qint64 buAy =
        kes(QStringLiteral("İZMİR"), QDateTime(QDate(bugun.year(), bugun.month(), 1), QTime(0, 0)));
    // Two calendar months back lies outside both this month and the previous one: on 31 March it
    // gives 31 January.
    const qint64 eski = kes(QStringLiteral("VAN"), QDateTime(bugun.addMonths(-2), QTime(12, 0)));

    auto* sayfa = sayfaAc(varsayilanAyarlar());
    BEKLE_DOGRU(!sayfa->durum().yukleniyor());
    const TarihAraligi beklenen{QDate(bugun.year(), bugun.month(), 1), bugun};
    EXPECT_EQ(sayfa->durum().aralik(), beklenen);
    TarihAraligiDugmesi* donem = sayfa->donemDugmesi();
    ASSERT_TRUE(donem && donem->isVisible());
    EXPECT_EQ(donem->etiket(), QStringLiteral("Bu ay · ") + beklenen.metin());
    EXPECT_TRUE(bul(QStringLiteral("kesilen-liste-%1").arg(buAy)));
    EXPECT_FALSE(bul(QStringLiteral("kesilen-liste-%1").arg(eski)));

    donem->menuyuAc();
    BEKLE_DOGRU(donem->acikSecici());
    EXPECT_FALSE(donem->acikSecici()->findChild<QPushButton*>(QStringLiteral("donem-tumu")));
    resimKaydet(QStringLiteral("listeler_donem_menusu"));
    QTest::mouseClick(donem->acikSecici()->findChild<QPushButton*>(QStringLiteral("donem-gecenAy")),
                      Qt::LeftButton);
    // The period can change before its lists have arrived, so the end of loading is part of the
    // condition. The old card is then waited for separately, as the widgets may follow the state
    // later.
    BEKLE_DOGRU(sayfa->durum().donem() == TarihFiltresi::gecenAy && !sayfa->durum().yukleniyor());
    BEKLE_DOGRU(!bul(QStringLiteral("kesilen-liste-%1").arg(buAy)));
    // The button survives the rebuilt body and names the new period.
    EXPECT_EQ(sayfa->donemDugmesi()->etiket(),
              QStringLiteral("Geçen ay · ") + donemAraligi(TarihFiltresi::gecenAy).metin());
    EXPECT_TRUE(sayfa->donemDugmesi()->isVisible());
    resimKaydet(QStringLiteral("listeler_donem"));
}

// A shipment of an open list whose time does not read: the page names it above the cards before
// the list is opened, the card counts only the shipments its lines show, the list's other shipments
// show; cutting is refused with its number inside the cut dialog, since a cut list must hold every
// shipment.
TEST_F(ListelerEkrani, OkunamayanTarihliGonderiDigerleriniGizlemezKesimiDurdurur)
{
    const TeslimListesi liste = TeslimListesiDeposu(*vt).listeOlustur(QStringLiteral("ANKARA"));
    QList<qint64> gonderiler;
    int adet = 1;
    for (const QString& ad :
         {QStringLiteral("ÖZEL KARGO"), QStringLiteral("ÇİÇEKÇİ İLKNUR"), QStringLiteral("GÜNEŞ TEKSTİL")}) {
        Gonderi g = ornekGonderi(ad);
        g.adet = adet++;
        gonderiler << GonderiDeposu(*vt).gonderiKaydet(g, liste.id).id.value();
    }
    // The time is spoiled by SQL after saving, since its hour "xx" is not something the normal
    // saving path would be asked to write. It happens before the page opens, so the first load
    // already meets the unreadable row.
    vt->veritabani().calistir(
        QStringLiteral("UPDATE gonderiler SET tarih = '2026-12-17Txx:00:00.000' WHERE id = ?"),
        {gonderiler[1]});
    const QString beklenenNot =
        QStringLiteral("1 kayıt okunamadı: %1. Bu kayıtlar liste sayımlarına dahil değildir.")
            .arg(altiHane(gonderiler[1]));
    auto* sayfa = sayfaAc(varsayilanAyarlar().kopyala({.fisYazici = pdfYazicisi}));
    BEKLE_DOGRU(!sayfa->durum().yukleniyor() && bul(QStringLiteral("acik-liste-%1").arg(liste.id)));
    // Collects the page's passing notices from here on. The unreadable record has to be told by
    // the standing note and, later, inside the cut dialog; the list must therefore stay empty
    // through both.
    QStringList bildirimler;
    QObject::connect(&sayfa->durum(), &TeslimListeleriEkraniDurumu::bildirim,
                     [&](const QString& metin, bool) { bildirimler << metin; });

    // Closed card: "1 + 3" pieces of the two that read, and the notice above the card.
    auto* kart = bul(QStringLiteral("acik-liste-%1").arg(liste.id));
    const QList<QLabel*> kartYazilari = kart->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(kartYazilari.begin(), kartYazilari.end(),
                            [](QLabel* l) { return l->text() == QStringLiteral("2 gönderi · 4 parça"); }));
    auto* ustNot = bul<QLabel>(QStringLiteral("okunamayanNotu"));
    ASSERT_TRUE(ustNot);
    EXPECT_EQ(ustNot->text(), beklenenNot);
    // Both points are turned into window coordinates, since the note and the card may have
    // different parents. The note's lower edge has to lie above the card's upper edge.
    EXPECT_LT(ustNot->mapTo(pencere.get(), QPoint(0, ustNot->height())).y(),
              kart->mapTo(pencere.get(), QPoint()).y());

    tikla(QStringLiteral("liste-ic-%1").arg(liste.id));
    BEKLE_DOGRU(bul(QStringLiteral("liste-cikar-%1").arg(gonderiler[0])));
    EXPECT_TRUE(bul(QStringLiteral("liste-cikar-%1").arg(gonderiler[2])));
    EXPECT_FALSE(bul(QStringLiteral("liste-cikar-%1").arg(gonderiler[1])));
    // More than one widget can carry this key, including hidden copies from before a rebuild. Each
    // visible one must say the same text.
    for (QLabel* not_ : pencere->findChildren<QLabel*>(QStringLiteral("okunamayanNotu"))) {
        if (not_->isVisible()) {
            EXPECT_EQ(not_->text(), beklenenNot);
        }
    }
    EXPECT_TRUE(bildirimler.isEmpty()) << bildirimler.join(u'\n').toStdString();
    resimKaydet(QStringLiteral("listeler_okunamayan"));
    for (const QSize boyut : {QSize(760, 480), QSize(1400, 900)}) {
        pencere->resize(boyut);
        // Waits until the window has really taken the new width, so the picture does not show the
        // layout of the previous size.
        BEKLE_DOGRU(pencere->width() == boyut.width());
        resimKaydet(QStringLiteral("listeler_okunamayan_%1").arg(boyut.width()));
    }

    // The cut dialog says inside why it cannot cut, at its opening and at each try; nothing is cut.
    const QString neden = QStringLiteral("Hata: 1 kayıt okunamadı: %1").arg(altiHane(gonderiler[1]));
    tikla(QStringLiteral("liste-kes-%1").arg(liste.id));
    BEKLE_DOGRU(bul<QLineEdit>(QStringLiteral("kes-aciklama")));
    QWidget* kesme = bul<QLineEdit>(QStringLiteral("kes-aciklama"))->window();
    BEKLE_DOGRU(cubukMetni(gosterilenMesaj(kesme)) == neden);
    // The message from the opening is closed before confirming. It has the same text as the next
    // one, so if it stayed, the wait below would be met without the second try having answered.
    mesajiKapat(kesme);
    tikla(QStringLiteral("kes-onay"));
    BEKLE_DOGRU(cubukMetni(gosterilenMesaj(kesme)) == neden);
    EXPECT_TRUE(bildirimler.isEmpty()) << bildirimler.join(u'\n').toStdString();
    // A dialog that is still writing refuses Esc, so the key is sent after the attempt has ended.
    BEKLE_DOGRU(!dynamic_cast<KaydedenPencere*>(kesme)->kaydediliyor());
    QTest::keyClick(kesme, Qt::Key_Escape);
    BEKLE_DOGRU(!bul(QStringLiteral("kes-aciklama")) && !sayfa->durum().mesgul());
    EXPECT_TRUE(tekDeger(vt->veritabani(),
                         QStringLiteral("SELECT kesilis FROM teslim_listeleri WHERE id = ?"), {liste.id})
                    .isNull());
}

// Another program holds the book's write lock: every action of the page waits for it on a worker,
// the window keeps handling events (never for the length of the lock wait), and the clerk reads in Turkish
// what did not happen and why; nothing is lost, and SQLite's own words are shown nowhere.
// A shipment of a cut list whose time stopped reading after the cut: the cut card counts what
// reads, as an open card does, and the notice above the cards names it in the same words.
TEST_F(ListelerEkrani, KesilmisListedeOkunamayanGonderiSayilmazAdiyorlaSoylenir)
{
    TeslimListesiDeposu depo(*vt);
    const TeslimListesi liste = depo.listeOlustur(QStringLiteral("KARŞIYAKA AKŞAM SEFERİ"));
    QList<qint64> gonderiler;
    for (int adet = 1; adet <= 3; ++adet) {
        Gonderi g = ornekGonderi(QStringLiteral("ÇİÇEKÇİ İLKNUR ÖZGÜR KARGO VE TAŞIMACILIK %1").arg(adet));
        g.adet = adet;
        gonderiler << GonderiDeposu(*vt).gonderiKaydet(g, liste.id).id.value();
    }
    // The cut comes while all three times still read; with one unreadable the list could not be
    // cut, as the previous test shows. One minute past midnight today puts it in the period the
    // page opens on. The pieces are 1, 2 and 3, so spoiling the second leaves 2 shipments and 4
    // pieces.
    ASSERT_TRUE(depo.listeKes(liste.id, QString(), std::nullopt, QDateTime(QDate::currentDate(), QTime(0, 1)),
                              depo.listeGonderileriGetir(liste.id)));
    vt->veritabani().calistir(
        QStringLiteral("UPDATE gonderiler SET tarih = '2026-12-17Txx:00:00.000' WHERE id = ?"),
        {gonderiler[1]});

    sayfaAc(varsayilanAyarlar());
    BEKLE_DOGRU(bul(QStringLiteral("kesilen-liste-%1").arg(liste.id)));
    const QList<QLabel*> kartYazilari =
        bul(QStringLiteral("kesilen-liste-%1").arg(liste.id))->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(kartYazilari.begin(), kartYazilari.end(),
                            [](QLabel* l) { return l->text() == QStringLiteral("2 gönderi · 4 parça"); }));
    auto* ustNot = bul<QLabel>(QStringLiteral("okunamayanNotu"));
    ASSERT_TRUE(ustNot);
    EXPECT_EQ(ustNot->text(),
              QStringLiteral("1 kayıt okunamadı: %1. Bu kayıtlar liste sayımlarına dahil değildir.")
                  .arg(altiHane(gonderiler[1])));
    for (const QSize boyut : {QSize(760, 480), QSize(1400, 900)}) {
        pencere->resize(boyut);
        BEKLE_DOGRU(pencere->width() == boyut.width());
        resimKaydet(QStringLiteral("listeler_kesilmis_okunamayan_%1").arg(boyut.width()));
    }
}

TEST_F(ListelerEkrani, KilitliDefterdeSayfaCanliKalirVeNedeniniSoyler)
{
    // The book opened by SetUp is let go and opened again with the lock wait used for tests. vt
    // has to take the new service's address before anything else uses it, and pages are opened
    // after that.
    db.servis.reset();
    vt = &db.ac(testKilitBeklemesiMs);
    const TeslimListesi liste = TeslimListesiDeposu(*vt).listeOlustur(QStringLiteral("ANKARA"));
    const qint64 gonderi = GonderiDeposu(*vt).gonderiKaydet(ornekGonderi(), liste.id).id.value();
    const Ayarlar ayarlar = varsayilanAyarlar().kopyala({.fisYazici = pdfYazicisi});
    // One action of the page: what must be on screen before the lock, how to trigger it, and how
    // the notice begins. The text for a locked book follows directly after beklenen.
    struct Durum
    {
        const char* ad;
        bool icerikAcik; // the list's lines shown before the lock
        std::function<void(ListelerEkrani&)> eylem;
        QString beklenen;
    };
    const QString kimlik = QString::number(liste.id);
    const QList<Durum> durumlar{
        {"yenile", false, [](ListelerEkrani& t) { t.tikla(QStringLiteral("liste-yenile")); },
         QStringLiteral("Listeler yenilenemedi: ")},
        {"içerik", false, [&](ListelerEkrani& t) { t.tikla(QStringLiteral("liste-ic-") + kimlik); },
         QStringLiteral("Listenin içeriği okunamadı: ")},
        {"çıkar", true, [&](ListelerEkrani& t) { t.tikla(QStringLiteral("liste-cikar-%1").arg(gonderi)); },
         QStringLiteral("Gönderi listeden çıkarılamadı: ")},
        {"sil", false,
         [&](ListelerEkrani& t) {
             t.tikla(QStringLiteral("liste-sil-") + kimlik);
             // The question has to appear although the book is already locked; the write comes
             // with the confirmation after it.
             BEKLE_DOGRU(t.bul<QPushButton>(QStringLiteral("liste-sil-onay")));
             t.tikla(QStringLiteral("liste-sil-onay"));
         },
         QStringLiteral("Liste silinemedi: ")},
    };
    // The cases share one book. Each action is refused and leaves the data as it was, so the next
    // case again starts from one list with one shipment.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto* sayfa = sayfaAc(ayarlar);
        BEKLE_DOGRU(!sayfa->durum().yukleniyor());
        // The lines are read before the lock is taken, because reading them under it is refused,
        // as the "içerik" case checks. Without them there would be no remove button to press.
        if (d.icerikAcik) {
            tikla(QStringLiteral("liste-ic-") + kimlik);
            BEKLE_DOGRU(bul(QStringLiteral("liste-cikar-%1").arg(gonderi)));
        }
        QStringList bildirimler;
        QObject::connect(&sayfa->durum(), &TeslimListeleriEkraniDurumu::bildirim,
                         [&](const QString& metin, bool) { bildirimler << metin; });
        {
            // The lock lasts for this block. The notice is awaited inside it, so the action meets
            // the lock for its whole attempt; the queries after the block run on the free book.
            KilitliDefter kilit(db.yol);
            CanlilikOlcer olcer;
            d.eylem(*this);
            BEKLE_DOGRU(!bildirimler.isEmpty());
            EXPECT_TRUE(bildirimler.first().startsWith(d.beklenen + kilitliDefterMetni));
            // Measures the longest gap between handled events. If an action waited for the lock on
            // the window's own thread, the gap would grow with that wait.
            EXPECT_LT(olcer.enUzunAraMs(), enUzunIzinliAraMs);
            BEKLE_DOGRU(gosterilenMesaj(pencere.get()));
            EXPECT_FALSE(sqliteMetniGorunuyor());
            if (QByteArray(d.ad) == "çıkar")
                resimKaydet(QStringLiteral("listeler_kilitli"));
        }
        // Nothing changed: the list with its shipment is there, the page still shows it.
        EXPECT_EQ(tekDeger(vt->veritabani(), QStringLiteral("SELECT liste_id FROM gonderiler WHERE id = ?"),
                           {gonderi})
                      .toLongLong(),
                  liste.id);
        EXPECT_EQ(tekDeger(vt->veritabani(), QStringLiteral("SELECT COUNT(*) FROM teslim_listeleri")).toInt(),
                  1);
        EXPECT_EQ(sayfa->durum().acikListeler().size(), 1);
        BEKLE_DOGRU(!sayfa->durum().mesgul());
        // The page is destroyed while bildirimler still exists: the connected lambda holds a
        // reference to it, and it goes out of scope at the end of this round.
        pencere.reset();
    }
}

// The page's dialogs that write, while another program holds the book: the new-list dialog and the
// cut dialog confirmed under the lock, and the cut dialog opened under it (it opens at once rather
// than after the lock's wait). Each says its refusal inside itself, over none of its buttons, and
// not on the page; the window stays live; what was typed stays; once the book is free the same
// dialog writes it.
TEST_F(ListelerEkrani, YazanPencereRettiIcindeDugmelereBinmedenSoyler)
{
    db.servis.reset();
    vt = &db.ac(testKilitBeklemesiMs);
    const TeslimListesi ankara = TeslimListesiDeposu(*vt).listeOlustur(QStringLiteral("ANKARA"));
    const TeslimListesi konya = TeslimListesiDeposu(*vt).listeOlustur(QStringLiteral("KONYA"));
    GonderiDeposu(*vt).gonderiKaydet(ornekGonderi(), ankara.id);
    GonderiDeposu(*vt).gonderiKaydet(ornekGonderi(), konya.id);
    // Builds the check "this list is now among the cut ones". The id is captured by value because
    // the returned function is used long after this call has ended.
    const auto kesildi = [](qint64 id) {
        return [id](const TeslimListeleriEkraniDurumu& d) {
            return std::any_of(d.kesilmisListeler().cbegin(), d.kesilmisListeler().cend(),
                               [id](const TeslimListesi& l) { return l.id == id; });
        };
    };
    struct Durum
    {
        const char* ad;
        bool kilitliAcilir; // the book is held before the dialog opens
        QString acan;       // the page's button that opens the dialog
        QString alanAdi;    // the dialog's field typed into
        QString yazilan;
        QString gorunen;
        QString onayAdi; // the dialog's button that writes
        QString beklenen;
        std::function<bool(const TeslimListeleriEkraniDurumu&)> yazildi;
    };
    // The cases run on the same book and each ends with a successful write. Two filled lists are
    // therefore needed: ANKARA is cut in the second case and is no longer open for the third,
    // which cuts KONYA.
    const QList<Durum> durumlar{
        {"yeni liste", false, QStringLiteral("liste-yeni"), QStringLiteral("yeni-liste-ad"),
         QStringLiteral("izmir"), QStringLiteral("İZMİR"), QStringLiteral("yeni-liste-olustur"),
         QStringLiteral("Liste açılamadı: "),
         [](const TeslimListeleriEkraniDurumu& d) {
             return std::any_of(d.acikListeler().cbegin(), d.acikListeler().cend(),
                                [](const TeslimListesi& l) { return l.ad == QStringLiteral("İZMİR"); });
         }},
        {"kes", false, QStringLiteral("liste-kes-%1").arg(ankara.id), QStringLiteral("kes-aciklama"),
         QStringLiteral("34 ABC 123"), QStringLiteral("34 ABC 123"), QStringLiteral("kes-onay"),
         QStringLiteral("Hata: "), kesildi(ankara.id)},
        {"kilitli defterde kes", true, QStringLiteral("liste-kes-%1").arg(konya.id),
         QStringLiteral("kes-aciklama"), QStringLiteral("06 KNY 42"), QStringLiteral("06 KNY 42"),
         QStringLiteral("kes-onay"), QStringLiteral("Hata: "), kesildi(konya.id)},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto* sayfa = sayfaAc(varsayilanAyarlar().kopyala({.fisYazici = pdfYazicisi}));
        BEKLE_DOGRU(!sayfa->durum().yukleniyor());
        // Name and cut time of all lists in one string, such as "ANKARA|;KONYA|". IFNULL matters:
        // joining text with NULL gives NULL, and GROUP_CONCAT leaves NULLs out, so open lists
        // would drop from the comparison.
        const QString onceki =
            tekDeger(vt->veritabani(), QStringLiteral("SELECT GROUP_CONCAT(ad || '|' || IFNULL(kesilis, ''), "
                                                      "';') FROM teslim_listeleri"))
                .toString();
        std::unique_ptr<KilitliDefter> kilit;
        CanlilikOlcer olcer;
        if (d.kilitliAcilir)
            kilit = std::make_unique<KilitliDefter>(db.yol);
        tikla(d.acan);
        BEKLE_DOGRU(bul<QLineEdit>(d.alanAdi));
        auto* alan = bul<QLineEdit>(d.alanAdi);
        QPointer<QWidget> p = alan->window();
        QTest::keyClicks(alan, d.yazilan);
        // An empty kilit means that the dialog opened on a free book: the lock is taken now and
        // the write tried. In the third case the lock is already held, and the refusal must appear
        // from the opening alone, without the confirm button being pressed.
        if (!kilit) {
            kilit = std::make_unique<KilitliDefter>(db.yol);
            tikla(d.onayAdi);
        }
        BEKLE_DOGRU(gosterilenMesaj(p) != nullptr);
        auto* kaydeden = dynamic_cast<KaydedenPencere*>(p.data());
        ASSERT_NE(kaydeden, nullptr);
        BEKLE_DOGRU(!kaydeden->kaydediliyor());
        QApplication::processEvents();
        QWidget* mesaj = gosterilenMesaj(p);
        EXPECT_EQ(icindeDugmelereBinmeden(p, mesaj).toStdString(), "");
        EXPECT_TRUE(cubukMetni(mesaj).startsWith(d.beklenen + kilitliDefterMetni))
            << cubukMetni(mesaj).toStdString();
        EXPECT_FALSE(gosterilenMesaj(pencere.get())) << "ret sayfada değil pencerede söylenir";
        EXPECT_FALSE(sqliteMetniGorunuyor());
        EXPECT_LT(olcer.enUzunAraMs(), enUzunIzinliAraMs);
        // The case's index serves as its file name, giving listeler_ret_0 to listeler_ret_2. The
        // subtraction needs d to be a reference into durumlar; with a copy it would have no
        // meaning.
        const QString resim = QStringLiteral("listeler_ret_") + QString::number(&d - durumlar.data());
        pencereResmiKaydet(p, sayfa, 760, 480, resim + QStringLiteral("_760"));
        pencereResmiKaydet(p, sayfa, 1400, 900, resim + QStringLiteral("_1400"));
        pencere->resize(1100, 900);
        // Nothing lost: the dialog with what was typed; nothing written.
        ASSERT_TRUE(p && p->isVisible());
        // The field belongs to the dialog, so it is read after the assertion that the dialog is
        // still there.
        EXPECT_EQ(alan->text(), d.gorunen);
        kilit.reset();
        EXPECT_EQ(
            tekDeger(vt->veritabani(), QStringLiteral("SELECT GROUP_CONCAT(ad || '|' || IFNULL(kesilis, "
                                                      "''), ';') FROM teslim_listeleri"))
                .toString(),
            onceki);
        // The same button is pressed again with nothing retyped, so the write must use what the
        // dialog kept through the refusal.
        tikla(d.onayAdi);
        BEKLE_DOGRU(d.yazildi(sayfa->durum()) && !sayfa->durum().mesgul());
        // A dialog that was deleted and one that was merely hidden both count as closed.
        BEKLE_DOGRU(!p || !p->isVisible());
        pencere.reset();
    }
}

// The new-list and cut dialogs confirmed while another program holds the book: each stays open and
// refuses keys (Esc included) until its write answers; refused, it keeps what was typed and writes
// nothing; once the book is free the same dialog writes what it showed, then closes.
TEST_F(ListelerEkrani, YazilirkenPencereAcikKalirYazilaniTutar)
{
    db.servis.reset();
    vt = &db.ac(testKilitBeklemesiMs);
    const TeslimListesi liste = TeslimListesiDeposu(*vt).listeOlustur(QStringLiteral("ANKARA"));
    GonderiDeposu(*vt).gonderiKaydet(ornekGonderi(), liste.id);
    const auto enter = [](QLineEdit* alan) { QTest::keyClick(alan, Qt::Key_Return); };
    // Every list's name and cut time.
    const auto defter = [this] {
        // Compared before and after a refused write. IFNULL keeps lists that are still open in the
        // string, which a NULL cut time would otherwise remove.
        return tekDeger(vt->veritabani(),
                        QStringLiteral("SELECT GROUP_CONCAT(ad || '|' || IFNULL(kesilis, ''), ';') FROM "
                                       "teslim_listeleri"))
            .toString();
    };
    struct Durum
    {
        const char* ad;
        QString acan;    // the page's button that opens the dialog
        QString alanAdi; // the dialog's field typed into
        QString yazilan; // as the clerk types it
        QString gorunen; // as the field shows it
        std::function<void(QLineEdit*)> onayla;
        std::function<bool(const TeslimListeleriEkraniDurumu&)> yazildi;
    };
    // The first case confirms with Return in the field, the second with the button, so both ways
    // are tried. The first leaves a second open list behind; the newest stands last, which is why
    // İZMİR is looked for there.
    const QList<Durum> durumlar{
        {"yeni liste", QStringLiteral("liste-yeni"), QStringLiteral("yeni-liste-ad"), QStringLiteral("izmir"),
         QStringLiteral("İZMİR"), enter,
         [](const TeslimListeleriEkraniDurumu& d) {
             return d.acikListeler().size() == 2 && d.acikListeler().last().ad == QStringLiteral("İZMİR");
         }},
        {"kes", QStringLiteral("liste-kes-%1").arg(liste.id), QStringLiteral("kes-aciklama"),
         QStringLiteral("34 ABC 123"), QStringLiteral("34 ABC 123"),
         [this](QLineEdit*) { tikla(QStringLiteral("kes-onay")); },
         [](const TeslimListeleriEkraniDurumu& d) {
             return d.kesilmisListeler().size() == 1 &&
                    d.kesilmisListeler().first().aciklama == QStringLiteral("34 ABC 123");
         }},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        auto* sayfa = sayfaAc(varsayilanAyarlar().kopyala({.fisYazici = pdfYazicisi}));
        BEKLE_DOGRU(!sayfa->durum().yukleniyor());
        tikla(d.acan);
        BEKLE_DOGRU(bul<QLineEdit>(d.alanAdi));
        auto* alan = bul<QLineEdit>(d.alanAdi);
        QPointer<QWidget> p = alan->window();
        auto* kaydeden = dynamic_cast<KaydedenPencere*>(p.data());
        ASSERT_NE(kaydeden, nullptr);
        QTest::keyClicks(alan, d.yazilan);
        const QString onceki = defter();
        {
            KilitliDefter kilit(db.yol);
            // The write starts and waits for the lock while the next keys arrive. No wait stands
            // between them and the checks, so the dialog is examined while it is still writing: "
            // X" must not reach the field and Esc must not close it.
            d.onayla(alan);
            QTest::keyClicks(alan, QStringLiteral(" X"));
            QTest::keyClick(alan, Qt::Key_Escape);
            ASSERT_TRUE(p && p->isVisible()) << "yazılırken pencere açık kalır";
            EXPECT_EQ(alan->text(), d.gorunen);
            EXPECT_TRUE(alan->isReadOnly());
            // The answer is awaited inside the block. If the lock were released first, the pending
            // write could still succeed and there would be no refusal to check.
            BEKLE_DOGRU(!kaydeden->kaydediliyor());
        }
        ASSERT_TRUE(p && p->isVisible()) << "yazılamayanın penceresi açık kalır";
        EXPECT_EQ(alan->text(), d.gorunen);
        // After the refusal the field can be edited again, so the clerk may correct the text
        // before the next try.
        EXPECT_FALSE(alan->isReadOnly());
        EXPECT_EQ(defter(), onceki) << "yazılamayan hiçbir şey değiştirmez";
        d.onayla(alan);
        BEKLE_DOGRU(d.yazildi(sayfa->durum()) && !sayfa->durum().mesgul());
        BEKLE_DOGRU(!bul<QLineEdit>(d.alanAdi));
        pencere.reset();
    }
}
