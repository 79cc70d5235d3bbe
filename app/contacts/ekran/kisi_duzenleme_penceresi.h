// The contact dialog of the contacts page: name, phone, address and the role of a new contact.
#pragma once

#include "contacts/kisiler_ekrani_durumu.h"
#include "core/ekran/mesgul_kilidi.h"

#include <QCoro/QCoroTask>
#include <QDialog>

#include <QPointer>

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace nuvelo {

class SecimDugmesi;

class KisiDuzenlemePenceresi : public KaydedenPencere
{
    Q_OBJECT
public:
    explicit KisiDuzenlemePenceresi(const std::optional<KisiKaydi>& kayit, QWidget* ust = nullptr);

    // Set when the dialog closed through "Kaydet".
    const std::optional<KisiPencereSonucu>& sonuc() const { return sonuc_; }
    KisiRolu rol() const { return rol_; }

    // Opens the dialog modally over `ust` and answers its result (none: cancelled or closed).
    // `kaydet` set: "Kaydet" writes through it and the dialog closes only once the contact is
    // written; meanwhile it refuses input in sight, and a refused write leaves the typed contact
    // with its reason.
    static QCoro::Task<std::optional<KisiPencereSonucu>> ac(QWidget* ust, std::optional<KisiKaydi> kayit,
                                                            KisilerEkraniDurumu::Kaydedici kaydet = {});

protected:
    void keyPressEvent(QKeyEvent* olay) override;

private:
    void rolSec(KisiRolu rol);
    void kaydet();
    static QCoro::Task<bool> kisiYaz(QPointer<KisiDuzenlemePenceresi> pencere,
                                     KisilerEkraniDurumu::Kaydedici kaydet);

    QLineEdit* ad_;
    QLineEdit* telefon_;
    QPlainTextEdit* adres_;
    SecimDugmesi* gonderici_;
    SecimDugmesi* alici_;
    KisiRolu rol_;
    std::optional<KisiPencereSonucu> sonuc_;
    QPushButton* kaydetDugmesi_ = nullptr;
};

} // namespace nuvelo
