// The delivery-list choice of the new-shipment form: a drop-down of the open lists, or a row that
// creates a new list on the spot and chooses it.
#pragma once

#include "shipments/liste_secici_durumu.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace nuvelo {

class ListeSecici : public QWidget
{
    Q_OBJECT
public:
    using Degisti = std::function<void(std::optional<qint64>)>;

    // `degisti` receives every choice the clerk makes, a new list's id, and none when the chosen
    // list turns out to be cut; never the "new list" entry.
    ListeSecici(VeritabaniServisi& vt, std::optional<qint64> secili, Degisti degisti,
                QWidget* ebeveyn = nullptr);

    // The form's choice changed (after a save, or a cut list it forgot).
    void seciliAyarla(std::optional<qint64> secili);
    // Loads the open lists again: after a save (the counts change) and after a refused save. A
    // load started before a newer load or a list created here answers nothing.
    QCoro::Task<> yenidenYukle();

    bool yeniListeModu() const { return yeniListeModu_; }
    QComboBox* acilirListe() const { return konbo_; }
    QLineEdit* yeniAdAlani() const { return yeniAd_; }
    QPushButton* olusturDugmesi() const { return olustur_; }
    // Under the creation row: why the list was not created.
    QLabel* retEtiketi() const { return ret_; }
    const ListeSeciciDurumu& durum() const { return durum_; }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

private:
    void konboyuKur();
    void moduAyarla(bool yeni);
    void retGoster(const QString& metin);
    QCoro::Task<> yeniListeOlustur();

    ListeSeciciDurumu durum_;
    std::optional<qint64> secili_;
    Degisti degisti_;
    bool yeniListeModu_ = false;
    bool kuruluyor_ = false;
    quint64 yuklemeNo_ = 0;
    QComboBox* konbo_;
    QWidget* yeniSatir_;
    QLineEdit* yeniAd_;
    QPushButton* olustur_;
    QPushButton* vazgec_;
    QLabel* ret_;
    QTimer* retSuresi_;
};

} // namespace nuvelo
