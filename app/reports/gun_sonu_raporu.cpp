// The end-of-day report document; see gun_sonu_raporu.h.
#include "reports/gun_sonu_raporu.h"

#include "core/bicimlendirici.h"
#include "documents/yerlesim_metin.h"

#include <QPainter>

#include <algorithm>
#include <numeric>

namespace nuvelo {

namespace {

constexpr double kenarPt = 28;
constexpr double cizgiPt = 0.5;

QColor gri(double oran)
{
    return QColor::fromRgbF(oran, oran, oran);
}

// One row of the report's table. The row owns the line above it, so rows stacked without gaps
// share their lines; the last row on a page also draws the line below itself, just outside its
// height, in room the page flow keeps free for it.
class TabloSatiri final : public Oge
{
public:
    TabloSatiri(std::vector<OgeP> hucreler, std::vector<double> paylar, double dikeyIc,
                std::optional<QColor> dolgu, bool altCizgi)
        : hucreler_(std::move(hucreler)), paylar_(std::move(paylar)), dikeyIc_(dikeyIc), dolgu_(dolgu),
          altCizgi_(altCizgi)
    {
    }

    QSizeF olc(double genislik) const override
    {
        const std::vector<double> g = genislikler(genislik);
        double h = 0;
        for (std::size_t i = 0; i < hucreler_.size(); ++i)
            h = std::max(h, hucreler_[i]->olc(std::max(0.0, g[i] - 2 * yatayIc)).height());
        return {genislik, cizgiPt + h + 2 * dikeyIc_};
    }

    void ciz(QPainter& boyaci, const QRectF& alan) const override
    {
        const std::vector<double> g = genislikler(alan.width());
        const double h = olc(alan.width()).height();
        const QColor cizgi = gri(0.741);
        if (dolgu_)
            boyaci.fillRect(QRectF(alan.left(), alan.top() + cizgiPt, alan.width(), h - cizgiPt), *dolgu_);
        boyaci.fillRect(QRectF(alan.left(), alan.top(), alan.width(), cizgiPt), cizgi);
        const double dikeyBoy = h + (altCizgi_ ? cizgiPt : 0);
        double x = alan.left();
        for (std::size_t i = 0; i <= hucreler_.size(); ++i) {
            // The outer lines lie inside the table's width, the ones between cells on the border.
            const double cx = i == 0 ? x : (i == hucreler_.size() ? x - cizgiPt : x - cizgiPt / 2);
            boyaci.fillRect(QRectF(cx, alan.top(), cizgiPt, dikeyBoy), cizgi);
            if (i < hucreler_.size()) {
                const QRectF hucre(x + yatayIc, alan.top() + cizgiPt + dikeyIc_,
                                   std::max(0.0, g[i] - 2 * yatayIc), h - cizgiPt - 2 * dikeyIc_);
                const double boy = hucreler_[i]->olc(hucre.width()).height();
                hucreler_[i]->ciz(boyaci, QRectF(hucre.topLeft(), QSizeF(hucre.width(), boy)));
                x += g[i];
            }
        }
        if (altCizgi_)
            boyaci.fillRect(QRectF(alan.left(), alan.top() + h, alan.width(), cizgiPt), cizgi);
    }

private:
    static constexpr double yatayIc = 6;

    std::vector<double> genislikler(double genislik) const
    {
        const double toplam = std::accumulate(paylar_.begin(), paylar_.end(), 0.0);
        std::vector<double> g;
        for (double p : paylar_)
            g.push_back(genislik * p / toplam);
        return g;
    }

    std::vector<OgeP> hucreler_;
    std::vector<double> paylar_;
    double dikeyIc_;
    std::optional<QColor> dolgu_;
    bool altCizgi_;
};

// A block of the page flow: its height and how to build it once its place is known.
struct Blok
{
    std::function<OgeP(bool sayfaninSonTablosu)> yap;
    bool tabloSatiri = false;
};

struct RaporOzeti
{
    QList<Gonderi> gecerli;
    QString sube;
    qint64 adet = 0;
    double ucretToplami = 0;
    int ucretli = 0;
};

RaporOzeti ozetle(const QList<Gonderi>& gonderiler, const QString& verilenSube)
{
    RaporOzeti o;
    for (const Gonderi& g : gonderiler)
        if (!g.iptal)
            o.gecerli.append(g);
    o.sube = verilenSube.trimmed();
    for (const Gonderi& g : o.gecerli) {
        if (o.sube.isEmpty())
            o.sube = g.sube.trimmed();
        o.adet += g.adet;
        if (g.ucret) {
            o.ucretToplami += *g.ucret;
            ++o.ucretli;
        }
    }
    return o;
}

OgeP ozetKutusu(const YaziTipiKatalogu& katalog, const QString& baslik, const QString& deger)
{
    const MetinStili baslikStili{katalog, YaziTipi::normal, 8, gri(0.38)};
    const MetinStili degerStili{katalog, YaziTipi::kalin, 14, Qt::black};
    KutuAyari ayar;
    ayar.ic = QMarginsF(8, 8, 8, 8);
    ayar.cerceve = 0.6;
    ayar.cerceveRengi = gri(0.741);
    ayar.dikey = Hiza::bas;
    return kutu(sutun({metin(baslik, baslikStili, {MetinKipi::sigdir}), bosluk(3),
                       metin(deger, degerStili, {MetinKipi::sigdir})},
                      Hiza::ger),
                ayar);
}

} // namespace

YerlesikBelge gunSonuRaporuBelgesi(const QList<Gonderi>& gonderiler, const YaziTipiKatalogu& katalog,
                                   const TarihAraligi& aralik, int iptalSayisi, const QString& sube,
                                   const QList<OkunamayanSatir>& okunamayanlar)
{
    const RaporOzeti o = ozetle(gonderiler, sube);
    const bool cokGunlu = aralik.bas != aralik.bit;

    YerlesikBelge belge;
    belge.sayfaBoyutuPt = QSizeF(a4GenislikPt, a4YukseklikPt);
    belge.kenarPt = QMarginsF(kenarPt, kenarPt, kenarPt, kenarPt);
    belge.baslik = raporBelgeAdi(aralik);
    const QSizeF icerik = belge.icerikAlani().size();
    const double w = icerik.width();

    std::vector<Cocuk> ust{metin(cokGunlu ? QStringLiteral("RAPOR") : QStringLiteral("GÜN SONU RAPORU"),
                                 {katalog, YaziTipi::kalin, 18})};
    if (!o.sube.isEmpty())
        ust.emplace_back(metin(o.sube, {katalog, YaziTipi::kalin, 12}, {MetinKipi::sigdir}));
    ust.emplace_back(metin(aralik.metin(), {katalog, YaziTipi::normal, 11, gri(0.38)}));
    ust.push_back(bosluk(14));
    const OgeP baslik = sutun(std::move(ust), Hiza::ger);

    std::vector<Blok> bloklar;
    const double ortalama = o.ucretli > 0 ? o.ucretToplami / o.ucretli : 0;
    const OgeP kutular = satir(
        {esnek(ozetKutusu(katalog, QStringLiteral("Gönderi"), QString::number(o.gecerli.size()))), bosluk(10),
         esnek(ozetKutusu(katalog, QStringLiteral("Toplam Adet"), QString::number(o.adet))), bosluk(10),
         esnek(ozetKutusu(katalog, QStringLiteral("Toplam Ücret"),
                          paraYaz(o.ucretToplami) + QStringLiteral(" TL"))),
         bosluk(10),
         esnek(ozetKutusu(katalog, QStringLiteral("Ortalama Ücret"),
                          paraYaz(ortalama) + QStringLiteral(" TL")))},
        Hiza::ger);
    // The rows left out are named before any figure, as the page names them above its cards.
    if (!okunamayanlar.isEmpty()) {
        const OgeP okunamayan = sutun({metin(okunamayanlarDahilDegilMetni(okunamayanlar, gunSonuHaricNeye),
                                             {katalog, YaziTipi::kalin, 9}, {MetinKipi::sar, 3}),
                                       bosluk(8)});
        bloklar.push_back({[okunamayan](bool) { return okunamayan; }});
    }
    bloklar.push_back({[kutular](bool) { return kutular; }});
    if (iptalSayisi > 0) {
        const OgeP iptal =
            sutun({bosluk(6), metin(QString::number(iptalSayisi) +
                                        QStringLiteral(" iptal edilen fiş rapora dahil değildir."),
                                    {katalog, YaziTipi::normal, 8.5, gri(0.38)})});
        bloklar.push_back({[iptal](bool) { return iptal; }});
    }

    std::vector<double> paylar{1.4, 2.4, 2.4, 0.8, 1.4};
    QStringList basliklar{QStringLiteral("FİŞ NO"), QStringLiteral("GÖNDERİCİ"), QStringLiteral("ALICI"),
                          QStringLiteral("ADET"), QStringLiteral("ÜCRET")};
    if (cokGunlu) {
        paylar.push_back(1.6);
        basliklar << QStringLiteral("TARİH");
    }
    const MetinAyari sarma{MetinKipi::sar, 4};
    auto hucreler = [&](const QStringList& metinler, const MetinStili& stil) {
        std::vector<OgeP> h;
        for (const QString& m : metinler)
            h.push_back(metin(m, stil, sarma));
        return h;
    };
    const std::vector<OgeP> baslikHucreleri = hucreler(basliklar, {katalog, YaziTipi::kalin, 8.5});
    bloklar.push_back({[=](bool son) {
                           return sutun({bosluk(16), OgeP(std::make_shared<TabloSatiri>(
                                                         baslikHucreleri, paylar, 5, gri(0.933), son))},
                                        Hiza::ger);
                       },
                       true});
    const MetinStili satirStili{katalog, YaziTipi::normal, 9};
    for (const Gonderi& g : o.gecerli) {
        QStringList degerler{belgeNoYaz(g.tarih, g.id ? altiHane(*g.id) : QString()), g.gonderen.unvan,
                             g.alici.unvan, QString::number(g.adet),
                             g.ucret ? paraYaz(*g.ucret) + QStringLiteral(" TL") : QStringLiteral("—")};
        if (cokGunlu)
            degerler << tarihSaatYaz(g.tarih);
        const std::vector<OgeP> h = hucreler(degerler, satirStili);
        bloklar.push_back(
            {[=](bool son) { return std::make_shared<TabloSatiri>(h, paylar, 4, std::nullopt, son); }, true});
    }

    // Pages: the header, then blocks while they fit, keeping room for the last row's line below.
    const double kapasite = icerik.height() - baslik->olc(w).height() - cizgiPt;
    std::vector<std::vector<std::size_t>> sayfalar(1);
    double kullanilan = 0;
    std::vector<double> boylar;
    for (const Blok& b : bloklar)
        boylar.push_back(b.yap(false)->olc(w).height());
    for (std::size_t i = 0; i < bloklar.size(); ++i) {
        if (!sayfalar.back().empty() && kullanilan + boylar[i] > kapasite) {
            sayfalar.emplace_back();
            kullanilan = 0;
        }
        sayfalar.back().push_back(i);
        kullanilan += boylar[i];
    }
    for (const auto& sayfa : sayfalar) {
        std::vector<Cocuk> cocuklar{baslik};
        for (std::size_t k = 0; k < sayfa.size(); ++k) {
            const Blok& b = bloklar[sayfa[k]];
            const bool sonTablo = b.tabloSatiri && k + 1 == sayfa.size();
            cocuklar.emplace_back(b.yap(sonTablo));
        }
        belge.sayfalar.push_back(sutun(std::move(cocuklar), Hiza::ger));
    }
    return belge;
}

QByteArray gunSonuRaporuPdf(const QList<Gonderi>& gonderiler, const YaziTipiKatalogu& katalog,
                            const TarihAraligi& aralik, int iptalSayisi, const QString& sube,
                            const QList<OkunamayanSatir>& okunamayanlar)
{
    return gunSonuRaporuBelgesi(gonderiler, katalog, aralik, iptalSayisi, sube, okunamayanlar).pdfYaz();
}

QString raporBelgeAdi(const TarihAraligi& aralik)
{
    return QStringLiteral("rapor_") + aralik.metin().replace(QStringLiteral(" – "), QStringLiteral("_"));
}

} // namespace nuvelo
