// Printing a report through the system print dialog; see rapor_yazdirma.h.
#include "reports/ekran/rapor_yazdirma.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <qcoro/qcorosignal.h>

namespace nuvelo {

QString yazdirmaBelgeAdi(const QString& belgeAdi)
{
    const QString ek = QStringLiteral(".pdf");
    return belgeAdi.endsWith(ek, Qt::CaseInsensitive) ? belgeAdi : belgeAdi + ek;
}

QCoro::Task<std::optional<BaskiHedefi>> yazdirmaDiyaloguAc(QString belgeAdi)
{
    auto yazici = std::make_shared<QPrinter>(QPrinter::HighResolution);
    yazici->setDocName(yazdirmaBelgeAdi(belgeAdi));
    yazici->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    // No parent: a page left while the dialog is open must not take it (and this coroutine) along.
    auto* pencere = new QPrintDialog(yazici.get());
    pencere->setObjectName(QStringLiteral("raporYazdirmaPenceresi"));
    pencere->setWindowTitle(QStringLiteral("Raporu Yazdır"));
    pencere->setWindowModality(Qt::ApplicationModal);
    pencere->setOption(QAbstractPrintDialog::PrintToFile, true);
    pencere->open();
    const int sonuc = co_await qCoro(pencere, &QDialog::finished);
    pencere->deleteLater();
    if (sonuc != QDialog::Accepted)
        co_return std::nullopt;
    if (yazici->outputFormat() == QPrinter::PdfFormat || !yazici->outputFileName().isEmpty())
        co_return BaskiHedefi{QString(), yazici->outputFileName()};
    co_return BaskiHedefi{yazici->printerName(), QString()};
}

QCoro::Task<RaporBaskiCevabi> pdfDiyalogaGonder(std::function<QByteArray()> uret, QString belgeAdi,
                                                std::shared_ptr<platform::BelgeYazdirmaServisi> servis)
{
    auto diyalog = yazdirmaDiyaloguAc(belgeAdi);
    const std::optional<BaskiHedefi> hedef = co_await std::move(diyalog);
    if (!hedef || (hedef->yazici.isEmpty() && hedef->dosya.isEmpty()))
        co_return RaporBaskiCevabi{};
    auto gonderim = raporuGonder(*hedef, uret(), belgeAdi, std::move(servis));
    const std::optional<QString> hata = co_await std::move(gonderim);
    if (hata)
        co_return RaporBaskiCevabi{RaporBaskiSonucu::basarisiz, *hata};
    co_return RaporBaskiCevabi{RaporBaskiSonucu::gonderildi, QString()};
}

} // namespace nuvelo
