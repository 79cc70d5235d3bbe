#include "records/gonderi_kayitlari_durumu.h"

#include "core/bekleyensiz_gorev.h"
#include "core/gunluk_servisi.h"
#include "core/okuma_iscisi.h"
#include "core/veritabani_servisi.h"
#include "records/kayit_deposu.h"

#include <QPointer>

#include <exception>

namespace nuvelo {

namespace {

const QString okunamadiMetni =
    QStringLiteral("Kayıtlar okunamadı. Aramayı ya da filtreyi değiştirip yeniden deneyin.");

} // namespace

GonderiKayitlariDurumu::GonderiKayitlariDurumu(VeritabaniServisi& veritabani, GonderiFiltresi& filtre,
                                               QObject* ust)
    : QObject(ust), veritabani_(veritabani), filtre_(filtre)
{
    aramaZamanlayicisi_.setSingleShot(true);
    aramaZamanlayicisi_.setInterval(aramaBeklemesiMs);
    connect(&aramaZamanlayicisi_, &QTimer::timeout, this, [this] { bekleyensizBaslat(sayfaYukle()); });
}

void GonderiKayitlariDurumu::aramaDegisti(const QString& metin)
{
    arama_ = metin;
    aramaZamanlayicisi_.start();
}

QCoro::Task<> GonderiKayitlariDurumu::sayfaYukle()
{
    QPointer<GonderiKayitlariDurumu> self(this);
    const int numara = ++yuklemeSayaci_;
    yukleniyor_ = true;
    sayiliyor_ = true;
    dahaYukleniyor_ = false;
    Q_EMIT durumDegisti();
    const GonderiSorgusu sorgu = filtre_.sorgu(arama_);
    // The rows first, the count after them: a word search finds the newest hundred long before it
    // has counted every match of a large book, and the clerk reads the rows meanwhile.
    OkunanKayitlar<Gonderi> satirlar;
    qint64 toplam = 0;
    QString hata;
    try {
        // A lambda with captures is named before its co_await (core/isci_gorevi.h).
        QCoro::Task<OkunanKayitlar<Gonderi>> satirGorevi =
            okumaIscide(veritabani_, [sorgu](VeritabaniServisi& v) {
                return KayitDeposu(v.veritabani()).gonderileriOku(sorgu, sayfaBoyutu, 0);
            });
        satirlar = co_await std::move(satirGorevi);
        if (!self || numara != yuklemeSayaci_)
            co_return;
        okunamayanlariGunlugeYaz(QStringLiteral("Gönderi kayıtları"), satirlar.okunamayanlar);
        satirlar_ = std::move(satirlar.kayitlar);
        okunamayanlar_ = std::move(satirlar.okunamayanlar);
        dahaVar_ = okunanSatirSayisi() == sayfaBoyutu;
        yukleniyor_ = false;
        hata_.clear();
        Q_EMIT sayfaDegisti();
        Q_EMIT durumDegisti();

        QCoro::Task<qint64> sayGorevi = okumaIscide(veritabani_, [sorgu](VeritabaniServisi& v) {
            return KayitDeposu(v.veritabani()).gonderiSay(sorgu);
        });
        toplam = co_await std::move(sayGorevi);
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!self || numara != yuklemeSayaci_)
        co_return;
    sayiliyor_ = false;
    if (!hata.isEmpty()) {
        gunlukHata(QStringLiteral("genel"), QStringLiteral("Gönderi kayıtları okunamadı"), {.hata = hata});
        satirlar_.clear();
        okunamayanlar_.clear();
        toplam_ = 0;
        dahaVar_ = false;
        yukleniyor_ = false;
        hata_ = okunamadiMetni;
        Q_EMIT sayfaDegisti();
        Q_EMIT durumDegisti();
        co_return;
    }
    toplam_ = toplam;
    dahaVar_ = okunanSatirSayisi() < toplam_;
    Q_EMIT durumDegisti();
}

QCoro::Task<> GonderiKayitlariDurumu::devamYukle()
{
    if (yukleniyor_ || dahaYukleniyor_ || !dahaVar_)
        co_return;
    QPointer<GonderiKayitlariDurumu> self(this);
    const int numara = yuklemeSayaci_;
    dahaYukleniyor_ = true;
    Q_EMIT durumDegisti();
    const GonderiSorgusu sorgu = filtre_.sorgu(arama_);
    const int atla = okunanSatirSayisi();
    OkunanKayitlar<Gonderi> okunan;
    QString hata;
    try {
        QCoro::Task<OkunanKayitlar<Gonderi>> gorev =
            okumaIscide(veritabani_, [sorgu, atla](VeritabaniServisi& v) {
                return KayitDeposu(v.veritabani()).gonderileriOku(sorgu, sayfaBoyutu, atla);
            });
        okunan = co_await std::move(gorev);
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    }
    // A first-page load started meanwhile owns the rows now (and has cleared dahaYukleniyor).
    if (!self || numara != yuklemeSayaci_)
        co_return;
    dahaYukleniyor_ = false;
    if (!hata.isEmpty()) {
        gunlukHata(QStringLiteral("genel"), QStringLiteral("Gönderi kayıtlarının devamı okunamadı"),
                   {.hata = hata});
        dahaVar_ = false;
        Q_EMIT durumDegisti();
        co_return;
    }
    okunamayanlariGunlugeYaz(QStringLiteral("Gönderi kayıtları"), okunan.okunamayanlar);
    const QList<Gonderi>& yeni = okunan.kayitlar;
    const int ilk = int(satirlar_.size());
    satirlar_ << yeni;
    okunamayanlar_ << okunan.okunamayanlar;
    dahaVar_ = yeni.size() + okunan.okunamayanlar.size() == sayfaBoyutu &&
               (sayiliyor_ || okunanSatirSayisi() < toplam_);
    if (!yeni.isEmpty())
        Q_EMIT satirlarEklendi(ilk, int(yeni.size()));
    Q_EMIT durumDegisti();
}

bool GonderiKayitlariDurumu::gonderiyiDegistir(const Gonderi& gonderi)
{
    for (int i = 0; i < satirlar_.size(); ++i) {
        if (satirlar_[i].id && satirlar_[i].id == gonderi.id) {
            satirlar_[i] = gonderi;
            Q_EMIT satirDegisti(i);
            return true;
        }
    }
    return false;
}

} // namespace nuvelo
