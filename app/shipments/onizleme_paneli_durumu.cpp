#include "shipments/onizleme_paneli_durumu.h"

#include "core/acilis_olcumu.h"
#include "core/isci_gorevi.h"
#include "core/yazi_tipi_katalogu.h"
#include "documents/belge_tasarimi.h"
#include "documents/fis_belgesi.h"
#include "documents/yerlesim_sayfa.h"
#include "labels/etiket_ayarlari.h"
#include "labels/etiket_sahnesi_girisi.h"
#include "labels/scene/etiket_pdf.h"
#include "labels/scene/rasterlestirici.h"
#include "platform/bellek_iadesi.h"
#include "platform/pdf_cizici.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>

#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>

namespace nuvelo {

namespace {

const EtiketTasarimi etkinEtiketTasarimi(const Ayarlar& ayarlar)
{
    return ayarlar.etiketMotoru == EtiketMotoru::yeni ? etiketTasarimiYeniOku(ayarlar)
                                                      : etiketTasarimiOku(ayarlar);
}

QString mmSayisi(double mm)
{
    if (mm == std::floor(mm))
        return QString::number(qint64(mm));
    return QString::number(mm, 'f', 1).replace(u'.', u',');
}

// The first page in colour at `dpi`, drawn straight at that size with poppler's own smoothing (a
// coloured office logo shows as it prints on a colour printer). Previews are not thresholded, so
// the supersampling of the label road would only cost memory.
QByteArray ilkSayfaPngsi(const QByteArray& pdf, int dpi)
{
    if (dpi < 1)
        throw PdfRasterHatasi(QStringLiteral("Geçersiz çözünürlük: %1 dpi.").arg(dpi).toStdString());
    const std::unique_ptr<platform::PdfBelgesi> belge =
        platform::pdfAc(pdf, {.kenarYumusatma = true, .yaziYumusatma = true});
    if (!belge)
        throw PdfRasterHatasi("PDF açılamadı.");
    const std::unique_ptr<platform::PdfSayfasi> sayfa = belge->sayfa(0);
    if (!sayfa)
        throw PdfRasterHatasi("PDF'te sayfa yok.");
    const QSizeF sayfaPt = sayfa->boyutPt();
    const double genislik = std::ceil(sayfaPt.width() * dpi / 72.0);
    const double yukseklik = std::ceil(sayfaPt.height() * dpi / 72.0);
    if (!(genislik * yukseklik <= double(EtiketResmi::enFazlaNokta)))
        throw PdfRasterHatasi("PDF sayfası bu çözünürlükte çizilemeyecek kadar büyük.");
    const QImage resim = sayfa->ciz(dpi);
    if (resim.width() <= 0 || resim.height() <= 0)
        throw std::runtime_error("Önizleme sayfası çizilemedi.");
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    if (!resim.save(&tampon, "PNG"))
        throw std::runtime_error("Önizleme resmi yazılamadı.");
    return png;
}

} // namespace

QByteArray onizlemePdfUret(OnizlemeTuru tur, const Gonderi& gonderi, const Ayarlar& ayarlar,
                           const YaziTipiKatalogu& yaziTipleri, const SubeKimligi& kimlik)
{
    if (tur == OnizlemeTuru::fis)
        return fisPdfOlustur(gonderi, yaziTipleri, kimlik, fisTasarimi(ayarlar), 1).pdfYaz();
    const YaziciProfili profil = yaziciProfiliOku(ayarlar);
    return sahnePdfOlustur(gonderi, yaziTipleri, kimlik.etiketLogosu, ayarlar.etiketMotoru,
                           etkinEtiketTasarimi(ayarlar), ayarlar.etiketGenislikMm, profil.solOfsetMm,
                           profil.ustOfsetMm, ayarlar.etiketYukseklikMm, profil.varisGri, std::nullopt);
}

QByteArray pdfOnizlemeResmiCiz(const QByteArray& pdf, int dpi)
{
    const QByteArray png = ilkSayfaPngsi(pdf, dpi);
    // The page was drawn on this worker thread, into blocks its heap would otherwise keep, with
    // glyphs read from font files whose pages would stay resident too.
    bellegiSistemeGeriVer();
    yaziTipiSayfalariniBirak();
    return png;
}

int onizlemeCozunurlugu(int tabanDpi, int kutuGenisligi, double cihazOrani, double sayfaGenislikInc)
{
    const double gereken = kutuGenisligi * std::max(1.0, cihazOrani) / sayfaGenislikInc;
    if (!std::isfinite(gereken) || gereken <= tabanDpi)
        return tabanDpi;
    return std::min(int(std::ceil(gereken)), 4 * tabanDpi);
}

OnizlemeUretici& onizlemeUretici()
{
    static OnizlemeUretici uretici = onizlemePdfUret;
    return uretici;
}

PdfOnizlemeCizici& pdfOnizlemeCizici()
{
    static PdfOnizlemeCizici cizici = pdfOnizlemeResmiCiz;
    return cizici;
}

QString onizlemeAltYazisi(OnizlemeTuru tur, const Ayarlar& ayarlar)
{
    if (tur == OnizlemeTuru::fis) {
        if (ayarlar.fisKopya < 2)
            return u"A5 yatay"_qs;
        return u"A5 yatay · "_qs + QString::number(ayarlar.fisKopya) + u" kopya basılır"_qs;
    }
    return mmSayisi(ayarlar.etiketGenislikMm) + u" × "_qs + mmSayisi(ayarlar.etiketYukseklikMm) + u" mm"_qs;
}

double onizlemeOrani(OnizlemeTuru tur, const Ayarlar& ayarlar)
{
    if (tur == OnizlemeTuru::fis)
        return a5UzunKenarPt / a5KisaKenarPt;
    if (ayarlar.etiketGenislikMm > 0 && ayarlar.etiketYukseklikMm > 0)
        return ayarlar.etiketGenislikMm / ayarlar.etiketYukseklikMm;
    return 1.0;
}

QVariantList GonderiOnizlemePaneliDurumu::degisiklikAnahtari(const OnizlemeGirdisi& g)
{
    const Gonderi& s = g.gonderi;
    const Ayarlar& a = g.ayarlar;
    const YaziciProfili profil = yaziciProfiliOku(a);
    const auto opt = [](const auto& deger) { return deger ? QVariant::fromValue(*deger) : QVariant(); };
    QVariantList k{opt(s.id), s.tarih.toSecsSinceEpoch() / 60, s.sube, s.duzenleyen, s.duzenleyenTelefon};
    for (const Kisi* kisi : {&s.gonderen, &s.alici})
        k << kisi->unvan << kisi->adres << kisi->telefon << kisi->vergiNo;
    k << s.adet << s.kargoCinsi << s.en << s.boy << s.yuks << s.kg << s.aracBilgisi << opt(s.ucret)
      << s.deneme;
    k << a.etiketGenislikMm << a.etiketYukseklikMm << profil.solOfsetMm << profil.ustOfsetMm
      << profil.varisGri;
    k << (a.etiketMotoru == EtiketMotoru::yeni ? a.etiketTasarimiYeniJson : a.etiketTasarimiJson);
    k << etiketMotoruAnahtari(a.etiketMotoru) << a.fisKopya << a.fisTasarimiJson;
    k << g.kimlik.subeTelefonu << g.kimlik.altNot << opt(g.kimlik.belgeLogosu) << opt(g.kimlik.etiketLogosu);
    k << g.yaziTipleri.varsayilanKimlik() << QVariant::fromValue(quintptr(&g.yaziTipleri.aileler()));
    k << cozunurlukDpi * g.cihazOrani;
    return k;
}

int GonderiOnizlemePaneliDurumu::cozunurluk(OnizlemeTuru tur, const OnizlemeGirdisi& girdi)
{
    const double genislikInc =
        tur == OnizlemeTuru::fis ? a5UzunKenarPt / 72.0 : girdi.ayarlar.etiketGenislikMm / 25.4;
    return onizlemeCozunurlugu(cozunurlukDpi, enFazlaGenislik, girdi.cihazOrani, genislikInc);
}

GonderiOnizlemePaneliDurumu::GonderiOnizlemePaneliDurumu(OnizlemeGirdisi girdi, QObject* ebeveyn)
    : QObject(ebeveyn), girdi_(std::move(girdi)), anahtar_(degisiklikAnahtari(girdi_))
{
    bekletme_.setSingleShot(true);
    bekletme_.setInterval(bekletmeMs);
    connect(&bekletme_, &QTimer::timeout, this, [this] { bekleyensizBaslat(onizlemeUret(seciliTur_)); });
    bekleyensizBaslat(onizlemeUret(OnizlemeTuru::fis));
}

GonderiOnizlemePaneliDurumu::~GonderiOnizlemePaneliDurumu()
{
    kapat();
}

void GonderiOnizlemePaneliDurumu::girdiDegisti(OnizlemeGirdisi girdi)
{
    if (kapali_)
        return;
    QVariantList yeni = degisiklikAnahtari(girdi);
    girdi_ = std::move(girdi);
    if (yeni == anahtar_)
        return;
    anahtar_ = std::move(yeni);
    bekletme_.start();
}

void GonderiOnizlemePaneliDurumu::sekmeSec(OnizlemeTuru tur)
{
    if (kapali_ || tur == seciliTur_)
        return;
    seciliTur_ = tur;
    const Sekme& s = sekme(tur);
    if (s.anahtar != anahtar_ && !bekletme_.isActive() && !s.hazirlaniyor)
        bekleyensizBaslat(onizlemeUret(tur));
    else
        emit degisti();
}

void GonderiOnizlemePaneliDurumu::kapat()
{
    bekletme_.stop();
    for (Sekme& s : sekmeler_)
        ++s.istekNo;
    kapali_ = true;
}

QCoro::Task<void> GonderiOnizlemePaneliDurumu::onizlemeUret(OnizlemeTuru tur)
{
    if (kapali_)
        co_return;
    bekletme_.stop();
    Sekme& sekme = sekmeRef(tur);
    const quint64 no = ++sekme.istekNo;
    ++sekme.denemeSayisi;
    const QVariantList anahtar = anahtar_;
    const OnizlemeGirdisi girdi = girdi_;
    sekme.hazirlaniyor = true;
    emit degisti();
    QPointer<GonderiOnizlemePaneliDurumu> ben(this);
    const auto guncel = [&] { return ben && !ben->kapali_ && ben->sekmeRef(tur).istekNo == no; };
    try {
        const QByteArray pdf =
            onizlemeUretici()(tur, girdi.gonderi, girdi.ayarlar, girdi.yaziTipleri, girdi.kimlik);
        PdfOnizlemeCizici cizici = pdfOnizlemeCizici();
        // A lambda with captures is named before its co_await (core/isci_gorevi.h).
        auto cizim = [cizici, pdf, dpi = cozunurluk(tur, girdi)] { return cizici(pdf, dpi); };
        QCoro::Task<QByteArray> gorev = isciyeYaptir(std::move(cizim));
        const QByteArray png = co_await gorev;
        if (!guncel())
            co_return;
        Sekme& s = sekmeRef(tur);
        s.resim = png;
        s.anahtar = anahtar;
        s.hata.reset();
        s.hazirlaniyor = false;
        if (tur == OnizlemeTuru::fis)
            ilkOnizlemeOlcumunuYaz();
    } catch (const std::exception& e) {
        if (!guncel())
            co_return;
        Sekme& s = sekmeRef(tur);
        s.hata = QString::fromUtf8(e.what());
        s.anahtar.reset();
        s.hazirlaniyor = false;
    }
    emit degisti();
}

} // namespace nuvelo
