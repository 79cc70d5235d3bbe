#include "records/gonderi_degisiklikleri.h"

#include "core/bicimlendirici.h"
#include "core/iso_tarih.h"
#include "core/kayit_okuma.h"

#include <QStringList>

#include <cmath>

namespace nuvelo {

namespace {

QString ucretMetni(const std::optional<double>& ucret)
{
    return ucret ? paraYaz(*ucret) + QStringLiteral(" ₺") : QStringLiteral("—");
}

QVariant tutarDegeri(const std::optional<double>& tutar)
{
    return tutar ? QVariant(*tutar) : QVariant();
}

} // namespace

bool tutarlarAyniMi(const std::optional<double>& a, const std::optional<double>& b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    return std::llround(*a * 100.0) == std::llround(*b * 100.0);
}

std::optional<int> adetGecerliMi(const QString& metin)
{
    bool sayi = false;
    const int adet = metin.trimmed().toInt(&sayi);
    if (!sayi || adet < 1 || adet > 9999)
        return std::nullopt;
    return adet;
}

QString duzeltmeSatiri(const QDateTime& zaman, int eskiAdet, const std::optional<double>& eskiUcret,
                       int yeniAdet, const std::optional<double>& yeniUcret)
{
    QStringList degisiklikler;
    if (eskiAdet != yeniAdet)
        degisiklikler << QStringLiteral("Adet: %1 → %2").arg(eskiAdet).arg(yeniAdet);
    if (!tutarlarAyniMi(eskiUcret, yeniUcret))
        degisiklikler << QStringLiteral("Ücret: ") + ucretMetni(eskiUcret) + QStringLiteral(" → ") +
                             ucretMetni(yeniUcret);
    if (degisiklikler.isEmpty())
        return {};
    return tarihSaatYaz(zaman) + QStringLiteral(" · ") + degisiklikler.join(QStringLiteral(", "));
}

std::optional<Gonderi> GonderiDegisiklikDeposu::gecerliSatir(qint64 gonderiId)
{
    const QList<sqlite::Satir> satirlar = vt_.sorgula(
        QStringLiteral("SELECT * FROM gonderiler WHERE id = ? AND iptal = 0 LIMIT 1"), {gonderiId});
    if (satirlar.isEmpty())
        return std::nullopt;
    return Gonderi::haritadanOlustur(satirlar.first());
}

std::optional<qint64> GonderiDegisiklikDeposu::gonderiListesiId(qint64 gonderiId)
{
    const QList<sqlite::Satir> satirlar =
        vt_.sorgula(QStringLiteral("SELECT liste_id FROM gonderiler WHERE id = ? LIMIT 1"), {gonderiId});
    if (satirlar.isEmpty())
        return std::nullopt;
    return tamsayiOku(satirlar.first(), QStringLiteral("liste_id"));
}

bool GonderiDegisiklikDeposu::gonderiIptalEt(qint64 gonderiId, const QString& neden, const QDateTime& zaman)
{
    return vt_.calistir(QStringLiteral("UPDATE gonderiler SET iptal = 1, iptal_tarih = ?, iptal_neden = ? "
                                       "WHERE id = ? AND iptal = 0"),
                        {isoTarihYaz(zaman), neden.trimmed(), gonderiId}) > 0;
}

std::optional<Gonderi> GonderiDegisiklikDeposu::gonderiDuzelt(qint64 gonderiId, int adet,
                                                              std::optional<double> ucret,
                                                              const QDateTime& zaman)
{
    return sqlite::islemde(vt_, [&]() -> std::optional<Gonderi> {
        std::optional<Gonderi> g = gecerliSatir(gonderiId);
        if (!g)
            return std::nullopt;
        const QString satir = duzeltmeSatiri(zaman, g->adet, g->ucret, adet, ucret);
        if (satir.isEmpty())
            return std::nullopt;
        // The price the clerk typed is kept as typed only when it really changed; an unchanged
        // price keeps its stored value to the last digit.
        if (tutarlarAyniMi(g->ucret, ucret))
            ucret = g->ucret;
        const QString kayit = g->duzeltme.isEmpty() ? satir : g->duzeltme + QLatin1Char('\n') + satir;
        vt_.calistir(QStringLiteral("UPDATE gonderiler SET adet = ?, ucret = ?, duzeltme = ? WHERE id = ?"),
                     {adet, tutarDegeri(ucret), kayit, gonderiId});
        g->adet = adet;
        g->ucret = ucret;
        g->duzeltme = kayit;
        return g;
    });
}

std::optional<Gonderi> GonderiDegisiklikDeposu::masrafKaydet(qint64 gonderiId, std::optional<double> masraf)
{
    return sqlite::islemde(vt_, [&]() -> std::optional<Gonderi> {
        std::optional<Gonderi> g = gecerliSatir(gonderiId);
        if (!g || tutarlarAyniMi(g->masraf, masraf))
            return std::nullopt;
        vt_.calistir(QStringLiteral("UPDATE gonderiler SET masraf = ? WHERE id = ?"),
                     {tutarDegeri(masraf), gonderiId});
        g->masraf = masraf;
        return g;
    });
}

} // namespace nuvelo
