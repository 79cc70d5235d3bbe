#include "core/ekran/mesaj.h"

#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/tema.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace nuvelo {

namespace {

const QString cubukAdi = QStringLiteral("mesajCubugu");
const char* const ustundeDurulan = "mesajUstundeDurulan";
const char* const ayrilanYer = "mesajIcinAyrilanYer";
const char* const oncekiYukseklik = "mesajOncesiYukseklik";

QWidget* ozellikteki(const QWidget* pencere, const char* ad)
{
    return qobject_cast<QWidget*>(pencere->property(ad).value<QObject*>());
}

// A button the clerk sees in this row of the layout.
bool dugmeVar(QLayoutItem* oge, const QWidget* pencere)
{
    if (QWidget* w = oge->widget()) {
        if (!w->isVisibleTo(pencere))
            return false;
        if (qobject_cast<QAbstractButton*>(w))
            return true;
        const QList<QAbstractButton*> icindekiler = w->findChildren<QAbstractButton*>();
        return std::any_of(icindekiler.cbegin(), icindekiler.cend(),
                           [pencere](const QAbstractButton* d) { return d->isVisibleTo(pencere); });
    }
    if (QLayout* duzen = oge->layout())
        for (int i = 0; i < duzen->count(); ++i)
            if (dugmeVar(duzen->itemAt(i), pencere))
                return true;
    return false;
}

// A dialog's controls fill it, down to its buttons: without a strip of its own a bar at its
// bottom lies over "Vazgeç" and "Kaydet", the very buttons it speaks of. The dialog that set aside
// none gets one right above its last row that holds a button, the same place for every dialog.
void dugmelerinUstundeYerAc(QWidget* pencere)
{
    if (!qobject_cast<QDialog*>(pencere) || ozellikteki(pencere, ayrilanYer))
        return;
    auto* sutun = qobject_cast<QBoxLayout*>(pencere->layout());
    if (!sutun || sutun->direction() != QBoxLayout::TopToBottom)
        return;
    for (int i = sutun->count() - 1; i >= 0; --i) {
        if (!dugmeVar(sutun->itemAt(i), pencere))
            continue;
        auto* yer = new QWidget(pencere);
        yer->setObjectName(QStringLiteral("mesajYeri"));
        sutun->insertWidget(i, yer);
        mesajIcinYerAyir(yer);
        return;
    }
}

// Floats over the bottom of its window and follows the window's size.
class MesajCubugu : public QWidget
{
public:
    MesajCubugu(QWidget* pencere, const QString& metin, int sureMs, bool turuncu) : QWidget(pencere)
    {
        setObjectName(cubukAdi);
        setAttribute(Qt::WA_StyledBackground);
        setProperty("turuncu", turuncu);
        setStyleSheet(QStringLiteral("QWidget#mesajCubugu { background: %1; border-radius: 8px; }")
                          .arg(tema::css(turuncu ? tema::uyari : tema::murekkep)));
        auto* duzen = new QHBoxLayout(this);
        duzen->setContentsMargins(16, 14, 16, 14);
        yazi_ = new QLabel(metin, this);
        yazi_->setObjectName(QStringLiteral("mesajMetni"));
        yazi_->setWordWrap(true);
        yazi_->setFont(tema::yazi(13.5));
        yazi_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        duzen->addWidget(yazi_);
        pencere->installEventFilter(this);
        // The row it stands above may move (the window grows for the bar): it follows.
        if (QWidget* oge = ozellikteki(pencere, ustundeDurulan)) {
            ustundeki_ = oge;
            oge->installEventFilter(this);
        }
        dugmelerinUstundeYerAc(pencere);
        yerlestir();
        yerAc();
        QTimer::singleShot(sureMs, this, [this] { deleteLater(); });
    }

    ~MesajCubugu() override
    {
        // The room goes with the last bar: a newer one (shown while this goes) keeps it.
        if (!yer_ || !parentWidget())
            return;
        for (QWidget* diger : parentWidget()->findChildren<QWidget*>(cubukAdi, Qt::FindDirectChildrenOnly))
            if (diger != this && !diger->property("kapaniyor").toBool())
                return;
        yer_->hide();
        QWidget* pencere = parentWidget();
        if (QLayout* duzen = pencere->layout())
            duzen->activate();
        if (const int onceki = yer_->property(oncekiYukseklik).toInt(); onceki > 0)
            pencere->resize(pencere->width(), qMax(onceki, pencere->minimumSizeHint().height()));
    }

    void yerlestir()
    {
        const QWidget* pencere = parentWidget();
        const int genislik = qMin(560, pencere->width() - 32);
        setFixedWidth(qMax(120, genislik));
        // A wrapped text needs the height for this width, which adjustSize does not ask for.
        setFixedHeight(layout()->totalHeightForWidth(width()));
        int alt = pencere->height() - 16;
        if (QWidget* oge = ozellikteki(pencere, ustundeDurulan); oge && oge->isVisible())
            alt = qMin(alt, oge->mapTo(pencere, QPoint(0, 0)).y() - 8);
        // The strip set aside for it holds it exactly.
        if (yer_ && yer_->isVisible())
            alt = yer_->mapTo(pencere, QPoint(0, yer_->height())).y();
        move((pencere->width() - width()) / 2, qMax(0, alt - height()));
        raise();
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if ((nesne == parentWidget() && olay->type() == QEvent::Resize) ||
            ((nesne == ustundeki_ || nesne == yer_) && olay->type() == QEvent::Move))
            yerlestir();
        return false;
    }

private:
    // A window with room set aside (a small dialog whose controls fill it) grows by the bar's
    // height, so that the bar covers none of them.
    void yerAc()
    {
        QWidget* pencere = parentWidget();
        yer_ = ozellikteki(pencere, ayrilanYer);
        if (!yer_)
            return;
        // The height to go back to, from the first of bars that follow one another.
        if (yer_->isHidden())
            yer_->setProperty(oncekiYukseklik, pencere->height());
        yer_->setFixedHeight(height());
        yer_->installEventFilter(this);
        yer_->show();
        if (QLayout* duzen = pencere->layout()) {
            duzen->activate();
            // A layout with a wrapped text leaves the window's minimum height unset, so the window
            // would not grow by itself and the buttons would slide under the bar.
            const int gereken = duzen->hasHeightForWidth() ? duzen->totalHeightForWidth(pencere->width())
                                                           : duzen->totalMinimumSize().height();
            if (pencere->height() < gereken)
                pencere->resize(pencere->width(), gereken);
        }
        yerlestir();
    }

    QLabel* yazi_;
    QPointer<QWidget> ustundeki_;
    QPointer<QWidget> yer_;
};

} // namespace

void mesajUstundeDursun(QWidget* oge)
{
    oge->window()->setProperty(ustundeDurulan, QVariant::fromValue<QObject*>(oge));
}

void mesajIcinYerAyir(QWidget* yer)
{
    yer->hide();
    yer->window()->setProperty(ayrilanYer, QVariant::fromValue<QObject*>(yer));
}

QWidget* gosterilenMesaj(QWidget* ekran)
{
    if (!ekran)
        return nullptr;
    for (QWidget* cubuk : ekran->window()->findChildren<QWidget*>(cubukAdi, Qt::FindDirectChildrenOnly))
        if (!cubuk->property("kapaniyor").toBool())
            return cubuk;
    return nullptr;
}

void mesajiKapat(QWidget* ekran)
{
    if (QWidget* eski = gosterilenMesaj(ekran)) {
        eski->setProperty("kapaniyor", true);
        kullanimdaAyarla(eski, false, true);
        eski->deleteLater();
    }
}

QWidget* mesajGoster(QWidget* ekran, const QString& metin, int sureMs, bool turuncu)
{
    if (!ekran || !ekran->isVisible())
        return nullptr;
    QWidget* pencere = ekran->window();
    mesajiKapat(ekran);
    auto* cubuk = new MesajCubugu(pencere, metin, sureMs, turuncu);
    cubuk->show();
    return cubuk;
}

} // namespace nuvelo
