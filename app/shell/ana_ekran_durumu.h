// State of the home shell: the current settings handed to every page, the chosen menu entry, the
// open-list badge and the shell's operations that pages call back. Holds no widgets.
#pragma once

#include "core/ayarlar.h"
#include "core/kisi.h"
#include "records/gonderi_filtresi.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace nuvelo {

class VeritabaniServisi;

// One entry of the side menu; the title is also the page's identity. Icons are resource names
// under ":/simgeler/".
struct MenuOgesi
{
    QString baslik;
    QString simge;
    QString seciliSimge;
};

namespace sayfa {
inline const QString yeniGonderi = QStringLiteral("Yeni Gönderi");
inline const QString gonderiKayitlari = QStringLiteral("Gönderi Kayıtları");
inline const QString irsaliyeler = QStringLiteral("İrsaliyeler");
inline const QString kisiler = QStringLiteral("Kişiler");
inline const QString analiz = QStringLiteral("Analiz");
inline const QString gunSonuRaporu = QStringLiteral("Gün Sonu Raporu");
inline const QString tasarim = QStringLiteral("Tasarım");
inline const QString ayarlar = QStringLiteral("Ayarlar");
} // namespace sayfa

// All eight entries in menu order.
const std::vector<MenuOgesi>& tumMenuOgeleri();
// The entries shown: "İrsaliyeler" only with delivery lists switched on.
std::vector<MenuOgesi> gorunenMenuOgeleri(bool teslimListesi);

class AnaEkranDurumu : public QObject
{
    Q_OBJECT

public:
    // The design page's unsaved-changes guard; the page registers it while it exists.
    using CikisDenetimi = std::function<QCoro::Task<bool>()>;

    AnaEkranDurumu(VeritabaniServisi& veritabani, QString sube, QObject* ust = nullptr);

    // Started once by the shell: reads the settings, then refreshes the badge.
    QCoro::Task<> ayarlariYukle();

    // Writes the settings, then takes them over. Throws AyarlarOkunamadiHatasi while the stored
    // settings have not been read; a failed write propagates and changes nothing here.
    QCoro::Task<> ayarlariKaydet(Ayarlar yeni);
    // For settings the caller has already written.
    void ayarlarDegisti(const Ayarlar& yeni);
    // Never fails; errors leave the badge as it was.
    QCoro::Task<> acikListeSayisiniYenile();
    // The contacts page's "Gönderi analizi": that contact in both roles, on the analysis page.
    void kisiGonderileriniGoster(const KisiKaydi& kisi);
    void kurulumuAc();
    void kurulumBitti();
    // The menu's action; leaving the design or the new-shipment page asks its guard first.
    QCoro::Task<> sayfaSec(QString baslik);

    void tasarimCikisDenetiminiKur(CikisDenetimi denetim) { tasarimCikisDenetimi_ = std::move(denetim); }
    // The new-shipment page's: no leaving while a save of its form is under way.
    void yeniGonderiCikisDenetiminiKur(CikisDenetimi denetim)
    {
        yeniGonderiCikisDenetimi_ = std::move(denetim);
    }

    const Ayarlar& ayarlar() const { return ayarlar_; }
    const QString& seciliSayfa() const { return seciliSayfa_; }
    bool ayarlarYuklendi() const { return ayarlarYuklendi_; }
    // True while the stored settings could not be read; the shell runs on the defaults then.
    bool ayarlarOkunamadi() const { return ayarlarOkunamadi_; }
    bool kurulumGerekli() const { return kurulumGerekli_; }
    int kurulumAnahtari() const { return kurulumAnahtari_; }
    int acikListeSayisi() const { return acikListeSayisi_; }
    // The shipment filter shared by the records and analysis pages, loaded with the settings.
    GonderiFiltresi& filtre() { return filtre_; }
    const QString& sube() const { return sube_; }
    VeritabaniServisi& veritabani() const { return veritabani_; }
    std::vector<MenuOgesi> menuOgeleri() const { return gorunenMenuOgeleri(ayarlar_.teslimListesi); }

Q_SIGNALS:
    void degisti();
    // A failure told to the clerk (shown in the snack bar's warning colour).
    void mesaj(const QString& metin);

private:
    VeritabaniServisi& veritabani_;
    QString sube_;
    Ayarlar ayarlar_;
    QString seciliSayfa_ = sayfa::yeniGonderi;
    bool ayarlarYuklendi_ = false;
    bool ayarlarOkunamadi_ = false;
    bool kurulumGerekli_ = false;
    int kurulumAnahtari_ = 0;
    int acikListeSayisi_ = 0;
    quint64 sayfaSecimSirasi_ = 0;
    GonderiFiltresi filtre_;
    CikisDenetimi tasarimCikisDenetimi_;
    CikisDenetimi yeniGonderiCikisDenetimi_;
};

} // namespace nuvelo
