// The preset catalogue: names, descriptions and designs here, the layout trees from the table
// resource, matched preset by preset in the same order.
#include "labels/designed/hazir_etiket_ayari.h"

#include "labels/designed/yerlesim_agaci_okuyucu.h"
#include "labels/etiket_ayarlari.h"

#include <QFile>

namespace nuvelo {

namespace {

// Builds the preset catalogue once, on first use, and answers lookups from it. katalogKur pairs
// the rows written here with the layout trees parsed from an embedded text resource, by position,
// and throws as soon as the two disagree. hazirTasarim supplies the common base of nearly all the
// designs, with the options laid over it. etkinTasarimCoz then uses the catalogue to decide
// whether a stored design may be used or the first preset takes its place, so the order of the
// rows matters beyond display.
struct KatalogSatiri
{
    const char* id;
    const char* ad;
    const char* aciklama;
    bool oneCikan;
    EtiketTasarimi tasarim;
};

constexpr auto sol = TasarimHiza::sol;
constexpr auto orta = TasarimHiza::orta;
constexpr auto sag = TasarimHiza::sag;

// Lets a row name its emphasis family next to designated options in a single expression. The
// family is written last, so it replaces one already present in the options passed in.
HazirTasarimSecenekleri vurgulu(const char* vurguAilesi, HazirTasarimSecenekleri s = {})
{
    s.vurguAilesi = QString::fromUtf8(vurguAilesi);
    return s;
}

// The one preset not built from the preset base: today's label keeps the classic sender title.
EtiketTasarimi klasikTasarim()
{
    // Starting from a bare EtiketTasarimi keeps that type's own sender title, which hazirTasarim
    // would overwrite. The barcode therefore has to be switched off here as well.
    EtiketTasarimi t;
    t.sablon = QStringLiteral("y-klasik");
    t.barkodGoster = false;
    t.adetZemini = AdetZemini::cerceve;
    return t;
}

// The options are given by position: branch, person and destination alignment, destination style,
// count background, emphasis family. The emphasis family repeats the body family, so the
// destination and count do not stand out by typeface.
EtiketTasarimi eskiTabloIki()
{
    EtiketTasarimi t =
        hazirTasarim(QStringLiteral("y-tablo-iki"), QStringLiteral("arimo"),
                     {orta, orta, orta, VarisStili::sade, AdetZemini::sade, QStringLiteral("arimo")});
    // hazirTasarim takes none of these three from the options, so they are set on the finished
    // design.
    t.buyukHarf = true;
    t.varisAdi = QStringLiteral("VARIŞ OFİS");
    t.kalinlikBaslik = YaziKalinligi::normal;
    return t;
}

// Differs from the two-column table in more than alignment: both the value and the emphasis
// weights are forced to bold, and the destination title stays at its default.
EtiketTasarimi eskiTabloDort()
{
    EtiketTasarimi t =
        hazirTasarim(QStringLiteral("y-tablo-dort"), QStringLiteral("carlito"),
                     {sol, sol, sol, VarisStili::sade, AdetZemini::sade, QStringLiteral("carlito")});
    t.buyukHarf = true;
    t.kalinlikDeger = YaziKalinligi::kalin;
    t.kalinlikVurgu = YaziKalinligi::kalin;
    return t;
}

// Rows must follow the order of the trees in the resource, and a new preset needs an entry in both
// at the same position. The classic preset has to stay first because etkinTasarimCoz falls back to
// the front row. A preset's id appears twice, as the row's id and as the design's sablon. Only the
// first is compared with the resource, so keep them equal: the second is what hazirAyarBul is
// later asked for.
std::vector<KatalogSatiri> katalogSatirlari()
{
    // Converts the literals as UTF-8 and forwards to hazirTasarim; leaving out the options gives
    // the defaults of HazirTasarimSecenekleri.
    const auto t = [](const char* id, const char* aile, const HazirTasarimSecenekleri& s = {}) {
        return hazirTasarim(QString::fromUtf8(id), QString::fromUtf8(aile), s);
    };
    using VS = VarisStili;
    using AZ = AdetZemini;
    return {
        {"y-klasik", "Klasik", "Bugünkü etiket: şube başlığı, dikey şeritler, siyah varış bandı", false,
         klasikTasarim()},
        {"y-ust-bant", "Üst Bant", "Varış hemen altta siyah bant; adet sağ köşede", true,
         t("y-ust-bant", "barlow-kosul")},
        {"y-orta-bant", "Orta Bant", "Eğik yazı; alıcı üstte, varış ortada bant", true,
         t("y-orta-bant", "barlow-kosul-italik", {.subeHiza = sag})},
        {"y-cerceveli", "Çerçeveli Varış", "Siyah bant yok, kalın çerçeve; az mürekkep", true,
         t("y-cerceveli", "fira-kosul",
           vurgulu("barlow-kosul", {.varisStili = VS::cerceve, .adetZemini = AZ::cerceve}))},
        {"y-yeni-tablo", "Yeni Tablo", "Tablo düzeni; başlıklar solda, varış siyah bantta", true,
         t("y-yeni-tablo", "pt-dar")},
        {"y-adet-sutunu", "Adet Sütunu", "Sağda dev adet rakamı", true,
         t("y-adet-sutunu", "barlow-yari", vurgulu("barlow-kosul"))},
        {"y-seritli", "Şeritli", "Soldaki dikey bölüm adları", true, t("y-seritli", "barlow-kosul")},
        {"y-fis-tipi", "Fiş Tipi", "Düz çizgiler, siyah adet kutusu", true,
         t("y-fis-tipi", "barlow-kosul", {.adetZemini = AZ::siyah})},
        {"y-afis", "Afiş", "Anton harfi; alıcı ve telefon çok büyük", true,
         t("y-afis", "anton", {.kisiHiza = orta, .varisHiza = orta})},
        {"y-ince-uzun", "İnce Uzun", "Bebas Neue; üst ve alt kalın çizgi", true,
         t("y-ince-uzun", "bebas", {.varisStili = VS::sade})},
        {"y-kose-bilgi", "Köşe Bilgi", "Ayrı kutular: çıkış, adet, alıcı", true,
         t("y-kose-bilgi", "fira-kosul", vurgulu("barlow-kosul", {.adetZemini = AZ::cerceve}))},
        {"y-rota", "Rota", "Çıkış kutusu üstte, altında varış", true,
         t("y-rota", "barlow-yari", vurgulu("barlow-kosul"))},
        {"y-muhur", "Mühür", "Çift çerçeve, siyah dolgu yok, ortalı; resmî evrak havası", true,
         t("y-muhur", "pt-serif", vurgulu("bebas", {orta, orta, orta, VS::cerceve, AZ::cerceve}))},
        {"y-daktilo", "Daktilo", "Çerçevesiz irsaliye formu, daktilo yazısı; varış en altta", true,
         t("y-daktilo", "plex-mono", vurgulu("barlow-kosul", {.adetZemini = AZ::sade}))},
        {"y-ters-baslik", "Ters Başlık", "Üstte siyah şerit, çerçeveli varış, solda siyah adet", true,
         t("y-ters-baslik", "barlow-yari",
           vurgulu("barlow-kosul", {.varisStili = VS::cerceve, .adetZemini = AZ::siyah}))},
        {"y-kara-ray", "Kara Ray", "Solda siyah ray, çerçevesiz; varış bandı rayı keser", true,
         t("y-kara-ray", "lato", vurgulu("barlow-kosul"))},
        {"y-manset", "Manşet", "Gazete başlığı: çift çizgi, tırnaklı yazı, üç sütun", true,
         t("y-manset", "pt-serif", vurgulu("anton", {.kisiHiza = orta, .varisHiza = orta}))},
        {"y-kosebent", "Köşebent", "Çerçeve yerine köşe işaretleri; ferah ve ortalı", true,
         t("y-kosebent", "fira-kosul", vurgulu("barlow-kosul", {orta, orta, orta, VS::bant, AZ::cerceve}))},
        {"y-bayrak", "Bayrak", "Sağ üstte büyük siyah adet bloğu; solda çıkış ve firma", true,
         t("y-bayrak", "barlow-yari", vurgulu("barlow-kosul", {.adetZemini = AZ::siyah}))},
        {"y-ikiye-bolunmus", "İkiye Bölünmüş", "Solda dar sütun (gönderen, çıkış, adet), sağda alıcı", true,
         t("y-ikiye-bolunmus", "fira-kosul", vurgulu("barlow-kosul"))},
        {"y-negatif-tel", "Negatif Telefon", "Alıcı telefonu siyah şeritte beyaz; varış çerçevede", true,
         t("y-negatif-tel", "pt-dar", vurgulu("bebas", {.varisStili = VS::cerceve}))},
        {"y-bant-ici-adet", "Bant İçi Adet", "Varış bandının üst şeridinde beyaz adet kutusu", true,
         t("y-bant-ici-adet", "barlow-kosul", vurgulu("barlow-kosul"))},
        {"y-kalin-ince", "Kalın-İnce Çerçeve", "Dışta kalın, içinde ince ikinci çerçeve", true,
         t("y-kalin-ince", "lato", vurgulu("barlow-kosul"))},
        {"y-taban", "Taban", "Varış en altta bant; üstte ortalı alıcı", true,
         t("y-taban", "barlow-yari", vurgulu("barlow-kosul", {.kisiHiza = orta, .adetZemini = AZ::cerceve}))},
        {"y-dar-sutun", "Dar Sütun", "Sağ dar sütunda adet ve çıkış; solda alıcı ve gönderen", true,
         t("y-dar-sutun", "fira-kosul", vurgulu("barlow-kosul", {.adetZemini = AZ::cerceve}))},
        {"y-minimal", "Minimal", "Dış çerçeve yok, birkaç çizgi; varış çerçevede", true,
         t("y-minimal", "barlow-yari", vurgulu("barlow-kosul", {.varisStili = VS::cerceve}))},
        {"y-cizgili-orta", "Çizgili Orta", "Üst ve alt kalın çizgi; ortalı, siyah dolgu yok", true,
         t("y-cizgili-orta", "lato", vurgulu("bebas", {orta, orta, orta, VS::cerceve, AZ::cerceve}))},
        {"y-sag-ray", "Sağ Ray", "Sağda siyah ray ve dikey bölüm adları", true,
         t("y-sag-ray", "barlow-kosul-italik", vurgulu("barlow-kosul-italik"))},
        {"y-tablo-iki", "Eski Tablo (iki sütun)",
         "Word’deki eski peron etiketi: başlıklar solda, değerler ortalı", false, eskiTabloIki()},
        {"y-tablo-dort", "Eski Tablo (dört sütun)",
         "Word’deki eski peron etiketi: başlıklar sağa yaslı, ÇIKIŞ OFİS hücresi", false, eskiTabloDort()},
        {"y-kurumsal", "Kurumsal", "Ortalı Lato; resmî evrak havası", true,
         t("y-kurumsal", "lato", vurgulu("barlow-kosul", {.kisiHiza = orta, .varisHiza = orta}))},
    };
}

QString tabloMetni()
{
    QFile dosya(QStringLiteral(":/etiket/hazir_etiketler.txt"));
    if (!dosya.open(QIODevice::ReadOnly))
        throw YerlesimTablosuHatasi(0, QString(), QStringLiteral("tablo kaynağı programda yok"));
    return QString::fromUtf8(dosya.readAll());
}

std::vector<HazirEtiketAyari> katalogKur()
{
    const std::vector<YerlesimTablosuKaydi> agaclar = yerlesimTablosunuOku(tabloMetni());
    const std::vector<KatalogSatiri> satirlar = katalogSatirlari();
    // Checked before the loop because both lists are read with one index; a missing tree would
    // otherwise send it past the end of the shorter list.
    if (agaclar.size() != satirlar.size())
        throw YerlesimTablosuHatasi(agaclar.back().satirNo, agaclar.back().kimlik,
                                    QStringLiteral("%1 ağaç var, %2 hazır ayar bekleniyordu")
                                        .arg(agaclar.size())
                                        .arg(satirlar.size()));
    std::vector<HazirEtiketAyari> ayarlar;
    ayarlar.reserve(satirlar.size());
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        const KatalogSatiri& s = satirlar[i];
        const YerlesimTablosuKaydi& a = agaclar[i];
        const QString id = QString::fromUtf8(s.id);
        const QString ad = QString::fromUtf8(s.ad);
        // Equal counts do not prove equal order. If two neighbouring trees were swapped, the first
        // of them would stop here, naming its line in the table and the id and name expected,
        // rather than giving a preset another one's layout.
        if (a.kimlik != id || a.ad != ad)
            throw YerlesimTablosuHatasi(a.satirNo, a.kimlik,
                                        QStringLiteral("\"%1\" (\"%2\") bekleniyordu").arg(id, ad));
        ayarlar.push_back({id, ad, QString::fromUtf8(s.aciklama), a.yerlesim, s.tasarim, s.oneCikan});
    }
    return ayarlar;
}

} // namespace

// Fields not set here keep the defaults of EtiketTasarimi. The barcode is off and the sender title
// fixed whatever the options say; a preset that wants otherwise has to change the returned design,
// as the two old tables do for other fields.
EtiketTasarimi hazirTasarim(const QString& id, const QString& aile, const HazirTasarimSecenekleri& secenekler)
{
    EtiketTasarimi t;
    t.sablon = id;
    t.aile = aile;
    t.barkodGoster = false;
    t.gondericiAdi = QStringLiteral("GÖNDEREN");
    t.subeHiza = secenekler.subeHiza;
    t.kisiHiza = secenekler.kisiHiza;
    t.varisHiza = secenekler.varisHiza;
    t.varisStili = secenekler.varisStili;
    t.adetZemini = secenekler.adetZemini;
    t.vurguAilesi = secenekler.vurguAilesi;
    return t;
}

// The local static is built by the first caller, and C++ makes other threads wait for it. If
// katalogKur throws, nothing is kept and the next call tries again. The reference stays valid
// until the program shuts down, so callers may hold on to it.
const std::vector<HazirEtiketAyari>& hazirAyarlar()
{
    static const std::vector<HazirEtiketAyari> katalog = katalogKur();
    return katalog;
}

// Compares ids exactly, including case, and returns a pointer into the shared catalogue, which the
// caller must not delete. The result is null for an unknown or empty id, as no row has an empty
// one.
const HazirEtiketAyari* hazirAyarBul(const QString& id)
{
    for (const HazirEtiketAyari& a : hazirAyarlar())
        if (a.id == id)
            return &a;
    return nullptr;
}

// Swaps the whole design, not just the preset id. A design whose sablon is "y-yok", which no row
// has, comes back as the classic one, and its own family, alignments and titles are gone. A known
// id returns the design untouched, including any changes made to the preset.
EtiketTasarimi etkinTasarimCoz(const EtiketTasarimi& tasarim)
{
    return hazirAyarBul(tasarim.sablon) ? tasarim : hazirAyarlar().front().tasarim;
}

// Reads the design from the settings on each call, so nothing is cached here and a changed setting
// takes effect at the next call.
EtiketTasarimi etkinTasarimCoz(const Ayarlar& ayarlar)
{
    return etkinTasarimCoz(etiketTasarimiYeniOku(ayarlar));
}

} // namespace nuvelo
