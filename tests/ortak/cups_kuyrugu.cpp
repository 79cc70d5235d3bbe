/*
 * Lets tests print through a real CUPS scheduler into a listener inside the test process. A test
 * starts a DinleyiciYazici, makes a GeciciKuyruk on its port, sends a job and then compares the
 * bytes that arrived. The listener works through Qt signals, so the event loop has to run before
 * anything is received.
 */
#include "cups_kuyrugu.h"

#include "print/ham_baski_gonderici.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <cups/cups.h>

namespace nuvelo::test {

bool zamanlayiciCalisiyor()
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                                5000, nullptr);
    if (http == nullptr)
        return false;
    httpClose(http);
    return true;
}

QString yonetimKomutu(const QString& program, const QStringList& argumanlar)
{
    QProcess p;
    // Puts error output in the same stream, so that the failure text includes what the program
    // complained about.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, argumanlar);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1 %2 başarısız: %3")
            .arg(program, argumanlar.join(u' '), QString::fromLocal8Bit(p.readAll()));
    return {};
}

QString hamGonderimSonucu(const QString& yazici, const QByteArray& is)
{
    try {
        HamBaskiGonderici().gonderBekleyerek(yazici, is, QStringLiteral("Nuvelo etiket"));
    } catch (const EtiketBaskiHatasi& e) {
        return e.mesaj();
    }
    return QStringLiteral("(başarılı)");
}

DinleyiciYazici::DinleyiciYazici()
{
    QObject::connect(&sunucu_, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* s = sunucu_.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] { alinan_ += s->readAll(); });
            // Takes any bytes left at the close before counting the connection. The socket is
            // inside its own signal here, so it is deleted later and not at once.
            QObject::connect(s, &QTcpSocket::disconnected, [this, s] {
                alinan_ += s->readAll();
                ++kapanan_;
                s->deleteLater();
            });
        }
    });
    // Port 0 lets the system pick a free one, which port() then reports.
    sunucu_.listen(QHostAddress::LocalHost, 0);
}

GeciciKuyruk::GeciciKuyruk(quint16 port, const QString& model, const QString& onEk)
    : ad_(QStringLiteral("%1_%2_%3")
              .arg(onEk)
              .arg(QCoreApplication::applicationPid())
              .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')))
{
    // A failure does not throw; the text is kept for the test to check through hata().
    hata_ = yonetimKomutu(QStringLiteral("lpadmin"),
                          {QStringLiteral("-p"), ad_, QStringLiteral("-E"), QStringLiteral("-v"),
                           QStringLiteral("socket://127.0.0.1:%1").arg(port), QStringLiteral("-m"), model});
}

GeciciKuyruk::~GeciciKuyruk()
{
    yonetimKomutu(QStringLiteral("lpadmin"), {QStringLiteral("-x"), ad_});
}

} // namespace nuvelo::test
