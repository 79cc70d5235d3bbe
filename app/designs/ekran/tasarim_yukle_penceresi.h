// The label import comparison: the draft on screen beside the file's design, with the choice of
// which brand text to keep.
#pragma once

#include "labels/etiket_tasarimi.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>

namespace nuvelo {

class EtiketTasarimSayfasiDurumu;

// The design to take as the draft ("Taslağa al"), or none ("Vazgeç", a tap outside).
QCoro::Task<std::optional<EtiketTasarimi>> tasarimYukleSor(QWidget* ekran, EtiketTasarimSayfasiDurumu* durum,
                                                           EtiketTasarimi dosyadaki);

// The design "Taslağa al" hands over: the file's design with the brand text chosen.
EtiketTasarimi yuklenecekTasarim(const EtiketTasarimi& dosyadaki, const QString& buBilgisayardaki,
                                 bool dosyadakiMarka);

} // namespace nuvelo
