// The support card that closes the settings page: program version, maker, support telephone and
// the button that opens the log folder.
#pragma once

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
    using Bildir = std::function<void(const QString&)>;

    // `veriKlasoru` is the print service's data folder; without it the folder button is disabled.
    DestekBilgileriKarti(std::optional<QString> veriKlasoru, QString destekTelefonu, Bildir bildir,
                         KlasorAcici klasorAc = {}, QWidget* ust = nullptr);

    // The folder "log" of the data folder, made when missing, then shown.
    QCoro::Task<> gunlukKlasorunuAc();
    QPushButton* gunlukDugmesi() const { return gunlukDugmesi_; }

private:
    std::optional<QString> veriKlasoru_;
    Bildir bildir_;
    KlasorAcici klasorAc_;
    QPushButton* gunlukDugmesi_;
};

} // namespace nuvelo
