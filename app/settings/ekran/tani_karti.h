// The diagnostic card: prints the diagnostic label through the owner's print action and shows
// how it went. One print at a time; the settings always come from the owner.
#pragma once

#include "core/ayarlar.h"
#include "settings/yazici_ayari_durumu.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace nuvelo {

class TaniKarti : public QWidget
{
    Q_OBJECT
public:
    TaniKarti(Ayarlar ayarlar, TaniBasici taniBas, QWidget* ust = nullptr);

    // The owner's current settings; a print already running keeps the settings it started with.
    void ayarlariGoster(const Ayarlar& ayarlar);

    // The button's action. Does nothing while a print runs; never throws.
    QCoro::Task<> gonder();

    // Where the PDF pseudo printer saves, named in the result.
    void pdfKlasoruAyarla(const QString& klasor) { pdfKlasoru_ = klasor; }

    bool gonderiliyor() const { return gonderiliyor_; }
    const std::optional<QString>& sonuc() const { return sonuc_; }
    bool basarili() const { return basarili_; }

private:
    void guncelle();

    Ayarlar ayarlar_;
    TaniBasici taniBas_;
    QString pdfKlasoru_;
    bool gonderiliyor_ = false;
    std::optional<QString> sonuc_;
    bool basarili_ = false;

    QPushButton* dugme_ = nullptr;
    QWidget* donen_ = nullptr;
    QLabel* ipucu_ = nullptr;
    QWidget* sonucAlani_ = nullptr;
    QFrame* sonucKutusu_ = nullptr;
    QLabel* sonucMetni_ = nullptr;
};

} // namespace nuvelo
