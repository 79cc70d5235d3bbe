// The cloud backup service: the daily upload, the list, the download and the last-upload file.
#include "backups/bulut_yedek_servisi.h"
#include "core/dosya_hatasi.h"

#include "backups/sifreli_yedek.h"
#include "backups/yerel_yedek.h"
#include "core/butun_dosya.h"
#include "core/gunluk_servisi.h"
#include "core/isci_gorevi.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <cmath>

namespace nuvelo {

namespace {

const QString kategori = QStringLiteral("yedek");
const QString sonYedekDosyasi = QStringLiteral("bulut_yedek_son.txt");
const QString indirmeUzantisi = QStringLiteral(".indiriliyor");

BulutYedekHatasi internetYok()
{
    return BulutYedekHatasi(
        QStringLiteral("İnternete ya da bulut yedek sunucusuna ulaşılamadı. Bağlantınızı kontrol "
                       "edip yeniden deneyin."),
        true);
}

BulutYedekHatasi kimlikYok()
{
    return BulutYedekHatasi(
        QStringLiteral("Bu bilgisayarda bulut yedeği için kimlik bilgileri tanımlı değil. "
                       "Destek hattından kurulum bilgilerini isteyin."),
        false);
}

// The error of a reply whose "ok" is not true. The server's text reaches the restore dialog, the
// console and the log, so it is cleaned once here of the credentials and of any token it echoes.
BulutYedekHatasi reddedildi(const QJsonObject& cevap, const BulutKimligi& kimlik)
{
    const QString mesaj = sunucuMetniniArindir(cevap.value(QLatin1String("mesaj")).toString(),
                                               {kimlik.anahtar, kimlik.makineKodu})
                              .trimmed();
    return BulutYedekHatasi(mesaj.isEmpty() ? QStringLiteral("Sunucu isteği reddetti.") : mesaj, false);
}

bool tamam(const QJsonObject& cevap)
{
    const QJsonValue ok = cevap.value(QLatin1String("ok"));
    return ok.isBool() && ok.toBool();
}

QString metin(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

void konsol(const QString& satir)
{
    qWarning().noquote() << satir;
}

QString arindir(const QString& metin, const std::optional<BulutKimligi>& kimlik)
{
    return kimlik ? sunucuMetniniArindir(metin, {kimlik->anahtar, kimlik->makineKodu})
                  : sunucuMetniniArindir(metin);
}

// A refusal of the restore road: the console and the day's log get the words the clerk reads,
// cleaned once here, where the credentials are known.
BulutYedekHatasi kayitliHata(const QString& ne, const BulutYedekHatasi& e,
                             const std::optional<BulutKimligi>& kimlik)
{
    const QString mesaj = arindir(e.mesaj(), kimlik);
    konsol(ne + QStringLiteral(": ") + mesaj);
    gunlukUyari(kategori, ne, {.hata = mesaj});
    return BulutYedekHatasi(mesaj, e.tekrarDenenebilir());
}

QString megabayt(qint64 bayt)
{
    return QString::number((bayt + 1048575) / 1048576);
}

QJsonObject kimlikGovdesi(const BulutKimligi& k)
{
    return {{QStringLiteral("anahtar"), k.anahtar}, {QStringLiteral("makineKodu"), k.makineKodu}};
}

std::optional<BulutKimligi> kimlikAl(const BulutYedekServisi::Girdiler& g)
{
    std::optional<BulutKimligi> k = g.kimlik ? g.kimlik() : std::nullopt;
    if (!k || k->anahtar.isEmpty() || k->makineKodu.isEmpty())
        return std::nullopt;
    return k;
}

QCoro::Task<QJsonObject> istekGonder(BulutYedekServisi::Girdiler g, QString ad, QJsonObject govde)
{
    try {
        auto gorev = bulutIstegiGonder(ad, std::move(govde), g.tabanAdresi, g.sureler.istek);
        co_return co_await std::move(gorev);
    } catch (const BulutYedekHatasi&) {
        // A base address that is not https: telling the clerk to check the internet would mislead.
        throw;
    } catch (const std::exception& e) {
        // The clerk reads the plain message; the cause stays in the log (it holds no credential and
        // no address query).
        gunlukUyari(kategori, QStringLiteral("Bulut sunucusuna ulaşılamadı (") + ad + QLatin1Char(')'),
                    {.hata = metin(e)});
        throw internetYok();
    }
}

// An entry of "yuklemeler": the address and its headers, checked before anything is sent.
struct YuklemeHedefi
{
    QString adres;
    BulutBasliklari basliklar;
};

QList<YuklemeHedefi> yuklemeHedefleri(const QJsonArray& yuklemeler)
{
    QList<YuklemeHedefi> hedefler;
    for (const QJsonValue& v : yuklemeler) {
        const QJsonObject o = v.toObject();
        const QJsonValue adres = o.value(QLatin1String("adres"));
        if (!adres.isString())
            throw BulutYedekHatasi(QStringLiteral("Sunucu cevabında yükleme adresi eksik."), false);
        // Every address is checked first, so a refused second address never follows a done first PUT.
        httpsAdresiniDenetle(QUrl(adres.toString()), QStringLiteral("Sunucunun verdiği yükleme adresi"));
        YuklemeHedefi h{adres.toString(), {}};
        const QJsonObject basliklar = o.value(QLatin1String("basliklar")).toObject();
        for (auto it = basliklar.begin(); it != basliklar.end(); ++it)
            h.basliklar.append({it.key().toUtf8(), it.value().toVariant().toString().toUtf8()});
        hedefler.append(std::move(h));
    }
    return hedefler;
}

// The outcome of an upload run and, when a failure stopped it (hata, or atlandi for one worth
// trying again), the reason its console line gave (already cleaned), so that the start-up run logs
// the same words.
struct YuklemeSonu
{
    BulutYuklemeSonucu sonuc;
    QString neden;
};

// The console line of a failed or refused upload; answers its reason.
QString yuklenemedi(const QString& neden, const std::optional<BulutKimligi>& kimlik)
{
    const QString temiz = arindir(neden, kimlik);
    konsol(QStringLiteral("Bulut yedeği yüklenemedi: ") + temiz);
    return temiz;
}

YuklemeSonu hatadan(const BulutYedekHatasi& e, const BulutKimligi& kimlik)
{
    const QString neden = yuklenemedi(e.mesaj(), kimlik);
    return {e.tekrarDenenebilir() ? BulutYuklemeSonucu::atlandi : BulutYuklemeSonucu::hata, neden};
}

QCoro::Task<YuklemeSonu> yukleIs(BulutYedekServisi::Girdiler g, QString dosya)
{
    if (!QFileInfo(dosya).isFile())
        co_return {BulutYuklemeSonucu::atlandi, {}};
    const std::optional<BulutKimligi> kimlik = kimlikAl(g);
    if (!kimlik)
        co_return {BulutYuklemeSonucu::atlandi, {}};
    // What cannot come down again for a restore does not go up: the download stops at the same size.
    if (const qint64 kapBoyu = bulutKapBoyu(QFileInfo(dosya).size()); kapBoyu > g.yedekSiniri) {
        const QString neden = QStringLiteral("Yedek bulut için çok büyük (%1 MB; en çok %2 MB yüklenir).")
                                  .arg(megabayt(kapBoyu), megabayt(g.yedekSiniri));
        yuklenemedi(neden, kimlik);
        gunlukUyari(kategori, QStringLiteral("Bulut yedeği yüklenmedi"), {.hata = neden});
        co_return {BulutYuklemeSonucu::hata, neden};
    }
    QJsonObject cevap;
    try {
        auto gorev = istekGonder(g, QStringLiteral("yedekYukle"), kimlikGovdesi(*kimlik));
        cevap = co_await std::move(gorev);
    } catch (const BulutYedekHatasi& e) {
        co_return hatadan(e, *kimlik);
    }
    const QJsonValue yuklemeler = cevap.value(QLatin1String("yuklemeler"));
    if (!tamam(cevap) || !yuklemeler.isArray() || yuklemeler.toArray().isEmpty()) {
        const QString satir = arindir(QStringLiteral("Bulut yedeği reddedildi: ") +
                                          cevap.value(QLatin1String("kod")).toVariant().toString(),
                                      kimlik);
        konsol(satir);
        co_return {BulutYuklemeSonucu::hata, satir};
    }
    try {
        const QList<YuklemeHedefi> hedefler = yuklemeHedefleri(yuklemeler.toArray());
        auto okuma = isciyeYaptir([dosya] {
            QFile f(dosya);
            if (!f.open(QIODevice::ReadOnly))
                throw std::runtime_error(
                    (QStringLiteral("Yedek dosyası okunamadı: ") + dosyaHataNedeni(f)).toStdString());
            return f.readAll();
        });
        QByteArray duz = co_await std::move(okuma);
        auto muhur = sifreliYedekOlustur(std::move(duz), kimlik->anahtar);
        const QByteArray kap = co_await std::move(muhur);
        for (const YuklemeHedefi& h : hedefler) {
            auto put = yedegiPutIleYukle(h.adres, kap, h.basliklar, g.sureler);
            co_await std::move(put);
        }
        sonYedekZamaniniYaz(g.veriKlasoru, g.saat());
        co_return {BulutYuklemeSonucu::yuklendi, {}};
    } catch (const BulutYedekHatasi& e) {
        co_return hatadan(e, *kimlik);
    } catch (const std::exception& e) {
        co_return {BulutYuklemeSonucu::hata, yuklenemedi(metin(e), kimlik)};
    }
}

QCoro::Task<YuklemeSonu> yedekleIs(BulutYedekServisi::Girdiler g, QString yedekKlasoru)
{
    const std::optional<QDateTime> son = sonYedekZamaniOku(g.veriKlasoru);
    if (son && son->toLocalTime().date() == g.saat().toLocalTime().date())
        co_return {BulutYuklemeSonucu::guncel, {}};
    QString en;
    try {
        const QDir klasor(yedekKlasoru);
        if (!klasor.exists())
            co_return {BulutYuklemeSonucu::atlandi, {}};
        QStringList adlar = klasor.entryList({QStringLiteral("gunluk_*")}, QDir::Files, QDir::Name);
        if (adlar.isEmpty())
            co_return {BulutYuklemeSonucu::atlandi, {}};
        en = klasor.filePath(adlar.last());
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Bulut yedeği aranamadı: ") + metin(e));
        co_return {BulutYuklemeSonucu::hata, metin(e)};
    }
    auto gorev = yukleIs(std::move(g), en);
    co_return co_await std::move(gorev);
}

QCoro::Task<QList<BulutYedekKaydi>> listeleIcerik(BulutYedekServisi::Girdiler g,
                                                  std::optional<BulutKimligi> kimlik)
{
    if (!kimlik)
        throw kimlikYok();
    auto gorev = istekGonder(g, QStringLiteral("yedekListele"), kimlikGovdesi(*kimlik));
    const QJsonObject cevap = co_await std::move(gorev);
    const QJsonValue yedekler = cevap.value(QLatin1String("yedekler"));
    if (!tamam(cevap) || !yedekler.isArray())
        throw reddedildi(cevap, *kimlik);
    QList<BulutYedekKaydi> liste;
    for (const QJsonValue& v : yedekler.toArray()) {
        const QJsonObject o = v.toObject();
        const double boyut = o.value(QLatin1String("boyut")).toDouble();
        liste.append({o.value(QLatin1String("ad")).toString(), o.value(QLatin1String("tur")).toString(),
                      o.value(QLatin1String("tarih")).toString(),
                      std::isfinite(boyut) && boyut > 0 && boyut < 9.0e18 ? qint64(std::trunc(boyut)) : 0});
    }
    co_return liste;
}

QCoro::Task<QList<BulutYedekKaydi>> listeleIs(BulutYedekServisi::Girdiler g)
{
    const std::optional<BulutKimligi> kimlik = kimlikAl(g);
    try {
        auto gorev = listeleIcerik(std::move(g), kimlik);
        co_return co_await std::move(gorev);
    } catch (const BulutYedekHatasi& e) {
        throw kayitliHata(QStringLiteral("Bulut yedekleri alınamadı"), e, kimlik);
    }
}

QCoro::Task<QString> indirIcerik(BulutYedekServisi::Girdiler g, std::optional<BulutKimligi> kimlik,
                                 BulutYedekKaydi kayit, QString hedef)
{
    if (!kimlik)
        throw kimlikYok();
    QJsonObject govde = kimlikGovdesi(*kimlik);
    govde.insert(QStringLiteral("ad"), kayit.ad);
    auto istek = istekGonder(g, QStringLiteral("yedekIndir"), govde);
    const QJsonObject cevap = co_await std::move(istek);
    const QJsonValue adres = cevap.value(QLatin1String("adres"));
    if (!tamam(cevap) || !adres.isString())
        throw reddedildi(cevap, *kimlik);
    // The container arrives on disk under the temporary name and is opened from there; the target
    // itself is only ever the result of the final rename.
    const QString gecici = hedef + indirmeUzantisi;
    try {
        auto indirme = yedegiIndir(adres.toString(), gecici, g.sureler, g.yedekSiniri);
        co_await std::move(indirme);
        auto ac = isciyeYaptir([gecici, hedef, parola = kimlik->anahtar] {
            QFile f(gecici);
            if (!f.open(QIODevice::ReadOnly))
                throw std::runtime_error(
                    (QStringLiteral("İndirilen yedek okunamadı: ") + dosyaHataNedeni(f)).toStdString());
            QByteArray kap = f.readAll();
            f.close();
            const QByteArray duz = sifreliYedegiCozEs(kap, parola);
            kap.clear();
            baytlariYerineYaz(duz, gecici, hedef);
        });
        co_await std::move(ac);
    } catch (...) {
        QFile::remove(gecici);
        throw;
    }
    co_return hedef;
}

QCoro::Task<QString> indirIs(BulutYedekServisi::Girdiler g, BulutYedekKaydi kayit, QString hedef)
{
    const std::optional<BulutKimligi> kimlik = kimlikAl(g);
    try {
        auto gorev = indirIcerik(std::move(g), kimlik, std::move(kayit), std::move(hedef));
        co_return co_await std::move(gorev);
    } catch (const BulutYedekHatasi& e) {
        throw kayitliHata(QStringLiteral("Bulut yedeği indirilemedi"), e, kimlik);
    }
}

} // namespace

QString sonYedekDosyasiYolu(const QString& veriKlasoru)
{
    return QDir(veriKlasoru).filePath(sonYedekDosyasi);
}

std::optional<QDateTime> sonYedekZamaniOku(const QString& veriKlasoru)
{
    QFile f(sonYedekDosyasiYolu(veriKlasoru));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool sayi = false;
    const qint64 ms = QString::fromUtf8(f.read(64)).trimmed().toLongLong(&sayi);
    if (!sayi)
        return std::nullopt;
    // QDateTime holds about ±292 million years; beyond a plain calendar range the value is noise.
    constexpr qint64 sinir = qint64(253402300799999); // 9999-12-31 23:59:59.999 UTC
    if (ms < -sinir || ms > sinir)
        return std::nullopt;
    const QDateTime zaman = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    if (!zaman.isValid())
        return std::nullopt;
    return zaman.toLocalTime();
}

void sonYedekZamaniniYaz(const QString& veriKlasoru, const QDateTime& zaman)
{
    if (const auto hata =
            butunDosyaYaz(sonYedekDosyasiYolu(veriKlasoru), QByteArray::number(zaman.toMSecsSinceEpoch())))
        konsol(QStringLiteral("Son bulut yedeği zamanı yazılamadı: ") + *hata);
}

QString bulutYedekTarihMetni(const QString& tarih)
{
    const QStringList p = tarih.split(QLatin1Char('-'));
    if (p.size() == 3)
        return p[2] + QLatin1Char('.') + p[1] + QLatin1Char('.') + p[0];
    if (p.size() == 2)
        return p[1] + QLatin1Char('.') + p[0] + QStringLiteral(" (aylık)");
    return tarih;
}

QString bulutYedekBoyutMetni(qint64 bayt)
{
    if (bayt < 1048576)
        return QString::number((bayt + 1023) / 1024) + QStringLiteral(" KB");
    return QString::number(double(bayt) / 1048576.0, 'f', 1).replace(u'.', u',') + QStringLiteral(" MB");
}

BulutYedekServisi BulutYedekServisi::kurulumdan(const QString& veriKlasoru, const KurulumDegerleri& kurulum)
{
    Girdiler g;
    g.veriKlasoru = veriKlasoru;
    QString taban = kurulum.bulutAdresi;
    while (taban.endsWith(QLatin1Char('/')))
        taban.chop(1);
    g.tabanAdresi = taban;
    g.kimlik = [anahtar = kurulum.bulutAnahtari,
                kod = kurulum.bulutMakineKodu]() -> std::optional<BulutKimligi> {
        if (anahtar.isEmpty() || kod.isEmpty())
            return std::nullopt;
        return BulutKimligi{anahtar, kod};
    };
    return BulutYedekServisi(std::move(g));
}

QCoro::Task<QJsonObject> BulutYedekServisi::istek(QString ad, QJsonObject govde) const
{
    return istekGonder(g_, std::move(ad), std::move(govde));
}

QCoro::Task<std::optional<BulutKimligi>> BulutYedekServisi::kimlikBilgileri() const
{
    co_return kimlikAl(g_);
}

QCoro::Task<BulutYuklemeSonucu> BulutYedekServisi::yedekle(QString yedekKlasoru) const
{
    auto gorev = yedekleIs(g_, std::move(yedekKlasoru));
    co_return (co_await std::move(gorev)).sonuc;
}

QCoro::Task<BulutYuklemeSonucu> BulutYedekServisi::yukle(QString dosya) const
{
    auto gorev = yukleIs(g_, std::move(dosya));
    co_return (co_await std::move(gorev)).sonuc;
}

QCoro::Task<QList<BulutYedekKaydi>> BulutYedekServisi::yedekleriListele() const
{
    return listeleIs(g_);
}

QCoro::Task<QString> BulutYedekServisi::yedekIndir(BulutYedekKaydi kayit, QString hedef) const
{
    return indirIs(g_, std::move(kayit), std::move(hedef));
}

QCoro::Task<std::optional<QDateTime>> BulutYedekServisi::sonYedekZamani() const
{
    co_return sonYedekZamaniOku(g_.veriKlasoru);
}

QCoro::Task<> bulutYedegiCalistir(BulutYedekServisi servis, QString yedekKlasoru)
{
    try {
        auto gorev = yedekleIs(servis.girdiler(), std::move(yedekKlasoru));
        const YuklemeSonu son = co_await std::move(gorev);
        if (son.sonuc == BulutYuklemeSonucu::yuklendi)
            gunlukBilgi(kategori, QStringLiteral("Bulut yedeği yüklendi"));
        // A run put off by the network (refused, reset, a certificate, a time-out) is tried again at
        // the next start, but it is still a failure support must be able to read: the run is unseen.
        // Only a run with nothing to send (no copy, no credentials) leaves no line.
        else if (son.sonuc == BulutYuklemeSonucu::hata || !son.neden.isEmpty())
            gunlukUyari(kategori, QStringLiteral("Bulut yedeği yüklenemedi"), {.hata = son.neden});
    } catch (const std::exception& e) {
        gunlukUyari(kategori, QStringLiteral("Bulut yedeği hatası"), {.hata = metin(e)});
    }
}

} // namespace nuvelo
