// The loading screen of the start-up sequence: wordmark, a running bar and the step in progress.
#pragma once

#include <QWidget>

class QLabel;

namespace nuvelo {

class YuklemeEkrani : public QWidget
{
    Q_OBJECT
public:
    YuklemeEkrani(const QString& adimMetni, const QString& destekTelefonu, QWidget* ust = nullptr);
    void adimMetniAyarla(const QString& metin);
    void destekTelefonuAyarla(const QString& telefon);
    QString adimMetni() const;

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    QLabel* adim_;
    QLabel* uretici_;
    QString telefon_;
};

} // namespace nuvelo
