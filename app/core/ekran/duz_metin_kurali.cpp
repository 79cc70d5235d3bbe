// The plain-text rule; see duz_metin_kurali.h.
#include "core/ekran/duz_metin_kurali.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace nuvelo {

namespace {

class DuzMetinKurali : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        // Polish comes before a widget is first shown, after its creator has had its say; a
        // format set meanwhile (rich or plain) is the creator's choice and stays.
        if (olay->type() == QEvent::Polish) {
            if (auto* etiket = qobject_cast<QLabel*>(nesne); etiket && etiket->textFormat() == Qt::AutoText)
                etiket->setTextFormat(Qt::PlainText);
        }
        return QObject::eventFilter(nesne, olay);
    }
};

} // namespace

void duzMetinKuraliniKur()
{
    static DuzMetinKurali* kural = nullptr;
    if (kural || !qApp)
        return;
    kural = new DuzMetinKurali(qApp);
    qApp->installEventFilter(kural);
    // Labels polished before the rule existed are held to it as well.
    for (QWidget* oge : QApplication::allWidgets())
        if (auto* etiket = qobject_cast<QLabel*>(oge); etiket && etiket->textFormat() == Qt::AutoText)
            etiket->setTextFormat(Qt::PlainText);
}

QLabel* zenginMetinEtiketi(QLabel* etiket)
{
    etiket->setTextFormat(Qt::RichText);
    return etiket;
}

} // namespace nuvelo
