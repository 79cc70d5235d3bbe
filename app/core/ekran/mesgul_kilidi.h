// The controls of a form whose contents a worker is saving: they take no input until the save
// ends, so that what is stored, printed and later cleared is exactly what the screen shows.
#pragma once

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;

namespace nuvelo {

class DugmeDonencesi;

// While it lives, every control under its roots refuses the clerk: text fields turn read-only
// (they keep the caret, the focus and their text, and wear the grey "mesgul" look), every other
// control (buttons, drop-downs, check boxes, lists, sliders, tabs) is disabled through
// kullanimdaAyarla, so a disabled control that held the focus parks it on its window, where a key
// changes nothing, and gets it back when the lock ends unless the clerk has moved it.
//
// Locks nest: a control under two locks is given back only when both have ended, and then to the
// state it had before the first. A screen that enables or disables a control itself while a lock
// may cover it goes through a lock too, never through setEnabled. Controls made after the lock
// began are not covered; the roots' own children only, not other windows.
class MesgulKilidi
{
public:
    explicit MesgulKilidi(const QList<QWidget*>& kokler, const QList<QWidget*>& haric = {});
    ~MesgulKilidi();
    MesgulKilidi(const MesgulKilidi&) = delete;
    MesgulKilidi& operator=(const MesgulKilidi&) = delete;

private:
    std::vector<QPointer<QWidget>> ogeler_;
};

// A dialog whose "Kaydet" writes on a worker stays open until the write answers, so that a
// refused write leaves what the clerk typed for another try. While this lives the dialog takes no
// input (a MesgulKilidi over it), `onay` spins, and Esc and the window's close are refused: the
// dialog cannot vanish under a write that then lands unseen.
class PencereKaydiKilidi
{
public:
    PencereKaydiKilidi(QDialog* pencere, QPushButton* onay);
    ~PencereKaydiKilidi();
    PencereKaydiKilidi(const PencereKaydiKilidi&) = delete;
    PencereKaydiKilidi& operator=(const PencereKaydiKilidi&) = delete;

private:
    MesgulKilidi kilit_;
    QPointer<QObject> suzgec_;
    QPointer<DugmeDonencesi> donence_;
};

// A dialog whose confirm button writes through `kaydedici` before it closes: meanwhile a
// PencereKaydiKilidi holds it; it closes (Accepted) once the write answers true and stays, free
// and with what was typed, when it answers false (the writer tells why). Without a writer the
// confirm closes at once, and the caller writes the answer.
class KaydedenPencere : public QDialog
{
public:
    using QDialog::QDialog;
    using Kaydedici = std::function<QCoro::Task<bool>()>;

    void kaydediciAyarla(Kaydedici kaydedici) { kaydedici_ = std::move(kaydedici); }
    bool kaydediliyor() const { return kilit_ != nullptr; }

protected:
    // What the confirm button runs once the dialog's answer is complete.
    void onayla(QPushButton* onay);

private:
    QCoro::Task<> kaydetVeKapat(QPushButton* onay);

    Kaydedici kaydedici_;
    std::unique_ptr<PencereKaydiKilidi> kilit_;
};

// True while a lock covers the control.
bool mesgulMu(const QWidget* oge);

} // namespace nuvelo
