// The live preview of the shipment being typed: the receipt or the label page drawn by the same
// builders that print it, rasterised to a PNG. Work starts only after the form has been still for
// a moment, only for the tab in view, and only when the inputs changed; a result overtaken by a
// newer request is thrown away.
#pragma once

#include "core/ayarlar.h"
#include "core/bekleyensiz_gorev.h"
#include "core/gonderi.h"
#include "core/yazi_tipi_katalogu.h"
#include "printkit/belge_yapi_taslari.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <array>
#include <functional>
#include <optional>

namespace nuvelo {

enum class OnizlemeTuru { fis, etiket };

// The preview document of one tab as PDF bytes (built on the calling thread: it draws with the
// loaded fonts).
QByteArray onizlemePdfUret(OnizlemeTuru tur, const Gonderi& gonderi, const Ayarlar& ayarlar,
                           const YaziTipiKatalogu& yaziTipleri, const SubeKimligi& kimlik);
// PNG bytes of the first page of a PDF at a resolution; throws when the page cannot be drawn.
QByteArray pdfOnizlemeResmiCiz(const QByteArray& pdf, int dpi);

// The resolution a page `sayfaGenislikInc` inches wide is drawn at for a box at most
// `kutuGenisligi` pixels wide on a screen of `cihazOrani` device pixels per pixel: `tabanDpi`, or
// more where the box needs more device pixels across than the page gives at `tabanDpi`, so that the
// picture is never enlarged on screen; at most four times `tabanDpi`.
int onizlemeCozunurlugu(int tabanDpi, int kutuGenisligi, double cihazOrani, double sayfaGenislikInc);

using OnizlemeUretici = std::function<QByteArray(OnizlemeTuru, const Gonderi&, const Ayarlar&,
                                                 const YaziTipiKatalogu&, const SubeKimligi&)>;
using PdfOnizlemeCizici = std::function<QByteArray(const QByteArray&, int)>;
// Process-wide hooks (tests put slow or failing ones in); start as the two functions above.
OnizlemeUretici& onizlemeUretici();
PdfOnizlemeCizici& pdfOnizlemeCizici();

// "A5 yatay" (with the copies when more than one) and "100 × 57,5 mm".
QString onizlemeAltYazisi(OnizlemeTuru tur, const Ayarlar& ayarlar);
// Width / height of the tab's page: A5 landscape, or the label (1 without a size).
double onizlemeOrani(OnizlemeTuru tur, const Ayarlar& ayarlar);

struct OnizlemeGirdisi
{
    Gonderi gonderi;
    Ayarlar ayarlar;
    YaziTipiKatalogu yaziTipleri;
    SubeKimligi kimlik;
    // Device pixels per pixel of the screen the panel is on (2 on a high-density screen).
    double cihazOrani = 1;
};

class GonderiOnizlemePaneliDurumu : public QObject
{
    Q_OBJECT
public:
    static constexpr int bekletmeMs = 400;
    static constexpr int cozunurlukDpi = 90;
    // The picture box is at most this wide, in pixels of the screen.
    static constexpr int enFazlaGenislik = 420;

    struct Sekme
    {
        std::optional<QByteArray> resim;
        std::optional<QVariantList> anahtar;
        std::optional<QString> hata;
        bool hazirlaniyor = false;
        quint64 istekNo = 0;
        int denemeSayisi = 0; // attempts started, for tests and diagnostics
    };

    // Starts at once on the receipt tab.
    explicit GonderiOnizlemePaneliDurumu(OnizlemeGirdisi girdi, QObject* ebeveyn = nullptr);
    ~GonderiOnizlemePaneliDurumu() override;

    // New inputs from the form: a changed key restarts the waiting time.
    void girdiDegisti(OnizlemeGirdisi girdi);
    void sekmeSec(OnizlemeTuru tur);
    void yenidenDene() { bekleyensizBaslat(onizlemeUret(seciliTur_)); }
    // The panel is gone: pending and running attempts end without effect.
    void kapat();

    OnizlemeTuru seciliTur() const { return seciliTur_; }
    const Sekme& sekme(OnizlemeTuru tur) const { return sekmeler_[size_t(tur)]; }
    const OnizlemeGirdisi& girdi() const { return girdi_; }
    bool bekliyor() const { return bekletme_.isActive(); }

    static QVariantList degisiklikAnahtari(const OnizlemeGirdisi& girdi);
    // The resolution a tab is drawn at: 90 dpi, or more where the box needs more device pixels
    // across than the page gives at 90 dpi (a narrow label, a high-density screen), so that the
    // picture is never enlarged on screen; at most four times 90.
    static int cozunurluk(OnizlemeTuru tur, const OnizlemeGirdisi& girdi);

signals:
    void degisti();

private:
    QCoro::Task<void> onizlemeUret(OnizlemeTuru tur);
    Sekme& sekmeRef(OnizlemeTuru tur) { return sekmeler_[size_t(tur)]; }

    OnizlemeGirdisi girdi_;
    QVariantList anahtar_;
    OnizlemeTuru seciliTur_ = OnizlemeTuru::fis;
    std::array<Sekme, 2> sekmeler_;
    QTimer bekletme_;
    bool kapali_ = false;
};

} // namespace nuvelo
