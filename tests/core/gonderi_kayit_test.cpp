// Records read from rows: defaults for missing, NULL and wrong-typed values, dates in every form
// the program and its older releases wrote, the column map and the search text of a shipment.
#include "ortak/veritabani_yardimci.h"

#include "core/iso_tarih.h"
#include "core/kayit_okuma.h"

using namespace nuvelo;
using namespace nuvelo::test;

TEST(IsoTarih, KesirHaneleriSifirdanAltiyaVeBolge)
{
    struct Durum
    {
        const char* metin;
        QDateTime beklenen;
    };
    const QDate gun(2025, 3, 7);
    // The last three rows all name this instant: 14:05:09 at +03:00 and 08:05:09 at -03:00 are
    // both 11:05:09 UTC. The expected value is converted to local time, so the test holds in
    // whatever zone it runs.
    const QDateTime utc(gun, QTime(11, 5, 9), Qt::UTC);
    // A short fraction counts from the left (.1 is 100 ms, .12 is 120 ms) and digits past the
    // third are cut, not rounded: 23:59:59.999999 stays at 999 ms instead of moving to the next
    // day.
    const Durum durumlar[] = {
        {"2025-03-07T14:05:09", QDateTime(gun, QTime(14, 5, 9))},
        {"2025-03-07T14:05:09.1", QDateTime(gun, QTime(14, 5, 9, 100))},
        {"2025-03-07T14:05:09.12", QDateTime(gun, QTime(14, 5, 9, 120))},
        {"2025-03-07T14:05:09.123", QDateTime(gun, QTime(14, 5, 9, 123))},
        {"2025-03-07T14:05:09.1234", QDateTime(gun, QTime(14, 5, 9, 123))},
        {"2025-03-07T14:05:09.12345", QDateTime(gun, QTime(14, 5, 9, 123))},
        {"2025-03-07T14:05:09.123456", QDateTime(gun, QTime(14, 5, 9, 123))},
        {"2025-03-07T23:59:59.999999", QDateTime(gun, QTime(23, 59, 59, 999))},
        {"2025-03-07 14:05", QDateTime(gun, QTime(14, 5))},
        {"2025-03-07", QDateTime(gun, QTime(0, 0))},
        {"2025-03-07T11:05:09Z", utc.toLocalTime()},
        {"2025-03-07T14:05:09+03:00", utc.toLocalTime()},
        {"2025-03-07T08:05:09.000-0300", utc.toLocalTime()},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.metin);
        const std::optional<QDateTime> t = isoTarihCoz(QString::fromLatin1(d.metin));
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(*t, d.beklenen);
        // QDateTime compares instants, so a result left in UTC would still pass the line above;
        // the time spec needs its own check.
        EXPECT_EQ(t->timeSpec(), Qt::LocalTime);
    }
}

TEST(IsoTarih, BozukMetinlerOkunmaz)
{
    // Nearly right texts are refused, not repaired: 30 February does not roll into March, hour 24
    // is not the next midnight, a dot needs digits after it, ten fraction digits are too many, and
    // digits of another script do not count as digits.
    for (const char* metin : {"", "   ", "dün", "2025-13-01T00:00:00", "2025-02-30", "2025-03-07T24:00:00",
                              "2025-03-07T14:61:00", "2025-03-07T14:05:09.", "2025-3-7", "07.03.2025 14:05",
                              "2025-03-07T14:05:09+25:00", "2025-03-07T14:05:09.1234567890", "٢٠٢٥-03-07"}) {
        SCOPED_TRACE(metin);
        EXPECT_FALSE(isoTarihCoz(QString::fromUtf8(metin)).has_value());
    }
}

TEST(IsoTarih, YazilanBicimMilisaniyeliVeGeriOkunur)
{
    const QDateTime t(QDate(2025, 1, 2), QTime(3, 4, 5, 6));
    // Milliseconds are padded to three digits. Written as .6, the 6 ms here would be read back as
    // 600 ms.
    EXPECT_EQ(isoTarihYaz(t), QStringLiteral("2025-01-02T03:04:05.006"));
    EXPECT_EQ(isoTarihCoz(isoTarihYaz(t)), t);
    // An invalid date is written as empty text, which the reader refuses in turn.
    EXPECT_EQ(isoTarihYaz(QDateTime()), QString());
}

TEST(GonderiKaydi, YalnizIdVeTarihOlanSatirVarsayilanlarla)
{
    const Gonderi g = Gonderi::haritadanOlustur(sqlite::Satir{
        {QStringLiteral("id"), 5}, {QStringLiteral("tarih"), QStringLiteral("2025-03-07T14:05:09.000")}});
    // Only the two given columns are set on a default shipment, so a missing column that reads as
    // something other than the member's default breaks the comparison.
    Gonderi beklenen;
    beklenen.id = 5;
    beklenen.tarih = QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9));
    EXPECT_EQ(g, beklenen);
    EXPECT_EQ(g.adet, 1);
    EXPECT_FALSE(g.iptal);
    EXPECT_FALSE(g.ucret.has_value());
    EXPECT_TRUE(g.gonderen.unvan.isEmpty());
    // QString's == takes null and empty as equal, so the comparison above cannot tell them apart;
    // a missing text must be empty but not null.
    EXPECT_FALSE(g.gonderen.unvan.isNull());
}

TEST(GonderiKaydi, NullVeYanlisTurlerVarsayilanaDuser)
{
    // An invalid QVariant stands for NULL in the row.
    const QVariant bos;
    const sqlite::Satir satir{
        {QStringLiteral("id"), QStringLiteral("yedi")},
        {QStringLiteral("tarih"), QStringLiteral("2025-03-07T14:05:09.123456")},
        {QStringLiteral("sube"), bos},
        {QStringLiteral("gonderen_unvan"), QByteArray("\x01\x02")},
        {QStringLiteral("gonderen_telefon"), QVariant::fromValue<qint64>(5321112233)},
        {QStringLiteral("adet"), QStringLiteral("çok")},
        {QStringLiteral("ucret"), QStringLiteral("bedava")},
        {QStringLiteral("masraf"), 40},
        {QStringLiteral("iptal"), 2},
        {QStringLiteral("iptal_tarih"), QStringLiteral("geçen hafta")},
        {QStringLiteral("iptal_neden"), bos},
        {QStringLiteral("duzeltme"), bos},
    };
    // A bad value costs only its own field. A number in a text column becomes its digits, the
    // whole number 40 is taken as 40.0, a 2 counts as true, and an unreadable cancellation date is
    // left out without an error.
    const Gonderi g = Gonderi::haritadanOlustur(satir);
    EXPECT_FALSE(g.id.has_value());
    EXPECT_EQ(g.tarih, QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9, 123)));
    EXPECT_EQ(g.sube, QString());
    EXPECT_EQ(g.gonderen.unvan, QString());
    EXPECT_EQ(g.gonderen.telefon, QStringLiteral("5321112233"));
    EXPECT_EQ(g.adet, 1);
    EXPECT_EQ(g.ucret, std::nullopt);
    EXPECT_EQ(g.masraf, 40.0);
    EXPECT_TRUE(g.iptal);
    EXPECT_EQ(g.iptalTarih, std::nullopt);
    EXPECT_EQ(g.iptalNeden, QString());
    EXPECT_EQ(g.alici.vergiNo, QString());
}

TEST(GonderiKaydi, GecersizTarihBicimHatasiVerir)
{
    // The shipment's own date has no default, unlike the other columns: NULL, empty text, an
    // impossible day and a blob all throw, and the message names the column.
    for (const QVariant& tarih : {QVariant(), QVariant(QStringLiteral("")),
                                  QVariant(QStringLiteral("2025-02-30")), QVariant(QByteArray("2025"))}) {
        try {
            Gonderi::haritadanOlustur(
                sqlite::Satir{{QStringLiteral("id"), 1}, {QStringLiteral("tarih"), tarih}});
            ADD_FAILURE() << "okunmamalıydı";
        } catch (const KayitBicimHatasi& h) {
            EXPECT_THAT(std::string(h.what()), ::testing::HasSubstr("\"tarih\" sütunundaki"));
        }
    }
}

TEST(GonderiKaydi, IptalTarihiVeDuzeltmeKaydi)
{
    // A bare day reads as midnight. The cancellation date alone does not mark the shipment
    // cancelled; that comes from its own column. Of the three correction lines the middle one is
    // dropped, and the other two keep their order.
    const Gonderi g = Gonderi::haritadanOlustur(sqlite::Satir{
        {QStringLiteral("tarih"), QStringLiteral("2025-03-07")},
        {QStringLiteral("iptal_tarih"), QStringLiteral("2025-03-08T09:00:00.000")},
        {QStringLiteral("duzeltme"),
         QStringLiteral("07.03.2025 Adet: 1 → 2\n07.03.2025 · Masraf: 50 TL\n08.03.2025 Ücret: 100 → 120")}});
    EXPECT_EQ(g.iptalTarih, QDateTime(QDate(2025, 3, 8), QTime(9, 0)));
    EXPECT_FALSE(g.iptal);
    EXPECT_EQ(g.duzeltme, QStringLiteral("07.03.2025 Adet: 1 → 2\n08.03.2025 Ücret: 100 → 120"));
    EXPECT_EQ(duzeltmeKaydiniTemizle(QString()), QString());
}

TEST(GonderiKaydi, SutunHaritasiSirasiVeGeriOkuma)
{
    Gonderi g = ornekGonderi();
    // An unset fee keeps its column and is written as NULL, so the column list below still ends
    // with it.
    g.masraf = std::nullopt;
    const sqlite::Satir satir = g.satiraCevir();
    EXPECT_EQ(
        satir.sutunlar(),
        QString("tarih sube duzenleyen duzenleyen_telefon gonderen_unvan gonderen_adres gonderen_telefon "
                "gonderen_vergi_no alici_unvan alici_adres alici_telefon adet kargo_cinsi en boy yuks kg "
                "arac_bilgisi ucret masraf")
            .split(QLatin1Char(' ')));
    EXPECT_EQ(satir.deger(QStringLiteral("tarih")).toString(), QStringLiteral("2025-03-07T14:05:09.250"));
    EXPECT_TRUE(satir.deger(QStringLiteral("masraf")).isNull());
    EXPECT_EQ(satir.deger(QStringLiteral("ucret")).toDouble(), 1250.0);

    // Written through the database and read back, the shipment is the same (its id aside).
    GeciciVeritabani vt;
    const qint64 id = vt.ac().veritabani().ekle(QStringLiteral("gonderiler"), satir);
    const Gonderi okunan = Gonderi::haritadanOlustur(
        vt.servis->veritabani().sorgula(QStringLiteral("SELECT * FROM gonderiler")).first());
    Gonderi beklenen = g.idIleKopyala(id);
    // The column map has no column for the recipient's tax number, so it is lost on the way
    // through the database and must be cleared before comparing.
    beklenen.alici.vergiNo = QString();
    EXPECT_EQ(okunan, beklenen);
}

TEST(GonderiKaydi, AramaMetni)
{
    Gonderi g = ornekGonderi();
    // Letters are lower-cased and Turkish ones reduced to plain ones. Phones appear twice, as
    // typed and again at the end as bare digits, so 0532 111 22 33 is also found as 05321112233.
    EXPECT_EQ(g.aramaMetni(),
              QStringLiteral("ozel kargo esenler istanbul 0532 111 22 33 sahin gida kahramanmaras 0555 "
                             "444 55 66 koli 34 abc 123 ayse 05321112233 05554445566"));
    g.gonderen.telefon = QStringLiteral("yok");
    g.alici.telefon = QString();
    // Neither phone has digits now, but the space before each digit part stays, hence the two at
    // the end.
    EXPECT_TRUE(g.aramaMetni().endsWith(QStringLiteral("ayse  ")));
}

TEST(GonderiKaydi, IdIleKopyalaDenemeyiKaldirir)
{
    Gonderi g = ornekGonderi();
    g.deneme = true;
    const Gonderi k = g.idIleKopyala(42);
    EXPECT_EQ(k.id, 42);
    EXPECT_FALSE(k.deneme);
    // Undoing the two expected changes must give the original back, which shows that the copy
    // altered nothing else.
    Gonderi geriAlinan = k;
    geriAlinan.id = std::nullopt;
    geriAlinan.deneme = true;
    EXPECT_EQ(geriAlinan, g);
}

TEST(KisiKaydiOkuma, NullSayaclarSifirMetinlerBos)
{
    const QVariant bos;
    const KisiKaydi k =
        KisiKaydi::satirdanOlustur(sqlite::Satir{{QStringLiteral("id"), 3},
                                                 {QStringLiteral("unvan"), QStringLiteral("ÖZEL")},
                                                 {QStringLiteral("adres"), bos},
                                                 {QStringLiteral("gonderen_sayisi"), bos},
                                                 {QStringLiteral("alici_sayisi"), QStringLiteral("x")}});
    EXPECT_EQ(k, (KisiKaydi{3, Kisi{QStringLiteral("ÖZEL"), {}, {}, {}}, 0, 0}));
    // A person needs an id: without one the row throws, while a shipment row is read with its id
    // left unset.
    EXPECT_THROW(KisiKaydi::satirdanOlustur(sqlite::Satir{{QStringLiteral("unvan"), QStringLiteral("A")}}),
                 KayitBicimHatasi);
}

TEST(KisiKaydiOkuma, SutunHaritasiKirpilmisVeAnahtarli)
{
    const Kisi k{QStringLiteral("  İpek Kumaş Ltd. "),
                 QStringLiteral(" Bursa "),
                 QStringLiteral(" +90 (532) 111-22-33 "),
                 {}};
    // The phone is trimmed but otherwise kept as typed; its digits go to a column of their own,
    // country code included. The key also loses the full stop of "Ltd.", and the search text joins
    // name and address without the phone.
    const sqlite::Satir s = k.satiraCevir();
    EXPECT_EQ(s, (sqlite::Satir{{QStringLiteral("unvan"), QStringLiteral("İpek Kumaş Ltd.")},
                                {QStringLiteral("unvan_anahtar"), QStringLiteral("ipek kumas ltd")},
                                {QStringLiteral("adres"), QStringLiteral("Bursa")},
                                {QStringLiteral("telefon"), QStringLiteral("+90 (532) 111-22-33")},
                                {QStringLiteral("telefon_rakam"), QStringLiteral("905321112233")},
                                {QStringLiteral("vergi_no"), QStringLiteral("")},
                                {QStringLiteral("arama"), QStringLiteral("ipek kumas ltd bursa")}}));
    EXPECT_EQ(rakamlariAyikla(QStringLiteral("telefon yok")), QString());
    // A name of blanks alone counts as empty, even with an address filled in.
    EXPECT_TRUE((Kisi{QStringLiteral(" \t "), QStringLiteral("adres"), {}, {}}.bosMu()));
}
