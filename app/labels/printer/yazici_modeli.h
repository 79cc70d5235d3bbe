// The built-in table of known label printer models that the model selector applies to the settings.
#pragma once
#include "labels/printer/yazici_kumeleri.h"
#include <QString>
#include <optional>
#include <vector>

namespace nuvelo {

struct YaziciModeli
{
    QString anahtar; // stable key
    QString ad;      // shown in the model selector
    YaziciDili dil;
    int dpi;
    int koyuluk;
    YaziciHizi hiz;
    KagitTuru kagit;
    QString etiketBoyutuAnahtari; // key of a label size preset of the settings screen

    bool operator==(const YaziciModeli&) const = default;
};

// The known models in their display order.
const std::vector<YaziciModeli>& yaziciModelleri();

// The first model whose key is exactly `anahtar`.
std::optional<YaziciModeli> yaziciModeliBul(const QString& anahtar);

} // namespace nuvelo
