// Raw label jobs through the spooler: the Qt face of the raw job road.
#include "print/ham_baski_gonderici.h"

#include "core/isci_gorevi.h"
#include "print/ham_is_gonderimi.h"

namespace nuvelo {

Win32YaziciHatasi::Win32YaziciHatasi(QString cagri, std::uint32_t kod)
    : std::runtime_error(ham_is::cagriHatasiMetni(cagri.toStdString(), kod)), cagri_(std::move(cagri)),
      kod_(kod)
{
}

QString Win32YaziciHatasi::metin() const
{
    return QString::fromUtf8(what());
}

QString win32HataMetni(const Win32YaziciHatasi& hata, const QString& yazici)
{
    return QString::fromStdString(
        ham_is::hataMesaji(hata.cagri().toStdString(), hata.kod(), yazici.toStdString()));
}

HamBaskiGonderici::HamBaskiGonderici(std::shared_ptr<platform::YazdirmaBiriktiricisi> biriktirici)
    : biriktirici_(std::move(biriktirici))
{
}

void HamBaskiGonderici::gonderBekleyerek(const QString& yazici, const QByteArray& is,
                                         const QString& belgeAdi) const
{
    // Blank by the toolkit's measure (Unicode spaces too), before the spooler sees the name.
    if (yazici.trimmed().isEmpty())
        throw EtiketBaskiHatasi(QString::fromUtf8(ham_is::yaziciSecilmemis));
    try {
        ham_is::gonder(*biriktirici_, yazici.toStdString(), std::string_view(is.constData(), is.size()),
                       belgeAdi.toStdString());
    } catch (const ham_is::GonderimHatasi& e) {
        throw EtiketBaskiHatasi(QString::fromUtf8(e.what()));
    }
}

QCoro::Task<> HamBaskiGonderici::gonder(QString yazici, QByteArray is, QString belgeAdi) const
{
    // The worker holds its own share of the spooler, so a job in flight outlives its sender.
    return isciyeYaptir([biriktirici = biriktirici_, yazici, is, belgeAdi] {
        HamBaskiGonderici(biriktirici).gonderBekleyerek(yazici, is, belgeAdi);
    });
}

std::optional<YaziciBilgisi> HamBaskiGonderici::yaziciBilgisiAlBekleyerek(const QString& yazici) const
{
    try {
        if (yazici.trimmed().isEmpty())
            return std::nullopt;
        const auto ham = biriktirici_->yaziciBilgisi(yazici.toStdString());
        if (!ham)
            return std::nullopt;
        const auto metin = [](const std::optional<std::string>& s) -> std::optional<QString> {
            if (!s)
                return std::nullopt;
            return QString::fromStdString(*s);
        };
        YaziciBilgisi bilgi{metin(ham->surucuAdi), metin(ham->port), std::nullopt};
        if (ham->dpi && *ham->dpi > 0)
            bilgi.dpi = ham->dpi;
        return bilgi;
    } catch (...) {
        return std::nullopt;
    }
}

QCoro::Task<std::optional<YaziciBilgisi>> HamBaskiGonderici::yaziciBilgisiAl(QString yazici) const
{
    return isciyeYaptir([biriktirici = biriktirici_, yazici] {
        return HamBaskiGonderici(biriktirici).yaziciBilgisiAlBekleyerek(yazici);
    });
}

} // namespace nuvelo
