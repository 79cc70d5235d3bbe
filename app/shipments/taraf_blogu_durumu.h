// State of one party block (sender or recipient) of the new-shipment form: the typed texts, the
// linked contact, contact and destination suggestions, and the rules that fill, link and unlink.
// The block's widget mirrors these texts; everything here runs without a window.
#pragma once

#include "core/kisi.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include <optional>

namespace nuvelo {

class VeritabaniServisi;

class KisiBloguDurumu : public QObject
{
    Q_OBJECT
public:
    enum class Alan { ad, telefon, adres };

    static constexpr int kisiOneriSiniri = 8;
    static constexpr int telefonAramaSiniri = 50;
    static constexpr int gizlemeGecikmesiMs = 150;
    static constexpr int secimKilidiMs = 250;

    // `adresVar`: the block has a destination field; `varisOnerisi`: it offers destinations there.
    KisiBloguDurumu(VeritabaniServisi& vt, KisiRolu rol, bool adresVar, bool varisOnerisi,
                    QObject* ebeveyn = nullptr);

    const QString& ad() const { return ad_; }
    const QString& telefon() const { return telefon_; }
    const QString& adres() const { return adres_; }
    bool adresVar() const { return adresVar_; }
    KisiRolu rol() const { return rol_; }

    // The clerk (or the form) changed a field; runs the link check and the suggestion search.
    void adDegisti(const QString& metin);
    void telefonDegisti(const QString& metin);
    void adresDegisti(const QString& metin);
    // Focus of a field changed; the phone is written in display form once neither name nor phone
    // has the focus, and the suggestion lists hide a moment after their field lost it.
    void odakDegisti(Alan alan, bool odakta);
    bool odaktaMi(Alan alan) const;
    // Enter in the phone field: the phone in display form.
    void telefonOnayla();

    void kisiOnerileriniGetir(Alan alan, const QString& metin, bool telefonModu = false);
    void oneriSec(const KisiKaydi& kayit);
    void kisiSec(const KisiKaydi& kayit);
    void varisOnerileriniGetir(const QString& metin);
    void varisSec(const QString& metin);

    const std::optional<KisiKaydi>& bagliKisi() const { return bagliKisi_; }
    const QList<KisiKaydi>& kisiOnerileri() const { return kisiOnerileri_; }
    // The field whose suggestions are shown, none while the contact list is hidden.
    std::optional<Alan> kisiOneriAlani() const { return kisiOneriAlani_; }
    const QStringList& varisOnerileri() const { return varisOnerileri_; }
    bool varisOnerileriAcik() const { return varisAcik_; }
    bool kisiSecildi() const { return kisiSecildi_; }
    bool varisSecildi() const { return varisSecildi_; }

    // The block is gone: timers stop, lists hide, late events change nothing.
    void kapat();

signals:
    // The block wrote into its own fields (a pick, a fill, an unlink, the phone's display form).
    void alanlarDegisti();
    void kisiOnerileriDegisti();
    void varisOnerileriDegisti();

private:
    QCoro::Task<> kisiOnerileriniYukle(quint64 no, Alan alan, QString aranan, int sinir, bool telefonla,
                                       QString anahtar);
    void kisiOnerileriniGizle();
    void varisOnerileriniGizle();
    void baglantiyiDenetle(Alan alan);
    void telefonuBicimle();

    VeritabaniServisi& vt_;
    KisiRolu rol_;
    bool adresVar_;
    bool varisOnerisi_;
    bool kapali_ = false;

    QString ad_;
    QString telefon_;
    QString adres_;
    bool adOdakta_ = false;
    bool telefonOdakta_ = false;
    bool adresOdakta_ = false;

    std::optional<KisiKaydi> bagliKisi_;
    QList<KisiKaydi> kisiOnerileri_;
    std::optional<Alan> kisiOneriAlani_;
    QStringList varisOnerileri_;
    bool varisAcik_ = false;
    std::optional<QStringList> varisGecmisi_;
    quint64 kisiIstekNo_ = 0;
    quint64 varisIstekNo_ = 0;
    bool dolduruluyor_ = false;
    bool kisiSecildi_ = false;
    bool varisSecildi_ = false;

    QTimer kisiGizleme_;
    QTimer varisGizleme_;
    QTimer kisiSecimKilidi_;
    QTimer varisSecimKilidi_;
};

} // namespace nuvelo
