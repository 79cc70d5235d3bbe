// Raw label jobs through the spooler: one RAW document with one page per job.
#include "print/ham_baski_gonderici.h"

#include "core/isci_gorevi.h"

#include <exception>

namespace nuvelo {

Win32YaziciHatasi::Win32YaziciHatasi(QString cagri, std::uint32_t kod)
    : std::runtime_error(QStringLiteral("%1 başarısız (Win32 hata %2)").arg(cagri).arg(kod).toStdString()),
      cagri_(std::move(cagri)), kod_(kod)
{
}

QString Win32YaziciHatasi::metin() const
{
    return QStringLiteral("%1 başarısız (Win32 hata %2)").arg(cagri_).arg(kod_);
}

QString win32HataMetni(const Win32YaziciHatasi& hata, const QString& yazici)
{
    namespace k = platform::win32_kod;
    QString kalip;
    switch (hata.kod()) {
    case k::erisimReddedildi:
        kalip = QStringLiteral(
            "Yazıcıya erişim reddedildi: \"%1\". Windows'ta bu yazıcıyı kullanma izniniz olmayabilir.");
        break;
    case k::dosyaYok:
    case k::gecersizYaziciAdi:
    case k::yaziciSilinmis:
    case k::yaziciBulunamadi:
        kalip = QStringLiteral("Yazıcı bulunamadı: \"%1\". Yazıcının adı değişmiş ya da silinmiş olabilir; "
                               "Ayarlar'dan yeniden seçin.");
        break;
    case k::aygitHazirDegil:
    case k::mesgul:
    case k::rpcSunucusuYok:
        kalip = QStringLiteral("Yazıcıya ulaşılamadı: \"%1\". Yazıcının açık ve bağlı olduğunu, Windows "
                               "yazdırma hizmetinin çalıştığını kontrol edin.");
        break;
    case k::surucuYok:
        kalip = QStringLiteral("Yazıcının sürücüsü yüklü değil: \"%1\".");
        break;
    default:
        kalip = QStringLiteral("Yazıcıya gönderilemedi: \"%1\".");
        break;
    }
    // The name goes in last and alone: a printer name with "%2" in it must stay as it is.
    const QString mesaj = kalip.arg(yazici);
    return mesaj + QStringLiteral(" (%1, Win32 hata %2)").arg(hata.cagri()).arg(hata.kod());
}

namespace {

// Clean-up calls after a failure: attempted once, their own failure ignored.
template <typename Cagri> void sessizce(Cagri&& cagri) noexcept
{
    try {
        cagri();
    } catch (...) {
    }
}

} // namespace

HamBaskiGonderici::HamBaskiGonderici(std::shared_ptr<platform::YazdirmaBiriktiricisi> biriktirici)
    : biriktirici_(std::move(biriktirici))
{
}

void HamBaskiGonderici::gonderBekleyerek(const QString& yazici, const QByteArray& is,
                                         const QString& belgeAdi) const
{
    if (yazici.trimmed().isEmpty())
        throw EtiketBaskiHatasi(QStringLiteral("Etiket yazıcısı seçilmemiş."));
    if (is.isEmpty())
        throw EtiketBaskiHatasi(QStringLiteral("Yazıcıya gönderilecek veri boş."));

    platform::YazdirmaBiriktiricisi& b = *biriktirici_;
    platform::YaziciTutamaci t = nullptr;
    if (!b.yaziciAc(yazici.toStdString(), t))
        throw EtiketBaskiHatasi(
            win32HataMetni(Win32YaziciHatasi(QStringLiteral("OpenPrinter"), b.sonHataKodu()), yazici));

    bool belgeAcik = false;
    bool sayfaAcik = false;
    // From the first byte handed over, the document is either ended whole or thrown away: a
    // printer must never get half a bitmap block that it would then print as garbage.
    bool veriVerildi = false;
    try {
        if (!b.belgeBaslat(t, belgeAdi.toStdString()))
            throw Win32YaziciHatasi(QStringLiteral("StartDocPrinter"), b.sonHataKodu());
        belgeAcik = true;
        if (!b.sayfaBaslat(t))
            throw Win32YaziciHatasi(QStringLiteral("StartPagePrinter"), b.sonHataKodu());
        sayfaAcik = true;

        veriVerildi = true;
        std::size_t yazilan = 0;
        const auto uzunluk = static_cast<std::size_t>(is.size());
        if (!b.yaz(t, is.constData(), uzunluk, yazilan))
            throw Win32YaziciHatasi(QStringLiteral("WritePrinter"), b.sonHataKodu());
        if (yazilan != uzunluk)
            throw EtiketBaskiHatasi(QStringLiteral("Yazıcıya veri eksik gitti (%1 / %2 bayt). Yazıcı "
                                                   "bağlantısını kontrol edip yeniden deneyin.")
                                        .arg(yazilan)
                                        .arg(uzunluk));

        sayfaAcik = false;
        if (!b.sayfaBitir(t))
            throw Win32YaziciHatasi(QStringLiteral("EndPagePrinter"), b.sonHataKodu());
        belgeAcik = false;
        if (!b.belgeBitir(t))
            throw Win32YaziciHatasi(QStringLiteral("EndDocPrinter"), b.sonHataKodu());
    } catch (...) {
        const std::exception_ptr hata = std::current_exception();
        if (veriVerildi && belgeAcik) {
            sessizce([&] { b.belgeIptal(t); });
        } else {
            if (sayfaAcik)
                sessizce([&] { b.sayfaBitir(t); });
            if (belgeAcik)
                sessizce([&] { b.belgeBitir(t); });
        }
        sessizce([&] { b.yaziciKapat(t); });
        try {
            std::rethrow_exception(hata);
        } catch (const Win32YaziciHatasi& w) {
            throw EtiketBaskiHatasi(win32HataMetni(w, yazici));
        }
    }
    // A printer that will not close after a good job has its job already.
    sessizce([&] { b.yaziciKapat(t); });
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
