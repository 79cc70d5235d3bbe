// The open-file dialog of "Logo Seç": only the picture group, an existing file comes back,
// cancelling answers none.
#include "ortak/bekle.h"
#include "ortak/png_baytlari.h"
#include "platform/ekran/dosya_sec.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nuvelo {
namespace {

QFileDialog* acikPencere()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

const QList<TurGrubu> resimGrubu{
    {QStringLiteral("Resim"), {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")}}};

TEST(DosyaSec, VarOlanDosyaSecilirVazgecilinceYok)
{
    QTemporaryDir klasor;
    const QString yol = QDir(klasor.path()).filePath(QStringLiteral("logo.png"));
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(test::pngBaytlari(QImage(4, 4, QImage::Format_RGB32)));
    f.close();

    auto gorev = dosyaSec(resimGrubu, QStringLiteral("Logo Seç"));
    QPointer<QFileDialog> pencere = acikPencere();
    ASSERT_TRUE(pencere);
    EXPECT_EQ(pencere->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(pencere->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(pencere->windowTitle(), QStringLiteral("Logo Seç"));
    EXPECT_EQ(pencere->nameFilters(), QStringList{QStringLiteral("Resim (*.png *.jpg *.jpeg)")});
    pencere->setDirectory(klasor.path());
    pencere->selectFile(yol);
    static_cast<QDialog*>(pencere.data())->accept(); // QFileDialog::accept checks the file exists
    const std::optional<QString> secilen = test::bekle(std::move(gorev));
    ASSERT_TRUE(secilen);
    EXPECT_EQ(QFileInfo(*secilen).canonicalFilePath(), QFileInfo(yol).canonicalFilePath());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pencere) << "the dialog is deleted once answered";

    auto ikinci = dosyaSec(resimGrubu, QStringLiteral("Logo Seç"));
    ASSERT_TRUE(acikPencere());
    static_cast<QDialog*>(acikPencere())->reject();
    EXPECT_EQ(test::bekle(std::move(ikinci)), std::nullopt);
}

} // namespace
} // namespace nuvelo
