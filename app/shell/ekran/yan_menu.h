// The side menu of the home shell: header with the brand and the office, one entry per page with
// the amber badge, and the version line. Compact (76 px, icons only) or full (236 px).
#pragma once

#include "shell/ana_ekran_durumu.h"

#include <QAbstractButton>
#include <QFrame>
#include <QMap>

#include <vector>

class QVBoxLayout;
class QLabel;
class QVariantAnimation;

namespace nuvelo {

// One entry: announced as a button with its selected state; the selected entry ignores taps.
class MenuGirdisi : public QAbstractButton
{
    Q_OBJECT
public:
    MenuGirdisi(const MenuOgesi& oge, bool kompakt, QWidget* ust = nullptr);
    const QString& baslik() const { return oge_.baslik; }
    bool secili() const { return isChecked(); }
    void seciliAyarla(bool secili);
    void rozetAyarla(int sayi);
    QSize sizeHint() const override;

Q_SIGNALS:
    void secildi(const QString& baslik);

protected:
    void paintEvent(QPaintEvent* olay) override;
    void nextCheckState() override {}
    void resizeEvent(QResizeEvent* olay) override;

private:
    void rozetiYerlestir();

    MenuOgesi oge_;
    bool kompakt_;
    QColor zemin_;
    QVariantAnimation* gecis_;
    QLabel* rozet_ = nullptr;
};

class YanMenu : public QFrame
{
    Q_OBJECT
public:
    static constexpr int tamGenislik = 236;
    static constexpr int kompaktGenislik = 76;

    explicit YanMenu(QWidget* ust = nullptr);

    // Rebuilds only what changed: the entries and header when the list, the office or the mode
    // change, else the selection and the badges.
    void guncelle(const std::vector<MenuOgesi>& ogeler, const QMap<QString, int>& rozetler,
                  const QString& sube, const QString& secili, bool kompakt);
    bool kompakt() const { return kompakt_; }
    MenuGirdisi* girdi(const QString& baslik) const;
    QList<MenuGirdisi*> girdiler() const { return girdiler_; }

Q_SIGNALS:
    void secildi(const QString& baslik);

private:
    void kur(const std::vector<MenuOgesi>& ogeler, const QString& sube);
    QWidget* baslikOlustur(const QString& sube);

    QWidget* icerik_ = nullptr;
    QList<MenuGirdisi*> girdiler_;
    std::vector<QString> basliklar_;
    QString sube_;
    bool kompakt_ = false;
    bool kuruldu_ = false;
};

} // namespace nuvelo
