// Font table, loading of the font files once per process and width measurement.
#include "core/yazi_tipi_katalogu.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMutex>
#include <QMutexLocker>

#include <cmath>

namespace nuvelo {

namespace {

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
    case YaziTipi::normal: return QStringLiteral("normal");
    case YaziTipi::kalin: return QStringLiteral("kalin");
    case YaziTipi::siyah: return QStringLiteral("siyah");
    case YaziTipi::kalinItalik: return QStringLiteral("kalinItalik");
    }
    return {};
}

QString yaziTipiMetni(YaziTipi tip) { return QStringLiteral("YaziTipi.") + yaziTipiAdi(tip); }

QString YaziTipiTanimi::dosya(YaziTipi tip) const
{
    switch (tip) {
    case YaziTipi::normal: return normalDosya;
    case YaziTipi::kalin: return kalinDosya;
    case YaziTipi::siyah: return siyahDosya;
    case YaziTipi::kalinItalik: return kalinItalikDosya.value_or(siyahDosya);
    }
    return normalDosya;
}

int YaziTipiTanimi::agirlik(YaziTipi tip) const
{
    switch (tip) {
    case YaziTipi::normal: return agirliklar[0];
    case YaziTipi::kalin: return agirliklar[1];
    case YaziTipi::siyah: return agirliklar[2];
    case YaziTipi::kalinItalik: return kalinItalikDosya ? agirliklar[1] : agirliklar[2];
    }
    return agirliklar[0];
}

bool YaziTipiTanimi::italikMi(YaziTipi tip) const
{
    return italik || (tip == YaziTipi::kalinItalik && kalinItalikDosya.has_value());
}

const std::vector<YaziTipiTanimi>& yaziTipiTanimlari()
{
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
        tanim("lato", "Lato", "Yuvarlak hatlı, kurumsal ve geniş", "Lato", "Lato-Regular.ttf", "Lato-Bold.ttf",
              "Lato-Black.ttf", {400, 700, 900}),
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
    return tablo.front();
}

YaziTipiYuklemeHatasi::YaziTipiYuklemeHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}

QFont cizimYaziTipiKur(const QString& kayitliAile, const YaziTipiTanimi& t, YaziTipi tip)
{
    QFont yazi(kayitliAile);
    yazi.setFamilies({kayitliAile});
    yazi.setWeight(static_cast<QFont::Weight>(t.agirlik(tip)));
    yazi.setItalic(t.italikMi(tip));
    yazi.setHintingPreference(QFont::PreferNoHinting);
    yazi.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferNoShaping));
    yazi.setKerning(false);
    return yazi;
}

// ---- measuring ----

OlcumYaziTipi::OlcumYaziTipi(const QRawFont& hamYaziTipi) : ham_(hamYaziTipi), birim_(hamYaziTipi.pixelSize())
{
    if (birim_ <= 0)
        birim_ = 1;
}

double OlcumYaziTipi::birimGenislik(const QString& metin) const
{
    if (metin.isEmpty() || !ham_.isValid())
        return 0;
    QString yazilacak;
    yazilacak.reserve(metin.size());
    for (const QChar c : metin)
        if (c.category() != QChar::Other_Control && c != QChar::LineSeparator && c != QChar::ParagraphSeparator)
            yazilacak.append(c);
    const QList<quint32> glifler = ham_.glyphIndexesForString(yazilacak);
    const QList<QPointF> ilerlemeler =
        ham_.advancesForGlyphIndexes(glifler, QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics);
    double toplam = 0;
    for (const QPointF& ilerleme : ilerlemeler)
        toplam += ilerleme.x();
    return toplam / birim_;
}

OlcekliYaziTipi olcekliYaziTipiKur(QFont yazi, double pikselBoyut)
{
    yazi.setPixelSize(referansPikselBoyutu);
    const double olcek = std::isfinite(pikselBoyut) && pikselBoyut > 0 ? pikselBoyut / referansPikselBoyutu : 0;
    return OlcekliYaziTipi{yazi, olcek};
}

OlcekliYaziTipi YaziTipiAilesi::olcekliYaziTipi(YaziTipi tip, double pikselBoyut) const
{
    return olcekliYaziTipiKur(pdfYaziTipleri.at(tip), pikselBoyut);
}

const OlcumYaziTipi& YaziTipiAilesi::olcum(YaziTipi tip) const { return olcumYaziTipleri.at(tip); }

// ---- catalogue ----

YaziTipiKatalogu::YaziTipiKatalogu(std::shared_ptr<const Aileler> aileler, QString varsayilanKimlik)
    : aileler_(std::move(aileler)), varsayilanKimlik_(std::move(varsayilanKimlik))
{
    if (!aileler_ || aileler_->empty())
        throw std::invalid_argument("YaziTipiKatalogu: aile yok");
    if (!aileler_->count(varsayilanKimlik_))
        varsayilanKimlik_ = aileler_->count(varsayilanYaziTipiKimligi) ? varsayilanYaziTipiKimligi
                                                                       : aileler_->begin()->first;
}

const YaziTipiAilesi& YaziTipiKatalogu::varsayilanAile() const { return aileler_->at(varsayilanKimlik_); }

const YaziTipiAilesi* YaziTipiKatalogu::aile(const QString& kimlik) const
{
    const auto it = aileler_->find(kimlik);
    return it == aileler_->end() ? nullptr : &it->second;
}

QFont YaziTipiKatalogu::pdfYaziTipi(YaziTipi tip) const { return varsayilanAile().pdfYaziTipleri.at(tip); }

double YaziTipiKatalogu::metinGenisligiPt(YaziTipi tip, const QString& metin, double punto) const
{
    return varsayilanAile().olcum(tip).birimGenislik(metin) * punto;
}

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
struct YukluDosya {
    QString kayitliAile;
    QRawFont hamYaziTipi;
};

QString varsayilanDizin()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/fonts"));
}

YukluDosya dosyaYukle(const QString& dizin, const QString& varlikYolu)
{
    // Asset paths start with "fonts/"; the folder already is the fonts folder.
    const QString ad = varlikYolu.section(QLatin1Char('/'), 1);
    QFile dosya(QDir(dizin).filePath(ad));
    if (!dosya.open(QIODevice::ReadOnly))
        throw YaziTipiYuklemeHatasi(QStringLiteral("Yazı tipi dosyası okunamadı: %1 (%2)")
                                        .arg(varlikYolu, dosya.errorString()));
    const QByteArray baytlar = dosya.readAll();
    if (dosya.error() != QFileDevice::NoError)
        throw YaziTipiYuklemeHatasi(QStringLiteral("Yazı tipi dosyası okunamadı: %1 (%2)")
                                        .arg(varlikYolu, dosya.errorString()));

    QRawFont ham(baytlar, 1000, QFont::PreferNoHinting);
    if (!ham.isValid() || ham.unitsPerEm() <= 0)
        throw YaziTipiYuklemeHatasi(QStringLiteral("Yazı tipi dosyası bozuk: %1").arg(varlikYolu));
    // Advances at a size of one em in font units are the font's own integers, with no rounding.
    ham.setPixelSize(ham.unitsPerEm());

    const int kimlik = QFontDatabase::addApplicationFontFromData(baytlar);
    const QStringList aileler = kimlik < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(kimlik);
    if (aileler.isEmpty())
        throw YaziTipiYuklemeHatasi(QStringLiteral("Yazı tipi kaydedilemedi: %1").arg(varlikYolu));
    return YukluDosya{aileler.front(), ham};
}

} // namespace

struct YaziTipiYukleyici::Ic {
    QMutex kilit;
    QString dizin;
    std::map<QString, YukluDosya> dosyalar; // asset path -> loaded file
    std::optional<YaziTipiKatalogu> katalog;

    const YukluDosya& dosya(const QString& yol)
    {
        auto it = dosyalar.find(yol);
        if (it == dosyalar.end())
            it = dosyalar.emplace(yol, dosyaYukle(dizin, yol)).first;
        return it->second;
    }

    YaziTipiKatalogu kur()
    {
        auto aileler = std::make_shared<YaziTipiKatalogu::Aileler>();
        for (const YaziTipiTanimi& t : yaziTipiTanimlari()) {
            YaziTipiAilesi aile;
            aile.tanim = &t;
            for (const YaziTipi tip : tumYaziTipleri) {
                const YukluDosya& yuklu = dosya(t.dosya(tip));
                aile.pdfYaziTipleri[tip] = cizimYaziTipiKur(yuklu.kayitliAile, t, tip);
                aile.olcumYaziTipleri[tip] = OlcumYaziTipi(yuklu.hamYaziTipi);
            }
            aileler->emplace(t.kimlik, std::move(aile));
        }
        return YaziTipiKatalogu(std::move(aileler), varsayilanYaziTipiKimligi);
    }
};

YaziTipiYukleyici::YaziTipiYukleyici(QString dizin) : ic_(std::make_unique<Ic>()) { ic_->dizin = std::move(dizin); }
YaziTipiYukleyici::~YaziTipiYukleyici() = default;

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
    return int(ic_->dosyalar.size());
}

namespace {

struct SurecYukleyicisi {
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
    QMutexLocker kilit(&s.kilit);
    if (!s.yukleyici)
        s.yukleyici = std::make_unique<YaziTipiYukleyici>(s.dizin.isEmpty() ? varsayilanDizin() : s.dizin);
    return s.yukleyici->yukle();
}

} // namespace nuvelo
