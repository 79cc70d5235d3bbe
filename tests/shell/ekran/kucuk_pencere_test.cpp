// Every page of the shell, the shipment detail dialog and their texts stay whole at the smallest
// window (760×480) and at a wide one (1400 px), on a book whose names are as hostile as a counter
// sees: a 120-character sender and recipient, an Arabic sender, a 200-character destination; also
// with that sender chosen in the contact filter and with every collapsible section open.
#include "contacts/ekran/kisi_tablosu.h"
#include "core/ayarlar.h"
#include "core/ekran/firma_filtresi.h"
#include "core/ekran/gonderi_tablosu.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/ozet_karti.h"
#include "core/ekran/tema.h"
#include "core/veritabani_servisi.h"
#include "lists/teslim_listesi_deposu.h"
#include "ortak/bekle.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "print/baski_servisi.h"
#include "records/ekran/gonderi_detay_penceresi.h"
#include "records/gonderi_filtresi.h"
#include "reports/ekran/analiz_ekrani.h"
#include "reports/ekran/gun_sonu_raporu_ekrani.h"
#include "settings/ekran/ayar_ogeleri.h"
#include "shell/ekran/ana_ekran.h"
#include "shell/ekran/yan_menu.h"
#include "shipments/gonderi_deposu.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

namespace nuvelo::test {
namespace {

// 120 characters, as a company's full title is written on its tax papers.
const QString uzunGonderen =
    QStringLiteral("ÇİÇEKÇİOĞLU ULUSLARARASI NAKLİYAT TEKSTİL GIDA İNŞAAT TURİZM SANAYİ VE TİCARET "
                   "LİMİTED ŞİRKETİ KAHRAMANMARAŞ ŞB")
        .leftJustified(120, u'.', true);
const QString arapcaGonderen = QStringLiteral("شركة النور للتجارة والنقل");
const QString uzunAlici = QStringLiteral("GÜNEŞLİ MOBİLYA DEKORASYON İNŞAAT TAAHHÜT SANAYİ VE TİCARET A.Ş.");
// The long sender's customer: as long, so that the lists of names meet it too.
const QString enUzunAlici =
    QStringLiteral("YENİ KARADENİZ ORMAN ÜRÜNLERİ KERESTE PALET AMBALAJ NAKLİYE İTHALAT İHRACAT "
                   "SANAYİ VE TİCARET ANONİM ŞİRKETİ TRABZON")
        .leftJustified(120, u'.', true);
const QString uzunVaris =
    QStringLiteral("KAHRAMANMARAŞ ONİKİŞUBAT ŞEHİT ABDULLAH ÇAVUŞ MAHALLESİ ATATÜRK BULVARI NO 145 "
                   "İÇ KAPI 12 OTOGAR KARŞISI ESKİ SANAYİ SİTESİ ARKASI BEYAZ BİNA ZEMİN KAT ")
        .leftJustified(200, u'X', true);

// What is wrong with one widget, or nothing.
struct Bulgu
{
    QString yer;
    QString neden;
};

QString tanim(const QWidget* w)
{
    QString ad = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        ad += u'#' + w->objectName();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        ad += QStringLiteral(" \"") + l->text().left(40) + u'"';
    if (const auto* d = qobject_cast<const QAbstractButton*>(w))
        ad += QStringLiteral(" \"") + d->text().left(40) + u'"';
    return ad;
}

// The widget is on screen: shown up to `kok` and not wholly hidden by a parent's viewport.
bool gorunur(const QWidget* w, const QWidget* kok)
{
    return w->isVisibleTo(kok) && !w->visibleRegion().isEmpty();
}

// A scroll area (a view's viewport included) clips what lies in it: its children may lie outside
// the page, as rows below a table's fold do.
bool kaydirmaIcinde(const QWidget* w, const QWidget* kok)
{
    for (const QWidget* u = w->parentWidget(); u && u != kok; u = u->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(u))
            return true;
    return false;
}

// Cut text: a label narrower (or, wrapped, lower) than its text, a button narrower than its own.
void kesikYazilar(const QWidget* kok, QList<Bulgu>& bulgular)
{
    for (const QLabel* l : kok->findChildren<QLabel*>()) {
        if (!gorunur(l, kok) || l->text().isEmpty() || l->inherits("QTipLabel"))
            continue;
        const QRect alan = l->contentsRect();
        // A label whose height follows its width (wrapped, or drawn on a few lines) gets that height.
        if (l->hasHeightForWidth() && l->heightForWidth(l->width()) > l->height() + 1)
            bulgular.append({tanim(l), QStringLiteral("sarılan yazı %1 px, yer %2 px")
                                           .arg(l->heightForWidth(l->width()))
                                           .arg(l->height())});
        if (l->wordWrap()) {
            // A single word longer than the line is cut even when wrapped.
            const QStringList kelimeler = l->text().split(QRegularExpression(QStringLiteral("\\s+")));
            for (const QString& k : kelimeler)
                if (l->fontMetrics().horizontalAdvance(k) > alan.width() + 1) {
                    bulgular.append({tanim(l), QStringLiteral("sığmayan kelime \"%1\"").arg(k.left(30))});
                    break;
                }
        } else {
            // Our markup labels say so; their tags are not text.
            const bool zengin = l->textFormat() == Qt::RichText ||
                                (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
            int yazi = 0;
            for (const QString& satir : l->text().split(u'\n'))
                yazi = std::max(yazi, l->fontMetrics().horizontalAdvance(satir));
            const int yer = alan.width() - 2 * l->margin() - std::max(0, l->indent());
            // A label that cuts its text on purpose holds the whole of it in its tooltip.
            if (!zengin && yazi > yer + 1 && l->toolTip().isEmpty())
                bulgular.append({tanim(l), QStringLiteral("yazı %1 px, yer %2 px").arg(yazi).arg(yer)});
        }
    }
    for (const QAbstractButton* d : kok->findChildren<QAbstractButton*>()) {
        if (!gorunur(d, kok) || d->text().isEmpty())
            continue;
        if (d->sizeHint().width() > d->width() + 1)
            bulgular.append(
                {tanim(d),
                 QStringLiteral("düğme %1 px ister, %2 px var").arg(d->sizeHint().width()).arg(d->width())});
    }
}

// A page never scrolls sideways, and nothing of it lies outside it.
void sayfaTasmalari(const QWidget* sayfa, QList<Bulgu>& bulgular)
{
    for (const QAbstractScrollArea* a : sayfa->findChildren<QAbstractScrollArea*>())
        if (gorunur(a, sayfa) && a->horizontalScrollBar()->isVisible())
            bulgular.append({tanim(a), QStringLiteral("yatay kaydırma çubuğu")});
    const QRect alan = sayfa->rect();
    for (const QWidget* w : sayfa->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(sayfa) || kaydirmaIcinde(w, sayfa) || w->width() == 0 || w->height() == 0)
            continue;
        const QRect yer(w->mapTo(sayfa, QPoint(0, 0)), w->size());
        if (!alan.adjusted(-1, -1, 1, 1).contains(yer))
            bulgular.append({tanim(w), QStringLiteral("sayfanın dışında: %1,%2 %3×%4, sayfa %5×%6")
                                           .arg(yer.x())
                                           .arg(yer.y())
                                           .arg(yer.width())
                                           .arg(yer.height())
                                           .arg(alan.width())
                                           .arg(alan.height())});
    }
}

QString yaz(const QList<Bulgu>& bulgular)
{
    QStringList satirlar;
    for (const Bulgu& b : bulgular)
        satirlar << b.yer + QStringLiteral(": ") + b.neden;
    return satirlar.join(u'\n');
}

class KucukPencereTesti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ekranOrtaminiHazirla();
        vt = veritabaniniAc(dizin.filePath(QStringLiteral("nuvelo.db")));
        nuvelo::ayarYaz(vt->veritabani(), QStringLiteral("kurulum_tamam"), QStringLiteral("1"));
        nuvelo::ayarYaz(vt->veritabani(), QStringLiteral("teslim_listesi"), QStringLiteral("1"));
        katalog.emplace(yaziTipleriniYukle());
        const TeslimListesi liste = TeslimListesiDeposu(*vt).listeOlustur(QStringLiteral("KAHRAMANMARAŞ"));
        listeId = liste.id;
        // Left open since yesterday: its card carries the widest header, with the warning badge.
        vt->veritabani().calistir(
            QStringLiteral("UPDATE teslim_listeleri SET acilis = ? WHERE id = ?"),
            {QDateTime::currentDateTime().addDays(-1).toString(Qt::ISODateWithMs), listeId});
        const QDateTime simdi = QDateTime::currentDateTime();
        for (const QString& gonderen : {uzunGonderen, arapcaGonderen, QStringLiteral("ÖZEL KARGO")}) {
            Gonderi g = ornekGonderi(gonderen, QString(), gonderen == uzunGonderen ? enUzunAlici : uzunAlici,
                                     QString());
            g.alici.adres = uzunVaris;
            g.tarih = simdi;
            g.adet = 17;
            gonderiler.append(GonderiDeposu(*vt).gonderiKaydet(g, listeId));
        }
    }

    // A page the shell left is deleted later and may still await a read; it goes while the state
    // it reads from is alive, before the shell does.
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ekran.reset();
    }

    // Waits for the page of `baslik` to have read the book.
    void sayfayiAc(const QString& baslik)
    {
        ekran->menu()->girdi(baslik)->click();
        BEKLE_DOGRU(ekran->sayfa() && ekran->durum().seciliSayfa() == baslik);
        QWidget* sayfa = ekran->sayfa();
        const auto yukleniyor = [sayfa] {
            for (const BosDurum* b : sayfa->findChildren<BosDurum*>())
                if (b->yukleniyor() && b->isVisibleTo(sayfa))
                    return true;
            for (const Donen* d : sayfa->findChildren<Donen*>())
                if (d->donuyor() && d->isVisibleTo(sayfa))
                    return true;
            return false;
        };
        BEKLE_DOGRU(!yukleniyor());
        if (auto* rapor = qobject_cast<GunSonuRaporuEkrani*>(sayfa)) {
            BEKLE_DOGRU(!rapor->durum().yukleniyor() && sayfa->findChild<GonderiTablosu*>());
        }
        if (auto* analiz = qobject_cast<AnalizEkrani*>(sayfa)) {
            BEKLE_DOGRU(!analiz->durum().yukleniyor() && sayfa->findChild<GonderiTablosu*>());
        }
        if (baslik == QStringLiteral("Kişiler")) {
            BEKLE_DOGRU(sayfa->findChild<KisiTablosu*>() &&
                        sayfa->findChild<KisiTablosu*>()->model()->rowCount() > 0);
        }
        if (baslik == QStringLiteral("Gönderi Kayıtları")) {
            BEKLE_DOGRU(sayfa->findChild<GonderiTablosu*>() &&
                        sayfa->findChild<GonderiTablosu*>()->modeli()->rowCount() == gonderiler.size());
            BEKLE_DOGRU(!sayfa->findChild<QLabel*>(QStringLiteral("sayfaAltBasligi"))->text().endsWith(u'…'));
        }
        if (baslik == QStringLiteral("İrsaliyeler")) {
            const QString ic = QStringLiteral("liste-ic-%1").arg(listeId);
            BEKLE_DOGRU(sayfa->findChild<QAbstractButton*>(ic));
            sayfa->findChild<QAbstractButton*>(ic)->click();
            BEKLE_DOGRU(
                !sayfa->findChildren<QWidget*>(QStringLiteral("liste-cikar-%1").arg(gonderiler[0].id.value()))
                     .isEmpty());
        }
        QApplication::processEvents();
    }

    // The language choice of the label printer, when the page has one.
    QComboBox* dilKutusu() const
    {
        for (QComboBox* k : ekran->sayfa()->findChildren<QComboBox*>())
            if (k->objectName().startsWith(QStringLiteral("profil-dil-")))
                return k;
        return nullptr;
    }

    // After a change of the contact filter: the page has read again and shows the chip (or the
    // search field).
    void sayfaYuklensin(const QString& baslik, bool firmaSecili)
    {
        QWidget* sayfa = ekran->sayfa();
        BEKLE_DOGRU(sayfa->findChild<FirmaFiltresi*>() &&
                    (sayfa->findChild<FirmaFiltresi*>()->aramaKutusu() == nullptr) == firmaSecili);
        if (auto* analiz = qobject_cast<AnalizEkrani*>(sayfa)) {
            BEKLE_DOGRU(!analiz->durum().yukleniyor() && sayfa->findChild<GonderiTablosu*>());
        }
        if (baslik == QStringLiteral("Gönderi Kayıtları")) {
            BEKLE_DOGRU(sayfa->findChild<GonderiTablosu*>()->modeli()->rowCount() == (firmaSecili ? 1 : 3));
            BEKLE_DOGRU(!sayfa->findChild<QLabel*>(QStringLiteral("sayfaAltBasligi"))->text().endsWith(u'…'));
        }
        QApplication::processEvents();
    }

    // Looks over the page on show (cut text, a sideways scroll bar, a widget outside the page, and
    // what the shared elements promise) and saves its picture as `ad`; the faults go to bulgular_.
    bool butunMu(const QString& ad)
    {
        // Layouts asked for by what was just loaded settle first (the page may grow for new rows).
        // On a loaded machine the shell's scroll area can give the page its new height some turns
        // of the event loop later (seen on Kişiler: the table below a page still of the window's
        // height), so the walk looks only once two looks 50 ms apart find every widget in place.
        QWidget* sayfa = ekran->sayfa();
        const auto yerlesim = [this] {
            QList<QRect> yerler{ekran->sayfa()->geometry()};
            for (const QWidget* w : ekran->sayfa()->findChildren<QWidget*>())
                yerler << (w->isVisible() ? w->geometry() : QRect());
            return yerler;
        };
        QList<QRect> onceki;
        for (int tur = 0; tur < 40; ++tur) {
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
            QList<QRect> simdi = yerlesim();
            if (simdi == onceki)
                break;
            onceki = std::move(simdi);
            QTest::qWait(50);
        }
        auto* kaydirma = ekran->findChild<QScrollArea*>(QStringLiteral("sayfaKaydirma"));
        QList<Bulgu>& bulgular = bulgular_;
        bulgular.clear();
        if (kaydirma->horizontalScrollBar()->isVisible())
            bulgular.append({QStringLiteral("kabuk"), QStringLiteral("sayfanın yatay kaydırma çubuğu")});
        const QRect gorunen(kaydirma->viewport()->mapTo(ekran.get(), QPoint(0, 0)),
                            kaydirma->viewport()->size());
        const QRect sayfaYeri(sayfa->mapTo(ekran.get(), QPoint(0, 0)), sayfa->size());
        if (sayfaYeri.right() > gorunen.right())
            bulgular.append({tanim(sayfa), QStringLiteral("pencereden geniş")});
        // A page scrolls in the shell only: a scroll area of its own inside would be a second.
        for (const QScrollArea* ic : sayfa->findChildren<QScrollArea*>())
            if (gorunur(ic, sayfa))
                bulgular.append({tanim(ic), QStringLiteral("iç içe kaydırma alanı")});
        // Read screen by screen down the page, as the clerk scrolls it.
        QScrollBar* dikey = kaydirma->verticalScrollBar();
        QSet<QString> gorulen;
        for (int y = 0;; y += kaydirma->viewport()->height()) {
            dikey->setValue(std::min(y, dikey->maximum()));
            QList<Bulgu> burada;
            kesikYazilar(ekran.get(), burada);
            for (const Bulgu& b : burada)
                if (!gorulen.contains(b.yer + b.neden)) {
                    gorulen.insert(b.yer + b.neden);
                    bulgular.append(b);
                }
            if (dikey->value() >= dikey->maximum())
                break;
        }
        dikey->setValue(0);
        sayfaTasmalari(sayfa, bulgular);
        // Every shipment table wears the same frame, whatever the page names it: a 12 px corner
        // (the very corner is not the frame's colour) and a 1 px line in the theme's.
        for (GonderiTablosu* tablo : sayfa->findChildren<GonderiTablosu*>()) {
            if (!gorunur(tablo, sayfa))
                continue;
            const QImage resim = tablo->grab().toImage();
            const QColor kenar = resim.pixelColor(resim.width() / 2, 0);
            const QColor kose = resim.pixelColor(0, 0);
            if (kenar != tema::cizgi || kose == tema::cizgi)
                bulgular.append(
                    {tanim(tablo), QStringLiteral("gönderi tablosunun çerçevesi yok (%1, köşe %2)")
                                       .arg(kenar.name(), kose.name())});
        }
        // The contacts' type badge is painted in its column: the column holds it whole.
        if (auto* kisiler = sayfa->findChild<KisiTablosu*>()) {
            const int gerekli = RenkliRozet::boyut(QStringLiteral("Gönderici")).width() + 24;
            if (kisiler->columnWidth(KisiTablosuModeli::tip) < gerekli)
                bulgular.append({tanim(kisiler), QStringLiteral("TİP sütunu %1 px, rozet %2 px ister")
                                                     .arg(kisiler->columnWidth(KisiTablosuModeli::tip))
                                                     .arg(gerekli)});
        }
        // The list box of the counter page stands as tall as the fields around it.
        if (auto* kutu = sayfa->findChild<QComboBox*>(); kutu && gorunur(kutu, sayfa)) {
            const auto* alan = sayfa->findChild<QLineEdit*>();
            if (alan && kutu->height() != alan->height())
                bulgular.append(
                    {tanim(kutu),
                     QStringLiteral("%1 px, alanlar %2 px").arg(kutu->height()).arg(alan->height())});
        }
        // What the window shows, and the whole page to look at below its fold.
        ekran->grab().save(ciktiDizini() + u'/' + ad + QStringLiteral(".png"));
        sayfa->grab().save(ciktiDizini() + u'/' + ad + QStringLiteral("-tum.png"));
        return bulgular.isEmpty();
    }

    QList<Bulgu> bulgular_;
    QTemporaryDir dizin;
    std::unique_ptr<VeritabaniServisi> vt;
    std::optional<YaziTipiKatalogu> katalog;
    BaskiServisi baski{std::nullopt};
    std::unique_ptr<AnaEkran> ekran;
    qint64 listeId = 0;
    QList<Gonderi> gonderiler;
};

TEST_F(KucukPencereTesti, HerSayfaEnKucukVeGenisPenceredeButunKalir)
{
    struct Boyut
    {
        int genislik;
        int yukseklik;
    };
    // The long sender, as the contact search finds it.
    const QList<KisiKaydi> bulunan = bekle(firmaSecenekleriGetir(*vt, uzunGonderen.left(24)));
    ASSERT_EQ(bulunan.size(), 1);
    const KisiKaydi uzunKisi = bulunan.first();
    for (const Boyut boyut : {Boyut{760, 480}, Boyut{1400, 900}}) {
        SCOPED_TRACE(boyut.genislik);
        ekran = std::make_unique<AnaEkran>(*vt, *katalog, baski, QStringLiteral("Merkez"));
        tema::uygula(ekran.get());
        ekran->resize(boyut.genislik, boyut.yukseklik);
        ekran->show();
        BEKLE_DOGRU(ekran->durum().ayarlarYuklendi() && ekran->menu()->isVisible());
        QStringList basliklar;
        for (MenuGirdisi* g : ekran->menu()->girdiler())
            basliklar << g->baslik();
        ASSERT_EQ(basliklar.size(), 8);
        for (const QString& baslik : basliklar) {
            SCOPED_TRACE(baslik.toStdString());
            sayfayiAc(baslik);
            QString dosya = QStringLiteral("kucuk-pencere-%1-%2").arg(boyut.genislik).arg(baslik);
            dosya.replace(u' ', u'-');
            EXPECT_TRUE(butunMu(dosya)) << qPrintable(yaz(bulgular_));
            // The contact filter with the longest contact chosen, then taken off again.
            if (auto* firma = ekran->sayfa()->findChild<FirmaFiltresi*>(); firma && firma->isVisible()) {
                SCOPED_TRACE("firma seçili");
                Q_EMIT firma->kisiDegisti(uzunKisi);
                sayfaYuklensin(baslik, true);
                EXPECT_TRUE(butunMu(dosya + QStringLiteral("-firma"))) << qPrintable(yaz(bulgular_));
                Q_EMIT ekran->sayfa()->findChild<FirmaFiltresi*>()->kisiDegisti(std::nullopt);
                sayfaYuklensin(baslik, false);
            }
            // Every collapsible section open.
            const QList<AcilirBolum*> bolumler = ekran->sayfa()->findChildren<AcilirBolum*>();
            if (!bolumler.isEmpty()) {
                SCOPED_TRACE("bölümler açık");
                for (AcilirBolum* b : bolumler)
                    b->baslikDugmesi()->click();
                QApplication::processEvents();
                EXPECT_TRUE(butunMu(dosya + QStringLiteral("-acik"))) << qPrintable(yaz(bulgular_));
            }
            // The label printer driven by its Windows driver: the sections show the driver's rows.
            // Each language of the label printer shows its own rows in them.
            for (const QString& anahtar : {QStringLiteral("surucu"), QStringLiteral("zpl")}) {
                QComboBox* dil = dilKutusu();
                if (!dil || dil->currentData() == anahtar)
                    continue;
                SCOPED_TRACE(anahtar.toStdString());
                const int sira = dil->findData(anahtar);
                ASSERT_GE(sira, 0);
                Q_EMIT dil->activated(sira);
                BEKLE_DOGRU(dilKutusu() && dilKutusu()->currentData() == anahtar);
                QApplication::processEvents();
                EXPECT_TRUE(butunMu(dosya + u'-' + anahtar)) << qPrintable(yaz(bulgular_));
            }
        }
    }
}

// Where the characters of [bas, son) of the line stand, left and right, as drawn.
std::pair<qreal, qreal> yatayAralik(const QTextLine& satir, int bas, int son)
{
    qreal sol = 1e9;
    qreal sag = -1e9;
    for (int i = bas; i <= son; ++i) {
        const qreal x = satir.cursorToX(i);
        sol = std::min(sol, x);
        sag = std::max(sag, x);
    }
    return {sol, sag};
}

// A list's rows keep one line however long the names, and read sender → recipient · destination
// even when the sender is written right to left, whatever direction the text is drawn in.
TEST_F(KucukPencereTesti, IrsaliyeSatiriTekSatirdirVeOkGondendenAliciya)
{
    ekran = std::make_unique<AnaEkran>(*vt, *katalog, baski, QStringLiteral("Merkez"));
    tema::uygula(ekran.get());
    ekran->resize(760, 480);
    ekran->show();
    BEKLE_DOGRU(ekran->durum().ayarlarYuklendi() && ekran->menu()->isVisible());
    sayfayiAc(QStringLiteral("İrsaliyeler"));
    // Painted once, as on screen: a cut row takes its tooltip when it is drawn.
    ekran->grab().save(ciktiDizini() + QStringLiteral("/kucuk-pencere-irsaliye-satirlari.png"));
    for (const Gonderi& g : gonderiler) {
        SCOPED_TRACE(g.gonderen.unvan.toStdString());
        auto* satir = ekran->sayfa()->findChild<QLabel*>(QStringLiteral("liste-kalem-%1").arg(*g.id));
        ASSERT_TRUE(satir);
        EXPECT_LT(satir->height(), 2 * satir->fontMetrics().lineSpacing());
        const QString metin = satir->text();
        // The clerk's names are shown as typed, whole in the tooltip when cut.
        QTextLayout duzen(metin, satir->font());
        QTextOption secenek;
        secenek.setTextDirection(Qt::LayoutDirectionAuto);
        duzen.setTextOption(secenek);
        duzen.beginLayout();
        QTextLine cizgi = duzen.createLine();
        cizgi.setLineWidth(1e6);
        duzen.endLayout();
        const int gonderen = metin.indexOf(g.gonderen.unvan);
        const int ok = metin.indexOf(u'→');
        const int alici = metin.indexOf(g.alici.unvan);
        ASSERT_GE(gonderen, 0);
        ASSERT_GT(ok, gonderen);
        ASSERT_GT(alici, ok);
        const auto [gSol, gSag] = yatayAralik(cizgi, gonderen, gonderen + int(g.gonderen.unvan.size()));
        const auto [oSol, oSag] = yatayAralik(cizgi, ok, ok + 1);
        const auto [aSol, aSag] = yatayAralik(cizgi, alici, alici + int(g.alici.unvan.size()));
        EXPECT_LE(gSag, oSol + 0.5) << "the sender stands left of the arrow";
        EXPECT_LE(oSag, aSol + 0.5) << "the recipient stands right of the arrow";
        if (satir->fontMetrics().horizontalAdvance(metin) > satir->width()) {
            EXPECT_EQ(satir->toolTip(), metin);
        }
    }
}

// The detail dialog shows the longest names whole, at the smallest screen and with a notice shown.
TEST_F(KucukPencereTesti, DetayPenceresiUzunAdlariKesmez)
{
    for (const Gonderi& g : gonderiler) {
        SCOPED_TRACE(g.gonderen.unvan.toStdString());
        Ayarlar ayarlar = Ayarlar().kopyala({.teslimListesi = true});
        GonderiDetayPenceresi p(*vt, g, ayarlar, {}, QStringLiteral("Merkez"));
        tema::uygula(&p);
        p.show();
        BEKLE_DOGRU(p.durum().listeOkundu());
        // A notice in the strip over the buttons.
        QCoro::waitFor(p.yenidenBas(false, true));
        BEKLE_DOGRU(p.findChild<QWidget*>(QStringLiteral("mesajCubugu")));
        QApplication::processEvents();
        QList<Bulgu> bulgular;
        kesikYazilar(&p, bulgular);
        sayfaTasmalari(&p, bulgular);
        if (p.height() > 480 || p.width() > 760)
            bulgular.append({QStringLiteral("pencere"),
                             QStringLiteral("%1×%2, ekran 760×480").arg(p.width()).arg(p.height())});
        p.grab().save(ciktiDizini() + QStringLiteral("/kucuk-pencere-detay-%1.png").arg(*g.id));
        EXPECT_TRUE(bulgular.isEmpty()) << qPrintable(yaz(bulgular));
    }
}

} // namespace
} // namespace nuvelo::test
