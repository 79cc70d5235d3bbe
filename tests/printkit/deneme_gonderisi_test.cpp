// The sample shipment: fixed parties and values; only the time, office and test flag vary.
#include "printkit/deneme_gonderisi.h"

#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

// Pins the sample shipment that denemeGonderisiYap builds, first field by field with the default
// arguments, then by comparing two calls. The first test fixes the values a sample print shows,
// and the second proves that nothing beyond the time, office and test flag differs between calls.
TEST(DenemeGonderisi, SabitDegerler)
{
    const QDateTime once = QDateTime::currentDateTime();
    const Gonderi g = denemeGonderisiYap();
    EXPECT_FALSE(g.id.has_value());
    // The creation time is bracketed by clock readings before and after the call, with one second
    // of slack at the lower end.
    EXPECT_GE(g.tarih, once.addSecs(-1));
    EXPECT_LE(g.tarih, QDateTime::currentDateTime());
    EXPECT_EQ(g.sube, QStringLiteral("DENEME ŞUBESİ"));
    EXPECT_EQ(g.duzenleyen, QStringLiteral("DENEME"));
    EXPECT_EQ(g.duzenleyenTelefon, QStringLiteral("0500 000 00 00"));
    EXPECT_EQ(g.gonderen, (Kisi{QStringLiteral("ÖRNEK TİCARET"), QStringLiteral("İSTANBUL OTOGARI"),
                                QStringLiteral("0500 000 00 00"), QString()}));
    EXPECT_EQ(g.alici, (Kisi{QStringLiteral("ÖRNEK ALICI"), QStringLiteral("KAHRAMANMARAŞ"),
                             QStringLiteral("0555 123 45 67"), QString()}));
    EXPECT_EQ(g.adet, 1);
    EXPECT_EQ(g.kargoCinsi, QStringLiteral("PAKET"));
    for (const QString& olcu : {g.en, g.boy, g.yuks, g.kg})
        EXPECT_EQ(olcu, QStringLiteral("1"));
    EXPECT_EQ(g.aracBilgisi, QStringLiteral("08:00 varış izmir otogar"));
    EXPECT_EQ(g.ucret, 1200.0);
    EXPECT_FALSE(g.masraf.has_value());
    EXPECT_TRUE(g.deneme);
    EXPECT_FALSE(g.iptal);
    EXPECT_FALSE(g.iptalTarih.has_value());
    EXPECT_TRUE(g.iptalNeden.isEmpty());
    EXPECT_TRUE(g.duzeltme.isEmpty());
}

TEST(DenemeGonderisi, IkiCagriYalnizZamanSubeVeBayraktaAyrilir)
{
    Gonderi a = denemeGonderisiYap();
    Gonderi b = denemeGonderisiYap(QStringLiteral("İZMİR"), false);
    EXPECT_EQ(b.sube, QStringLiteral("İZMİR"));
    EXPECT_FALSE(b.deneme);
    // The three fields allowed to differ are levelled first, so the final equality covers all the
    // others that Gonderi compares.
    b.tarih = a.tarih;
    b.sube = a.sube;
    b.deneme = a.deneme;
    EXPECT_EQ(a, b);
}

} // namespace
