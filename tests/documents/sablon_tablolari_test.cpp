// The template rows of the receipt and the list: every listed template prints with a drawing of
// its own, and an id no row has (the stored design may hold anything) finds klasik's descriptor
// and drawing together.
#include "documents/fis_belgesi.h"
#include "documents/liste_belgesi.h"
#include "ortak/fis_ornek.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <set>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// The elements stacked on a white A5 landscape page at half size: enough to tell drawings apart.
QImage resim(std::vector<Cocuk> ogeler)
{
    QImage r(QSize(298, 210), QImage::Format_RGB32);
    r.fill(Qt::white);
    QPainter p(&r);
    p.scale(0.5, 0.5);
    sutun(std::move(ogeler), Hiza::ger)->ciz(p, QRectF(16, 16, a5UzunKenarPt - 32, a5KisaKenarPt - 32));
    return r;
}

QImage sayfaResmi(const YerlesikBelge& belge)
{
    QImage r(QSize(298, 210), QImage::Format_RGB32);
    r.fill(Qt::white);
    QPainter p(&r);
    p.scale(0.5, 0.5);
    belge.sayfaCiz(p, 0);
    return r;
}

TeslimListesi ucSatirlikListe()
{
    QList<ListeKalemi> kalemler;
    for (int i = 1; i <= 3; ++i) {
        ListeKalemi k;
        k.id = i;
        k.fisNo = QStringLiteral("00000%1").arg(i);
        k.gonderen = QStringLiteral("GÖNDEREN %1").arg(i);
        k.alici = QStringLiteral("ALICI %1").arg(i);
        k.aliciTel = QStringLiteral("0555 444 55 66");
        k.varis = i == 2 ? QStringLiteral("İZMİR") : QStringLiteral("ANKARA");
        k.adet = i;
        kalemler << k;
    }
    TeslimListesi l;
    l.id = 7;
    l.ad = QStringLiteral("ANKARA");
    l.acilis = QDateTime(QDate(2025, 3, 14), QTime(8, 0));
    return l.kalemlerleKopyala(QStringLiteral("34 ABC 123"), std::nullopt, kalemler,
                               QDateTime(QDate(2025, 3, 14), QTime(18, 45)));
}

} // namespace

TEST(SablonTablolari, HerFisSablonuKendiCizimiyleBasilir)
{
    // One context for all rows (klasik's styles), so that only the drawings differ: a row drawn
    // with another row's drawing (klasik's, say) gives a page already seen.
    const FisSablonu& klasik = fisSablonuBul(QStringLiteral("klasik"));
    const FisBelgesi b{{fisKatalogu(), klasik.rolStilleri, false, fisOrnekKimligi(), std::nullopt},
                       fisOrnekGonderisi()};
    std::set<QByteArray> gorulen;
    ASSERT_EQ(fisSablonKayitlari().size(), std::size_t(fisSablonKimlikleri().size()));
    for (const FisSablonKaydi& kayit : fisSablonKayitlari()) {
        ASSERT_TRUE(kayit.cizim) << kayit.tanim.kimlik.toStdString();
        const QImage r = resim({kayit.cizim(b)});
        EXPECT_TRUE(
            gorulen.insert(QByteArray(reinterpret_cast<const char*>(r.constBits()), r.sizeInBytes())).second)
            << kayit.tanim.kimlik.toStdString() << " draws a page another template already drew";
    }
}

TEST(SablonTablolari, HerListeSablonuKendiCizimiVeTablosuylaBasilir)
{
    const ListeSablonu& klasik = listeSablonuBul(QStringLiteral("klasik"));
    ListeBelgesi b{{fisKatalogu(), klasik.rolStilleri, false, fisOrnekKimligi(), std::nullopt},
                   ucSatirlikListe(),
                   QStringLiteral("MERKEZ"),
                   QStringLiteral("DENEME"),
                   true,
                   false,
                   {}};
    std::set<QByteArray> gorulen;
    ASSERT_EQ(listeSablonKayitlari().size(), std::size_t(listeSablonKimlikleri().size()));
    for (const ListeSablonKaydi& kayit : listeSablonKayitlari()) {
        const std::string ad = kayit.tanim.kimlik.toStdString();
        ASSERT_TRUE(kayit.cizim.ustBilgiCiz && kayit.cizim.govdeCiz) << ad;
        ASSERT_FALSE(kayit.duzen.sutunlar.empty()) << ad;
        b.duzen = kayit.duzen;
        std::vector<Cocuk> ogeler{kayit.cizim.ustBilgiCiz(b)};
        for (const ListeBlogu& blok : kayit.cizim.govdeCiz(b))
            ogeler.emplace_back(blok.oge);
        const QImage r = resim(std::move(ogeler));
        QByteArray imza(reinterpret_cast<const char*>(r.constBits()), r.sizeInBytes());
        imza += char(kayit.cizim.cerceveli) + char(2 * kayit.cizim.yanBaslik);
        EXPECT_TRUE(gorulen.insert(imza).second) << ad << " draws a page another template already drew";
    }
}

TEST(SablonTablolari, BilinmeyenKimlikKlasiginTanimVeCizimiyleBasilir)
{
    EXPECT_EQ(&fisSablonKaydiBul(QStringLiteral("yok-boyle")), &fisSablonKayitlari().front());
    EXPECT_EQ(fisSablonKayitlari().front().tanim.kimlik, QStringLiteral("klasik"));
    EXPECT_EQ(&listeSablonKaydiBul(QStringLiteral("rota")), &listeSablonKayitlari().front());
    EXPECT_EQ(listeSablonKayitlari().front().tanim.kimlik, QStringLiteral("klasik"));

    // A hand-built design is not checked against the ids: the document still comes out as klasik.
    const auto fis = [](const QString& sablon) {
        return sayfaResmi(
            fisPdfOlustur(fisOrnekGonderisi(), fisKatalogu(), fisOrnekKimligi(), sablonTasarimi(sablon)));
    };
    EXPECT_EQ(fis(QStringLiteral("yok-boyle")), fis(QStringLiteral("klasik")));
    const auto liste = [](const QString& sablon) {
        return sayfaResmi(listePdfOlustur(ucSatirlikListe(), fisKatalogu(), QStringLiteral("DENEME"),
                                          fisOrnekKimligi(), QStringLiteral("MERKEZ"), sablonTasarimi(sablon),
                                          true));
    };
    EXPECT_EQ(liste(QStringLiteral("rota")), liste(QStringLiteral("klasik")));
    EXPECT_NE(liste(QStringLiteral("defter")), liste(QStringLiteral("klasik")));
}
