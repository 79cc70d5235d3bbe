// Pieces the wizard's printer steps share: the printer picker, the button of a print sub-step,
// the result box of a sub-step and the amber note. They show the wizard state they are given.
#pragma once

#include "settings/kurulum_sihirbazi_durumu.h"

#include <QFrame>
#include <QPushButton>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QToolButton;

namespace nuvelo {

class DugmeDonencesi;

// "Cihaz", the drop-down of "__pdf__" and the listed printers (a thin progress bar while they are
// listed), the refresh button and, after a failed listing, the error with "Yeniden dene".
class SihirbazYaziciSecici : public QWidget
{
    Q_OBJECT
public:
    // `tur` is "etiket" or "fis"; `degisince` gets the chosen printer's name.
    SihirbazYaziciSecici(const QString& tur, KurulumSihirbaziDurumu& durum,
                         std::function<void(const QString&)> degisince, QWidget* ust = nullptr);
    void guncelle(const QString& secili);

    QComboBox* kutu() const { return kutu_; }
    QProgressBar* ilerleme() const { return ilerleme_; }
    QToolButton* yenile() const { return yenile_; }
    QFrame* hataKutusu() const { return hataKutusu_; }
    QLabel* hataMetni() const { return hataMetni_; }
    QPushButton* yenidenDene() const { return yenidenDene_; }

private:
    QString tur_;
    KurulumSihirbaziDurumu& durum_;
    QComboBox* kutu_;
    QProgressBar* ilerleme_;
    QToolButton* yenile_;
    QFrame* hataKutusu_;
    QLabel* hataMetni_;
    QPushButton* yenidenDene_;
    std::vector<std::pair<QString, QString>> gosterilen_;
};

// The outlined button of a sub-step: disabled while any sub-step runs or without an action; its
// own sub-step shows a turning arc instead of the icon.
class BaskiDugmesi : public QPushButton
{
    Q_OBJECT
public:
    BaskiDugmesi(SihirbazBaskisi baski, const QString& anahtar, const QString& metin, const QString& simge,
                 QWidget* ust = nullptr);
    void guncelle(const KurulumSihirbaziDurumu& durum, bool eylemVar);
    bool donuyor() const;

private:
    SihirbazBaskisi baski_;
    DugmeDonencesi* donence_;
};

// The stored result of a sub-step: a check on light green or a warning on light amber; hidden
// without a result.
class BaskiSonucuKutusu : public QFrame
{
    Q_OBJECT
public:
    BaskiSonucuKutusu(SihirbazBaskisi baski, const QString& anahtar, QWidget* ust = nullptr);
    void guncelle(const KurulumSihirbaziDurumu& durum);
    QLabel* metin() const { return metin_; }
    bool basarili() const { return basarili_; }

private:
    SihirbazBaskisi baski_;
    QLabel* simge_;
    QLabel* metin_;
    bool basarili_ = false;
};

// A question that stands on the page until it is answered (the language trial's "Düzgün çıktı
// mı?", the calibration panel). Tab and the arrow keys from its buttons go round its own controls
// and never on to the size drop-down or a darkness chip behind it, where the clerk's next key
// would store a setting. The question itself holds the focus when it appears and after an answer,
// so no answer is chosen before the clerk has looked at the label.
class SoruCercevesi : public QFrame
{
    Q_OBJECT
public:
    explicit SoruCercevesi(const QString& anahtar, QWidget* ust = nullptr);
    // Shows or takes away the question, through kullanimdaAyarla. A question that appears takes
    // the focus when no control holds it (it was parked on the window while a label printed) or
    // when the focus came back to one of its answers.
    void gosterAyarla(bool gorunur);
    // Called by each of its buttons before it acts: the focus goes from the button to the
    // question, so that it comes back to the question, and not to an answer, with the next one.
    void cevapVerildi();

protected:
    bool focusNextPrevChild(bool ileri) override;
};

// A note in amber that says what is missing.
QLabel* amberNot(const QString& metin, const QString& anahtar, QWidget* ust = nullptr);
// A light box with an icon and a text (the recognition, the test step's explanation).
QFrame* bilgiKutusu(const QString& anahtar, const QString& simge, QWidget* icerik, QWidget* ust = nullptr);
// A flat button in the accent colour ("Sonra yap", "Hayır", "Vazgeç").
QPushButton* metinDugmesi(const QString& metin, const QString& anahtar, QWidget* ust = nullptr);

} // namespace nuvelo
