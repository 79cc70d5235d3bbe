#include "shell/tek_kopya.h"

#include "core/gunluk_servisi.h"
#include "platform/ozel_klasor.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace nuvelo {
namespace {

constexpr char kOneGetir[] = "one-getir\n";
constexpr char kTamam[] = "tamam\n";
constexpr int kBeklemeMs = 2000;
constexpr int kSonaErmeBeklemesiMs = 5000;
// Between two knocks on a copy that holds the lock but does not listen yet.
constexpr int kYenidenDenemeMs = 50;

} // namespace

QString tekKopyaSunucuAdi(const QString& veriKlasoru)
{
    const QByteArray yol = QDir::cleanPath(QFileInfo(veriKlasoru).absoluteFilePath()).toUtf8();
    return QStringLiteral("nuvelo-") +
           QString::fromLatin1(QCryptographicHash::hash(yol, QCryptographicHash::Sha256).toHex().left(24));
}

TekKopya::TekKopya(const QString& veriKlasoru, QObject* ust)
    : QObject(ust), veriKlasoru_(veriKlasoru), sunucuAdi_(tekKopyaSunucuAdi(veriKlasoru)),
      kilit_(QDir(veriKlasoru).filePath(QStringLiteral("nuvelo.kilit")))
{
    // Never stale by age: the program runs for days. A lock whose process is gone is stale anyway.
    kilit_.setStaleLockTime(0);
}

TekKopya::~TekKopya() = default;

TekKopya::Sonuc TekKopya::al()
{
    if (!ozelKlasorHazirla(veriKlasoru_))
        return Sonuc::kilitsiz;
    // QLockFile gives its files no mode of their own: the lock and the file it takes while
    // removing a stale lock are made under the user's umask here.
    const OzelOlusturmaKapsami ozel;
    if (kilit_.tryLock(0)) {
        dinlemeyiBaslat();
        return Sonuc::alindi;
    }
    if (kilit_.error() != QLockFile::LockFailedError) {
        qWarning("[nuvelo] veri klasörü kilitlenemedi (%d); açılış sürüyor",
                 static_cast<int>(kilit_.error()));
        return Sonuc::kilitsiz;
    }
    // A lock left by a crash in a folder that takes no new file cannot be removed, and looks held:
    // that is not a running copy, and the start-up's first step names the folder's fault.
    if (!yazilabilirMi()) {
        qWarning("[nuvelo] veri klasörüne yazılamıyor; kilit alınamadı, açılış sürüyor");
        return Sonuc::kilitsiz;
    }
    // The holder may be a copy still coming up (the lock taken, not yet listening) or one that is
    // just ending (a restart after a restore or an update starts the new copy and then exits):
    // knock again and again, and take the lock as soon as it frees.
    const QDeadlineTimer son(kSonaErmeBeklemesiMs);
    for (;;) {
        if (calisanaBildir() == Sonuc::oneGetirildi)
            return Sonuc::oneGetirildi;
        if (kilit_.tryLock(kYenidenDenemeMs)) {
            dinlemeyiBaslat();
            return Sonuc::alindi;
        }
        if (son.hasExpired())
            return Sonuc::baskaKopyaAcik;
    }
}

bool TekKopya::yazilabilirMi() const
{
    const QString deneme = QDir(veriKlasoru_).filePath(QStringLiteral(".kilit-denemesi"));
    QFile::remove(deneme);
    if (!ozelDosyaOlustur(deneme))
        return false;
    QFile::remove(deneme);
    return true;
}

void TekKopya::dinlemeyiBaslat()
{
    sunucu_ = new QLocalServer(this);
    sunucu_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket of that name is what a copy that died left behind.
    QLocalServer::removeServer(sunucuAdi_);
    if (!sunucu_->listen(sunucuAdi_)) {
        qWarning("[nuvelo] tek kopya dinleyicisi açılamadı: %s", qUtf8Printable(sunucu_->errorString()));
        return;
    }
    connect(sunucu_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* baglanti = sunucu_->nextPendingConnection()) {
            connect(baglanti, &QLocalSocket::disconnected, baglanti, &QObject::deleteLater);
            connect(baglanti, &QLocalSocket::readyRead, this, [this, baglanti] {
                if (!baglanti->canReadLine())
                    return;
                if (baglanti->readLine(64) == kOneGetir) {
                    gunlukBilgi(QStringLiteral("genel"),
                                QStringLiteral("İkinci açılış isteği: pencere öne getirildi"));
                    emit oneGetirIstendi();
                    baglanti->write(kTamam);
                    baglanti->flush();
                }
                baglanti->disconnectFromServer();
            });
        }
    });
}

TekKopya::Sonuc TekKopya::calisanaBildir()
{
    QLocalSocket soket;
    soket.connectToServer(sunucuAdi_);
    if (!soket.waitForConnected(kBeklemeMs))
        return Sonuc::baskaKopyaAcik;
    soket.write(kOneGetir);
    if (!soket.waitForBytesWritten(kBeklemeMs))
        return Sonuc::baskaKopyaAcik;
    while (!soket.canReadLine()) {
        if (!soket.waitForReadyRead(kBeklemeMs))
            return Sonuc::baskaKopyaAcik;
    }
    return soket.readLine(64) == kTamam ? Sonuc::oneGetirildi : Sonuc::baskaKopyaAcik;
}

} // namespace nuvelo
