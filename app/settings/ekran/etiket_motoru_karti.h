// The label engine choice inside the label printer card, with the print that compares both engines.
#pragma once

#include "core/ayarlar.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace nuvelo {

class DugmeDonencesi;
class SecimDizisi;

class EtiketMotoruKarti : public QWidget
{
    Q_OBJECT
public:
    using Karsilastir = std::function<QCoro::Task<bool>(Ayarlar)>;

    // `kaydet` is the page's save road; `karsilastir` prints one label with each engine.
    EtiketMotoruKarti(Ayarlar ayarlar, std::function<void(Ayarlar)> kaydet, Karsilastir karsilastir,
                      QWidget* ust = nullptr);

    void ayarlarAyarla(const Ayarlar& ayarlar);
    // Where the PDF pseudo printer saves, named in the comparison's message.
    void pdfKlasoruAyarla(const QString& klasor) { pdfKlasoru_ = klasor; }
    QCoro::Task<> karsilastirmaBas();

    bool karsilastiriliyor() const { return karsilastiriliyor_; }
    const std::optional<QString>& karsilastirmaMesaji() const { return mesaj_; }
    SecimDizisi* motor() const { return motor_; }
    QLabel* aciklama() const { return aciklama_; }
    QPushButton* karsilastirmaDugmesi() const { return dugme_; }
    QLabel* mesajEtiketi() const { return mesajEtiketi_; }

private:
    void guncelle();

    Ayarlar ayarlar_;
    std::function<void(Ayarlar)> kaydet_;
    Karsilastir karsilastir_;
    QString pdfKlasoru_;
    bool karsilastiriliyor_ = false;
    std::optional<QString> mesaj_;
    bool mesajBasarili_ = false;
    SecimDizisi* motor_;
    QLabel* aciklama_;
    QPushButton* dugme_;
    DugmeDonencesi* bekleme_;
    QLabel* mesajEtiketi_;
};

} // namespace nuvelo
