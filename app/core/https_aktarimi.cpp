// The HTTPS transfer: one reply watched by three timers, its body read in chunks into memory or
// a private file. A stop never aborts the reply: it ends the wait for the hop, and the reply, left
// alone, is deleted later, which ends its request quietly.
#include "core/https_aktarimi.h"

#include "core/dosya_hatasi.h"
#include "core/ek_kok_sertifikasi.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include <qcoro/qcorosignal.h>

#include <memory>

namespace nuvelo {

namespace {

constexpr qint64 parcaBoyu = 64 * 1024;
// Storage services answer through two or three hops; a chain longer than this is a loop.
constexpr int enFazlaYonlendirme = 10;

struct SonraSil
{
    void operator()(QObject* o) const { o->deleteLater(); }
};

// Failures of the network itself, as opposed to an HTTP status that Qt also reports as an error.
bool agHatasiMi(QNetworkReply::NetworkError h)
{
    const int k = int(h);
    return (k >= 1 && k <= 199) || (k >= 301 && k <= 399);
}

QString sureMetni(std::chrono::milliseconds sure)
{
    if (sure.count() >= 1000 && sure.count() % 1000 == 0)
        return QString::number(sure.count() / 1000) + QStringLiteral(" sn");
    return QString::number(sure.count()) + QStringLiteral(" ms");
}

} // namespace

bool httpsMi(const QUrl& adres)
{
    return adres.isValid() && adres.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           !adres.host().isEmpty();
}

QString guvensizAdresMetni(const QString& ne, const QUrl& adres)
{
    const QString gorunum = adresGorunumu(adres);
    return ne + QStringLiteral(" kabul edilmedi: yalnızca güvenli (https://) adresler kullanılır") +
           (gorunum.isEmpty() ? QString() : QStringLiteral(" (") + gorunum + QLatin1Char(')')) +
           QLatin1Char('.');
}

QString adresGorunumu(const QUrl& adres)
{
    return adres.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

QString sorgulariGizle(QString metin)
{
    // scheme://anything-but-blank, cut at the first "?" or "#". The query ends where only closing
    // punctuation is left before a blank or the end: "(bkz. https://h/s?x=1). Yedek" keeps ")."
    static const QRegularExpression sorgu(QStringLiteral(
        R"((\b[A-Za-z][A-Za-z0-9+.\-]*://[^\s?#"'<>]*)[?#][^\s"'<>]*?(?=[.,;:!?)\]}]*(?:[\s"'<>]|$)))"));
    return metin.replace(sorgu, QStringLiteral("\\1"));
}

QString sorgulariGizle(QString metin, const QUrl& adres)
{
    metin = sorgulariGizle(std::move(metin));
    const QUrlQuery sorgu(adres);
    for (const QUrl::ComponentFormattingOption bicim : {QUrl::FullyEncoded, QUrl::FullyDecoded})
        for (const auto& [ad, deger] : sorgu.queryItems(bicim))
            // Short values ("1", "GET") are no secret and would blank out ordinary words.
            if (deger.size() >= 8)
                metin.replace(deger, QStringLiteral("…"));
    return metin;
}

namespace {

// A run of a token's alphabet that reads like no word: upper and lower case letters and digits,
// changing kind again and again ("tok_9fK2mQ7xLp3Zr8VwQ"). Words, codes ("LISANS_YOK"), dates,
// file names ("NuveloKurulum-2026") and hex digests change kind too seldom or lack a kind.
bool rastgeleBelirtecMi(QStringView parca)
{
    bool buyuk = false;
    bool kucuk = false;
    bool rakam = false;
    int degisim = 0;
    int onceki = -1;
    for (const QChar c : parca) {
        int tur = -1;
        if (c.isDigit())
            tur = 0;
        else if (c.isUpper())
            tur = 1;
        else if (c.isLower())
            tur = 2;
        if (tur < 0)
            continue;
        buyuk |= tur == 1;
        kucuk |= tur == 2;
        rakam |= tur == 0;
        degisim += onceki >= 0 && tur != onceki;
        onceki = tur;
    }
    return buyuk && kucuk && rakam && degisim >= 6;
}

} // namespace

QString mesajiArindir(QString metin, const QStringList& gizliler)
{
    metin = sorgulariGizle(std::move(metin));
    const QString gizli = QStringLiteral("…");
    for (const QString& g : gizliler) {
        // A text this short is no secret of its own and would blank out ordinary words.
        if (g.size() < 4)
            continue;
        metin.replace(g, gizli, Qt::CaseInsensitive);
        metin.replace(QString::fromLatin1(QUrl::toPercentEncoding(g)), gizli, Qt::CaseInsensitive);
    }
    // "Authorization: Bearer …" and the values of fields named for a secret.
    static const QRegularExpression yetki(QStringLiteral(R"(\b(Bearer|Basic)(\s+)[A-Za-z0-9._~+/\-]+=*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    metin.replace(yetki, QStringLiteral("\\1\\2") + gizli);
    static const QRegularExpression alan(
        QStringLiteral(R"(\b(access_token|refresh_token|token|signature|credential|secret|password|)"
                       R"(parola|apikey|api_key)(["']?\s*[=:]\s*["']?)[^\s"'&<>,;]+)"),
        QRegularExpression::CaseInsensitiveOption);
    metin.replace(alan, QStringLiteral("\\1\\2") + gizli);
    // Three base64url parts, the first a JSON header: a JWT whatever its letters.
    static const QRegularExpression jwt(
        QStringLiteral(R"(\beyJ[A-Za-z0-9_\-]{4,}\.[A-Za-z0-9_\-]{4,}\.[A-Za-z0-9_\-]*)"));
    metin.replace(jwt, gizli);
    static const QRegularExpression parca(QStringLiteral(R"([A-Za-z0-9_+=~\-]{16,})"));
    QString sonuc;
    qsizetype kalan = 0;
    for (const QRegularExpressionMatch& m : parca.globalMatch(metin)) {
        if (!rastgeleBelirtecMi(m.capturedView()))
            continue;
        sonuc += QStringView(metin).mid(kalan, m.capturedStart() - kalan);
        sonuc += gizli;
        kalan = m.capturedEnd();
    }
    sonuc += QStringView(metin).mid(kalan);
    return sonuc;
}

bool ayniKokenMi(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(443) == b.port(443);
}

bool kokeBagliMi(const HttpsIstegi& istek)
{
    return !istek.basliklar.isEmpty() || istek.yontem != "GET" || !istek.govde.isEmpty() ||
           !istek.adres.userInfo().isEmpty();
}

QString httpDurumMetni(int durum)
{
    static const struct
    {
        int durum;
        const char* anlam;
    } anlamlar[] = {
        {400, "geçersiz istek"},
        {401, "kimlik doğrulanamadı"},
        {403, "erişim reddedildi"},
        {404, "bulunamadı"},
        {408, "istek zaman aşımına uğradı"},
        {409, "çakışma"},
        {410, "artık yok"},
        {413, "gönderilen veri çok büyük"},
        {429, "çok fazla istek"},
        {500, "sunucu hatası"},
        {502, "ağ geçidi hatası"},
        {503, "hizmet şu anda verilemiyor"},
        {504, "ağ geçidi zaman aşımı"},
    };
    QString anlam;
    for (const auto& a : anlamlar)
        if (a.durum == durum)
            anlam = QString::fromUtf8(a.anlam);
    if (anlam.isEmpty() && durum >= 300 && durum < 400)
        anlam = QStringLiteral("yönlendirme");
    else if (anlam.isEmpty() && durum >= 400 && durum < 500)
        anlam = QStringLiteral("istek reddedildi");
    else if (anlam.isEmpty() && durum >= 500 && durum < 600)
        anlam = QStringLiteral("sunucu hatası");
    const QString kod = QStringLiteral("HTTP ") + QString::number(durum);
    return anlam.isEmpty() ? kod : kod + QStringLiteral(" (") + anlam + QLatin1Char(')');
}

QString agHatasiMetni(QNetworkReply::NetworkError hata)
{
    using H = QNetworkReply;
    switch (hata) {
    case H::NoError:
        return {};
    case H::ConnectionRefusedError:
        return QStringLiteral("Sunucu bağlantıyı kabul etmedi.");
    case H::RemoteHostClosedError:
        return QStringLiteral("Sunucu bağlantıyı beklenmedik biçimde kapattı.");
    case H::HostNotFoundError:
        return QStringLiteral("Sunucu adı bulunamadı; internet bağlantısını kontrol edin.");
    case H::TimeoutError:
        return QStringLiteral("Sunucu zamanında cevap vermedi.");
    case H::OperationCanceledError:
        return QStringLiteral("Aktarım yarıda kesildi.");
    case H::SslHandshakeFailedError:
        return QStringLiteral("Güvenli bağlantı kurulamadı: sunucunun sertifikası doğrulanamadı.");
    case H::TemporaryNetworkFailureError:
    case H::NetworkSessionFailedError:
    case H::BackgroundRequestNotAllowedError:
        return QStringLiteral("Ağ bağlantısı kullanılamıyor.");
    case H::TooManyRedirectsError:
        return QStringLiteral("Sunucu çok fazla yönlendirme yaptı.");
    case H::InsecureRedirectError:
        return QStringLiteral("Sunucu güvenli olmayan bir adrese yönlendirdi.");
    case H::ProxyAuthenticationRequiredError:
        return QStringLiteral("Vekil sunucu (proxy) kimlik doğrulaması istiyor.");
    case H::ProxyConnectionRefusedError:
    case H::ProxyConnectionClosedError:
    case H::ProxyNotFoundError:
    case H::ProxyTimeoutError:
    case H::UnknownProxyError:
        return QStringLiteral("Vekil sunucu (proxy) üzerinden bağlanılamadı.");
    case H::ContentAccessDenied:
    case H::AuthenticationRequiredError:
        return QStringLiteral("Sunucu erişime izin vermedi.");
    case H::ContentNotFoundError:
    case H::ContentGoneError:
        return QStringLiteral("İstenen dosya sunucuda bulunamadı.");
    case H::ContentOperationNotPermittedError:
    case H::ContentReSendError:
    case H::ContentConflictError:
    case H::UnknownContentError:
        return QStringLiteral("Sunucu isteği kabul etmedi.");
    case H::ProtocolUnknownError:
        return QStringLiteral("Bu adres türü desteklenmiyor.");
    case H::ProtocolInvalidOperationError:
        return QStringLiteral("Sunucu bu isteği desteklemiyor.");
    case H::ProtocolFailure:
        return QStringLiteral("Sunucunun cevabı okunamadı.");
    case H::ServiceUnavailableError:
        return QStringLiteral("Sunucu şu anda hizmet vermiyor.");
    case H::InternalServerError:
    case H::OperationNotImplementedError:
    case H::UnknownServerError:
        return QStringLiteral("Sunucuda bir hata oluştu.");
    case H::UnknownNetworkError:
        break;
    }
    return QStringLiteral("Bilinmeyen bir ağ hatası oluştu.");
}

QCoro::Task<HttpsSonucu> httpsAktar(HttpsIstegi a)
{
    HttpsSonucu s;
    if (!httpsMi(a.adres)) {
        s.sorun = AktarimSorunu::adres;
        s.hataMetni = guvensizAdresMetni(QStringLiteral("Adres"), a.adres);
        co_return s;
    }
    std::unique_ptr<QFile> dosya;
    if (!a.dosya.isEmpty()) {
        if (a.eskiDosyayiSil)
            QFile::remove(a.dosya); // one that stays makes the creation below fail, and says so
        dosya = std::make_unique<QFile>(a.dosya);
        // NewOnly: the file is made here with its mode, never one that was already waiting.
        if (!dosya->open(QIODevice::WriteOnly | QIODevice::NewOnly,
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            s.sorun = AktarimSorunu::dosya;
            s.hataMetni =
                QStringLiteral("Dosya oluşturulamadı (") + dosyaHataNedeni(*dosya) + QLatin1Char(')');
            co_return s;
        }
    }

    ekKokSertifikasiniYukle();
    // Deleted later, not here: the coroutine resumes inside a reply's own signal.
    std::unique_ptr<QNetworkAccessManager, SonraSil> ag(new QNetworkAccessManager);
    // The reply of the hop under way.
    QNetworkReply* c = nullptr;

    // The end of the hop under way: the reply's finish, or a stop. A stop does not abort the reply:
    // Qt may already have posted a failure of its own from its network thread, and an abort before
    // that arrives makes Qt report a second error with a warning on the console; abort() would
    // also resume this coroutine inside the slot that called it. The timer resumes it from the
    // event loop instead, and deleting the reply ends its request without another error.
    QTimer adimSonu;
    adimSonu.setSingleShot(true);
    const auto durdur = [&s, &adimSonu](AktarimSorunu sorun, const QString& metin) {
        if (s.sorun != AktarimSorunu::yok)
            return;
        s.sorun = sorun;
        s.hataMetni = metin;
        adimSonu.start(0);
    };
    const auto durum = [&c] { return c->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };

    QTimer baglanti;
    QTimer butun;
    QTimer durgunluk;
    for (QTimer* t : {&baglanti, &butun, &durgunluk})
        t->setSingleShot(true);
    QObject baglam;
    QObject::connect(&baglanti, &QTimer::timeout, &baglam, [&] {
        durdur(AktarimSorunu::zamanAsimi, QStringLiteral("Sunucuya ") + sureMetni(a.sureler.baglanti) +
                                              QStringLiteral(" içinde bağlanılamadı."));
    });
    QObject::connect(&butun, &QTimer::timeout, &baglam, [&] {
        durdur(AktarimSorunu::zamanAsimi,
               QStringLiteral("Aktarım ") + sureMetni(*a.sureler.butun) + QStringLiteral(" içinde bitmedi."));
    });
    QObject::connect(&durgunluk, &QTimer::timeout, &baglam, [&] {
        durdur(AktarimSorunu::zamanAsimi, QStringLiteral("Sunucu ") + sureMetni(*a.sureler.durgunluk) +
                                              QStringLiteral(" boyunca veri göndermedi."));
    });
    // Any sign of a standing connection ends the connection limit and restarts the silence limit.
    const auto canli = [&] {
        baglanti.stop();
        if (a.sureler.durgunluk)
            durgunluk.start(*a.sureler.durgunluk);
    };
    if (a.sureler.butun)
        butun.start(*a.sureler.butun);

    // Redirects are followed here, one fresh request per hop, rather than by Qt: Qt 6.4 reports
    // an interim status 100 and no body for the answer behind a second hop, and refuses a hop to
    // another kind of address without saying which. Each hop must be https.
    const bool kokeBagli = kokeBagliMi(a);
    QUrl adres = a.adres;
    const QByteArray yontem = a.yontem;
    const QByteArray& govde = a.govde;
    for (int adim = 0;; ++adim) {
        QNetworkRequest istek(adres);
        istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        for (const auto& [ad, deger] : a.basliklar)
            istek.setRawHeader(ad, deger);
        std::unique_ptr<QNetworkReply, SonraSil> cevap;
        if (yontem == "GET") {
            cevap.reset(ag->get(istek));
        } else {
            istek.setHeader(QNetworkRequest::ContentLengthHeader, govde.size());
            cevap.reset(ag->sendCustomRequest(istek, yontem, govde));
        }
        c = cevap.get();
        // Qt keeps no more than this ahead of what is read, so a large download never piles up in
        // memory.
        c->setReadBufferSize(4 * parcaBoyu);
        const auto yonlendirme = [&]() -> std::optional<QByteArray> {
            const int d = durum();
            const QByteArray konum = c->rawHeader("Location");
            if ((d == 301 || d == 302 || d == 303 || d == 307 || d == 308) && !konum.isEmpty())
                return konum;
            return std::nullopt;
        };

        QObject adimBaglami;
        QObject::connect(c, &QNetworkReply::encrypted, &adimBaglami, canli);
        QObject::connect(c, &QNetworkReply::uploadProgress, &adimBaglami, canli);
        QObject::connect(c, &QNetworkReply::downloadProgress, &adimBaglami, canli);

        bool basladi = false;
        // Whether the body may be read now; the first time, the status and the length are judged.
        const auto basla = [&]() -> bool {
            const int d = durum();
            if (d < 200 || yonlendirme())
                return false; // no answer yet, or a hop on its way
            if (basladi)
                return true;
            basladi = true;
            bool var = false;
            const qint64 uzunluk = c->header(QNetworkRequest::ContentLengthHeader).toLongLong(&var);
            if (var && uzunluk >= 0)
                s.toplam = uzunluk;
            if (a.yalniz200 && d != 200) {
                durdur(AktarimSorunu::reddedildi, httpDurumMetni(d));
                return false;
            }
            if (s.toplam && *s.toplam > a.sinir) {
                durdur(AktarimSorunu::sinir, QStringLiteral("Cevap çok büyük (%1 bayt)").arg(*s.toplam));
                return false;
            }
            return true;
        };
        const auto oku = [&] {
            if (s.sorun != AktarimSorunu::yok)
                return;
            if (yonlendirme()) {
                // A redirect's own body is nobody's; read away so that the hop can end.
                while (c->bytesAvailable() > 0 && !c->read(parcaBoyu).isEmpty()) {
                }
                return;
            }
            if (!basla())
                return;
            while (s.sorun == AktarimSorunu::yok && c->bytesAvailable() > 0) {
                const QByteArray parca = c->read(parcaBoyu);
                if (parca.isEmpty())
                    break;
                if (s.alinan + parca.size() > a.sinir)
                    return durdur(AktarimSorunu::sinir, QStringLiteral("Cevap çok büyük"));
                if (dosya) {
                    if (dosya->write(parca) != parca.size())
                        return durdur(AktarimSorunu::dosya, QStringLiteral("Dosya yazılamadı (") +
                                                                dosyaHataNedeni(*dosya) + QLatin1Char(')'));
                } else {
                    s.govde += parca;
                }
                s.alinan += parca.size();
                if (a.ilerleme)
                    a.ilerleme(s.alinan, s.toplam);
            }
        };
        QObject::connect(c, &QNetworkReply::metaDataChanged, &adimBaglami, [&] {
            if (s.sorun == AktarimSorunu::yok)
                basla();
        });
        QObject::connect(c, &QNetworkReply::readyRead, &adimBaglami, oku);

        QObject::connect(c, &QNetworkReply::finished, &adimBaglami, [&adimSonu] { adimSonu.start(0); });

        baglanti.start(a.sureler.baglanti);
        if (!c->isFinished() && s.sorun == AktarimSorunu::yok) {
            auto bitti = qCoro(&adimSonu, &QTimer::timeout);
            co_await bitti;
        }
        adimSonu.stop();
        baglanti.stop();
        oku(); // bytes that came with the end of the answer
        s.durum = durum();
        const QNetworkReply::NetworkError hata = c->error();

        if (const std::optional<QByteArray> konum = yonlendirme();
            konum && s.sorun == AktarimSorunu::yok && !agHatasiMi(hata)) {
            const QUrl yeni = adres.resolved(QUrl::fromEncoded(*konum));
            // Browsers go on as a GET after a 303, and after a 301 or 302 to a POST; the body
            // would never reach a server, and the answer to that GET is no answer to this request.
            const bool getOlur = s.durum == 303 || ((s.durum == 301 || s.durum == 302) && yontem == "POST");
            const QString sunucu = yeni.host() + QLatin1Char(':') + QString::number(yeni.port(443));
            if (!httpsMi(yeni)) {
                s.sorun = AktarimSorunu::adres;
                s.hataMetni = guvensizAdresMetni(QStringLiteral("Yönlendirme"), yeni);
            } else if (getOlur && yontem != "GET") {
                s.sorun = AktarimSorunu::yonlendirme;
                s.hataMetni = QStringLiteral("Yönlendirme reddedildi: sunucu isteği gönderilen veri olmadan "
                                             "başka bir adreste (%1) yinelemek istedi (HTTP %2).")
                                  .arg(sunucu)
                                  .arg(s.durum);
            } else if (kokeBagli && !ayniKokenMi(yeni, a.adres)) {
                s.sorun = AktarimSorunu::yonlendirme;
                s.hataMetni = QStringLiteral("Yönlendirme reddedildi: istek bu sunucuya ait kimlik bilgileri "
                                             "taşıdığı için başka bir sunucuya (%1) gönderilmedi.")
                                  .arg(sunucu);
            } else if (adim + 1 > enFazlaYonlendirme) {
                s.sorun = AktarimSorunu::ag;
                s.hataMetni = agHatasiMetni(QNetworkReply::TooManyRedirectsError);
            } else {
                // Another server starts afresh: the cookies and logins the last one left stay behind.
                if (!ayniKokenMi(yeni, adres))
                    ag.reset(new QNetworkAccessManager);
                adres = yeni;
                c = nullptr;
                continue;
            }
        } else if (s.sorun == AktarimSorunu::yok) {
            if (basladi && s.toplam && s.alinan < *s.toplam &&
                (hata == QNetworkReply::NoError || hata == QNetworkReply::RemoteHostClosedError)) {
                // A body cut short is told by what came against what was announced.
                s.sorun = AktarimSorunu::eksik;
            } else if (hata != QNetworkReply::NoError && (agHatasiMi(hata) || s.durum == 0)) {
                s.sorun = AktarimSorunu::ag;
                s.hataMetni = agHatasiMetni(hata);
            } else if (dosya && s.toplam && s.alinan != *s.toplam) {
                s.sorun = AktarimSorunu::eksik;
            }
            if (s.sorun == AktarimSorunu::eksik)
                s.hataMetni = QStringLiteral("Eksik indirme (%1/%2)").arg(s.alinan).arg(*s.toplam);
        }
        c = nullptr;
        break;
    }
    for (QTimer* t : {&baglanti, &butun, &durgunluk})
        t->stop();
    if (dosya) {
        if (!dosya->flush() && s.sorun == AktarimSorunu::yok) {
            s.sorun = AktarimSorunu::dosya;
            s.hataMetni = QStringLiteral("Dosya yazılamadı (") + dosyaHataNedeni(*dosya) + QLatin1Char(')');
        }
        dosya->close();
        if (s.sorun != AktarimSorunu::yok)
            dosya->remove();
    }
    co_return s;
}

} // namespace nuvelo
