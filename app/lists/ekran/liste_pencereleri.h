// Dialogs of the delivery lists page: opening a new list, cutting a list, confirming a delete.
// Each opens window-modal and is awaited; closing it any other way gives no answer.
#pragma once

#include "core/ekran/mesgul_kilidi.h"
#include "core/teslim_listesi.h"
#include "lists/teslim_listeleri_ekrani_durumu.h"

#include <QDialog>
#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace nuvelo {

class YeniListePenceresi : public KaydedenPencere
{
    Q_OBJECT
public:
    explicit YeniListePenceresi(QWidget* ust = nullptr);
    QString ad() const;

private:
    void olustur();

    QLineEdit* alan_;
    QPushButton* olustur_;
};

class ListeKesmePenceresi : public KaydedenPencere
{
    Q_OBJECT
public:
    ListeKesmePenceresi(const TeslimListesi& liste, const QList<ListeKalemi>& kalemler, bool masrafAlani,
                        bool ucretGoster, QWidget* ust = nullptr);
    // The expense as validated: none for an empty field; unset optional-of-optional when invalid.
    std::optional<std::optional<double>> masraf() const;
    ListeKesmeBilgisi bilgi() const;
    // The lines read afresh after the dialog opened: the fee line follows them.
    void kalemleriAyarla(const QList<ListeKalemi>& kalemler);

private:
    void guncelle();

    QList<ListeKalemi> kalemler_;
    bool masrafAlani_;
    bool ucretGoster_;
    QLineEdit* aciklama_;
    QLineEdit* masraf_ = nullptr;
    QLabel* ucret_ = nullptr;
    QLabel* eksikMasraf_ = nullptr;
    QPushButton* onay_;
};

// "<ad> listesi silinsin mi?" with "Vazgeç" and a red "Sil".
class ListeSilmePenceresi : public QDialog
{
    Q_OBJECT
public:
    explicit ListeSilmePenceresi(const TeslimListesi& liste, QWidget* ust = nullptr);
};

// `ac` set: "Oluştur" opens the list through it while the dialog waits (see KaydedenPencere); a
// refusal is said inside the dialog.
QCoro::Task<std::optional<QString>> yeniListeSor(QWidget* ust,
                                                 TeslimListeleriEkraniDurumu::ListeAcici ac = {});
// `kes` set: "Kes ve yazdır" cuts through it while the dialog waits (see KaydedenPencere); a
// refusal is said inside the dialog. `oku` set: the open dialog takes the lines it reads, or says
// inside why they could not be read.
QCoro::Task<std::optional<ListeKesmeBilgisi>>
listeKesmeSor(QWidget* ust, TeslimListesi liste, QList<ListeKalemi> kalemler, bool masrafAlani,
              bool ucretGoster, TeslimListeleriEkraniDurumu::ListeKesici kes = {},
              TeslimListeleriEkraniDurumu::KalemOkuyucu oku = {});
QCoro::Task<bool> listeSilmeSor(QWidget* ust, TeslimListesi liste);

} // namespace nuvelo
