// Font table, loading of the font files once per process and width measurement.
#include "core/yazi_tipi_katalogu.h"

#include "platform/bellek_iadesi.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <exception>

namespace nuvelo {

namespace {

// Builds one table row. `agirliklar` holds the weights of normal, kalin and siyah in that order.
// Without `kalinItalik` the optional file stays empty, and that emptiness is what dosya, agirlik
// and italikMi test for their fallback.
YaziTipiTanimi tanim(const char* kimlik, const char* ad, const char* aciklama, const char* aile,
                     const char* normal, const char* kalin, const char* siyah, std::array<int, 3> agirliklar,
                     bool italik = false, const char* kalinItalik = nullptr)
{
    const auto yol = [](const char* dosya) { return QStringLiteral("fonts/") + QString::fromUtf8(dosya); };
    YaziTipiTanimi t;
    t.kimlik = QString::fromUtf8(kimlik);
    t.ad = QString::fromUtf8(ad);
    t.aciklama = QString::fromUtf8(aciklama);
    t.aile = QString::fromUtf8(aile);
    t.normalDosya = yol(normal);
    t.kalinDosya = yol(kalin);
    t.siyahDosya = yol(siyah);
    t.agirliklar = agirliklar;
    t.italik = italik;
    if (kalinItalik)
        t.kalinItalikDosya = yol(kalinItalik);
    return t;
}

} // namespace

QString yaziTipiAdi(YaziTipi tip)
{
    switch (tip) {
    case YaziTipi::normal:
        return QStringLiteral("normal");
    case YaziTipi::kalin:
        return QStringLiteral("kalin");
    case YaziTipi::siyah:
        return QStringLiteral("siyah");
    case YaziTipi::kalinItalik:
        return QStringLiteral("kalinItalik");
    }
    return {};
}

QString yaziTipiMetni(YaziTipi tip)
{
    return QStringLiteral("YaziTipi.") + yaziTipiAdi(tip);
}

// A family without a bold italic file answers with its siyah file: for "lato" kalinItalik gives
// Lato-Black.ttf, for "carlito" it gives Carlito-BoldItalic.ttf.
QString YaziTipiTanimi::dosya(YaziTipi tip) const
{
    switch (tip) {
    case YaziTipi::normal:
        return normalDosya;
    case YaziTipi::kalin:
        return kalinDosya;
    case YaziTipi::siyah:
        return siyahDosya;
    case YaziTipi::kalinItalik:
        return kalinItalikDosya.value_or(siyahDosya);
    }
    return normalDosya;
}

// Must follow the same fallback as dosya, so that the weight asked for belongs to the file chosen:
// 900 for kalinItalik of "lato", 700 for that of "carlito".
int YaziTipiTanimi::agirlik(YaziTipi tip) const
{
    switch (tip) {
    case YaziTipi::normal:
        return agirliklar[0];
    case YaziTipi::kalin:
        return agirliklar[1];
    case YaziTipi::siyah:
        return agirliklar[2];
    case YaziTipi::kalinItalik:
        return kalinItalikDosya ? agirliklar[1] : agirliklar[2];
    }
    return agirliklar[0];
}

bool YaziTipiTanimi::italikMi(YaziTipi tip) const
{
    // A kalinItalik that fell back to the siyah file is slanted only if the whole family is;
    // asking for italic on an upright face could make Qt slant it artificially.
    return italik || (tip == YaziTipi::kalinItalik && kalinItalikDosya.has_value());
}

const std::vector<YaziTipiTanimi>& yaziTipiTanimlari()
{
    // Built once and not changed afterwards, so references and pointers to its rows hold until the
    // process ends; the catalogue keeps such pointers. The order matters: yaziTipiBul falls back
    // to the first row, and files are registered in this order.
    static const std::vector<YaziTipiTanimi> tablo{
        tanim("barlow-kosul-italik", "Barlow Condensed İtalik", "Dar ve eğik; Nuvelo'ın klasik görünümü",
              "Barlow Condensed", "BarlowCondensed-Italic.ttf", "BarlowCondensed-SemiBoldItalic.ttf",
              "BarlowCondensed-ExtraBoldItalic.ttf", {400, 600, 800}, true),
        tanim("barlow-kosul", "Barlow Condensed", "Dar ve dik; aynı ailenin eğimsiz hali", "Barlow Condensed",
              "BarlowCondensed-Regular.ttf", "BarlowCondensed-SemiBold.ttf", "BarlowCondensed-ExtraBold.ttf",
              {400, 600, 800}),
        tanim("barlow-yari", "Barlow Semi Condensed", "Biraz daha geniş; uzun adlarda rahat okunur",
              "Barlow Semi Condensed", "BarlowSemiCondensed-Regular.ttf", "BarlowSemiCondensed-SemiBold.ttf",
              "BarlowSemiCondensed-ExtraBold.ttf", {400, 600, 800}),
        tanim("fira-kosul", "Fira Sans Condensed", "Ekran ve etiket için tasarlanmış, açık harfler",
              "Fira Sans Condensed", "FiraSansCondensed-Regular.ttf", "FiraSansCondensed-SemiBold.ttf",
              "FiraSansCondensed-ExtraBold.ttf", {400, 600, 800}),
        tanim("arimo", "Arimo", "Arial ile aynı ölçüde; Word'deki eski etiketlerin yazısı", "Arimo",
              "Arimo-Regular.ttf", "Arimo-Bold.ttf", "Arimo-Bold.ttf", {400, 700, 700}),
        tanim("carlito", "Carlito", "Calibri ile aynı ölçüde; kalın-eğik başlıklarıyla", "Carlito",
              "Carlito-Regular.ttf", "Carlito-Bold.ttf", "Carlito-Bold.ttf", {400, 700, 700}, false,
              "Carlito-BoldItalic.ttf"),
        tanim("lato", "Lato", "Yuvarlak hatlı, kurumsal ve geniş", "Lato", "Lato-Regular.ttf",
              "Lato-Bold.ttf", "Lato-Black.ttf", {400, 700, 900}),
        tanim("plex-mono", "IBM Plex Mono", "Daktilo görünümü; teknik, sayılar hizalı", "IBM Plex Mono",
              "IBMPlexMono-Regular.ttf", "IBMPlexMono-SemiBold.ttf", "IBMPlexMono-Bold.ttf", {400, 600, 700}),
        tanim("pt-serif", "PT Serif", "Tırnaklı, geleneksel evrak görünümü", "PT Serif",
              "PT_Serif-Web-Regular.ttf", "PT_Serif-Web-Bold.ttf", "PT_Serif-Web-Bold.ttf", {400, 700, 700}),
        tanim("pt-dar", "PT Sans Narrow", "Çok dar; uzun adresleri büyük harfle sığdırır", "PT Sans Narrow",
              "PT_Sans-Narrow-Web-Regular.ttf", "PT_Sans-Narrow-Web-Bold.ttf", "PT_Sans-Narrow-Web-Bold.ttf",
              {400, 700, 700}),
        tanim("anton", "Anton", "Afiş harfi; çok kalın ve uzaktan okunur", "Anton", "Anton-Regular.ttf",
              "Anton-Regular.ttf", "Anton-Regular.ttf", {400, 400, 400}),
        tanim("bebas", "Bebas Neue", "İnce, uzun, yalnızca büyük harf görünümlü", "Bebas Neue",
              "BebasNeue-Regular.ttf", "BebasNeue-Regular.ttf", "BebasNeue-Regular.ttf", {400, 400, 400}),
    };
    return tablo;
}

const YaziTipiTanimi& yaziTipiBul(const QString& kimlik)
{
    const auto& tablo = yaziTipiTanimlari();
    for (const auto& t : tablo)
        if (t.kimlik == kimlik)
            return t;
    // An unknown or outdated id gets the first row, so the caller always has a usable definition.
    return tablo.front();
}

YaziTipiYuklemeHatasi::YaziTipiYuklemeHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString())
{
}

// Sets up a font that draws as OlcumYaziTipi measures. Measured widths are plain sums of single
// advances, so hinting and kerning, which would move glyphs, are turned off.
QFont cizimYaziTipiKur(const QString& kayitliAile, const YaziTipiTanimi& t, YaziTipi tip)
{
    QFont yazi(kayitliAile);
    yazi.setFamilies({kayitliAile});
    yazi.setWeight(static_cast<QFont::Weight>(t.agirlik(tip)));
    yazi.setItalic(t.italikMi(tip));
    yazi.setHintingPreference(QFont::PreferNoHinting);
    // Without merging, a character missing from the face is not borrowed from another font, whose
    // width would differ from the missing-glyph box that the measurement counts.
    yazi.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferNoShaping));
    yazi.setKerning(false);
    return yazi;
}

// ---- measuring ----

namespace {

// Latin with its extensions, Greek, Cyrillic, the general punctuation, currency (₺), letter-like,
// number, arrow and mathematical signs, and the Latin ligature letters.
struct KarakterAraligi
{
    // Both ends belong to the range.
    char32_t bas;
    char32_t son;
};
// The position here is also the position in Tablo::araliklar. Each range must stay within 16 bits
// and clear of surrogates, because the constructor writes every character as one QChar. Together
// the four hold 1536 + 256 + 768 + 7 = 2567 characters.
constexpr KarakterAraligi olculenAraliklar[] = {
    {0x0000, 0x05FF}, {0x1E00, 0x1EFF}, {0x2000, 0x22FF}, {0xFB00, 0xFB06}};

// Control characters and line or paragraph separators count as zero width, even where the font
// would supply a box for them.
bool ilerlemesiz(char32_t k)
{
    return QChar::category(k) == QChar::Other_Control || k == QChar::LineSeparator ||
           k == QChar::ParagraphSeparator;
}

} // namespace

struct OlcumYaziTipi::Tablo
{
    double birim = 1;                            // units per em
    double eksikGlif = 0;                        // advance of the missing-glyph box
    std::vector<std::vector<quint16>> araliklar; // per range of olculenAraliklar, in font units
};

// Fills the width tables up front, so later measuring needs no raw font. The font is expected at a
// pixel size equal to its units per em, as dosyaOkuVeOlc sets it; the advances then are font units
// and `birim` is one em.
OlcumYaziTipi::OlcumYaziTipi(const QRawFont& hamYaziTipi)
{
    auto tablo = std::make_shared<Tablo>();
    // The fallback of 1 keeps the later divisions away from zero.
    tablo->birim = hamYaziTipi.pixelSize() > 0 ? hamYaziTipi.pixelSize() : 1;
    const auto ilerlemeler = [&](const QList<quint32>& glifler) {
        return hamYaziTipi.advancesForGlyphIndexes(glifler,
                                                   QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics);
    };
    // Glyph 0 is the missing-glyph box. If no advance comes back, value(0) gives a zero point
    // instead of reading past the list.
    tablo->eksikGlif = ilerlemeler({0}).value(0).x();
    // Advances are looked up once per distinct glyph: most characters of the ranges are missing.
    QHash<quint32, quint16> glifIlerlemeleri;
    for (const KarakterAraligi& aralik : olculenAraliklar) {
        QString karakterler;
        for (char32_t k = aralik.bas; k <= aralik.son; ++k)
            karakterler.append(QChar(ushort(k)));
        // One glyph index per character is expected, so index i stands for the character
        // aralik.bas + i.
        const QList<quint32> glifler = hamYaziTipi.glyphIndexesForString(karakterler);
        QList<quint32> yeniler;
        for (const quint32 g : glifler)
            if (!glifIlerlemeleri.contains(g)) {
                // Entered with 0 at once, so that a glyph repeated within the range is queued only
                // once; the loop below puts in the real advance.
                glifIlerlemeleri.insert(g, 0);
                yeniler.append(g);
            }
        const QList<QPointF> degerler = ilerlemeler(yeniler);
        // Rounded and clamped to what 16 bits hold, so a negative advance counts as 0 instead of
        // wrapping to a huge width.
        for (qsizetype i = 0; i < yeniler.size() && i < degerler.size(); ++i)
            glifIlerlemeleri[yeniler[i]] = quint16(std::clamp<long>(std::lround(degerler[i].x()), 0, 65535));
        // Starts at the missing-glyph width, which remains for characters that got no glyph index.
        std::vector<quint16> satir(aralik.son - aralik.bas + 1, quint16(tablo->eksikGlif));
        for (size_t i = 0; i < satir.size() && i < size_t(glifler.size()); ++i)
            satir[i] = glifIlerlemeleri.value(glifler[qsizetype(i)]);
        tablo->araliklar.push_back(std::move(satir));
    }
    tablo_ = std::move(tablo);
}

// Gives the advance in ems: 500 units in a font of 1000 units per em is 0.5. An object without a
// table measures 0.
double OlcumYaziTipi::birimIlerleme(char32_t k) const
{
    if (!tablo_ || ilerlemesiz(k))
        return 0;
    for (size_t i = 0; i < std::size(olculenAraliklar); ++i)
        if (k >= olculenAraliklar[i].bas && k <= olculenAraliklar[i].son)
            return tablo_->araliklar[i][k - olculenAraliklar[i].bas] / tablo_->birim;
    // Characters outside the measured ranges count as the missing-glyph box, even if the font has
    // a glyph for them.
    return tablo_->eksikGlif / tablo_->birim;
}

// Sums the advances in ems; the caller multiplies by the font size.
double OlcumYaziTipi::birimGenislik(const QString& metin) const
{
    double toplam = 0;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        char32_t k = metin[i].unicode();
        // A surrogate pair is one character and must count once. A lone surrogate is left as it is
        // and gets the missing-glyph width.
        if (QChar::isHighSurrogate(k) && i + 1 < metin.size() && metin[i + 1].isLowSurrogate()) {
            k = QChar::surrogateToUcs4(metin[i].unicode(), metin[i + 1].unicode());
            ++i;
        }
        toplam += birimIlerleme(k);
    }
    return toplam;
}

// Keeps the font at one fixed pixel size and returns the wanted size as a factor: half of
// referansPikselBoyutu gives 0.5. A size that is zero, negative or not finite gives 0.
OlcekliYaziTipi olcekliYaziTipiKur(QFont yazi, double pikselBoyut)
{
    yazi.setPixelSize(referansPikselBoyutu);
    const double olcek =
        std::isfinite(pikselBoyut) && pikselBoyut > 0 ? pikselBoyut / referansPikselBoyutu : 0;
    return OlcekliYaziTipi{yazi, olcek};
}

OlcekliYaziTipi YaziTipiAilesi::olcekliYaziTipi(YaziTipi tip, double pikselBoyut) const
{
    return olcekliYaziTipiKur(pdfYaziTipleri.at(tip), pikselBoyut);
}

const OlcumYaziTipi& YaziTipiAilesi::olcum(YaziTipi tip) const
{
    return olcumYaziTipleri.at(tip);
}

// ---- catalogue ----

YaziTipiKatalogu::YaziTipiKatalogu(std::shared_ptr<const Aileler> aileler, QString varsayilanKimlik)
    : aileler_(std::move(aileler)), varsayilanKimlik_(std::move(varsayilanKimlik))
{
    // The fallback below takes the first family, which an empty map does not have.
    if (!aileler_ || aileler_->empty())
        throw std::invalid_argument("YaziTipiKatalogu: aile yok");
    // Tries the given id, then the standard one, then the first family of the map. Afterwards
    // varsayilanKimlik_ is a key of the map, so the lookup in varsayilanAile cannot fail.
    if (!aileler_->count(varsayilanKimlik_))
        varsayilanKimlik_ =
            aileler_->count(varsayilanYaziTipiKimligi) ? varsayilanYaziTipiKimligi : aileler_->begin()->first;
}

const YaziTipiAilesi& YaziTipiKatalogu::varsayilanAile() const
{
    return aileler_->at(varsayilanKimlik_);
}

// The pointer leads into the shared map and holds only while some catalogue still shares it;
// nullptr for an unknown id.
const YaziTipiAilesi* YaziTipiKatalogu::aile(const QString& kimlik) const
{
    const auto it = aileler_->find(kimlik);
    return it == aileler_->end() ? nullptr : &it->second;
}

QFont YaziTipiKatalogu::pdfYaziTipi(YaziTipi tip) const
{
    return varsayilanAile().pdfYaziTipleri.at(tip);
}

double YaziTipiKatalogu::metinGenisligiPt(YaziTipi tip, const QString& metin, double punto) const
{
    // Ems times point size gives points: a text of 2.5 em at 12 pt is 30 pt wide.
    return varsayilanAile().olcum(tip).birimGenislik(metin) * punto;
}

// Returns a catalogue with another default family over the same shared map, so no font is loaded
// again. An unknown id selects the standard family, not the one currently chosen.
YaziTipiKatalogu YaziTipiKatalogu::aileSec(const QString& kimlik) const
{
    const QString secilen = aileler_->count(kimlik) ? kimlik : varsayilanYaziTipiKimligi;
    if (secilen == varsayilanKimlik_)
        return *this;
    return YaziTipiKatalogu(aileler_, secilen);
}

// ---- loading ----

namespace {

// One font file as loaded: the family name under which the font database registered its bytes,
// and its measuring font.
struct YukluDosya
{
    // Drawing asks for this name rather than the table's `aile`, so the two may differ.
    QString kayitliAile;
    OlcumYaziTipi olcum;
};

// One font file read and measured, not yet registered; `hata` holds why it cannot be used.
struct OkunanDosya
{
    QString varlikYolu;
    QByteArray baytlar;
    bool eslenmis = false; // `baytlar` views a file mapping (see eslenmisDosya), not a heap copy
    OlcumYaziTipi olcum;
    // Carries an error from the worker thread to dosyaKaydet, which rethrows it when the file's
    // turn comes.
    std::exception_ptr hata;
};

// The bytes of a font file as a view of the file mapped into memory, kept mapped until the process
// ends (the font database and its engines read the faces from the bytes they were given, for as
// long as the process runs). The pages belong to the file: the system reads in only what is drawn
// and may drop them again, where a heap copy of every file would stay resident. One mapping per
// path; empty when the file cannot be mapped.
struct EslenmisDosyalar
{
    // Guards both members, since several workers map files at the same time.
    QMutex kilit;
    std::vector<std::unique_ptr<QFile>> acik; // never unmapped: registered bytes point in
    std::map<QString, QByteArray> baytlar;
};

EslenmisDosyalar& eslenmisDosyalar()
{
    static EslenmisDosyalar dosyalar;
    return dosyalar;
}

// Empty means that the file could not be mapped; dosyaOkuVeOlc then reads it onto the heap.
QByteArray eslenmisDosya(QFile& dosya)
{
    EslenmisDosyalar& d = eslenmisDosyalar();
    const QString yol = QFileInfo(dosya).absoluteFilePath();
    QMutexLocker kilitli(&d.kilit);
    // The view is reused only while the size still matches. A file that changed size is mapped
    // afresh, and the old mapping stays for bytes already registered.
    if (const auto it = d.baytlar.find(yol); it != d.baytlar.end() && it->second.size() == dosya.size())
        return it->second;
    // Uses a QFile of its own, because a QFile removes its mappings when destroyed and the
    // caller's is gone at the end of its function.
    auto acik = std::make_unique<QFile>(yol);
    if (!acik->open(QIODevice::ReadOnly) || acik->size() <= 0)
        return {};
    const uchar* bas = acik->map(0, acik->size());
    if (!bas)
        return {};
    // fromRawData does not copy, so the view is valid only as long as the mapping; the QFile must
    // therefore go into `acik`.
    const QByteArray baytlar = QByteArray::fromRawData(reinterpret_cast<const char*>(bas), acik->size());
    d.acik.push_back(std::move(acik));
    d.baytlar[yol] = baytlar;
    return baytlar;
}

QString varsayilanDizin()
{
    // Needs a living QCoreApplication, without which applicationDirPath cannot tell the folder.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/fonts"));
}

// Reads and measures on any thread: the raw font lives and dies on the calling thread.
OkunanDosya dosyaOkuVeOlc(const QString& dizin, const QString& varlikYolu)
{
    // Asset paths start with "fonts/"; the folder already is the fonts folder.
    OkunanDosya okunan{varlikYolu, {}, false, {}, {}};
    // Whatever is thrown is stored in the result, so one bad file does not stop the parallel run,
    // and the error reported depends on catalogue order, not on which worker failed first.
    try {
        // Cuts the part before the first slash: "fonts/Lato-Regular.ttf" becomes
        // "Lato-Regular.ttf".
        QFile dosya(QDir(dizin).filePath(varlikYolu.section(QLatin1Char('/'), 1)));
        if (!dosya.exists())
            throw YaziTipiYuklemeHatasi(QStringLiteral("Yazı tipi dosyası bulunamadı: %1").arg(varlikYolu));
        if (!dosya.open(QIODevice::ReadOnly))
            throw YaziTipiYuklemeHatasi(QStringLiteral("Yazı tipi dosyası okunamadı: %1").arg(varlikYolu));
        okunan.baytlar = eslenmisDosya(dosya);
        okunan.eslenmis = !okunan.baytlar.isEmpty();
        if (!okunan.eslenmis)
            okunan.baytlar = dosya.readAll();
        // readAll returns what it got even after an error, so only this check tells a short read
        // from a complete one.
        if (dosya.error() != QFileDevice::NoError)
            throw YaziTipiYuklemeHatasi(QStringLiteral("Yazı tipi dosyası okunamadı: %1").arg(varlikYolu));

        // The size of 1000 is provisional: the units per em can be asked only once the font is
        // loaded.
        QRawFont ham(okunan.baytlar, 1000, QFont::PreferNoHinting);
        if (!ham.isValid() || ham.unitsPerEm() <= 0)
            throw YaziTipiYuklemeHatasi(QStringLiteral("Yazı tipi dosyası bozuk: %1").arg(varlikYolu));
        // Advances at a size of one em in font units are the font's own integers, with no rounding.
        ham.setPixelSize(ham.unitsPerEm());
        okunan.olcum = OlcumYaziTipi(ham);
    } catch (...) {
        okunan.baytlar.clear();
        okunan.hata = std::current_exception();
    }
    return okunan;
}

YukluDosya dosyaKaydet(const OkunanDosya& okunan)
{
    if (okunan.hata)
        std::rethrow_exception(okunan.hata);
    // The font database is thread-safe; the faces are visible to every thread once added.
    const int kimlik = QFontDatabase::addApplicationFontFromData(okunan.baytlar);
    // A negative id means that the font database refused the bytes; it then leads to the same
    // error as a font without a family name.
    const QStringList aileler = kimlik < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(kimlik);
    if (aileler.isEmpty())
        throw YaziTipiYuklemeHatasi(QStringLiteral("Yazı tipi kaydedilemedi: %1").arg(okunan.varlikYolu));
    // Registering looked at every glyph of the file; drawing needs only a few of them again.
    if (okunan.eslenmis)
        eslenmisSayfalariBirak(okunan.baytlar.constData(), okunan.baytlar.size());
    return YukluDosya{aileler.front(), okunan.olcum};
}

} // namespace

struct YaziTipiYukleyici::Ic
{
    // Held by yukle for the whole build, so the members below are not touched by two callers at
    // once.
    QMutex kilit;
    QString dizin;
    std::map<QString, YukluDosya> dosyalar; // asset path -> loaded file
    std::optional<YaziTipiKatalogu> katalog;

    // Reads and measures the files not loaded yet side by side on the worker pool (the calling
    // thread helps), then registers them one by one in catalogue order: the first bad file ends the
    // build, and the files after it are neither registered nor counted, as if never read.
    void eksikDosyalariYukle()
    {
        QList<QString> eksikler;
        for (const YaziTipiTanimi& t : yaziTipiTanimlari())
            for (const YaziTipi tip : tumYaziTipleri) {
                // Families may use one file for several styles: Arimo-Bold.ttf serves kalin, siyah
                // and kalinItalik. It is queued once, and files from an earlier attempt are
                // skipped.
                const QString yol = t.dosya(tip);
                if (!dosyalar.count(yol) && !eksikler.contains(yol))
                    eksikler.append(yol);
            }
        // The workers get a copy of the folder name and so do not touch this object while they
        // run.
        const QString klasor = dizin;
        const QList<OkunanDosya> okunanlar = QtConcurrent::blockingMapped<QList<OkunanDosya>>(
            eksikler, [klasor](const QString& yol) { return dosyaOkuVeOlc(klasor, yol); });
        // blockingMapped keeps the input order, so registration follows the catalogue. Files
        // registered before an error stay in the map, and a later attempt does not register them
        // again.
        for (const OkunanDosya& okunan : okunanlar)
            dosyalar.emplace(okunan.varlikYolu, dosyaKaydet(okunan));
    }

    YaziTipiKatalogu kur()
    {
        eksikDosyalariYukle();
        auto aileler = std::make_shared<YaziTipiKatalogu::Aileler>();
        for (const YaziTipiTanimi& t : yaziTipiTanimlari()) {
            YaziTipiAilesi aile;
            // Points into the static table, which outlives the catalogues.
            aile.tanim = &t;
            for (const YaziTipi tip : tumYaziTipleri) {
                // The lookup cannot fail: eksikDosyalariYukle has either loaded each of these
                // paths or thrown.
                const YukluDosya& yuklu = dosyalar.at(t.dosya(tip));
                aile.pdfYaziTipleri[tip] = cizimYaziTipiKur(yuklu.kayitliAile, t, tip);
                aile.olcumYaziTipleri[tip] = yuklu.olcum;
            }
            aileler->emplace(t.kimlik, std::move(aile));
        }
        return YaziTipiKatalogu(std::move(aileler), varsayilanYaziTipiKimligi);
    }
};

YaziTipiYukleyici::YaziTipiYukleyici(QString dizin) : ic_(std::make_unique<Ic>())
{
    ic_->dizin = std::move(dizin);
}
YaziTipiYukleyici::~YaziTipiYukleyici() = default;

// Builds on the first call and afterwards hands out copies that share the same families. A second
// thread calling during the build waits for its result. If the build throws, `katalog` stays empty
// and the next call tries again.
YaziTipiKatalogu YaziTipiYukleyici::yukle()
{
    QMutexLocker kilit(&ic_->kilit);
    if (!ic_->katalog) {
        ic_->katalog = ic_->kur();
        qDebug() << "[nuvelo] yazı tipleri yüklendi:" << ic_->dosyalar.size() << "dosya," << ic_->dizin;
    }
    return *ic_->katalog;
}

int YaziTipiYukleyici::okunanDosyaSayisi() const
{
    QMutexLocker kilit(&ic_->kilit);
    // Counts distinct files, not styles, and waits for a build in progress.
    return int(ic_->dosyalar.size());
}

namespace {

struct SurecYukleyicisi
{
    QMutex kilit;
    QString dizin;
    std::unique_ptr<YaziTipiYukleyici> yukleyici;
};

SurecYukleyicisi& surec()
{
    static SurecYukleyicisi s;
    return s;
}

} // namespace

// Takes effect only before the first yaziTipleriniYukle, because the loader copies the folder when
// it is made; later calls change just what yaziTipiDizini answers.
void yaziTipiDiziniAyarla(const QString& dizin)
{
    QMutexLocker kilit(&surec().kilit);
    surec().dizin = dizin;
}

QString yaziTipiDizini()
{
    QMutexLocker kilit(&surec().kilit);
    return surec().dizin.isEmpty() ? varsayilanDizin() : surec().dizin;
}

YaziTipiKatalogu yaziTipleriniYukle()
{
    SurecYukleyicisi& s = surec();
    // Stays locked during the load, so one loader serves the process. The loader's own lock is
    // taken inside this one; taking them the other way round elsewhere could deadlock.
    QMutexLocker kilit(&s.kilit);
    // Calls varsayilanDizin directly: yaziTipiDizini would lock the same non-recursive mutex again
    // and hang.
    if (!s.yukleyici)
        s.yukleyici = std::make_unique<YaziTipiYukleyici>(s.dizin.isEmpty() ? varsayilanDizin() : s.dizin);
    return s.yukleyici->yukle();
}

// Goes over the mapped files only; those read onto the heap are not in this map. The views
// themselves stay in place, and the lock keeps a worker from adding to the map during the walk.
void yaziTipiSayfalariniBirak()
{
    EslenmisDosyalar& d = eslenmisDosyalar();
    QMutexLocker kilitli(&d.kilit);
    for (const auto& [yol, baytlar] : d.baytlar)
        eslenmisSayfalariBirak(baytlar.constData(), baytlar.size());
}

} // namespace nuvelo
