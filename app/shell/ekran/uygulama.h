// The application root: shows the loading screen, the start-up error screen or the home shell,
// as the start-up state says.
#pragma once

#include "shell/uygulama_durumu.h"

#include <QPointer>
#include <QWidget>

namespace nuvelo {

class AnaEkran;

class Uygulama : public QWidget
{
    Q_OBJECT
public:
    // Starts the start-up sequence at once.
    explicit Uygulama(UygulamaSecenekleri secenekler = {}, QWidget* ust = nullptr);

    UygulamaDurumu& durum() { return *durum_; }
    // The screen on show (YuklemeEkrani, AcilisHatasiEkrani or AnaEkran).
    QWidget* ekran() const { return ekran_; }

private:
    void guncelle();
    void ekranKoy(QWidget* yeni);

    UygulamaDurumu* durum_;
    QPointer<QWidget> ekran_;
    UygulamaDurumu::Ekran gosterilen_ = UygulamaDurumu::Ekran::yukleme;
};

} // namespace nuvelo
