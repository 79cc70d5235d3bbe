// Tests against a real CUPS scheduler: raw queues whose socket:// device is a listener on
// 127.0.0.1 standing in for a network printer.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace nuvelo::test {

bool zamanlayiciCalisiyor();

// Without a scheduler the tests skip on a developer machine; under CI they fail, so that a broken
// CUPS set-up can never pass as "nothing to test".
#define CUPS_GEREK()                                                                                         \
    do {                                                                                                     \
        if (!::nuvelo::test::zamanlayiciCalisiyor()) {                                                       \
            if (!qEnvironmentVariableIsEmpty("CI"))                                                          \
                FAIL() << "CUPS zamanlayıcısına ulaşılamıyor (scripts/cups-baslat çalıştı mı?)";             \
            GTEST_SKIP() << "CUPS zamanlayıcısı çalışmıyor; scripts/cups-baslat ile başlatın";               \
        }                                                                                                    \
    } while (0)

// Runs a CUPS administration program with an argument list (never through a shell); answers an
// empty text on success, otherwise what went wrong with the program's output.
QString yonetimKomutu(const QString& program, const QStringList& argumanlar);

// A raw job through the Linux spooler as the clerk's road sends it: its message, or "(başarılı)".
QString hamGonderimSonucu(const QString& yazici, const QByteArray& is);

// A TCP listener standing in for a network printer; keeps every byte of every connection.
class DinleyiciYazici
{
public:
    DinleyiciYazici();
    quint16 port() const { return sunucu_.serverPort(); }
    const QByteArray& alinan() const { return alinan_; }
    int kapananBaglanti() const { return kapanan_; }

private:
    QTcpServer sunucu_;
    QByteArray alinan_;
    int kapanan_ = 0;
};

// A queue with a name of its own that exists for one test and is removed after it, whatever the
// outcome. The name is `onEk`, the process id and a random part.
class GeciciKuyruk
{
public:
    explicit GeciciKuyruk(quint16 port, const QString& model = QStringLiteral("raw"),
                          const QString& onEk = QStringLiteral("nuvelo_test"));
    ~GeciciKuyruk();
    GeciciKuyruk(const GeciciKuyruk&) = delete;
    GeciciKuyruk& operator=(const GeciciKuyruk&) = delete;
    const QString& ad() const { return ad_; }
    const QString& hata() const { return hata_; }

private:
    QString ad_;
    QString hata_;
};

} // namespace nuvelo::test
