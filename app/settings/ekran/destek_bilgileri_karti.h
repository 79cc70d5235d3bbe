// The support card that closes the settings page: program version, maker, the last cloud backup,
// support telephone, and the buttons that open the log folder and start a restore.
#pragma once

#include <QDateTime>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QPushButton;

namespace nuvelo {

class DestekBilgileriKarti : public QWidget
{
    Q_OBJECT
public:
    // Shows a folder in the platform's file manager; may throw when it cannot be started.
    using KlasorAcici = std::function<QCoro::Task<>(QString klasor)>;
    // A message to the clerk; `turuncu` for a failure.
    using Bildir = std::function<void(const QString& metin, bool turuncu)>;

    // The backup side of the card, both optional: the restore dialog (no button without it) and,
    // with cloud backup on, the time of the last upload (no row without it).
    struct YedekEkleri
    {
        std::function<QCoro::Task<>()> geriYukle;
        std::function<QCoro::Task<std::optional<QDateTime>>()> sonBulutYedegi;
    };

    // `veriKlasoru` is the print service's data folder; without it both buttons are disabled.
    DestekBilgileriKarti(std::optional<QString> veriKlasoru, QString destekTelefonu, Bildir bildir,
                         KlasorAcici klasorAc = {}, QWidget* ust = nullptr, YedekEkleri yedek = {});

    // The folder "log" of the data folder, made when missing, then shown.
    QCoro::Task<> gunlukKlasorunuAc();
    QPushButton* gunlukDugmesi() const { return gunlukDugmesi_; }
    QPushButton* geriYukleDugmesi() const { return geriYukleDugmesi_; }

private:
    std::optional<QString> veriKlasoru_;
    Bildir bildir_;
    KlasorAcici klasorAc_;
    QPushButton* gunlukDugmesi_;
    QPushButton* geriYukleDugmesi_ = nullptr;
};

} // namespace nuvelo
