#include "platform/ekran/kayit_yeri_sec.h"

#include <QApplication>
#include <QFileDialog>
#include <memory>
#include <qcoro/qcorosignal.h>

namespace nuvelo {

QString turGrubuSuzgeci(const TurGrubu& grup)
{
    QStringList desenler;
    for (const QString& uzanti : grup.uzantilar)
        desenler << QStringLiteral("*.") + uzanti;
    if (desenler.isEmpty())
        desenler << QStringLiteral("*");
    return QStringLiteral("%1 (%2)").arg(grup.etiket, desenler.join(QLatin1Char(' ')));
}

QCoro::Task<std::optional<QString>> kayitYeriSec(QList<TurGrubu> turGruplari, QString onerilenAd,
                                                 std::optional<QString> baslangicKlasoru)
{
    // No parent: a page closed while the dialog is open must not take the dialog (and the
    // awaiting caller) with it. deleteLater because the dialog is still inside its own signal when
    // this coroutine resumes.
    std::unique_ptr<QFileDialog, void (*)(QFileDialog*)> pencere(new QFileDialog,
                                                                 [](QFileDialog* d) { d->deleteLater(); });
    pencere->setWindowTitle(QStringLiteral("Farklı Kaydet"));
    pencere->setAcceptMode(QFileDialog::AcceptSave);
    pencere->setFileMode(QFileDialog::AnyFile);
    pencere->setWindowModality(Qt::ApplicationModal);
    pencere->setLabelText(QFileDialog::LookIn, QStringLiteral("Konum:"));
    pencere->setLabelText(QFileDialog::FileName, QStringLiteral("Dosya adı:"));
    pencere->setLabelText(QFileDialog::FileType, QStringLiteral("Dosya türü:"));
    pencere->setLabelText(QFileDialog::Accept, QStringLiteral("Kaydet"));
    pencere->setLabelText(QFileDialog::Reject, QStringLiteral("Vazgeç"));
    QStringList suzgecler;
    for (const TurGrubu& grup : turGruplari)
        suzgecler << turGrubuSuzgeci(grup);
    pencere->setNameFilters(suzgecler);
    if (baslangicKlasoru && !baslangicKlasoru->isEmpty())
        pencere->setDirectory(*baslangicKlasoru);
    pencere->selectFile(onerilenAd);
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
