#include "platform/ekran/kayit_yeri_sec.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStandardPaths>
#include <memory>
#include <qcoro/qcorosignal.h>

namespace nuvelo {

namespace {

// Qt's file list writes its dates and sizes in the system's locale ("17 Dec 2026", "1 bytes" where
// that is C), not in the program's default one; these columns follow the default like every other
// date on screen, and a folder's kind is written in Turkish.
class TarihSutunuModeli final : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& oge, int rol) const override
    {
        constexpr int boyutSutunu = 1;
        constexpr int turSutunu = 2;
        constexpr int tarihSutunu = 3;
        const auto* kaynak = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (rol != Qt::DisplayRole || !kaynak)
            return QIdentityProxyModel::data(oge, rol);
        const QModelIndex kaynakOgesi = mapToSource(oge);
        if (oge.column() == tarihSutunu)
            return QLocale().toString(kaynak->lastModified(kaynakOgesi), QLocale::ShortFormat);
        if (oge.column() == boyutSutunu && !kaynak->isDir(kaynakOgesi))
            return QLocale().formattedDataSize(kaynak->size(kaynakOgesi));
        // Qt's Turkish catalogue has no word for the kind of a folder.
        if (oge.column() == turSutunu && kaynak->isDir(kaynakOgesi) &&
            QIdentityProxyModel::data(oge, rol).toString() == QLatin1String("Folder"))
            return QStringLiteral("Klasör");
        return QIdentityProxyModel::data(oge, rol);
    }
};

} // namespace

QString turGrubuSuzgeci(const TurGrubu& grup)
{
    QStringList desenler;
    for (const QString& uzanti : grup.uzantilar)
        desenler << QStringLiteral("*.") + uzanti;
    if (desenler.isEmpty())
        desenler << QStringLiteral("*");
    return QStringLiteral("%1 (%2)").arg(grup.etiket, desenler.join(QLatin1Char(' ')));
}

DosyaPenceresi dosyaPenceresiKur(const QString& baslik, bool kaydet, const QString& kabulMetni,
                                 const QList<TurGrubu>& turGruplari)
{
    DosyaPenceresi pencere(new QFileDialog, [](QFileDialog* d) { d->deleteLater(); });
    pencere->setWindowTitle(baslik);
    pencere->setAcceptMode(kaydet ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    pencere->setFileMode(kaydet ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    pencere->setWindowModality(Qt::ApplicationModal);
    pencere->setLabelText(QFileDialog::LookIn, QStringLiteral("Konum:"));
    pencere->setLabelText(QFileDialog::FileName, QStringLiteral("Dosya adı:"));
    pencere->setLabelText(QFileDialog::FileType, QStringLiteral("Dosya türü:"));
    pencere->setLabelText(QFileDialog::Accept, kabulMetni);
    pencere->setLabelText(QFileDialog::Reject, QStringLiteral("Vazgeç"));
    QStringList suzgecler;
    for (const TurGrubu& grup : turGruplari)
        suzgecler << turGrubuSuzgeci(grup);
    pencere->setNameFilters(suzgecler);
    pencere->setProxyModel(new TarihSutunuModeli(pencere.get()));
    // The clerk's files are in Documents; the working folder is wherever the program was started
    // from. Callers that know a better folder set it after this.
    const QString belgeler = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    pencere->setDirectory(QFileInfo(belgeler).isDir() ? belgeler : QDir::homePath());
    return pencere;
}

QCoro::Task<std::optional<QString>> dosyaPenceresiniAc(DosyaPenceresi pencere)
{
    pencere->open();
    const int sonuc = co_await qCoro(pencere.get(), &QDialog::finished);
    if (sonuc != QDialog::Accepted)
        co_return std::nullopt;
    const QStringList secilen = pencere->selectedFiles();
    if (secilen.isEmpty())
        co_return std::nullopt;
    co_return secilen.first();
}

QCoro::Task<std::optional<QString>> kayitYeriSec(QList<TurGrubu> turGruplari, QString onerilenAd,
                                                 std::optional<QString> baslangicKlasoru)
{
    DosyaPenceresi pencere =
        dosyaPenceresiKur(QStringLiteral("Farklı Kaydet"), true, QStringLiteral("Kaydet"), turGruplari);
    if (baslangicKlasoru && !baslangicKlasoru->isEmpty())
        pencere->setDirectory(*baslangicKlasoru);
    pencere->selectFile(onerilenAd);
    auto secim = dosyaPenceresiniAc(std::move(pencere));
    co_return co_await secim;
}

} // namespace nuvelo
