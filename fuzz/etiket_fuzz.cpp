// libFuzzer target for the readers of stored label designs and printer profiles and for printer
// recognition: any input must read without a crash, and what is read must lie in its ranges and
// read back to itself.
#include "core/yazi_tipi_kimlikleri.h"
#include "labels/etiket_tasarimi.h"
#include "labels/printer/yazici_profili.h"
#include "labels/printer/yazici_tahmini.h"
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace nuvelo;

namespace {

void gerekli(bool kosul, const char* ne)
{
    if (!kosul) {
        std::fprintf(stderr, "ihlal: %s\n", ne);
        std::abort();
    }
}

bool aralikta(double d, double alt, double ust)
{
    return std::isfinite(d) && d >= alt && d <= ust;
}

bool temizMetin(const QString& m, int sinir)
{
    return m.size() <= sinir && !m.contains(u'\r') && !m.contains(u'\n') && m == m.trimmed() &&
           !(!m.isEmpty() && m.back().isHighSurrogate() && m.size() == sinir);
}

void tasarimiDenetle(const EtiketTasarimi& t)
{
    gerekli(!t.sablon.isEmpty(), "sablon bos");
    gerekli(yaziTipiVarMi(t.aile), "aile katalogda yok");
    gerekli(t.vurguAilesi.isEmpty() || yaziTipiVarMi(t.vurguAilesi), "vurguAilesi katalogda yok");
    for (double d : {t.yaziOlcegi, t.subeOlcegi, t.kisiOlcegi, t.varisOlcegi})
        gerekli(aralikta(d, 0.6, 1.6), "yazi olcegi araligi");
    gerekli(aralikta(t.adetOlcegi, 0.6, 1.2), "adetOlcegi araligi");
    gerekli(aralikta(t.harfAraligiOlcegi, 0.0, 3.0), "harfAraligiOlcegi araligi");
    gerekli(aralikta(t.disCerceveMm, 0.0, 5.0), "disCerceveMm araligi");
    gerekli(aralikta(t.icCizgiMm, 0.2, 1.6), "icCizgiMm araligi");
    for (double d : {t.baslikYukOlcegi, t.kisiYukOlcegi, t.varisYukOlcegi})
        gerekli(aralikta(d, 0.6, 1.5), "yukseklik olcegi araligi");
    gerekli(aralikta(t.barkodYukOlcegi, 0.6, 3.0), "barkodYukOlcegi araligi");
    gerekli(temizMetin(t.markaYazisi, markaYazisiSiniri), "markaYazisi");
    gerekli(temizMetin(t.gondericiAdi, bolumAdiSiniri), "gondericiAdi");
    gerekli(temizMetin(t.aliciAdi, bolumAdiSiniri), "aliciAdi");
    gerekli(temizMetin(t.varisAdi, bolumAdiSiniri), "varisAdi");
    gerekli(temizMetin(t.altYazi, altYaziSiniri), "altYazi");

    const QString metin = t.jsonMetni();
    const auto geri = EtiketTasarimi::jsondanCoz(metin);
    gerekli(geri.has_value(), "yazilan tasarim okunamadi");
    gerekli(*geri == t && geri->karma() == t.karma(), "tasarim gidis-donus");
    gerekli(geri->jsonMetni() == metin, "tasarim metni kararli degil");
    gerekli(t.normallestir() == t, "normallestir sabit noktada degil");
}

void profiliDenetle(const YaziciProfili& p)
{
    gerekli(p.dpi == 203 || p.dpi == 300, "dpi");
    gerekli(p.koyuluk >= 0 && p.koyuluk <= 100, "koyuluk");
    gerekli(aralikta(p.solOfsetMm, -15.0, 15.0) && aralikta(p.ustOfsetMm, -15.0, 15.0), "ofset");
    const auto geri = YaziciProfili::jsondanCoz(p.jsonMetni());
    gerekli(geri.has_value() && *geri == p && geri->karma() == p.karma(), "profil gidis-donus");
}

void tahminiDenetle(const YaziciTahmini& t)
{
    gerekli(!t.mesaj.isEmpty(), "mesaj bos");
    gerekli(!t.dpi || *t.dpi == 203 || *t.dpi == 300, "tahmin dpi");
    gerekli(t.dpi.has_value() == (t.dil != TanimaDili::surucu), "dpi ancak komut dilinde");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boy)
{
    const auto* karakterler = reinterpret_cast<const char*>(veri);
    const QString metin = QString::fromUtf8(karakterler, static_cast<qsizetype>(boy));

    if (const auto t = EtiketTasarimi::jsondanCoz(metin))
        tasarimiDenetle(*t);
    if (const auto p = YaziciProfili::jsondanCoz(metin))
        profiliDenetle(*p);

    // Any decoded JSON value may reach the map readers (a design file's `tasarim`, for example).
    const auto json = nlohmann::ordered_json::parse(karakterler, karakterler + boy, nullptr, false);
    if (!json.is_discarded()) {
        tasarimiDenetle(EtiketTasarimi::haritadanOlustur(json));
        profiliDenetle(YaziciProfili::haritadanOlustur(json));
    }

    // Printer name, driver name and reported resolution from one input: "ad|surucu|dpi".
    const QStringList parcalar = metin.split(u'|');
    std::optional<QString> surucu;
    std::optional<int> dpi;
    if (parcalar.size() > 1)
        surucu = parcalar.at(1);
    if (parcalar.size() > 2)
        dpi = parcalar.at(2).toInt();
    tahminiDenetle(yaziciTahminEt(parcalar.at(0), surucu, dpi));

    // Raw UTF-16, lone surrogates included, for the text limits of the editor's fields.
    if (boy >= 1) {
        const int sinir = veri[0] % 64;
        const QString ham(reinterpret_cast<const QChar*>(veri + 1), static_cast<qsizetype>((boy - 1) / 2));
        const QString temiz = metniTemizle(ham, sinir);
        gerekli(temiz.size() <= sinir, "metniTemizle siniri");
        gerekli(!temiz.contains(u'\r') && !temiz.contains(u'\n'), "metniTemizle satir sonu");
    }
    return 0;
}
