// The strip above the main page that offers a newer version and follows the update through its
// stages: the text, "Güncelle" / "Tekrar dene", the close button and the download's progress.
#pragma once

#include "update/guncelleme_servisi.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVariantAnimation;

namespace nuvelo {

// The banner's text for the service's state; none when the banner shows nothing.
std::optional<QString> guncellemeBandiMetni(const GuncellemeServisi& servis);

class GuncellemeBandi : public QWidget
{
    Q_OBJECT
public:
    static constexpr int animasyonSuresiMs = 200;

    explicit GuncellemeBandi(GuncellemeServisi* servis, QWidget* ust = nullptr);

    QString metin() const;
    bool kapatildi() const { return kapatildi_; }
    QColor arkaPlan() const { return arkaPlan_; }
    // The colour the background is moving to (equal to arkaPlan once the animation ended).
    QColor hedefArkaPlan() const { return hedefArkaPlan_; }
    QPushButton* eylemDugmesi() const { return eylem_; }
    QToolButton* kapatDugmesi() const { return kapat_; }
    QProgressBar* ilerlemeCubugu() const { return cubuk_; }

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    void yenile();

    QPointer<GuncellemeServisi> servis_;
    bool kapatildi_ = false;
    QLabel* simge_;
    QLabel* yazi_;
    QPushButton* eylem_;
    QToolButton* kapat_;
    QProgressBar* cubuk_;
    QVariantAnimation* renkGecisi_;
    QColor arkaPlan_;
    QColor hedefArkaPlan_;
    std::optional<GuncellemeAsamasi> gosterilenAsama_;
};

} // namespace nuvelo
