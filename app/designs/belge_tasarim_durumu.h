// The document design editor without its widgets: the draft receipt or list design against the
// saved one, the sample choice, the debounced preview with its generations, and save, revert,
// test print, export and import.
#pragma once

#include "core/ayarlar.h"
#include "designs/tasarim_durumu_tabani.h"
#include "designs/tasarim_islemleri.h"
#include "documents/belge_tasarimi.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace nuvelo {

enum class BelgeTuru { fis, liste };

// The kind's name ("fis", "liste": also the "belge" of design files), page title and subtitle,
// sample set captions and template ids.
QString belgeTuruAdi(BelgeTuru tur);
QString belgeTuruBasligi(BelgeTuru tur);
QString belgeTuruAltBasligi(BelgeTuru tur);
QStringList belgeOrnekBasliklari(BelgeTuru tur);
const QStringList& belgeSablonKimlikleri(BelgeTuru tur);
// Lines of the list sample sets: 5, 12, 40.
int listeOrnekSatiri(int ornek);
BelgeTasarimi kayitliBelgeTasarimi(BelgeTuru tur, const Ayarlar& ayarlar);
Ayarlar belgeTasarimiIle(BelgeTuru tur, const Ayarlar& ayarlar, const BelgeTasarimi& tasarim);

// The kind's drawing and print roads and the page's dialogs.
struct BelgeTasarimSorulari
{
    // The sample document as PDF bytes (draft, sample set, settings); throws when it cannot be
    // drawn. Runs on the UI thread (it draws with the loaded fonts). Empty: no preview yet.
    std::function<QByteArray(const BelgeTasarimi&, int, const Ayarlar&)> onizlemePdfi;
    // The first page of a PDF as PNG bytes at a resolution; runs on a worker thread.
    std::function<QByteArray(const QByteArray&, int)> rasterlestir;
    // The sample printed with the settings given (the draft already in them); none: no printer.
    std::function<QCoro::Task<std::optional<bool>>(Ayarlar, int)> testBas;
    // Where the PDF pseudo printer saves, named in the test print's message.
    std::function<QString()> pdfKlasoru;
    std::function<QCoro::Task<>(QString)> yuklemeHatasi;
    TasarimMesaji mesaj;
};

class BelgeTasarimSayfasiDurumu : public TasarimDurumuTabani
{
    Q_OBJECT
public:
    static constexpr int bekletmeMs = 150;
    static constexpr int cozunurlukDpi = 110;
    // The preview frame is at most this wide, in pixels of the screen.
    static constexpr int enFazlaGenislik = 720;

    BelgeTasarimSayfasiDurumu(BelgeTuru tur, Ayarlar ayarlar, TasarimIslemleri islemler,
                              BelgeTasarimSorulari sorular, std::function<void(bool)> onDegisiklik,
                              QObject* ust = nullptr);
    ~BelgeTasarimSayfasiDurumu() override;

    BelgeTuru tur() const { return tur_; }
    const Ayarlar& ayarlar() const { return ayarlar_; }
    const BelgeTasarimi& kayitli() const { return kayitli_; }
    const BelgeTasarimi& taslak() const { return taslak_; }
    bool degisti() const { return !(taslak_ == kayitli_); }
    int ornek() const { return ornek_; }
    const std::optional<QByteArray>& onizlemeResmi() const { return onizlemeResmi_; }
    bool onizlemeHazirlaniyor() const { return onizlemeHazirlaniyor_; }
    const std::optional<QString>& onizlemeHatasi() const { return onizlemeHatasi_; }
    int onizlemeSayaci() const { return onizlemeSayaci_; }
    bool onizlemeBekliyor() const { return zamanlayici_.isActive(); }
    bool testBasiliyor() const { return testBasiliyor_; }

    void taslagiDegistir(const BelgeTasarimi& yeni);
    // Starts the preview of the new sample at once.
    void ornekSec(int ornek);
    QCoro::Task<> onizlemeyiYenile();
    // True once the draft is stored; false (with a message) when the write failed.
    QCoro::Task<bool> tasarimiKaydet();
    void vazgec();
    QCoro::Task<> testBaskisiAl();
    QCoro::Task<> disariAktar();
    QCoro::Task<> iceAktar();

    void kapat();

    // Device pixels per pixel of the page's screen: the preview is drawn with as many device pixels
    // as its frame shows (see onizlemeCozunurlugu), from the next preview on.
    void cihazOraniAyarla(double oran) { cihazOrani_ = oran; }
    int onizlemeCozunurlugu() const;

private:
    BelgeTuru tur_;
    Ayarlar ayarlar_;
    TasarimIslemleri islemler_;
    BelgeTasarimSorulari sorular_;
    std::function<void(bool)> onDegisiklik_;
    BelgeTasarimi kayitli_;
    BelgeTasarimi taslak_;
    int ornek_ = 0;
    std::optional<QByteArray> onizlemeResmi_;
    bool onizlemeHazirlaniyor_ = true;
    std::optional<QString> onizlemeHatasi_;
    int onizlemeSayaci_ = 0;
    QTimer zamanlayici_;
    bool testBasiliyor_ = false;
    double cihazOrani_ = 1;
};

} // namespace nuvelo
