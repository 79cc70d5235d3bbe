// State of the contacts page: the search with its pause, numbered loads of the contact list,
// and adding or editing a contact through the contact dialog. Holds no widgets; the dialog is
// opened through a function the page hands in. Every read and write of the book runs on a worker,
// so a book locked by another program holds neither the search field nor the window.
#pragma once

#include "core/kisi.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace nuvelo {

class VeritabaniServisi;

// What the contact dialog answers on "Kaydet".
struct KisiPencereSonucu
{
    Kisi kisi;
    KisiRolu rol;

    bool operator==(const KisiPencereSonucu&) const = default;
};

// The badge of a contact: "Alıcı" only when it received more often than it sent.
bool aliciAgirlikliMi(const KisiKaydi& kayit);
// The role the dialog starts with: `gonderen` for a new contact, else the side it was used on
// more often (`gonderen` on a tie).
KisiRolu baslangicRolu(const std::optional<KisiKaydi>& kayit);
// The dialog's answer for its fields: none while the trimmed name is empty; the phone formatted,
// texts trimmed, no tax number (the dialog has no field for it).
std::optional<KisiPencereSonucu> kisiPencereSonucuKur(const QString& ad, const QString& telefon,
                                                      const QString& adres, KisiRolu rol);

class KisilerEkraniDurumu : public QObject
{
    Q_OBJECT
public:
    static constexpr int aramaBeklemesiMs = 250;

    // Writes the dialog's answer; answers the reason in Turkish when it was not written.
    using Kaydedici = std::function<QCoro::Task<std::optional<QString>>(KisiPencereSonucu)>;
    // Opens the dialog for a contact (none: a new one) and answers its result (none: cancelled).
    // A dialog that saves through `kaydet` stays open, refusing input, until the contact is
    // written, and keeps what the clerk typed when it was not; an answer never handed to
    // `kaydet` is written after the dialog closed.
    using PencereAcici =
        std::function<QCoro::Task<std::optional<KisiPencereSonucu>>(std::optional<KisiKaydi>, Kaydedici)>;

    KisilerEkraniDurumu(VeritabaniServisi& veritabani, std::function<void()> kayitSonrasi,
                        PencereAcici pencereAc, QObject* ust = nullptr);

    const QString& arama() const { return arama_; }
    // Every change restarts the pause; the list loads once when it ends.
    void aramaDegisti(const QString& metin);
    QCoro::Task<> kisileriYukle();
    QCoro::Task<> kisiDuzenle(KisiKaydi kayit);
    QCoro::Task<> yeniKisi();

    const QList<KisiKaydi>& satirlar() const { return satirlar_; }
    bool yukleniyor() const { return yukleniyor_; }
    quint64 istekNo() const { return istekNo_; }
    bool aramaBekliyor() const { return aramaZamanlayici_.isActive(); }

Q_SIGNALS:
    void degisti();
    // A failed read or write: what did not happen and why, in Turkish.
    void bildirim(const QString& metin);

private:
    // A failed write is told on the page and neither calls back nor reloads; answers its reason.
    QCoro::Task<std::optional<QString>> yaz(std::function<void(VeritabaniServisi&)> yazma);
    // The dialog's road: the write for its answer, then a write of an answer it did not save.
    static QCoro::Task<std::optional<QString>>
    pencereKaydi(QPointer<KisilerEkraniDurumu> self,
                 std::function<void(VeritabaniServisi&, const KisiPencereSonucu&)> yazma,
                 KisiPencereSonucu sonuc, std::shared_ptr<bool> kaydedildi);
    QCoro::Task<> pencereyleYaz(std::optional<KisiKaydi> kayit,
                                std::function<void(VeritabaniServisi&, const KisiPencereSonucu&)> yazma);
    void hataBildir(const std::exception& e, const QString& neOlmadi);

    VeritabaniServisi& vt_;
    std::function<void()> kayitSonrasi_;
    PencereAcici pencereAc_;
    QString arama_;
    QList<KisiKaydi> satirlar_;
    bool yukleniyor_ = true;
    quint64 istekNo_ = 0;
    QTimer aramaZamanlayici_;
};

} // namespace nuvelo
