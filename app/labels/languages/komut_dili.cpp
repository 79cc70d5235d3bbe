// Value codes, formats, checks and barcode placement shared by the three job writers.
#include "labels/languages/komut_dili.h"

#include "labels/languages/epl_yazici.h"
#include "labels/languages/tspl_yazici.h"
#include "labels/languages/zpl_yazici.h"
#include "labels/scene/kod128.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace nuvelo {

// Adding 50 turns the truncating division into rounding, which holds for non-negative products;
// koyulukKodu clamps its value first for that reason.
int yuzdeYakin(int enFazla, int koyuluk)
{
    // Integer arithmetic: 30 × 65 / 100 is exactly 19.5 and must become 20.
    return (enFazla * koyuluk + 50) / 100;
}

int hizKodu(int hiz)
{
    // The clamp keeps the index inside the table: speed 7 reads entry 2 and gives 6, speed -1
    // reads entry 0 and gives 2.
    static constexpr int kodlar[] = {2, 4, 6};
    return kodlar[std::clamp(hiz, 0, 2)];
}

int eplHizKodu(int hiz)
{
    static constexpr int kodlar[] = {1, 3, 4};
    return kodlar[std::clamp(hiz, 0, 2)];
}

int koyulukKodu(int koyuluk, int enFazla)
{
    // Clamping before scaling bounds the result by enFazla: darkness 130 counts as 100, and (15 ×
    // 100 + 50) / 100 = 15.
    return yuzdeYakin(enFazla, std::clamp(koyuluk, 0, 100));
}

QByteArray komut::mmYaz(double mm)
{
    // QByteArray::number ignores the locale, so the separator is a point on every system.
    QByteArray metin = QByteArray::number(mm, 'f', 1);
    if (metin.endsWith(".0"))
        metin.chop(2);
    // A tiny negative such as -0.04 formats as "-0.0" and is "-0" after the chop, so this test has
    // to come second.
    if (metin == "-0")
        metin = "0";
    return metin;
}

QByteArray onaltiliYaz(QByteArrayView baytlar)
{
    static constexpr char rakamlar[] = "0123456789ABCDEF";
    QByteArray sonuc(baytlar.size() * 2, Qt::Uninitialized);
    char* h = sonuc.data();
    for (const char c : baytlar) {
        // char may be signed, and shifting a negative value would give a negative table index.
        // Byte 0xA5 becomes "A5".
        const auto b = static_cast<unsigned char>(c);
        *h++ = rakamlar[b >> 4];
        *h++ = rakamlar[b & 0x0F];
    }
    return sonuc;
}

QByteArray tersCevir(QByteArrayView bitler)
{
    QByteArray sonuc(bitler.size(), Qt::Uninitialized);
    // The operator ~ works on a promoted int; the cast back keeps the low eight bits.
    std::transform(bitler.begin(), bitler.end(), sonuc.begin(), [](char c) { return char(~c); });
    return sonuc;
}

TersSatirlar ters1BitSatirlari(const EtiketResmi& resim, int dpi, double genislikMm, double yukseklikMm)
{
    TersSatirlar s;
    s.genislik = nokta(dpi, genislikMm);
    s.yukseklik = nokta(dpi, yukseklikMm);
    // The test is made on dots, so a size that is positive in millimetres but converts to no dots
    // is refused as well.
    if (s.genislik <= 0 || s.yukseklik <= 0)
        throw GecersizArgumanHatasi("Etiket boyutu geçersiz.");
    // A row is padded to whole bytes: 812 dots need (812 + 7) / 8 = 102 bytes.
    s.satirBayti = (s.genislik + 7) / 8;
    // The image is brought to the label size before packing, so that its rows agree with
    // satirBayti and yukseklik, which go into the printer command.
    s.baytlar = tersCevir(resim.boyutla(s.genislik, s.yukseklik).bitlereCevir(128));
    return s;
}

// komutProgramiOlustur runs this before anything is written; the job headers of EPL and TSPL rely
// on it when they read the first scene.
void isDenetle(const std::vector<EtiketSahnesi>& sahneler, int dpi)
{
    if (sahneler.empty())
        throw GecersizArgumanHatasi("En az bir etiket sahnesi gerekir.");
    if (dpi <= 0)
        throw GecersizArgumanHatasi(QStringLiteral("dpi: Pozitif olmalı. (%1)").arg(dpi).toStdString());
    for (const EtiketSahnesi& sahne : sahneler)
        if (sahne.bos())
            throw GecersizArgumanHatasi("Etiket boyutu geçersiz.");
}

void ayniBoyutDenetle(const std::vector<EtiketSahnesi>& sahneler)
{
    // Sizes are compared exactly and in millimetres, so two labels that differ slightly are
    // refused even if they would come to the same number of dots.
    for (const EtiketSahnesi& sahne : sahneler)
        if (sahne.genislikMm() != sahneler.front().genislikMm() ||
            sahne.yukseklikMm() != sahneler.front().yukseklikMm())
            throw GecersizArgumanHatasi("Aynı işteki etiketlerin boyutu aynı olmalı.");
}

void barkodVerisiDenetle(const QString& veri)
{
    if (veri.isEmpty())
        throw GecersizArgumanHatasi("veri: Barkod verisi boş olamaz.");
    // Anchored at both ends of the whole text: a bare "$" would also let a line break through.
    static const QRegularExpression izinli(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Za-z -]+")));
    if (!izinli.match(veri).hasMatch())
        throw GecersizArgumanHatasi(
            QStringLiteral(
                "veri: Barkod verisi yalnızca harf, rakam, boşluk ve \"-\" içerebilir (yazıcı komutu "
                "güvenliği). (%1)")
                .arg(veri)
                .toStdString());
}

int modulNokta(int dpi, double modulMm)
{
    return std::clamp(nokta(dpi, modulMm), 2, 10);
}

int barkodModulSayisi(const QString& veri)
{
    return kod128Kodla(veri).modulSayisi;
}

BarkodYerlesimi BarkodYerlesimi::hesapla(const SahneBarkodu& barkod, int dpi, int etiketGenisligiNokta)
{
    // A cell at x 100 and 300 dots wide with a 101-module symbol at 2 dots gives a width of 202
    // and x = 100 + (300 - 202) / 2 = 149. A symbol wider than its cell sticks out on both sides.
    // On a label 320 dots wide, 149 + 202 passes the edge and x becomes 118.
    const NoktaDikdortgen r =
        NoktaDikdortgen::mmden(dpi, barkod.x, barkod.y, barkod.genislik, barkod.yukseklik);
    BarkodYerlesimi y;
    y.modul = modulNokta(dpi, barkod.modulMm);
    const int genislik = y.modul * barkodModulSayisi(barkod.veri);
    y.x = r.x + (r.genislik - genislik) / 2;
    if (y.x + genislik > etiketGenisligiNokta)
        y.x = etiketGenisligiNokta - genislik;
    // This comes last so that the left edge wins: a 400-dot symbol on a 320-dot label would start
    // at -80, starts at 0 instead and runs past the right edge.
    y.x = std::max(y.x, 0);
    y.y = r.y;
    y.yukseklik = r.yukseklik;
    return y;
}

std::vector<SahneBarkodu> sahneBarkodlari(const EtiketSahnesi& sahne)
{
    std::vector<SahneBarkodu> barkodlar;
    for (const SahneOgesi& oge : sahne.ogeler()) {
        const auto* barkod = std::get_if<SahneBarkodu>(&oge);
        // Items without area are skipped before the data check, so bad data in an item that draws
        // nothing does not stop the job.
        if (barkod == nullptr || ogeBos(oge))
            continue;
        barkodVerisiDenetle(barkod->veri);
        barkodlar.push_back(*barkod);
    }
    return barkodlar;
}

QByteArray resimliHamIsOlustur(YaziciDili dil, const std::vector<EtiketResmi>& resimler, int dpi, int hiz,
                               int koyuluk, double genislikMm, double yukseklikMm)
{
    if (dil == YaziciDili::surucu)
        throw GecersizArgumanHatasi("Sürücü dili ham iş üretmez.");
    // eplResimIsi reads the first image without a check of its own and depends on this one.
    if (resimler.empty())
        throw GecersizArgumanHatasi("En az bir etiket resmi gerekir.");
    switch (dil) {
    case YaziciDili::zpl:
        // ZPL gets neither dpi nor millimetres, because each label takes its size from its own
        // image.
        return zplResimIsi(resimler, hiz, koyuluk);
    case YaziciDili::tspl:
        return tsplResimIsi(resimler, dpi, hiz, koyuluk, genislikMm, yukseklikMm);
    case YaziciDili::epl:
    case YaziciDili::surucu:
        break;
    }
    // The driver language was refused at the top, so the case that arrives here is epl.
    return eplResimIsi(resimler, dpi, hiz, koyuluk, genislikMm, yukseklikMm);
}

} // namespace nuvelo
