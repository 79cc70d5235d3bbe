// The dialog "Yazıcı bulunamadı" of a settings file import: the file names a printer this computer
// does not have, and the clerk picks one of the printers here, goes on without one, or cancels.
#pragma once

#include "settings/ayar_dosyasi.h"

#include <QDialog>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace nuvelo {

class EksikYaziciPenceresi : public QDialog
{
    Q_OBJECT
public:
    // `tur` is "etiket" or "fiş"; `simdiki` the printer of that kind chosen now, selected when it is
    // among the options.
    EksikYaziciPenceresi(const QString& tur, const QString& dosyadakiAd,
                         const std::vector<YaziciAdayi>& adaylar, const QString& simdiki,
                         QWidget* ust = nullptr);

    // After the dialog closed: none for "Vazgeç" (or closing it otherwise), the empty text for
    // "Seçmeden devam et", else the chosen identifier.
    const std::optional<QString>& sonuc() const { return sonuc_; }
    QRadioButton* secenek(const QString& kimlik) const;
    QPushButton* tamamDugmesi() const { return tamam_; }
    QPushButton* secmedenDugmesi() const { return secmeden_; }
    QPushButton* vazgecDugmesi() const { return vazgec_; }

private:
    QButtonGroup* grup_;
    QPushButton* tamam_;
    QPushButton* secmeden_;
    QPushButton* vazgec_;
    std::optional<QString> sonuc_;
};

// Shows the dialog modally and answers its result.
QCoro::Task<std::optional<QString>> eksikYaziciSor(QWidget* ust, QString tur, QString dosyadakiAd,
                                                   std::vector<YaziciAdayi> adaylar, QString simdiki);

} // namespace nuvelo
