// The export's save step; see xlsx_kaydet.h.
#include "reports/ekran/xlsx_kaydet.h"

#include "core/ekran/mesaj.h"
#include "platform/ekran/kayit_yeri_sec.h"
#include "reports/xlsx_dosyasi.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <qcoro/qcorosignal.h>

namespace nuvelo {

namespace {

QCoro::Task<bool> degistirilsinMi(QString yol)
{
    auto* soru =
        new QMessageBox(QMessageBox::Question, QStringLiteral("Farklı Kaydet"),
                        QStringLiteral("%1 zaten var. Değiştirilsin mi?").arg(QFileInfo(yol).fileName()));
    soru->setObjectName(QStringLiteral("uzerineYazSorusu"));
    QPushButton* evet = soru->addButton(QStringLiteral("Değiştir"), QMessageBox::AcceptRole);
    soru->addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    soru->setWindowModality(Qt::ApplicationModal);
    soru->open();
    co_await qCoro(soru, &QDialog::finished);
    const bool sonuc = soru->clickedButton() == evet;
    soru->deleteLater();
    co_return sonuc;
}

} // namespace

QCoro::Task<std::optional<QString>> xlsxKonumuSec(QString onerilenAd)
{
    DosyaPenceresi pencere =
        dosyaPenceresiKur(QStringLiteral("Farklı Kaydet"), true, QStringLiteral("Kaydet"),
                          {TurGrubu{QStringLiteral("Excel"), {QStringLiteral("xlsx")}}});
    pencere->setDefaultSuffix(QStringLiteral("xlsx"));
    pencere->selectFile(onerilenAd);
    auto secim = dosyaPenceresiniAc(std::move(pencere));
    const std::optional<QString> secilen = co_await std::move(secim);
    if (!secilen)
        co_return std::nullopt;
    const QString yol = xlsxYolu(*secilen);
    // The dialog asked about the name it showed; a name it did not end in ".xlsx" is another file.
    if (yol != *secilen && QFileInfo::exists(yol)) {
        auto soru = degistirilsinMi(yol);
        if (!co_await std::move(soru))
            co_return std::nullopt;
    }
    co_return yol;
}

QCoro::Task<std::optional<QString>> xlsxKaydet(QByteArray baytlar, QString onerilenAd)
{
    auto secim = xlsxKonumuSec(std::move(onerilenAd));
    const std::optional<QString> yol = co_await std::move(secim);
    if (!yol)
        co_return std::nullopt;
    xlsxDosyayaYaz(*yol, baytlar);
    co_return yol;
}

QCoro::Task<> gonderileriExceleAktar(QWidget* ekran, VeritabaniServisi& veritabani,
                                     const GonderiFiltresi& filtre, QString arama)
{
    auto aktarim = gonderileriExceleAktar(ekran, veritabani, excelAktarimIstegi(filtre, arama));
    co_await std::move(aktarim);
}

QCoro::Task<> gonderileriExceleAktar(QWidget* ekran, VeritabaniServisi& veritabani, ExcelAktarimIstegi istek)
{
    QPointer<QWidget> sayfa(ekran);
    auto aktarim = gonderileriExceleAktar(veritabani, std::move(istek), &xlsxKaydet,
                                          [sayfa](const QString& metin, bool hata) {
                                              // A page left meanwhile has no bar to show it on; the file is
                                              // saved all the same.
                                              if (sayfa)
                                                  mesajGoster(sayfa, metin, aktarimMesajiMs, hata);
                                          });
    co_await std::move(aktarim);
}

} // namespace nuvelo
