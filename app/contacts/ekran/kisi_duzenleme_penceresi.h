// The contact dialog of the contacts page: name, phone, address and the role of a new contact.
#pragma once

#include "contacts/kisiler_ekrani_durumu.h"

#include <QCoro/QCoroTask>
#include <QDialog>

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace nuvelo {

class SecimDugmesi;

class KisiDuzenlemePenceresi : public QDialog
{
    Q_OBJECT
public:
    explicit KisiDuzenlemePenceresi(const std::optional<KisiKaydi>& kayit, QWidget* ust = nullptr);

    // Set when the dialog closed through "Kaydet".
    const std::optional<KisiPencereSonucu>& sonuc() const { return sonuc_; }
    KisiRolu rol() const { return rol_; }

    // Opens the dialog modally over `ust` and answers its result (none: cancelled or closed).
    static QCoro::Task<std::optional<KisiPencereSonucu>> ac(QWidget* ust, std::optional<KisiKaydi> kayit);

protected:
    void keyPressEvent(QKeyEvent* olay) override;

private:
    void rolSec(KisiRolu rol);
    void kaydet();

    QLineEdit* ad_;
    QLineEdit* telefon_;
    QPlainTextEdit* adres_;
    SecimDugmesi* gonderici_;
    SecimDugmesi* alici_;
    KisiRolu rol_;
    std::optional<KisiPencereSonucu> sonuc_;
};

} // namespace nuvelo
