// The start-up error screen: what failed, with the database path, a copy button and the support
// line. It stays until the program is closed.
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace nuvelo {

class AcilisHatasiEkrani : public QWidget
{
    Q_OBJECT
public:
    // `hataMetni` is the whole text shown and copied (the error and the database path line).
    AcilisHatasiEkrani(const QString& hataMetni, const QString& destekTelefonu, QWidget* ust = nullptr);
    QString hataMetni() const;

private:
    QPlainTextEdit* kutu_;
};

} // namespace nuvelo
