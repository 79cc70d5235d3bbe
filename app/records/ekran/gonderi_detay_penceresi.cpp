/*
 * Shows one shipment in a dialog from which the clerk can cancel it, correct its count and fee,
 * enter an expense, change its delivery list or print it again. kur lays out the rows once from
 * gonderi_; durum_ does the database work and its signals refresh the buttons and the list row.
 * Cancelling, correcting and expenses run through icPencereyleYaz: a small dialog supplies the
 * values, degisiklikYaz keeps the written shipment in yazilan_, and kapatVeDon closes with it as
 * the result. List changes and reprints leave the dialog open. Coroutines that use members after
 * an await first check a QPointer.
 */
#include "records/ekran/gonderi_detay_penceresi.h"

#include "core/bekleyensiz_gorev.h"
#include "core/bicimlendirici.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/gonderi_tablosu.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "core/telefon_tutar.h"
#include "records/gonderi_degisiklikleri.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <exception>

namespace nuvelo {

namespace {

constexpr int bildirimSuresiMs = 4000;
const QColor kirmizi(0xC6, 0x28, 0x28);

QString fisNo(const Gonderi& g)
{
    // A shipment without an id hands over an empty text in place of the number part.
    return belgeNoYaz(g.tarih, g.id ? altiHane(*g.id) : QString());
}

// No amount shows as a dash, which keeps it apart from an amount of zero.
QString paraMetni(const std::optional<double>& tutar)
{
    return tutar ? paraYaz(*tutar) + QStringLiteral(" ₺") : QStringLiteral("—");
}

// A dialog sizes itself from its children's minimum sizes, which for a wrapped label are one line:
// a long sender would be cut to its first line. The rows have a fixed width, so each wrapped text
// is given the height of all its lines at the width it gets there.
void satirYukseklikleriniSabitle(QWidget* icerik)
{
    // Both calls must come before measuring: polishing applies the style sheet's fonts, and
    // activating the layout gives each label its real width, on which heightForWidth below
    // depends.
    icerik->ensurePolished();
    icerik->layout()->activate();
    for (QLabel* l : icerik->findChildren<QLabel*>())
        if (l->wordWrap())
            l->setMinimumHeight(l->heightForWidth(l->width()));
}

QLabel* yazi(const QString& metin, double boyut, int agirlik, const QColor& renk, QWidget* ust)
{
    auto* e = new QLabel(metin, ust);
    e->setFont(tema::yazi(boyut, agirlik));
    e->setWordWrap(true);
    // The closing semicolon is needed: the correction and cancellation boxes append declarations
    // to this sheet, and their later background replaces the transparent one.
    e->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(renk)));
    return e;
}

QPushButton* metinDugmesi(const QString& metin, QWidget* ust)
{
    auto* d = new QPushButton(metin, ust);
    d->setFlat(true);
    d->setCursor(Qt::PointingHandCursor);
    d->setFont(tema::yazi(12.5, 700));
    // The red variants of this button are made by replacing the text of tema::css(tema::birincil)
    // in this sheet, so the enabled colour has to stay written in exactly that form.
    d->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; "
                                    "padding: 2px 6px; } QPushButton:disabled { color: %2; }")
                         .arg(tema::css(tema::birincil), tema::css(tema::ipucu)));
    return d;
}

// An empty text means none; otherwise the amount must read.
std::optional<std::optional<double>> tutarMetni(const QString& metin)
{
    // Two levels of optional keep two cases apart: an outer value holding none means the field was
    // left empty, which can be saved, while an outer none means tutarOku could not read the text,
    // which blocks saving.
    if (metin.trimmed().isEmpty())
        return std::optional<double>();
    const std::optional<double> t = tutarOku(metin);
    if (!t)
        return std::nullopt;
    return t;
}

// The confirm button's click reaches the dialog through `onaylandi` (its own `onayla`).
QHBoxLayout* dugmeSatiri(QDialog* d, QPushButton* onay, const std::function<void()>& onaylandi)
{
    auto* satir = new QHBoxLayout;
    satir->addStretch(1);
    QPushButton* vazgec = dugme(QStringLiteral("Vazgeç"), true, {}, d);
    QObject::connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
    // The confirm button is deliberately not tied to accept() here, since the entry has yet to be
    // written. The dialog is the context object, so the connection ends with it.
    QObject::connect(onay, &QPushButton::clicked, d, onaylandi);
    satir->addWidget(vazgec);
    satir->addWidget(onay);
    return satir;
}

} // namespace

Gonderi subeyiTamamla(const Gonderi& gonderi, const QString& sube)
{
    // The shipment's own office wins and `sube` only fills a gap: an empty office with "İZMİR"
    // becomes "İZMİR", while "ANKARA" stays. The result is a copy, so the caller's shipment is not
    // altered.
    if (!gonderi.sube.isEmpty() || sube.isEmpty())
        return gonderi;
    Gonderi g = gonderi;
    g.sube = sube;
    return g;
}

// The positions carry meaning: neden() returns entries 0 to 2 as they are and treats 3 as free
// text, and guncelle shows the text field for 3. Adding or moving a reason means changing those
// numbers too.
const QStringList FisIptalPenceresi::nedenler{QStringLiteral("Yanlış bilgi"),
                                              QStringLiteral("Müşteri vazgeçti"),
                                              QStringLiteral("Mükerrer kayıt"), QStringLiteral("Diğer")};

FisIptalPenceresi::FisIptalPenceresi(const QString& fisNumarasi, QWidget* ust) : KaydedenPencere(ust)
{
    setWindowTitle(QStringLiteral("Fişi iptal et"));
    tema::uygula(this);
    auto* sutun = new QVBoxLayout(this);
    // The dialog follows its content: the reason field shown for "Diğer" gets its full height
    // instead of being squeezed into the size the dialog opened with.
    sutun->setSizeConstraint(QLayout::SetFixedSize);
    auto* metin = yazi(fisNumarasi + QStringLiteral(" numaralı fiş iptal edilecek. İptal nedenini seçin:"),
                       13, 500, tema::govde, this);
    // The dialog takes its size from its content, so this width decides where the sentence wraps.
    metin->setFixedWidth(380);
    sutun->addWidget(metin);
    secim_ = new QButtonGroup(this);
    for (int i = 0; i < nedenler.size(); ++i) {
        auto* r = new QRadioButton(nedenler[i], this);
        r->setObjectName(QStringLiteral("iptal-neden-%1").arg(i));
        // The button's id is its index in nedenler; neden() relies on this when it turns
        // checkedId() back into a text.
        secim_->addButton(r, i);
        sutun->addWidget(r);
    }
    diger_ = new QLineEdit(this);
    diger_->setObjectName(QStringLiteral("iptal-diger"));
    diger_->setPlaceholderText(QStringLiteral("İptal nedenini yazın"));
    // Limits the typed part alone. neden() puts the seven characters of "Diğer: " in front, so the
    // full reason can reach 127 characters.
    diger_->setMaxLength(120);
    diger_->hide();
    sutun->addWidget(diger_);
    sutun->addWidget(yazi(QStringLiteral("Bu işlem geri alınamaz."), 12.5, 700, kirmizi, this));
    QLabel* not_ = yazi(QStringLiteral("İptal edilen fiş silinmez, listede İPTAL olarak görünür; yeniden "
                                       "basılamaz ve raporlara katılmaz."),
                        12, 400, tema::soluk, this);
    not_->setFixedWidth(380);
    sutun->addWidget(not_);
    onay_ = dugme(QStringLiteral("Fişi iptal et"), false, {}, this);
    onay_->setObjectName(QStringLiteral("iptal-onay"));
    onay_->setStyleSheet(
        QStringLiteral(
            "QPushButton { background: %1; color: white; } QPushButton:disabled { background: %2; }")
            .arg(tema::css(kirmizi), tema::css(tema::denetimCizgisi)));
    sutun->addLayout(dugmeSatiri(this, onay_, [this] { onayla(onay_); }));
    // idClicked reports clicks but not setChecked, which is why nedenSec has to call guncelle
    // itself.
    connect(secim_, &QButtonGroup::idClicked, this, [this] { guncelle(); });
    connect(diger_, &QLineEdit::textChanged, this, [this] { guncelle(); });
    // Sets the opening state: no reason is checked yet, so the confirm button starts disabled.
    guncelle();
}

void FisIptalPenceresi::nedenSec(int sira)
{
    // An index without a button is ignored and the present choice stays.
    if (QAbstractButton* d = secim_->button(sira))
        d->setChecked(true);
    guncelle();
}

std::optional<QString> FisIptalPenceresi::neden() const
{
    // checkedId() is -1 while nothing is chosen.
    const int sira = secim_->checkedId();
    if (sira < 0)
        return std::nullopt;
    if (sira < 3)
        return nedenler[sira];
    // "Diğer" needs words of its own: "  adres hatalı " gives "Diğer: adres hatalı", while blanks
    // alone give none and keep the confirm button disabled.
    const QString serbest = diger_->text().trimmed();
    if (serbest.isEmpty())
        return std::nullopt;
    return QStringLiteral("Diğer: ") + serbest;
}

void FisIptalPenceresi::guncelle()
{
    const bool diger = secim_->checkedId() == 3;
    // Acts on a change only. Typing in the field also ends up here, and once the field is visible
    // it must not be shown and focused again at each character.
    if (diger != diger_->isVisible()) {
        diger_->setVisible(diger);
        if (diger)
            diger_->setFocus();
    }
    // Uses the same neden() that is read when saving, so the button and the saved value follow one
    // rule.
    onay_->setEnabled(neden().has_value());
}

FisDuzeltmePenceresi::FisDuzeltmePenceresi(const Gonderi& gonderi, QWidget* ust)
    : KaydedenPencere(ust), gonderi_(gonderi)
{
    setWindowTitle(QStringLiteral("Fişi düzelt · ") + fisNo(gonderi));
    tema::uygula(this);
    auto* sutun = new QVBoxLayout(this);
    auto* alanlar = new QHBoxLayout;
    adet_ = new QLineEdit(QString::number(gonderi.adet), this);
    adet_->setObjectName(QStringLiteral("duzelt-adet"));
    // A missing fee opens as an empty field, which tutarMetni reads back as none and not as an
    // error.
    ucret_ = new QLineEdit(gonderi.ucret ? paraYaz(*gonderi.ucret) : QString(), this);
    ucret_->setObjectName(QStringLiteral("duzelt-ucret"));
    alanlar->addWidget(basliklaAlan(QStringLiteral("Adet"), adet_, this));
    alanlar->addWidget(basliklaAlan(QStringLiteral("Ücret (₺)"), ucret_, this));
    sutun->addLayout(alanlar);
    auto* not_ = yazi(QStringLiteral("Eski değer silinmez; düzeltme fişin kaydına tarihiyle yazılır. "
                                     "Fişi yeniden bastırırsanız yeni değerler basılır."),
                      12, 400, tema::soluk, this);
    not_->setFixedWidth(360);
    sutun->addWidget(not_);
    kaydet_ = dugme(QStringLiteral("Kaydet"), false, {}, this);
    kaydet_->setObjectName(QStringLiteral("duzelt-kaydet"));
    sutun->addLayout(dugmeSatiri(this, kaydet_, [this] { onayla(kaydet_); }));
    connect(adet_, &QLineEdit::textChanged, this, [this] { guncelle(); });
    connect(ucret_, &QLineEdit::textChanged, this, [this] { guncelle(); });
    // Called once the fields and the save button exist, because guncelle uses them all. While the
    // fields still read as the stored values, saving is disabled.
    guncelle();
}

int FisDuzeltmePenceresi::adet() const
{
    // 0 stands for a text that is no valid count. The save button is disabled in that case, so a
    // click on it does not send this 0.
    return adetGecerliMi(adet_->text()).value_or(0);
}

std::optional<double> FisDuzeltmePenceresi::ucret() const
{
    // An empty and an unreadable text both come out as none here. guncelle tells them apart and
    // disables saving for the unreadable one, so at saving time none means that the fee was
    // cleared.
    return tutarMetni(ucret_->text()).value_or(std::nullopt);
}

void FisDuzeltmePenceresi::guncelle()
{
    const std::optional<int> a = adetGecerliMi(adet_->text());
    const std::optional<std::optional<double>> u = tutarMetni(ucret_->text());
    // Both fields must be readable and at least one must differ from the stored shipment: changing
    // 2 pieces to 3 with the same fee enables saving, but a changed count beside an unreadable fee
    // does not.
    kaydet_->setEnabled(a && u && (*a != gonderi_.adet || !tutarlarAyniMi(*u, gonderi_.ucret)));
}

MasrafPenceresi::MasrafPenceresi(const Gonderi& gonderi, QWidget* ust)
    : KaydedenPencere(ust), gonderi_(gonderi)
{
    setWindowTitle(QStringLiteral("Masraf · ") + fisNo(gonderi));
    tema::uygula(this);
    auto* sutun = new QVBoxLayout(this);
    sutun->addWidget(
        yazi(QStringLiteral("Alınan ücret: ") + paraMetni(gonderi.ucret), 13, 500, tema::govde, this));
    tutar_ = new QLineEdit(gonderi.masraf ? paraYaz(*gonderi.masraf) : QString(), this);
    tutar_->setObjectName(QStringLiteral("masraf-tutar"));
    tutar_->setFixedWidth(360);
    sutun->addWidget(basliklaAlan(QStringLiteral("Masraf (₺)"), tutar_, this));
    // Created empty; guncelle gives it its text and hides it when there is nothing to subtract.
    kalan_ = yazi({}, 13, 700, tema::murekkep, this);
    sutun->addWidget(kalan_);
    kaydet_ = dugme(QStringLiteral("Kaydet"), false, {}, this);
    kaydet_->setObjectName(QStringLiteral("masraf-kaydet"));
    sutun->addLayout(dugmeSatiri(this, kaydet_, [this] { onayla(kaydet_); }));
    connect(tutar_, &QLineEdit::textChanged, this, [this] { guncelle(); });
    tutar_->setFocus();
    guncelle();
}

std::optional<double> MasrafPenceresi::masraf() const
{
    // As with the fee, none covers both the empty and the unreadable text, and the disabled save
    // button holds back the unreadable one.
    return tutarMetni(tutar_->text()).value_or(std::nullopt);
}

void MasrafPenceresi::guncelle()
{
    const std::optional<std::optional<double>> m = tutarMetni(tutar_->text());
    // Needs a known fee, a readable text and an amount in it. An expense of 0 counts as an amount,
    // because the test asks whether a value is present, not whether it is above zero.
    const bool kalanVar = gonderi_.ucret && m && *m;
    kalan_->setVisible(kalanVar);
    // The first star opens the result of reading, the second the amount. A fee of 1200 less an
    // expense of 200 leaves 1000; the difference is not clamped, so an expense of 1500 gives -300.
    if (kalanVar)
        kalan_->setText(QStringLiteral("Kalan: ") + paraYaz(*gonderi_.ucret - **m) + QStringLiteral(" ₺"));
    // An empty text may be saved as well, which is how an expense entered earlier is removed.
    kaydet_->setEnabled(m && !tutarlarAyniMi(*m, gonderi_.masraf));
}

QString irsaliyeNumarasi(qint64 listeId)
{
    return QStringLiteral("İR-") + altiHane(listeId);
}

ListeSecimPenceresi::ListeSecimPenceresi(const QList<TeslimListesi>& acikListeler,
                                         std::optional<qint64> mevcutListe, QWidget* ust)
    : QDialog(ust)
{
    setWindowTitle(QStringLiteral("İrsaliye"));
    tema::uygula(this);
    auto* sutun = new QVBoxLayout(this);
    int secenek = 0;
    for (const TeslimListesi& l : acikListeler) {
        // The shipment's present list is no target. Without one, mevcutListe is none, which equals
        // no id, and every open list is offered.
        if (l.id == mevcutListe)
            continue;
        QPushButton* d = metinDugmesi(l.ad + QStringLiteral(" · %1 gönderi").arg(l.gonderiSayisi), this);
        d->setObjectName(QStringLiteral("liste-sec-%1").arg(l.id));
        // Copied because the slot runs long after the loop, when the reference `l` is no longer
        // valid.
        const qint64 id = l.id;
        connect(d, &QPushButton::clicked, this, [this, id] {
            // The outer optional says that a choice was made, the inner one names the list.
            // Closing without a choice leaves the outer one empty.
            secim_ = std::optional<qint64>(id);
            accept();
        });
        sutun->addWidget(d);
        ++secenek;
    }
    // Counts the lists offered, not the ones passed in: when the shipment's own list is the only
    // open one, this text appears together with the remove button below.
    if (secenek == 0) {
        QLabel* bos = yazi(QStringLiteral("Seçilebilecek açık liste yok. İrsaliyeler menüsünden ya da Yeni "
                                          "Gönderi ekranından liste açın."),
                           12.5, 500, tema::soluk, this);
        bos->setFixedWidth(340);
        sutun->addWidget(bos);
    }
    if (mevcutListe) {
        QPushButton* cikar = metinDugmesi(QStringLiteral("Listeden çıkar"), this);
        cikar->setObjectName(QStringLiteral("liste-cikar"));
        cikar->setStyleSheet(cikar->styleSheet().replace(tema::css(tema::birincil), tema::css(kirmizi)));
        connect(cikar, &QPushButton::clicked, this, [this] {
            // A made choice with no list in it, which listeSec passes on as taking the shipment
            // out of its list. Assigning std::nullopt instead would read as no choice at all.
            secim_ = std::optional<qint64>();
            accept();
        });
        sutun->addWidget(cikar);
    }
}

// durum_ must be built before `gonderi` is moved into gonderi_, or it would copy an emptied
// shipment. The order of the members' declarations decides this, not the order written in this
// list.
GonderiDetayPenceresi::GonderiDetayPenceresi(VeritabaniServisi& veritabani, Gonderi gonderi, Ayarlar ayarlar,
                                             YeniGonderiYazicilari yazicilar, QString sube, QWidget* ust)
    : QDialog(ust), durum_(new GonderiDetayDurumu(veritabani, gonderi, this)), gonderi_(std::move(gonderi)),
      ayarlar_(std::move(ayarlar)), yazicilar_(std::move(yazicilar)), sube_(std::move(sube))
{
    setObjectName(QStringLiteral("gonderiDetayPenceresi"));
    // Reads the member, because the parameter has been moved from by now.
    setWindowTitle(QStringLiteral("Fiş No ") + fisNo(gonderi_));
    tema::uygula(this);
    // A disabled reprint must look disabled: a cancelled shipment is never printed again.
    setStyleSheet(
        styleSheet() +
        QStringLiteral("QPushButton:disabled { background: %1; color: white; }"
                       " QPushButton[dugmeTuru=\"cizgili\"]:disabled { background: white; color: %2; }")
            .arg(tema::css(tema::denetimCizgisi), tema::css(tema::ipucu)));
    // kur comes before the connections, since their slots use the buttons and the label it
    // creates. The first list read starts last, when its signals already have a receiver.
    kur();
    connect(durum_, &GonderiDetayDurumu::degisti, this, [this] {
        dugmeleriGuncelle();
        listeyiGoster();
    });
    connect(durum_, &GonderiDetayDurumu::bildirim, this, &GonderiDetayPenceresi::bildir);
    bekleyensizBaslat(listeyiYukle());
}

std::optional<Gonderi> GonderiDetayPenceresi::ac(QWidget* ust, VeritabaniServisi& veritabani, Gonderi gonderi,
                                                 Ayarlar ayarlar, YeniGonderiYazicilari yazicilar,
                                                 QString sube)
{
    GonderiDetayPenceresi p(veritabani, std::move(gonderi), std::move(ayarlar), std::move(yazicilar),
                            std::move(sube), ust);
    // Blocks until the dialog closes. The result is filled by kapatVeDon after a successful write,
    // so leaving through "Kapat" returns none and tells the caller that there is no new shipment
    // to take over.
    p.exec();
    return p.sonuc();
}

void GonderiDetayPenceresi::kur()
{
    // The rows are filled from this shipment once. A correction, an expense or a cancellation does
    // not redraw them but closes the dialog with the new shipment; the list row alone is rewritten
    // in place.
    const Gonderi& g = gonderi_;
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(24, 20, 24, 16);
    sutun->setSpacing(8);

    auto* baslik = new QHBoxLayout;
    QLabel* no =
        yazi(QStringLiteral("Fiş No ") + fisNo(g), 17, 800, g.iptal ? tema::ipucu : tema::murekkep, this);
    no->setObjectName(QStringLiteral("detayBaslik"));
    QFont f = no->font();
    f.setStrikeOut(g.iptal);
    no->setFont(f);
    baslik->addWidget(no);
    if (g.iptal)
        baslik->addWidget(iptalRozeti(this));
    baslik->addStretch(1);
    sutun->addLayout(baslik);

    auto* icerik = new QWidget(this);
    // The fixed width is what lets satirYukseklikleriniSabitle compute the line heights before the
    // dialog is shown.
    icerik->setFixedWidth(440);
    auto* satirlar = new QVBoxLayout(icerik);
    satirlar->setContentsMargins(0, 0, 0, 0);
    satirlar->setSpacing(6);
    satirlar->addWidget(yazi(tarihSaatYaz(g.tarih), 12.5, 500, tema::soluk, icerik));
    const auto satir = [&](const QString& etiket, const QString& deger, QPushButton* eylem = nullptr) {
        auto* s = new QHBoxLayout;
        QLabel* e = yazi(etiket, 12.5, 500, tema::soluk, icerik);
        e->setFixedWidth(96);
        s->addWidget(e);
        QLabel* d = yazi(deger, 13, 700, tema::murekkep, icerik);
        // The visible label is part of the object name, so rewording a row's label also changes
        // the name by which its value is found.
        d->setObjectName(QStringLiteral("detay-") + etiket);
        s->addWidget(d, 1);
        if (eylem) {
            eylem->setParent(icerik);
            s->addWidget(eylem);
            // Registered row buttons are switched off together by dugmeleriGuncelle while work is
            // running.
            eylemler_ << eylem;
        }
        satirlar->addLayout(s);
    };
    satir(QStringLiteral("Gönderici"), g.gonderen.unvan);
    satir(QStringLiteral("Alıcı"), g.alici.unvan);
    satir(QStringLiteral("Adet"), QString::number(g.adet));
    // Stays null for a cancelled shipment, and the fee row is then laid out without a button.
    QPushButton* duzeltDugmesi = nullptr;
    if (!g.iptal) {
        duzeltDugmesi = metinDugmesi(QStringLiteral("Düzelt"), icerik);
        duzeltDugmesi->setObjectName(QStringLiteral("detay-duzelt"));
        connect(duzeltDugmesi, &QPushButton::clicked, this, [this] {
            FisDuzeltmePenceresi d(gonderi_, this);
            // `d` is captured by reference because its fields are read when the clerk saves, not
            // now. icPencereyleYaz returns only after the small dialog has ended, so `d` outlives
            // the use.
            icPencereyleYaz(d, [this, &d] { return degisiklikYaz(durum_->duzelt(d.adet(), d.ucret())); });
        });
    }
    satir(QStringLiteral("Ücret"), paraMetni(g.ucret), duzeltDugmesi);
    if (ayarlar_.masrafModu == MasrafModu::kargo) {
        QPushButton* masrafDugmesi = nullptr;
        if (!g.iptal) {
            masrafDugmesi = metinDugmesi(
                g.masraf ? QStringLiteral("Masrafı düzenle") : QStringLiteral("Masraf gir"), icerik);
            masrafDugmesi->setObjectName(QStringLiteral("detay-masraf"));
            connect(masrafDugmesi, &QPushButton::clicked, this, [this] {
                MasrafPenceresi d(gonderi_, this);
                icPencereyleYaz(d, [this, &d] { return degisiklikYaz(durum_->masrafGir(d.masraf())); });
            });
        }
        satir(QStringLiteral("Masraf"), paraMetni(g.masraf), masrafDugmesi);
        // Needs both amounts: a fee of 1200 with an expense of 200 adds a row showing 1000, while
        // a shipment without an expense gets no such row.
        if (g.ucret && g.masraf)
            satir(QStringLiteral("Kalan"), paraMetni(*g.ucret - *g.masraf));
    }
    if (ayarlar_.teslimListesi) {
        listeDugmesi_ = metinDugmesi(QString(), icerik);
        listeDugmesi_->setObjectName(QStringLiteral("detay-liste"));
        connect(listeDugmesi_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(listeSec()); });
        satir(QStringLiteral("İrsaliye"), QStringLiteral("…"), listeDugmesi_);
        // Must match the label given to satir just above. The pointer is set nowhere else, and the
        // list methods test it because the row is absent when delivery lists are switched off.
        listeEtiketi_ = icerik->findChild<QLabel*>(QStringLiteral("detay-İrsaliye"));
    }
    if (!g.duzeltme.isEmpty()) {
        QLabel* kutu = yazi(QStringLiteral("Bu fiş düzeltildi:\n") + g.duzeltme, 12, 500,
                            QColor(0x8A, 0x55, 0x00), icerik);
        kutu->setObjectName(QStringLiteral("duzeltmeKutusu"));
        kutu->setStyleSheet(kutu->styleSheet() +
                            QStringLiteral("background: #FFF4DE; border-radius: 8px; padding: 8px;"));
        satirlar->addWidget(kutu);
    }
    // The date and the reason are added only where the shipment has them, so the text reads whole
    // without either.
    if (g.iptal) {
        QString metin = QStringLiteral("Bu fiş iptal edildi");
        if (g.iptalTarih)
            metin += QStringLiteral(" (") + tarihSaatYaz(*g.iptalTarih) + QLatin1Char(')');
        if (!g.iptalNeden.isEmpty())
            metin += QStringLiteral("\nNeden: ") + g.iptalNeden;
        metin += QStringLiteral("\nİptal edilen fiş yeniden basılamaz; ciroya ve raporlara katılmaz.");
        QLabel* kutu = yazi(metin, 12, 500, kirmizi, icerik);
        kutu->setObjectName(QStringLiteral("iptalKutusu"));
        kutu->setStyleSheet(kutu->styleSheet() +
                            QStringLiteral("background: #FDECEC; border-radius: 8px; padding: 8px;"));
        satirlar->addWidget(kutu);
    }
    // Has to follow the last row and box, because only labels that already exist are measured.
    satirYukseklikleriniSabitle(icerik);
    sutun->addWidget(icerik);
    // The rows fill the dialog: a notice gets a strip of its own over the buttons, not the rows.
    auto* mesajYeri = new QWidget(this);
    mesajYeri->setObjectName(QStringLiteral("detay-mesaj-yeri"));
    sutun->addWidget(mesajYeri);
    mesajIcinYerAyir(mesajYeri);

    // This local name hides the helper function dugmeSatiri for the rest of kur.
    auto* dugmeSatiri = new QWidget(this);
    dugmeSatiri->setObjectName(QStringLiteral("detay-dugmeleri"));
    auto* dugmeler = new QHBoxLayout(dugmeSatiri);
    dugmeler->setContentsMargins(0, 0, 0, 0);
    if (!g.iptal) {
        QPushButton* iptal = metinDugmesi(QStringLiteral("Fişi iptal et"), this);
        iptal->setObjectName(QStringLiteral("detay-iptal"));
        // Swaps the enabled colour inside the finished sheet, so the padding and the disabled
        // colour stay as metinDugmesi set them.
        iptal->setStyleSheet(iptal->styleSheet().replace(tema::css(tema::birincil), tema::css(kirmizi)));
        connect(iptal, &QPushButton::clicked, this, [this] {
            FisIptalPenceresi d(fisNo(gonderi_), this);
            // The empty text is a formal fallback: the confirm button is enabled only while
            // neden() has a value.
            icPencereyleYaz(
                d, [this, &d] { return degisiklikYaz(durum_->iptalEt(d.neden().value_or(QString()))); });
        });
        // "Kapat" and the two print buttons are not registered here: closing stays possible during
        // a write, and printing has the further condition that the shipment is not cancelled.
        eylemler_ << iptal;
        dugmeler->addWidget(iptal);
    }
    dugmeler->addStretch(1);
    QPushButton* kapat = dugme(QStringLiteral("Kapat"), true, {}, this);
    kapat->setObjectName(QStringLiteral("detay-kapat"));
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    etiketDugmesi_ = dugme(QStringLiteral("Etiketi Yeniden Bas"), true, {}, this);
    etiketDugmesi_->setObjectName(QStringLiteral("detay-etiket-bas"));
    fisDugmesi_ = dugme(QStringLiteral("Fişi Yeniden Bas"), false, {}, this);
    fisDugmesi_->setObjectName(QStringLiteral("detay-fis-bas"));
    // The first argument of yenidenBas asks for the label, the second for the receipt; as both are
    // bool, a swap would compile and print the wrong one.
    connect(etiketDugmesi_, &QPushButton::clicked, this,
            [this] { bekleyensizBaslat(yenidenBas(true, false)); });
    connect(fisDugmesi_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(yenidenBas(false, true)); });
    dugmeler->addWidget(kapat);
    dugmeler->addWidget(etiketDugmesi_);
    dugmeler->addWidget(fisDugmesi_);
    sutun->addWidget(dugmeSatiri);
    mesajUstundeDursun(dugmeSatiri);
    dugmeleriGuncelle();
}

QCoro::Task<> GonderiDetayPenceresi::listeyiYukle()
{
    // Puts the row back to its waiting text for a repeated read as well. The outcome is not used
    // here: durum_ keeps it, and listeyiGoster draws it when degisti arrives.
    if (listeEtiketi_)
        listeEtiketi_->setText(QStringLiteral("…"));
    auto okuma = durum_->listeyiYukle();
    co_await std::move(okuma);
}

void GonderiDetayPenceresi::listeyiGoster()
{
    // Until a read succeeded the row stays "…".
    if (!listeEtiketi_ || !durum_->listeOkundu())
        return;
    const std::optional<TeslimListesi>& liste = durum_->liste();
    listeEtiketi_->setText(liste ? liste->ad + QStringLiteral(" · ") + irsaliyeNumarasi(liste->id) +
                                       (liste->kesilis ? QStringLiteral(" (kesildi)") : QString())
                                 : QStringLiteral("—"));
    // No button for a cancelled shipment or one in a cut list.
    const bool dugme = !gonderi_.iptal && !(liste && liste->kesilis);
    kullanimdaAyarla(listeDugmesi_, dugme, true);
    listeDugmesi_->setText(liste ? QStringLiteral("Listeyi değiştir") : QStringLiteral("Listeye ekle"));
    // The label was measured in kur while it held "…". A long list name may need more lines, so
    // the heights are set again for the new text.
    satirYukseklikleriniSabitle(listeEtiketi_->parentWidget());
}

QCoro::Task<> GonderiDetayPenceresi::listeSec()
{
    // The flag covers the time in which the open lists are being read: a second click in that gap
    // would otherwise open a second selection dialog.
    if (listeSeciliyor_ || mesgul())
        co_return;
    QPointer<GonderiDetayPenceresi> self(this);
    listeSeciliyor_ = true;
    auto okuma = durum_->acikListeler();
    const std::optional<QList<TeslimListesi>> acik = co_await std::move(okuma);
    // The dialog may have been destroyed during the wait, and then even clearing the flag would
    // write to freed memory.
    if (!self)
        co_return;
    // Cleared before the result is looked at, so a failed read does not leave the button without
    // effect.
    listeSeciliyor_ = false;
    if (!acik)
        co_return;
    const std::optional<TeslimListesi>& liste = durum_->liste();
    // On the heap and gone before the write is awaited: a child that lived in this coroutine's
    // frame would be freed by the dialog's own end (closed while the write or the reload after it
    // waits for the book) as if Qt had allocated it.
    QPointer<ListeSecimPenceresi> p =
        new ListeSecimPenceresi(*acik, liste ? std::optional<qint64>(liste->id) : std::nullopt, this);
    const bool secildi = p->exec() == QDialog::Accepted;
    // exec runs its own event loop, in which this dialog and the selection dialog with it can be
    // destroyed.
    if (!self || !p)
        co_return;
    // Copied out before the selection dialog is deleted. An outer none means it was dismissed and
    // nothing is written; an inner none means the shipment leaves its list.
    const std::optional<std::optional<qint64>> secim = secildi ? p->secim() : std::nullopt;
    delete p;
    if (secim)
        co_await listeDegistir(*secim);
}

QCoro::Task<> GonderiDetayPenceresi::listeDegistir(std::optional<qint64> hedefListeId)
{
    // A none target takes the shipment out of its list. The answer is not used and the dialog
    // stays open, unlike after a correction; the row changes through degisti.
    auto yazma = durum_->listeDegistir(hedefListeId);
    co_await std::move(yazma);
}

void GonderiDetayPenceresi::dugmeleriGuncelle()
{
    for (QPushButton* d : eylemler_)
        kullanimdaAyarla(d, !mesgul());
    // A cancelled shipment keeps both print buttons disabled even when nothing is running.
    kullanimdaAyarla(etiketDugmesi_, !mesgul() && !gonderi_.iptal);
    kullanimdaAyarla(fisDugmesi_, !mesgul() && !gonderi_.iptal);
}

void GonderiDetayPenceresi::bildir(const QString& metin, bool turuncu)
{
    // While a small dialog is open the notice appears on that one, because it is modal and lies in
    // front. Once it is gone the pointer is null and this dialog is used.
    mesajGoster(icPencere_ ? icPencere_.data() : this, metin, bildirimSuresiMs, turuncu);
}

void GonderiDetayPenceresi::icPencereyleYaz(KaydedenPencere& pencere, KaydedenPencere::Kaydedici kaydet)
{
    QPointer<GonderiDetayPenceresi> self(this);
    // Emptied first, so that a shipment kept from an earlier write cannot be returned as the
    // result of this one.
    yazilan_.reset();
    // Must be set before exec, since saving happens while the small dialog is still open; a failed
    // write can then be reported there with the entries kept.
    pencere.kaydediciAyarla(std::move(kaydet));
    icPencere_ = &pencere;
    const bool yazildi = pencere.exec() == QDialog::Accepted;
    // This dialog can be destroyed while exec runs, and the members below would go with it.
    if (!self)
        return;
    icPencere_ = nullptr;
    if (yazildi)
        kapatVeDon(yazilan_);
}

QCoro::Task<bool> GonderiDetayPenceresi::degisiklikYaz(QCoro::Task<std::optional<Gonderi>> yazma)
{
    QPointer<GonderiDetayPenceresi> self(this);
    const std::optional<Gonderi> g = co_await std::move(yazma);
    // Kept before true is returned, because icPencereyleYaz reads it as soon as the small dialog
    // has been accepted. A failed write leaves it empty and returns false.
    if (self && g)
        self->yazilan_ = g;
    co_return g.has_value();
}

void GonderiDetayPenceresi::kapatVeDon(const std::optional<Gonderi>& yeni)
{
    // None means the write did not succeed, so the dialog stays open with its old rows.
    if (!yeni)
        return;
    // Stored before accept(), which ends the exec in ac, where the result is read next.
    sonuc_ = yeni;
    accept();
}

QCoro::Task<> GonderiDetayPenceresi::yenidenBas(bool etiket, bool fis)
{
    if (gonderi_.iptal || mesgul())
        co_return;
    // The printer checks come before basiliyor_ is set, so these early exits have no busy state to
    // undo.
    if (fis && ayarlar_.fisYazici.isEmpty()) {
        bildir(QStringLiteral("Önce Ayarlar'dan bir fiş yazıcısı seçin"));
        co_return;
    }
    if (etiket && ayarlar_.etiketYazici.isEmpty()) {
        bildir(QStringLiteral("Önce Ayarlar'dan bir etiket yazıcısı seçin"));
        co_return;
    }
    // Parameters and locals live in the coroutine's frame and outlast the dialog, members do not.
    // From the first await on, each use of a member therefore stands behind a check of `self`.
    QPointer<GonderiDetayPenceresi> self(this);
    basiliyor_ = true;
    dugmeleriGuncelle();
    // Fills in the office for the print alone; gonderi_ keeps what was stored.
    const Gonderi basilacak = subeyiTamamla(gonderi_, sube_);
    // Copied: the clerk asked for both, and the label still goes out when the dialog is closed
    // while the receipt prints.
    const YeniGonderiYazicilari yazicilar = yazicilar_;
    try {
        // None remains when a print was not asked for, has no function to run it or gave no
        // answer, and does not count as failure. A receipt of true with a label of false fails; a
        // receipt of true with no label answer succeeds.
        std::optional<bool> fisSonucu;
        std::optional<bool> etiketSonucu;
        if (fis && yazicilar.fisBas) {
            QCoro::Task<std::optional<bool>> gorev = yazicilar.fisBas(basilacak);
            fisSonucu = co_await std::move(gorev);
        }
        if (etiket && yazicilar.etiketBas) {
            QCoro::Task<std::optional<bool>> gorev = yazicilar.etiketBas(basilacak);
            etiketSonucu = co_await std::move(gorev);
        }
        // A receipt that answered false fails the whole reprint; otherwise the label decides.
        const bool basarili = (fisSonucu && !*fisSonucu) ? false : etiketSonucu.value_or(true);
        if (self)
            bildir(basarili ? gonderiBaskisiMetni({}, fis, etiket, ayarlar_, yazicilar)
                            : QStringLiteral("Yazdırma başarısız oldu. Yazıcı bağlantısını kontrol edin."),
                   !basarili);
    } catch (const std::exception& e) {
        // The error ends in a notice and the flow goes on below, so the buttons come back after a
        // failed print too.
        if (self)
            bildir(QStringLiteral("Hata: ") + QString::fromUtf8(e.what()), true);
    }
    if (!self)
        co_return;
    basiliyor_ = false;
    dugmeleriGuncelle();
}

QCoro::Task<> GonderiDetayPenceresi::iptalEt(QString neden)
{
    QPointer<GonderiDetayPenceresi> self(this);
    // Writes without a small dialog in between and closes directly. `neden` is taken by value,
    // because a reference could dangle once the coroutine is suspended.
    auto yazma = durum_->iptalEt(std::move(neden));
    const std::optional<Gonderi> g = co_await std::move(yazma);
    if (self)
        self->kapatVeDon(g);
}

QCoro::Task<> GonderiDetayPenceresi::duzelt(int adet, std::optional<double> ucret)
{
    QPointer<GonderiDetayPenceresi> self(this);
    // Both values are passed on as given, with a fee of none standing for no fee. When the write
    // gives no shipment, kapatVeDon leaves the dialog open.
    auto yazma = durum_->duzelt(adet, ucret);
    const std::optional<Gonderi> g = co_await std::move(yazma);
    if (self)
        kapatVeDon(g);
}

QCoro::Task<> GonderiDetayPenceresi::masrafGir(std::optional<double> masraf)
{
    QPointer<GonderiDetayPenceresi> self(this);
    // Follows the same path as duzelt; none stands for no expense and so differs from an expense
    // of 0.
    auto yazma = durum_->masrafGir(masraf);
    const std::optional<Gonderi> g = co_await std::move(yazma);
    if (self)
        kapatVeDon(g);
}

} // namespace nuvelo
