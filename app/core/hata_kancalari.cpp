#include "core/hata_kancalari.h"

#include "core/bekleyensiz_gorev.h"
#include "core/gunluk_servisi.h"
#include "platform/cikis_kancasi.h"

#include <QDebug>

#include <exception>

namespace nuvelo {

namespace {

QtMessageHandler oncekiIsleyici = nullptr;
std::terminate_handler oncekiSonlandirici = nullptr;
thread_local bool isleniyor = false; // a message logged while logging must not loop

void mesajIsleyici(QtMsgType tur, const QMessageLogContext& baglam, const QString& mesaj)
{
    if ((tur == QtCriticalMsg || tur == QtFatalMsg) && !isleniyor) {
        isleniyor = true;
        QString yer;
        if (baglam.file)
            yer = QStringLiteral("%1:%2 %3")
                      .arg(QString::fromUtf8(baglam.file))
                      .arg(baglam.line)
                      .arg(QString::fromUtf8(baglam.function ? baglam.function : ""));
        arayuzHatasiYakala(mesaj, yer);
        if (tur == QtFatalMsg)
            cikisKancasiniCalistir();
        isleniyor = false;
    }
    if (oncekiIsleyici)
        oncekiIsleyici(tur, baglam, mesaj);
}

[[noreturn]] void sonlandirici()
{
    yakalanmayanHataYakala(istisnaMetni(std::current_exception()), {});
    // C++ cannot resume after terminate: the log is flushed so the line survives the abort.
    cikisKancasiniCalistir();
    if (oncekiSonlandirici)
        oncekiSonlandirici();
    std::abort();
}

} // namespace

QString istisnaMetni(const std::exception_ptr& hata)
{
    if (hata) {
        try {
            std::rethrow_exception(hata);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
        }
    }
    return QStringLiteral("bilinmeyen hata");
}

void olayHatasiYakala(const QString& hata) noexcept
{
    try {
        yakalanmayanHataYakala(hata, {});
    } catch (...) {
        // The log never throws; a failing debug stream must not end the event loop either.
    }
}

void bekleyensizGorevHatasi(std::exception_ptr hata) noexcept
{
    try {
        yakalanmayanHataYakala(istisnaMetni(hata), {});
    } catch (...) {
    }
}

void arayuzHatasiYakala(const QString& metin, const QString& yiginIzi)
{
    GunlukEki ek;
    if (!yiginIzi.isEmpty())
        ek.yiginIzi = yiginIzi;
    gunlukHata(QStringLiteral("genel"), QStringLiteral("Arayüz hatası: ") + metin, ek);
}

bool yakalanmayanHataYakala(const QString& hata, const QString& yiginIzi)
{
    GunlukEki ek{.hata = hata};
    if (!yiginIzi.isEmpty())
        ek.yiginIzi = yiginIzi;
    gunlukHata(QStringLiteral("genel"), QStringLiteral("Yakalanmayan hata"), ek);
    qDebug().noquote() << QStringLiteral("Yakalanmayan hata: ") + hata + QStringLiteral("\n") + yiginIzi;
    return true;
}

void hataKancalariniKur()
{
    static bool kuruldu = false;
    if (kuruldu)
        return;
    kuruldu = true;
    oncekiIsleyici = qInstallMessageHandler(mesajIsleyici);
    oncekiSonlandirici = std::set_terminate(sonlandirici);
}

} // namespace nuvelo
