// The design page's dialogs.
#include "designs/ekran/tasarim_penceresi.h"

#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "designs/tasarim_dosyasi.h"
#include "platform/ekran/dosya_sec.h"
#include "platform/ekran/kayit_yeri_sec.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace nuvelo {

TasarimPenceresi::TasarimPenceresi(QWidget* ekran, const QString& anahtar, const QString& baslik,
                                   QWidget* icerik, std::vector<Dugme> dugmeler, int genislik)
    : QWidget(ekran->window())
{
    setObjectName(anahtar);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    kart_ = new QFrame(this);
    kart_->setObjectName(QStringLiteral("pencereKarti"));
    // The card lies on the main window, outside the page root that carries the program's style
    // sheet: it brings the sheet along, or its filled buttons would look like the others.
    kart_->setStyleSheet(tema::stilSayfasi() +
                         QStringLiteral("#pencereKarti { background: white; border-radius: 14px; }"));
    kart_->setMaximumWidth(genislik);
    auto* duzen = new QVBoxLayout(kart_);
    duzen->setContentsMargins(24, 22, 24, 18);
    duzen->setSpacing(14);
    auto* baslikEtiketi = new QLabel(baslik, kart_);
    baslikEtiketi->setFont(tema::yazi(18, 800));
    baslikEtiketi->setWordWrap(true);
    duzen->addWidget(baslikEtiketi);
    duzen->addWidget(icerik);
    auto* satir = new QHBoxLayout;
    satir->addStretch(1);
    for (const Dugme& d : dugmeler) {
        QPushButton* b = dugme(d.metin, !d.dolu, {}, kart_);
        b->setObjectName(d.anahtar);
        const int cevap = d.cevap;
        connect(b, &QPushButton::clicked, this, [this, cevap] { kapat(cevap); });
        satir->addWidget(b);
    }
    duzen->addLayout(satir);
    auto* dis = new QVBoxLayout(this);
    dis->addStretch(1);
    auto* orta = new QHBoxLayout;
    orta->addStretch(1);
    orta->addWidget(kart_, 100);
    orta->addStretch(1);
    dis->addLayout(orta);
    dis->addStretch(1);
    dis->setContentsMargins(24, 24, 24, 24);
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
    hide();
}

TasarimPenceresi::~TasarimPenceresi()
{
    // The window went away with the dialog open: the waiting caller gets no answer.
    if (!kapandi_) {
        kapandi_ = true;
        yikiliyor_ = true;
        Q_EMIT kapandi();
    }
}

QCoro::Task<std::optional<int>> TasarimPenceresi::bekle()
{
    QPointer<TasarimPenceresi> ben(this);
    show();
    raise();
    setFocus();
    if (!kapandi_)
        co_await qCoro(this, &TasarimPenceresi::kapandi);
    const std::optional<int> cevap = ben ? ben->cevap_ : std::nullopt;
    if (ben && !ben->yikiliyor_)
        ben->deleteLater();
    co_return cevap;
}

void TasarimPenceresi::kapat(std::optional<int> cevap)
{
    if (kapandi_)
        return;
    kapandi_ = true;
    cevap_ = cevap;
    // It held the focus: that goes to the window, not on to the page's next control.
    kullanimdaAyarla(this, false, true);
    Q_EMIT kapandi();
}

bool TasarimPenceresi::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == parentWidget() && olay->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(nesne, olay);
}

void TasarimPenceresi::mousePressEvent(QMouseEvent* olay)
{
    // A tap on the dimmed window outside the card closes the dialog without an answer.
    if (!kart_->geometry().contains(olay->position().toPoint()))
        kapat(std::nullopt);
}

void TasarimPenceresi::keyPressEvent(QKeyEvent* olay)
{
    if (olay->key() == Qt::Key_Escape)
        kapat(std::nullopt);
    else
        QWidget::keyPressEvent(olay);
}

void TasarimPenceresi::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 110));
}

namespace {

QLabel* pencereMetni(const QString& metin)
{
    auto* etiket = new QLabel(metin);
    etiket->setWordWrap(true);
    etiket->setFont(tema::yazi(14));
    etiket->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::govde)));
    return etiket;
}

} // namespace

QCoro::Task<std::optional<CikisCevabi>> kaydedilmemisDegisiklikSor(QWidget* ekran, bool etiket)
{
    const QString metin =
        etiket
            ? QStringLiteral("Tasarımdaki değişiklikler henüz etiketlere geçmedi. Kaydetmek ister misiniz?")
            : QStringLiteral("Tasarımdaki değişiklikler henüz belgelere geçmedi. Kaydetmek ister misiniz?");
    auto* pencere = new TasarimPenceresi(
        ekran, etiket ? QStringLiteral("cikis-sorusu") : QStringLiteral("tasarim-cikis-sorusu"),
        QStringLiteral("Kaydedilmemiş değişiklik var"), pencereMetni(metin),
        {{QStringLiteral("cikis-vazgec"), QStringLiteral("Vazgeç"), false, int(CikisCevabi::vazgec)},
         {etiket ? QStringLiteral("cikis-kaydetme") : QStringLiteral("cikis-kaydetmeden"),
          QStringLiteral("Kaydetmeden çık"), false, int(CikisCevabi::kaydetmeden)},
         {QStringLiteral("cikis-kaydet"), QStringLiteral("Kaydet"), true, int(CikisCevabi::kaydet)}});
    auto bekleme = pencere->bekle();
    const std::optional<int> cevap = co_await std::move(bekleme);
    if (!cevap)
        co_return std::nullopt;
    co_return static_cast<CikisCevabi>(*cevap);
}

QCoro::Task<std::optional<bool>> yeniMotorSor(QWidget* ekran)
{
    const QString metin =
        QStringLiteral("Bu tasarım Yeni motorla basılır. Şu an etiketler Mevcut motorla basılıyor.\n\n"
                       "• Evet: Yeni motor açılır, etiketler bu tasarımla basılır.\n"
                       "• Hayır: tasarım kaydedilir ama etiketler Mevcut motorla basılmaya devam eder.");
    auto* pencere = new TasarimPenceresi(
        ekran, QStringLiteral("motor-sorusu"), QStringLiteral("Yeni motoru açayım mı?"), pencereMetni(metin),
        {{QStringLiteral("motor-sorusu-vazgec"), QStringLiteral("Vazgeç"), false, -1},
         {QStringLiteral("motor-sorusu-hayir"), QStringLiteral("Hayır, yalnızca kaydet"), false, 0},
         {QStringLiteral("motor-sorusu-evet"), QStringLiteral("Evet, Yeni motoru aç"), true, 1}},
        560);
    auto bekleme = pencere->bekle();
    const std::optional<int> cevap = co_await std::move(bekleme);
    if (!cevap || *cevap < 0)
        co_return std::nullopt;
    co_return *cevap == 1;
}

QCoro::Task<> yuklemeHatasiGoster(QWidget* ekran, QString mesaj)
{
    auto* pencere = new TasarimPenceresi(
        ekran, QStringLiteral("yukleme-hatasi"), QStringLiteral("Tasarım yüklenemedi"), pencereMetni(mesaj),
        {{QStringLiteral("yukleme-hatasi-tamam"), QStringLiteral("Tamam"), true, 0}});
    auto bekleme = pencere->bekle();
    co_await std::move(bekleme);
}

namespace {

QList<TurGrubu> tasarimTurGruplari()
{
    return {TurGrubu{tasarimDosyasiTurAdi, {tasarimDosyasiUzantisi}}};
}

} // namespace

QCoro::Task<std::optional<QByteArray>> tasarimDosyasiAc()
{
    auto secim = dosyaSec(tasarimTurGruplari(), QStringLiteral("Tasarım dosyası aç"));
    const std::optional<QString> yol = co_await std::move(secim);
    if (!yol)
        co_return std::nullopt;
    co_return tasarimDosyasiniOku(*yol);
}

QCoro::Task<std::optional<QString>> tasarimDosyasiKaydet(QString onerilenAd, QString metin)
{
    auto secim = kayitYeriSec(tasarimTurGruplari(), onerilenAd, std::nullopt);
    const std::optional<QString> yol = co_await std::move(secim);
    if (!yol)
        co_return std::nullopt;
    co_return tasarimDosyasiniYaz(*yol, metin);
}

} // namespace nuvelo
