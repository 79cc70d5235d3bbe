// The office card BÜRO BİLGİLERİ: the office name, the issuer, the office telephone, the receipt
// footnote and the office logo, shared by the settings screen and the first-run wizard.
#pragma once

#include "core/ayarlar.h"

#include <QFrame>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;
class QWidget;

namespace nuvelo {

class BaskiServisi;

// The owner's save: applies the change to its newest settings and writes them. Errors reach the
// caller.
using AyarDegistirIslevi = std::function<QCoro::Task<>(std::function<Ayarlar(Ayarlar)>)>;
// The picture chooser of "Logo Seç": a path, or none when the clerk cancels.
using LogoDosyasiSecici = std::function<QCoro::Task<std::optional<QString>>()>;

class BuroBilgileriKarti : public QFrame
{
    Q_OBJECT
public:
    // Saves are delayed this long after the last key so that typing writes the settings once.
    static constexpr int kayitGecikmesiMs = 500;

    // `ayarlar` fills the text fields; later saves go through `ayarDegistir` only, so they land on
    // the owner's newest settings. `baskiServisi` must outlive the card. `ayarDegistir` may be
    // called from the card's destructor (a pending save), so it must not need the widget that
    // holds the card; owners torn down before their children call bekleyenKaydiGonder() first.
    BuroBilgileriKarti(const Ayarlar& ayarlar, QString sube, BaskiServisi& baskiServisi,
                       AyarDegistirIslevi ayarDegistir, bool altNotGoster, QWidget* ust = nullptr);
    // A save still pending is sent at once.
    ~BuroBilgileriKarti() override;

    // Awaits the owner's save; a failure shows "Ayarlar kaydedilemedi: " with its text.
    QCoro::Task<> kaydet(std::function<Ayarlar(Ayarlar)> degistir);
    // "Logo Seç" / "Değiştir": picture → the two logo files, the print service's logos and logo_var.
    QCoro::Task<> logoEkle();
    // "Kaldır": deletes both files, empties the print service's logos and switches logo_var off.
    QCoro::Task<> logoKaldir();

    // Tests and the wizard may replace the platform's open-file dialog.
    void logoDosyasiSeciciAyarla(LogoDosyasiSecici secici) { dosyaSecici_ = std::move(secici); }

    // Sends a delayed save at once, if one is pending.
    void bekleyenKaydiGonder();

    bool logoIsleniyor() const { return logoIsleniyor_; }
    bool kayitBekliyor() const;

private:
    void alanlariKur(QVBoxLayout* duzen, QWidget* icerik, const Ayarlar& ayarlar);
    void altNotBolumunuKur(QVBoxLayout* duzen, QWidget* icerik, const Ayarlar& ayarlar);
    void kayitZamanla();
    void telefonDuzenlemesiBitti();
    void logoSatiriniYenile();
    void altNotDugmesiniYenile();
    // The change of a delayed save, from the fields as they read now.
    std::function<Ayarlar(Ayarlar)> alanDegisikligi() const;

    QString sube_;
    BaskiServisi& baskiServisi_;
    AyarDegistirIslevi ayarDegistir_;
    LogoDosyasiSecici dosyaSecici_;
    bool altNotGoster_;
    // logo_var as this card last saved or was given it.
    bool logoVar_;
    bool logoIsleniyor_ = false;

    QLineEdit* sorumluAlani_ = nullptr;
    QLineEdit* telefonAlani_ = nullptr;
    QPlainTextEdit* altNotAlani_ = nullptr;
    QPushButton* varsayilanaDonDugmesi_ = nullptr;
    QTimer* kayitZamanlayicisi_ = nullptr;
    QWidget* logoSatiri_ = nullptr;
    QPushButton* logoDugmesi_ = nullptr;
};

} // namespace nuvelo
