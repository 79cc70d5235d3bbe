// The start-up error screen: what failed, with the database path, a copy button and the support
// line. It stays until the program is closed.
#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace nuvelo {

class AcilisHatasiEkrani : public QWidget
{
    Q_OBJECT
public:
    // Puts the copy taken before a restore back and restarts; answers the text to show when it
    // could not.
    using GeriKoyIslevi = std::function<QCoro::Task<std::optional<QString>>()>;

    // `hataMetni` is the whole text shown and copied (the error and the database path line). With
    // `geriKoy` the screen also offers the way back to the book as it was before a restore.
    AcilisHatasiEkrani(const QString& hataMetni, const QString& destekTelefonu, QWidget* ust = nullptr,
                       GeriKoyIslevi geriKoy = {});
    QString hataMetni() const;
    QPushButton* geriKoyDugmesi() const { return geriKoyDugmesi_; }
    QLabel* geriKoyHatasi() const { return geriKoyHatasi_; }

private:
    QCoro::Task<> geriKoy();

    QPlainTextEdit* kutu_;
    GeriKoyIslevi geriKoy_;
    QPushButton* geriKoyDugmesi_ = nullptr;
    QLabel* geriKoyHatasi_ = nullptr;
};

} // namespace nuvelo
