#include "platform/ekran/dosya_sec.h"

#include <QFileDialog>
#include <memory>
#include <qcoro/qcorosignal.h>

namespace nuvelo {

QCoro::Task<std::optional<QString>> dosyaSec(QList<TurGrubu> turGruplari, QString baslik)
{
    // Parentless and deleted later for the same reasons as the save dialog (kayit_yeri_sec.cpp).
    std::unique_ptr<QFileDialog, void (*)(QFileDialog*)> pencere(new QFileDialog,
                                                                 [](QFileDialog* d) { d->deleteLater(); });
    pencere->setWindowTitle(baslik);
    pencere->setAcceptMode(QFileDialog::AcceptOpen);
    pencere->setFileMode(QFileDialog::ExistingFile);
    pencere->setWindowModality(Qt::ApplicationModal);
    pencere->setLabelText(QFileDialog::LookIn, QStringLiteral("Konum:"));
    pencere->setLabelText(QFileDialog::FileName, QStringLiteral("Dosya adı:"));
    pencere->setLabelText(QFileDialog::FileType, QStringLiteral("Dosya türü:"));
    pencere->setLabelText(QFileDialog::Accept, QStringLiteral("Aç"));
    pencere->setLabelText(QFileDialog::Reject, QStringLiteral("Vazgeç"));
    QStringList suzgecler;
    for (const TurGrubu& grup : turGruplari)
        suzgecler << turGrubuSuzgeci(grup);
    pencere->setNameFilters(suzgecler);
    pencere->open();
    const int sonuc = co_await qCoro(pencere.get(), &QDialog::finished);
    if (sonuc != QDialog::Accepted)
        co_return std::nullopt;
    const QStringList secilen = pencere->selectedFiles();
    if (secilen.isEmpty())
        co_return std::nullopt;
    co_return secilen.first();
}

} // namespace nuvelo
