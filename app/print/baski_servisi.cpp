// The print service object: creation, logos, the printer list and the page formats it shares.
#include "print/baski_servisi.h"

#include "platform/platform_islevleri.h"

#include <QStandardPaths>

#include <cxxabi.h>
#include <typeinfo>

namespace nuvelo {

namespace {

QCoro::Task<> masaustuyleAc(QString yol)
{
    const QStringList argumanlar{yol};
    auto calisma = programCalistir(dosyaYoneticisi(), argumanlar);
    co_await calisma;
}

QString belgelerKlasoru()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

BaskiServisi::BaskiServisi(std::optional<QString> veriKlasoru,
                           std::shared_ptr<platform::YazdirmaBiriktiricisi> biriktirici,
                           std::shared_ptr<platform::BelgeYazdirmaServisi> belgeYazdirma)
    : veriKlasoru_(std::move(veriKlasoru)), hamGonderici_(std::move(biriktirici)),
      belgeYazdirma_(std::move(belgeYazdirma)), belgelerKlasoruBul_(belgelerKlasoru),
      dosyaAcici_(masaustuyleAc)
{
}

QCoro::Task<> BaskiServisi::logolariYukle()
{
    if (!veriKlasoru_) {
        logolar_ = {};
        co_return;
    }
    const QString klasor = *veriKlasoru_;
    auto gorev = isciyeYaptir([klasor] { return nuvelo::logolariYukle(klasor); });
    logolar_ = co_await gorev;
}

QCoro::Task<std::vector<KuruluYazici>> BaskiServisi::yazicilariListele() const
{
    const auto servis = belgeYazdirma_;
    auto gorev = isciyeYaptir([servis] { return servis->yazicilariListele(); });
    const std::vector<platform::KuruluYazici> ham = co_await gorev;
    std::vector<KuruluYazici> liste;
    liste.reserve(ham.size());
    for (const auto& y : ham)
        liste.push_back({QString::fromStdString(y.ad), y.varsayilan});
    co_return liste;
}

QPageLayout belgeSayfasi()
{
    const double kenar = 20 * ptMm;
    return sayfaBicimi(210 * ptMm, 148 * ptMm, QMarginsF(kenar, kenar, kenar, kenar));
}

QPageLayout varsayilanYazdirmaSayfasi()
{
    const double kenar = 20 * ptMm;
    return sayfaBicimi(210 * ptMm, 297 * ptMm, QMarginsF(kenar, kenar, kenar, kenar));
}

QString hataSonucu(const std::exception& hata)
{
    const char* ham = typeid(hata).name();
    int durum = 0;
    char* cozulmus = abi::__cxa_demangle(ham, nullptr, nullptr, &durum);
    QString ad = QString::fromLatin1(durum == 0 && cozulmus ? cozulmus : ham);
    std::free(cozulmus);
    // The class name without its namespaces: hata(EtiketBaskiHatasi), hata(runtime_error).
    const qsizetype ayrac = ad.lastIndexOf(QLatin1String("::"));
    if (ayrac >= 0)
        ad = ad.mid(ayrac + 2);
    return QStringLiteral("hata(%1)").arg(ad);
}

} // namespace nuvelo
