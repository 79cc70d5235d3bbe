#include "shell/ekran/hazir_degil_sayfasi.h"

#include "core/ekran/ortak_ogeler.h"

#include <QVBoxLayout>

namespace nuvelo {

HazirDegilSayfasi::HazirDegilSayfasi(const QString& baslik, QWidget* ust) : QWidget(ust)
{
    setObjectName(QStringLiteral("hazirDegilSayfasi"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(20);
    duzen->addWidget(new SayfaBasligi(baslik, QStringLiteral("Bu bölüm programın sonraki sürümüyle gelecek.")));
    auto* bos = new BosDurum(QStringLiteral("Bu sayfa henüz hazır değil."), QStringLiteral("construction"), false);
    duzen->addWidget(new BaslikliKart(QString(), bos, QString(), 20));
    duzen->addStretch(1);
}

} // namespace nuvelo
