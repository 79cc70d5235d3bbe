// The save-location dialog: only the given type groups, the suggested name, the initial folder;
// the chosen path comes back without an added extension, cancelling answers none.
#include "ortak/bekle.h"
#include "ortak/test_yardimci.h"
#include "platform/ekran/dosya_sec.h"
#include "platform/ekran/kayit_yeri_sec.h"
#include "platform/ekran/klasor_sec.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace nuvelo;

namespace {

QFileDialog* acikPencere()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

TEST(KayitYeriSec, SecilenYolUzantiEklenmedenDoner)
{
    QTemporaryDir klasor;
    auto gorev = kayitYeriSec({{QStringLiteral("Nuvelo tasarımı"), {QStringLiteral("nuvelo-tasarim")}},
                               {QStringLiteral("Resim"), {QStringLiteral("png"), QStringLiteral("jpg")}}},
                              QStringLiteral("Etiket tasarımı.nuvelo-tasarim"), klasor.path());
    QPointer<QFileDialog> pencere = acikPencere();
    ASSERT_TRUE(pencere);
    EXPECT_EQ(pencere->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(pencere->isModal());
    EXPECT_EQ(pencere->nameFilters(), (QStringList{QStringLiteral("Nuvelo tasarımı (*.nuvelo-tasarim)"),
                                                   QStringLiteral("Resim (*.png *.jpg)")}));
    EXPECT_EQ(QDir(pencere->directory()).canonicalPath(), QDir(klasor.path()).canonicalPath());
    auto* ad = pencere->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->text(), QStringLiteral("Etiket tasarımı.nuvelo-tasarim"));
    pencere->grab().save(QDir(test::ciktiDizini()).filePath(QStringLiteral("kayit_yeri_sec.png")));

    // As the user does it: type a name without extension and press the save button.
    ad->setText(QStringLiteral("yeni ad"));
    QPushButton* kaydet = nullptr;
    for (auto* dugme : pencere->findChildren<QPushButton*>())
        if (dugme->text() == QStringLiteral("Kaydet"))
            kaydet = dugme;
    ASSERT_TRUE(kaydet);
    kaydet->click();
    const std::optional<QString> yol = test::bekle(std::move(gorev));
    ASSERT_TRUE(yol.has_value());
    EXPECT_EQ(QFileInfo(*yol).fileName(), QStringLiteral("yeni ad"));
    EXPECT_EQ(QFileInfo(*yol).absoluteDir().canonicalPath(), QDir(klasor.path()).canonicalPath());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pencere) << "the dialog is deleted once answered";
}

TEST(KayitYeriSec, VazgecilinceYok)
{
    auto gorev = kayitYeriSec({{QStringLiteral("Excel"), {QStringLiteral("xlsx")}}},
                              QStringLiteral("gonderiler.xlsx"), std::nullopt);
    QFileDialog* pencere = acikPencere();
    ASSERT_TRUE(pencere);
    EXPECT_EQ(pencere->nameFilters(), QStringList{QStringLiteral("Excel (*.xlsx)")});
    static_cast<QDialog*>(pencere)->reject();
    EXPECT_EQ(test::bekle(std::move(gorev)), std::nullopt);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(acikPencere(), nullptr);
}

// Without a folder of its own, every file dialog opens in the user's Documents, not in the folder
// the program happened to be started from.
TEST(KayitYeriSec, KlasorsuzPencerelerBelgelerdeAcilir)
{
    QTemporaryDir ev;
    QTemporaryDir calisma;
    ASSERT_TRUE(QDir(ev.path()).mkdir(QStringLiteral("Documents")));
    // Put back as it was, whatever assertion ends the case.
    struct Ortam
    {
        QByteArray ev = qgetenv("HOME");
        QByteArray ayar = qgetenv("XDG_CONFIG_HOME");
        QString calisma = QDir::currentPath();
        ~Ortam()
        {
            QDir::setCurrent(calisma);
            qputenv("HOME", ev);
            if (ayar.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", ayar);
        }
    } const eski;
    qputenv("HOME", QFile::encodeName(ev.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ev.filePath(QStringLiteral(".config"))));
    QDir::setCurrent(calisma.path());
    const QString belgeler = QDir(ev.filePath(QStringLiteral("Documents"))).canonicalPath();
    struct Pencere
    {
        const char* ad;
        std::function<QCoro::Task<std::optional<QString>>()> ac;
    };
    const QList<TurGrubu> excel{{QStringLiteral("Excel"), {QStringLiteral("xlsx")}}};
    for (const Pencere& p :
         {Pencere{"kaydet", [&] { return kayitYeriSec(excel, QStringLiteral("a.xlsx"), std::nullopt); }},
          Pencere{"aç", [&] { return dosyaSec(excel, QStringLiteral("Aç")); }},
          Pencere{"klasör",
                  [] { return klasorSec(QStringLiteral("Klasör"), std::nullopt, QStringLiteral("Seç")); }}}) {
        SCOPED_TRACE(p.ad);
        auto gorev = p.ac();
        QFileDialog* pencere = acikPencere();
        ASSERT_TRUE(pencere);
        EXPECT_EQ(QDir(pencere->directory()).canonicalPath(), belgeler);
        static_cast<QDialog*>(pencere)->reject();
        EXPECT_EQ(test::bekle(std::move(gorev)), std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
