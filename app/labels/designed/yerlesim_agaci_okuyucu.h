// Reader of the layout table of the built-in presets: the compact text notation of the layout
// trees, one preset heading with its layout line and one line per band, into EtiketYerlesimi values.
#pragma once

#include "labels/designed/yerlesim_agaci.h"

#include <QString>

#include <stdexcept>
#include <vector>

namespace nuvelo {

// The table holds something the reader does not understand. Names the line (1-based) and why.
class YerlesimTablosuHatasi : public std::runtime_error
{
public:
    YerlesimTablosuHatasi(int satirNo, const QString& satir, const QString& neden);

    int satirNo() const { return satirNo_; }
    const QString& satir() const { return satir_; }
    const QString& neden() const { return neden_; }

private:
    int satirNo_;
    QString satir_;
    QString neden_;
};

// One preset of the table: its place, id and name from the heading and its tree.
struct YerlesimTablosuKaydi
{
    int sira = 0;
    QString kimlik;
    QString ad;
    EtiketYerlesimi yerlesim;
    int satirNo = 0; // line of the heading

    bool operator==(const YerlesimTablosuKaydi&) const = default;
};

// Reads the whole table. Lines that are empty or start with "#" are skipped. Presets are numbered
// 1, 2, ... and bands 1, 2, ... within a preset; every preset has at least one band. Only
// letter spacings may be negative. Throws YerlesimTablosuHatasi at the first line it cannot read.
std::vector<YerlesimTablosuKaydi> yerlesimTablosunuOku(const QString& metin);

} // namespace nuvelo
