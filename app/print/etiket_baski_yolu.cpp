// The label road of the print service: which road a label job takes (raster, command, driver or
// PDF file), the raw job it becomes, and its one log line.
#include "core/aktif_baski.h"
#include "core/gunluk_servisi.h"
#include "labels/etiket_ayarlari.h"
#include "labels/etiket_sahnesi_girisi.h"
#include "labels/languages/epl_yazici.h"
#include "labels/languages/komut_dili.h"
#include "labels/languages/tspl_yazici.h"
#include "labels/languages/zpl_yazici.h"
#include "labels/scene/etiket_bitmapi.h"
#include "labels/scene/rasterlestirici.h"
#include "print/baski_servisi.h"
#include "printkit/belge_yapi_taslari.h"

#include <QElapsedTimer>

namespace nuvelo {

namespace {

const QString hazirlanamadi = QStringLiteral("Etiket yazıcı için hazırlanamadı: ");

// Label sizes always with a decimal: 104.0, 101.6.
QString ondalikliYaz(double deger)
{
    QString metin = QString::number(deger, 'g', QLocale::FloatingPointShortest);
    if (!metin.contains(u'.') && !metin.contains(u'e') && !metin.contains(u'n') && !metin.contains(u'i'))
        metin += QStringLiteral(".0");
    return metin;
}

int hizSirasi(YaziciHizi hiz)
{
    switch (hiz) {
    case YaziciHizi::yavas:
        return 0;
    case YaziciHizi::normal:
        return 1;
    case YaziciHizi::hizli:
        return 2;
    }
    return 1;
}

QString hataMetni(const std::exception& e)
{
    if (const auto* b = dynamic_cast<const EtiketBaskiHatasi*>(&e))
        return b->mesaj();
    return QString::fromUtf8(e.what());
}

QCoro::Task<std::vector<EtiketSahnesi>> sahneleriHazirla(std::optional<QByteArray> logo, Gonderi gonderi,
                                                         Ayarlar ayarlar, YaziTipiKatalogu katalog)
{
    co_return etiketSahneleriOlustur(logo, gonderi, ayarlar, katalog);
}

} // namespace

QCoro::Task<QByteArray> surucuEtiketPdfOlustur(const BaskiServisi& servis, Gonderi gonderi, Ayarlar ayarlar,
                                               YaziTipiKatalogu katalog, std::optional<QPageLayout> sayfa)
{
    const std::optional<QByteArray> logo = subeKimligiOlustur(servis.logolar(), ayarlar).etiketLogosu;
    const YaziciProfili profil = yaziciProfiliOku(ayarlar);
    const EtiketTasarimi tasarim = ayarlar.etiketMotoru == EtiketMotoru::yeni ? etiketTasarimiYeniOku(ayarlar)
                                                                              : etiketTasarimiOku(ayarlar);
    co_return sahnePdfOlustur(gonderi, katalog, logo, ayarlar.etiketMotoru, tasarim, ayarlar.etiketGenislikMm,
                              profil.solOfsetMm, profil.ustOfsetMm, ayarlar.etiketYukseklikMm,
                              profil.varisGri, sayfa);
}

QCoro::Task<std::optional<bool>> BaskiServisi::etiketBas(Gonderi gonderi, Ayarlar ayarlar,
                                                         YaziTipiKatalogu katalog)
{
    if (ayarlar.etiketYazici.isEmpty())
        co_return std::nullopt;
    const BaskiServisi* servis = this;
    EtiketSayfasiKurucusu sayfaUretici = [servis, gonderi, ayarlar,
                                          katalog](int, std::optional<QPageLayout> sayfa) {
        return surucuEtiketPdfOlustur(*servis, gonderi, ayarlar, katalog, std::move(sayfa));
    };
    EtiketSahneleriYapici sahneUretici = [servis, gonderi, ayarlar, katalog] {
        return sahneleriHazirla(servis->logolar().etiketLogosu, gonderi, ayarlar, katalog);
    };
    auto gorev = etiketIsiBas(ayarlar, std::move(sayfaUretici), QStringLiteral("etiket"),
                              {.sahneUretici = std::move(sahneUretici), .resimZorla = gonderi.deneme});
    co_return co_await gorev;
}

QCoro::Task<bool> BaskiServisi::etiketIsiBas(Ayarlar ayarlar, EtiketSayfasiKurucusu sayfaUretici,
                                             QString isTuru, EtiketIsiSecenekleri secenekler)
{
    QElapsedTimer saat;
    saat.start();
    const QString yazici = ayarlar.etiketYazici;
    const YaziciProfili profil = yaziciProfiliOku(ayarlar);

    std::optional<YaziciBilgisi> bilgi;
    if (yazici != pdfYazicisi) {
        try {
            auto gorev = hamGonderici_.yaziciBilgisiAl(yazici);
            bilgi = co_await gorev;
        } catch (...) {
            bilgi = std::nullopt;
        }
    }
    const bool dogrudan = profil.dil != YaziciDili::surucu && yazici != pdfYazicisi;

    std::optional<QString> yol;
    std::optional<int> netDpi;
    std::exception_ptr hata;
    bool sonuc = false;
    try {
        if (dogrudan && (!secenekler.sahneUretici || !profil.komutlaBas || secenekler.resimZorla)) {
            yol = QStringLiteral("resim");
            std::vector<EtiketSayfasiPdfYapici> ureticiler{
                [sayfaUretici]() { return sayfaUretici(1, std::nullopt); }};
            auto gorev = resimModuBas(ayarlar, std::move(ureticiler));
            sonuc = co_await gorev;
        } else if (dogrudan) {
            yol = QStringLiteral("komut");
            // The scene provider's own failure is a preparation failure of the command road.
            std::vector<EtiketSahnesi> sahneler;
            try {
                auto gorev = (*secenekler.sahneUretici)();
                sahneler = co_await gorev;
            } catch (const EtiketBaskiHatasi&) {
                throw;
            } catch (const std::exception& e) {
                throw EtiketBaskiHatasi(hazirlanamadi + QString::fromUtf8(e.what()));
            }
            auto gorev = komutModuBas(ayarlar, std::move(sahneler));
            sonuc = co_await gorev;
        } else {
            if (yazici != pdfYazicisi && profil.netResimUygunMu(bilgi ? bilgi->dpi : std::nullopt)) {
                const std::optional<int> bildirilen = bilgi ? bilgi->dpi : std::nullopt;
                netDpi = bildirilen && *bildirilen >= 150 && *bildirilen <= 599 ? *bildirilen : profil.dpi;
            }
            PdfBasSecenekleri pdfSecenekleri{
                .formatBildir = [this](const QPageLayout& sayfa) { sonSurucuSayfasi_ = sayfa; },
                .netResimDpi = netDpi,
                .ozelKagit = true,
            };
            BelgePdfYapici uret = [sayfaUretici](QPageLayout sayfa) {
                return sayfaUretici(1, std::move(sayfa));
            };
            auto gorev = pdfBas(yazici, etiketSayfaBicimi(ayarlar), ayarlar, std::move(uret),
                                std::move(pdfSecenekleri));
            sonuc = co_await gorev;
        }
    } catch (const std::exception& e) {
        hata = std::current_exception();
        baskiGunluguYaz(ayarlar, bilgi, saat.elapsed(), netDpi, hataSonucu(e), isTuru, yol);
    } catch (...) {
        hata = std::current_exception();
        baskiGunluguYaz(ayarlar, bilgi, saat.elapsed(), netDpi, QStringLiteral("hata(bilinmeyen)"), isTuru,
                        yol);
    }
    if (hata)
        std::rethrow_exception(hata);
    baskiGunluguYaz(ayarlar, bilgi, saat.elapsed(), netDpi,
                    sonuc ? QStringLiteral("basari") : QStringLiteral("hata"), isTuru, yol);
    co_return sonuc;
}

QCoro::Task<bool> BaskiServisi::resimModuBas(Ayarlar ayarlar, std::vector<EtiketSayfasiPdfYapici> ureticiler)
{
    const AktifBaski sayac;
    sonSurucuSayfasi_.reset();
    const YaziciProfili profil = yaziciProfiliOku(ayarlar);
    const int dpi = profil.dpi;
    QByteArray is;
    try {
        const int W = nokta(dpi, ayarlar.etiketGenislikMm);
        const int H = nokta(dpi, ayarlar.etiketYukseklikMm);
        std::vector<EtiketResmi> resimler;
        for (const EtiketSayfasiPdfYapici& uret : ureticiler) {
            auto yapim = uret();
            const QByteArray pdf = co_await yapim;
            auto gorev =
                isciyeYaptir([pdf, dpi, W, H] { return pdfSayfasiRasterle(pdf, dpi).boyutla(W, H); });
            resimler.push_back(co_await gorev);
        }
        const YaziciDili dil = profil.dil;
        const int hiz = hizSirasi(profil.hiz);
        const int koyuluk = profil.koyuluk;
        const double genislik = ayarlar.etiketGenislikMm;
        const double yukseklik = ayarlar.etiketYukseklikMm;
        auto gorev =
            isciyeYaptir([resimler = std::move(resimler), dil, dpi, hiz, koyuluk, genislik, yukseklik] {
                return resimliHamIsOlustur(dil, resimler, dpi, hiz, koyuluk, genislik, yukseklik);
            });
        is = co_await gorev;
    } catch (const std::exception& e) {
        throw EtiketBaskiHatasi(hazirlanamadi + hataMetni(e));
    }
    auto gonderim = hamIsGonder(ayarlar, is);
    co_return co_await gonderim;
}

QCoro::Task<bool> BaskiServisi::komutModuBas(Ayarlar ayarlar, std::vector<EtiketSahnesi> sahneler)
{
    const AktifBaski sayac;
    sonSurucuSayfasi_.reset();
    const YaziciProfili profil = yaziciProfiliOku(ayarlar);
    QByteArray is;
    try {
        std::vector<EtiketSahnesi> kaymis;
        kaymis.reserve(sahneler.size());
        for (const EtiketSahnesi& sahne : sahneler)
            kaymis.push_back(kaydir(sahne, profil.solOfsetMm, profil.ustOfsetMm));
        // Bitmaps of the text are drawn off the UI thread; the fonts were loaded at start-up.
        auto gorev = komutProgramiYaz(profil.dil, std::move(kaymis), profil.dpi, hizSirasi(profil.hiz),
                                      profil.koyuluk);
        is = co_await gorev;
    } catch (const std::exception& e) {
        throw EtiketBaskiHatasi(hazirlanamadi + hataMetni(e));
    }
    auto gonderim = hamIsGonder(ayarlar, is);
    co_return co_await gonderim;
}

QCoro::Task<bool> BaskiServisi::hamIsGonder(Ayarlar ayarlar, QByteArray is)
{
    try {
        auto gorev = hamGonderici_.gonder(ayarlar.etiketYazici, is, QStringLiteral("Nuvelo etiket"));
        co_await gorev;
    } catch (const EtiketBaskiHatasi&) {
        throw;
    } catch (const std::exception& e) {
        throw EtiketBaskiHatasi(QStringLiteral("Etiket yazıcıya gönderilemedi: ") +
                                QString::fromUtf8(e.what()));
    }
    co_return true;
}

void BaskiServisi::baskiGunluguYaz(const Ayarlar& ayarlar, const std::optional<YaziciBilgisi>& bilgi,
                                   qint64 sureMs, std::optional<int> netResimDpi, const QString& sonuc,
                                   const QString& isTuru, const std::optional<QString>& yol) const noexcept
{
    try {
        const YaziciProfili profil = yaziciProfiliOku(ayarlar);
        const EtiketTasarimi tasarim = ayarlar.etiketMotoru == EtiketMotoru::yeni
                                           ? etiketTasarimiYeniOku(ayarlar)
                                           : etiketTasarimiOku(ayarlar);
        const auto yoksa = [](const std::optional<QString>& m) { return m.value_or(QStringLiteral("?")); };
        QString satir =
            QStringLiteral("tur=") + isTuru + QStringLiteral(" yazici=\"") + ayarlar.etiketYazici +
            QStringLiteral("\" surucu=\"") + yoksa(bilgi ? bilgi->surucuAdi : std::nullopt) +
            QStringLiteral("\" port=\"") + yoksa(bilgi ? bilgi->port : std::nullopt) +
            QStringLiteral("\" dil=") + depoAnahtari(profil.dil) + QStringLiteral(" dpi=") +
            QString::number(profil.dpi) + QStringLiteral(" koyuluk=") + QString::number(profil.koyuluk) +
            QStringLiteral(" hiz=") + depoAnahtari(profil.hiz) + QStringLiteral(" etiket=") +
            ondalikliYaz(ayarlar.etiketGenislikMm) + QStringLiteral("x") +
            ondalikliYaz(ayarlar.etiketYukseklikMm) + QStringLiteral("mm parca=1 netresim=") +
            (netResimDpi ? QString::number(*netResimDpi) + QStringLiteral("dpi") : QStringLiteral("yok")) +
            QStringLiteral(" sure=") + QString::number(sureMs) + QStringLiteral("ms sonuc=") + sonuc;
        if (yol)
            satir += QStringLiteral(" yol=") + *yol;
        satir += QStringLiteral(" motor=") + etiketMotoruAnahtari(ayarlar.etiketMotoru) +
                 QStringLiteral(" sablon=") + tasarim.sablon;
        gunlukBilgi(QStringLiteral("baski"), satir);
    } catch (...) {
        // A log line that cannot be built is left out; the job's answer stands.
    }
}

} // namespace nuvelo
