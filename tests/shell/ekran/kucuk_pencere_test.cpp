// Every page of the shell, the shipment detail dialog and their texts stay whole at the smallest
// window (760×480) and at a wide one (1400 px), on a book whose names are as hostile as a counter
// sees: a 120-character sender, an Arabic one, a 200-character destination.
#include "contacts/ekran/kisi_tablosu.h"
#include "core/ayarlar.h"
#include "core/ekran/gonderi_tablosu.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/ozet_karti.h"
#include "core/ekran/tema.h"
#include "core/veritabani_servisi.h"
#include "lists/teslim_listesi_deposu.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "print/baski_servisi.h"
#include "records/ekran/gonderi_detay_penceresi.h"
#include "reports/ekran/analiz_ekrani.h"
#include "reports/ekran/gun_sonu_raporu_ekrani.h"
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
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height() + 1)
                bulgular.append({tanim(l), QStringLiteral("sarılan yazı %1 px, yer %2 px")
                                               .arg(l->heightForWidth(l->width()))
                                               .arg(l->height())});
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
            Gonderi g = ornekGonderi(gonderen, QString(), uzunAlici, QString());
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
        auto* kaydirma = ekran->findChild<QScrollArea*>(QStringLiteral("sayfaKaydirma"));
        for (const QString& baslik : basliklar) {
            SCOPED_TRACE(baslik.toStdString());
            sayfayiAc(baslik);
            QWidget* sayfa = ekran->sayfa();
            QList<Bulgu> bulgular;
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
            kesikYazilar(ekran.get(), bulgular);
            sayfaTasmalari(sayfa, bulgular);
            // Every shipment table wears the same frame, whatever the page names it: a 12 px
            // corner (the very corner is not the frame's colour) and a 1 px line in the theme's.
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
            QString dosya = baslik;
            dosya.replace(u' ', u'-');
            ekran->grab().save(ciktiDizini() +
                               QStringLiteral("/kucuk-pencere-%1-%2.png").arg(boyut.genislik).arg(dosya));
            EXPECT_TRUE(bulgular.isEmpty()) << qPrintable(yaz(bulgular));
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
