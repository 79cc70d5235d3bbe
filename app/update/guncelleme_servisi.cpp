#include "update/guncelleme_servisi.h"

#include "core/gunluk_servisi.h"
#include "core/https_aktarimi.h"

#include <QDir>
#include <QPointer>

#include <algorithm>

namespace nuvelo {

namespace {

constexpr std::chrono::seconds surumZamanAsimi{5};
const QString kategori = QStringLiteral("guncelleme");

// Runs one step and answers why it failed, or none when it went through.
QCoro::Task<std::optional<QString>> adimNedeni(std::function<QCoro::Task<>()> adim)
{
    try {
        auto gorev = adim();
        co_await std::move(gorev);
        co_return std::nullopt;
    } catch (const GuncellemeIslemHatasi& e) {
        co_return mesajiArindir(e.neden());
    } catch (const std::exception& e) {
        co_return mesajiArindir(QString::fromUtf8(e.what()));
    } catch (...) {
        co_return QStringLiteral("Bilinmeyen hata");
    }
}

} // namespace

QUrl surumDosyasiAdresi(const QString& kurulumDegeri)
{
    const QString deger = kurulumDegeri.trimmed();
    if (deger.isEmpty())
        return {};
    QUrl adres(deger, QUrl::StrictMode);
    if (!adres.isValid())
        return adres;
    // The host's folder, written with or without its closing slash, gets the manifest's name; an
    // address that already names a JSON file is the manifest itself.
    const QString yol = adres.path();
    if (!yol.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        adres.setPath(yol + (yol.endsWith(u'/') ? QString() : QStringLiteral("/")) +
                      QStringLiteral("surum.json"));
    return adres;
}

QString kurulumProgramiAdi(const QString& surum)
{
    QString guvenli = surum;
    for (QChar& c : guvenli)
        if (c == u'/' || c == u'\\' || c == u':')
            c = u'_';
    return QStringLiteral("NuveloKurulum-") + guvenli + QStringLiteral(".exe");
}

GuncellemeServisi::GuncellemeServisi(QUrl surumAdresi, std::function<bool()> mesgulMu,
                                     GuncellemeIslemleri islemler, QString calisan, QObject* ust)
    : QObject(ust), surumAdresi_(std::move(surumAdresi)), mesgulMu_(std::move(mesgulMu)),
      islemler_(std::move(islemler)), calisan_(std::move(calisan))
{
    if (!islemler_.surumDosyasiniGetir)
        islemler_.surumDosyasiniGetir = [](QUrl a, std::chrono::milliseconds z) {
            return nuvelo::surumDosyasiniGetir(a, z);
        };
    if (!islemler_.dosyaIndir)
        islemler_.dosyaIndir = [](QUrl a, QString h, IndirmeIlerlemesi i) {
            return kurulumDosyasiniIndir(a, h, i);
        };
    if (!islemler_.ayrikBaslat)
        islemler_.ayrikBaslat = [](QString p, QStringList a) { return kurulumuBaslat(p, a); };
    if (!islemler_.klasorOlustur)
        islemler_.klasorOlustur = [] { return guncellemeKlasoruOlustur(); };
    if (!islemler_.cik)
        islemler_.cik = [](int kod) { sureciSonlandir(kod); };
}

bool GuncellemeServisi::calisiyor() const
{
    return asama_ == GuncellemeAsamasi::indiriliyor || asama_ == GuncellemeAsamasi::dogrulaniyor ||
           asama_ == GuncellemeAsamasi::baslatiliyor;
}

void GuncellemeServisi::asamaAyarla(GuncellemeAsamasi asama, std::optional<QString> hata)
{
    asama_ = asama;
    hata_ = std::move(hata);
    Q_EMIT degisti();
}

void GuncellemeServisi::ilerlemeAyarla(qint64 alinan, std::optional<qint64> toplam)
{
    if (toplam && *toplam > 0)
        ilerleme_ = std::clamp(double(alinan) / double(*toplam), 0.0, 1.0);
    else
        ilerleme_.reset();
    Q_EMIT degisti();
}

QCoro::Task<bool> GuncellemeServisi::denetle()
{
    // Once per start: a second call, even one made while the first still waits, fetches nothing.
    if (asama_ != GuncellemeAsamasi::yok || denetimBasladi_)
        co_return bilgi_.has_value();
    denetimBasladi_ = true;
    if (surumAdresi_.isEmpty())
        co_return false;
    QPointer<GuncellemeServisi> self(this);
    std::optional<QString> metin;
    try {
        auto getir = islemler_.surumDosyasiniGetir(surumAdresi_, surumZamanAsimi);
        metin = co_await std::move(getir);
    } catch (...) {
        // Silent by design: no update is all the clerk needs to know.
    }
    if (!self)
        co_return false;
    const std::optional<GuncellemeBilgisi> bilgi = guncellemeBilgisiOku(metin);
    if (metin && !bilgi)
        gunlukUyari(kategori, QStringLiteral("Sürüm bilgisi okunamadı"),
                    {.hata = QStringLiteral("Sürüm dosyası beklenen biçimde değil.")});
    if (!bilgi || !yeniSurumMu(bilgi->surum, calisan_) || asama_ != GuncellemeAsamasi::yok)
        co_return false;
    bilgi_ = bilgi;
    asamaAyarla(GuncellemeAsamasi::hazir);
    co_return true;
}

QCoro::Task<> GuncellemeServisi::basarisiz(QString klasor, QString metin, QString neden)
{
    QPointer<GuncellemeServisi> self(this);
    gunlukUyari(kategori, metin, {.hata = mesajiArindir(neden)});
    auto sil = guncellemeKlasoruSil(klasor);
    co_await std::move(sil);
    if (self)
        asamaAyarla(GuncellemeAsamasi::hata, metin);
}

QCoro::Task<> GuncellemeServisi::guncelle()
{
    if (!bilgi_ || calisiyor())
        co_return;
    if (mesgulMu_ && mesgulMu_()) {
        asamaAyarla(GuncellemeAsamasi::hata, guncelleme_metni::baskiSuruyor);
        co_return;
    }
    QPointer<GuncellemeServisi> self(this);
    const GuncellemeBilgisi bilgi = *bilgi_;
    ilerleme_ = 0.0;
    asamaAyarla(GuncellemeAsamasi::indiriliyor);

    QString klasor;
    QString hedef;
    std::function<QCoro::Task<>()> indir = [&]() -> QCoro::Task<> {
        klasor = islemler_.klasorOlustur();
        hedef = QDir(klasor).filePath(kurulumProgramiAdi(bilgi.surum));
        IndirmeIlerlemesi ilerleme = [self](qint64 alinan, std::optional<qint64> toplam) {
            if (self)
                self->ilerlemeAyarla(alinan, toplam);
        };
        auto gorev = islemler_.dosyaIndir(bilgi.indirme, hedef, std::move(ilerleme));
        co_await std::move(gorev);
    };
    auto indirme = adimNedeni(std::move(indir));
    std::optional<QString> neden = co_await std::move(indirme);
    QString hataMetni = guncelleme_metni::indirilemedi;

    QString ozet;
    if (self && !neden) {
        asamaAyarla(GuncellemeAsamasi::dogrulaniyor);
        std::function<QCoro::Task<>()> ozetle = [&]() -> QCoro::Task<> {
            auto gorev = dosyaSha256(hedef);
            ozet = co_await std::move(gorev);
        };
        auto ozetleme = adimNedeni(std::move(ozetle));
        neden = co_await std::move(ozetleme);
        if (!neden && ozet != bilgi.sha256) {
            hataMetni = guncelleme_metni::dogrulanamadi;
            neden =
                QStringLiteral("SHA-256 uyuşmuyor: ") + ozet + QStringLiteral(" / beklenen ") + bilgi.sha256;
        }
        // A print that started during the download must finish first; the checked file is not
        // kept, so the next try downloads into a new folder.
        if (!neden && self && mesgulMu_ && mesgulMu_()) {
            hataMetni = guncelleme_metni::baskiSuruyor;
            neden = QStringLiteral("Doğrulamadan sonra baskı sürüyordu");
        }
    }
    if (self && !neden) {
        // The file just checked is started by the same path with nothing awaited in between; the
        // folder is this user's alone, so no other account can swap the file in that moment.
        asamaAyarla(GuncellemeAsamasi::baslatiliyor);
        std::function<QCoro::Task<>()> baslat = [&]() {
            return islemler_.ayrikBaslat(hedef, kurulumArgumanlari);
        };
        auto baslatma = adimNedeni(std::move(baslat));
        neden = co_await std::move(baslatma);
        if (!neden && self) {
            gunlukBilgi(kategori, QStringLiteral("Kurulum başlatıldı: ") + bilgi.surum);
            islemler_.cik(0);
            co_return;
        }
        hataMetni = guncelleme_metni::baslatilamadi;
    }

    // Every way out that did not start the installer leaves no folder behind.
    if (!self) {
        auto sil = guncellemeKlasoruSil(klasor);
        co_await std::move(sil);
        co_return;
    }
    auto bitir = basarisiz(klasor, hataMetni, neden.value_or(QString()));
    co_await std::move(bitir);
}

} // namespace nuvelo
