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

// A note in amber that says what is missing.
QLabel* amberNot(const QString& metin, const QString& anahtar, QWidget* ust = nullptr);
// A light box with an icon and a text (the recognition, the test step's explanation).
QFrame* bilgiKutusu(const QString& anahtar, const QString& simge, QWidget* icerik, QWidget* ust = nullptr);
// A flat button in the accent colour ("Sonra yap", "Hayır", "Vazgeç").
QPushButton* metinDugmesi(const QString& metin, const QString& anahtar, QWidget* ust = nullptr);

} // namespace nuvelo
