// Code 128 through zint: ZBarcode_Encode for the symbol, ZBarcode_Buffer_Vector for its bars.
#include "labels/scene/kod128.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace nuvelo {

namespace {

// Long enough for any code of this program, short enough that a symbol stays on a label.
constexpr int enFazlaKarakter = 80;

// Lets a unique_ptr own the zint symbol, so it is released on the throwing exits as well as on
// return.
struct SembolSilici
{
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

} // namespace

Kod128Hatasi::Kod128Hatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}

std::vector<QRectF> Kod128Sembolu::cubukDikdortgenleri(const QRectF& alan) const
{
    std::vector<QRectF> sonuc;
    // A default-made symbol has 0 modules; it yields no bars instead of a division by zero.
    if (modulSayisi <= 0)
        return sonuc;
    // Kept as a real number, without rounding to dots: 101 modules over 50.5 mm give 0.5 mm each,
    // so a bar at module 11, 2 wide, starts 5.5 mm from the left edge and is 1 mm wide.
    const double modul = alan.width() / modulSayisi;
    sonuc.reserve(cubuklar.size());
    for (const Kod128Cubugu& c : cubuklar)
        sonuc.emplace_back(alan.left() + c.baslangicModul * modul, alan.top(), c.genislikModul * modul,
                           alan.height());
    return sonuc;
}

Kod128Sembolu kod128Kodla(const QString& veri)
{
    if (veri.isEmpty())
        throw Kod128Hatasi(QStringLiteral("Barkod verisi boş."));
    if (veri.size() > enFazlaKarakter)
        throw Kod128Hatasi(
            QStringLiteral("Barkod verisi çok uzun (en fazla %1 karakter).").arg(enFazlaKarakter));
    // Must run before toLatin1, which cannot represent characters beyond Latin-1 and would let a
    // different text be encoded.
    for (const QChar c : veri)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            throw Kod128Hatasi(
                QStringLiteral("Barkod verisinde kullanılamayan karakter: \"%1\". Barkoda yalnızca "
                               "İngilizce harfler, rakamlar ve işaretler yazılabilir.")
                    .arg(c));

    std::unique_ptr<zint_symbol, SembolSilici> sembol(ZBarcode_Create());
    if (!sembol)
        throw Kod128Hatasi(QStringLiteral("Barkod oluşturulamadı: bellek yetersiz."));
    sembol->symbology = BARCODE_CODE128;
    sembol->input_mode = DATA_MODE;
    sembol->show_hrt = 0;
    // With no whitespace or border the drawing is exactly as wide as the symbol, which the module
    // scale below relies on.
    sembol->whitespace_width = 0;
    sembol->whitespace_height = 0;
    sembol->border_width = 0;
    const QByteArray baytlar = veri.toLatin1();
    const int sonuc = ZBarcode_Encode_and_Buffer_Vector(
        sembol.get(), reinterpret_cast<const unsigned char*>(baytlar.constData()), int(baytlar.size()), 0);
    // Results below ZINT_ERROR are warnings and are accepted. The vector and width tests protect
    // the dereference and the division that follow.
    if (sonuc >= ZINT_ERROR || !sembol->vector || sembol->width <= 0)
        throw Kod128Hatasi(
            QStringLiteral("Barkod oluşturulamadı: %1").arg(QString::fromLatin1(sembol->errtxt)));

    Kod128Sembolu s;
    s.veri = veri;
    s.modulSayisi = sembol->width;
    // The vector's rectangles are whole bars; its unit per module follows from the symbol width.
    const double modul = double(sembol->vector->width) / sembol->width;
    for (const zint_vector_rect* r = sembol->vector->rectangles; r; r = r->next) {
        if (r->colour != -1) // only foreground rectangles are bars
            continue;
        // Rounding to the nearest module absorbs floating-point error that truncation could turn
        // into a bar one module short.
        s.cubuklar.push_back({int(std::lround(r->x / modul)), int(std::lround(r->width / modul))});
    }
    // Puts the bars from left to right whatever order zint links its rectangles in.
    std::sort(s.cubuklar.begin(), s.cubuklar.end(), [](const Kod128Cubugu& a, const Kod128Cubugu& b) {
        return a.baslangicModul < b.baslangicModul;
    });
    return s;
}

} // namespace nuvelo
