// State of the shipment detail dialog (`GonderiDetayDurumu`): the shipment's delivery list and the
// dialog's changes (cancel, correct, expense, list change). Every store call runs on a worker
// (core/okuma_iscisi.h), so a book locked by another program never holds the window; a failure is
// told in Turkish through `bildirim`, never in the library's words.
#pragma once

#include "core/gonderi.h"
#include "core/teslim_listesi.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace nuvelo {

class GonderiDegisiklikDeposu;
class VeritabaniServisi;

class GonderiDetayDurumu : public QObject
{
    Q_OBJECT
public:
    GonderiDetayDurumu(VeritabaniServisi& veritabani, Gonderi gonderi, QObject* ust = nullptr);

    const Gonderi& gonderi() const { return gonderi_; }
    // The shipment's list as last read; `listeOkundu` is false until a read succeeded.
    const std::optional<TeslimListesi>& liste() const { return liste_; }
    bool listeOkundu() const { return listeOkundu_; }
    bool mesgul() const { return mesgul_; }

    QCoro::Task<> listeyiYukle();
    // The open lists for the picker; none (and the reason told) when they cannot be read.
    QCoro::Task<std::optional<QList<TeslimListesi>>> acikListeler();
    // Moves the shipment into the chosen list (none takes it out), then reads its list again.
    QCoro::Task<> listeDegistir(std::optional<qint64> hedefListeId);
    // Each answers the changed shipment, or none with the reason told.
    QCoro::Task<std::optional<Gonderi>> iptalEt(QString neden);
    QCoro::Task<std::optional<Gonderi>> duzelt(int adet, std::optional<double> ucret);
    QCoro::Task<std::optional<Gonderi>> masrafGir(std::optional<double> masraf);

Q_SIGNALS:
    void degisti();
    void bildirim(const QString& metin, bool turuncu);

private:
    using Degisiklik = std::function<std::optional<Gonderi>(GonderiDegisiklikDeposu&, qint64 gonderiId)>;
    // A correction or an expense change on the write worker; busy meanwhile.
    QCoro::Task<std::optional<Gonderi>> degistir(Degisiklik islem, QString neOlmadi);
    void mesgulAyarla(bool mesgul);
    void hataBildir(const std::exception& e, const QString& neOlmadi);

    VeritabaniServisi& vt_;
    Gonderi gonderi_;
    std::optional<TeslimListesi> liste_;
    bool listeOkundu_ = false;
    bool mesgul_ = false;
};

} // namespace nuvelo
