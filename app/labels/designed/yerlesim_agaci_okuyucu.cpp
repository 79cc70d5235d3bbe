// A small recursive-descent reader over one line at a time. Blanks between tokens are free; every
// other character must be where the notation puts it, so a typo stops the reader at its line.
#include "labels/designed/yerlesim_agaci_okuyucu.h"

#include <QStringList>

#include <optional>

namespace nuvelo {

// Turns the preset table into records by recursive descent. yerlesimTablosunuOku splits the text
// into lines and gives each line it parses its own SatirOkuyucu, whose cursor the grammar
// functions share and move forward. A heading goes through baslikOku and opens a record; a band
// line goes through bantOku and joins the last record. bantOku and hucreOku call each other for
// nested bands. A failure inside a line travels up as SatirHatasi and leaves as
// YerlesimTablosuHatasi with the line number and text.
YerlesimTablosuHatasi::YerlesimTablosuHatasi(int satirNo, const QString& satir, const QString& neden)
    : std::runtime_error(QStringLiteral("Hazır etiket tablosu okunamadı: satır %1: %2 (\"%3\")")
                             .arg(satirNo)
                             .arg(neden, satir)
                             .toStdString()),
      satirNo_(satirNo), satir_(satir), neden_(neden)
{
}

namespace {

// Thrown inside one line; the table reader adds the line number and text.
struct SatirHatasi
{
    // Ends with the column when thrown through hata; the numbering checks in yerlesimTablosunuOku
    // throw it without one.
    QString neden;
};

// Cursor over one line. varsaAl and kelimeVarsaAl return false on a miss and leave the token
// unread, so callers can try alternatives in turn; al, sayi and arasi throw instead.
class SatirOkuyucu
{
public:
    explicit SatirOkuyucu(const QString& satir) : s_(satir) {}

    // Skips blanks first, so trailing blanks still count as the end of the line.
    bool bitti()
    {
        bosluklariAt();
        return i_ >= s_.size();
    }

    // Consumes `beklenen` when the line continues with it (after blanks).
    bool varsaAl(QStringView beklenen)
    {
        bosluklariAt();
        if (!QStringView(s_).mid(i_).startsWith(beklenen))
            return false;
        i_ += beklenen.size();
        return true;
    }

    // A keyword: like varsaAl, but not when a letter follows ("sag" is not the start of "sagx").
    bool kelimeVarsaAl(QStringView kelime)
    {
        // Blanks are skipped before the position is saved, so a rejected word puts the cursor back
        // on its first letter.
        bosluklariAt();
        const qsizetype eski = i_;
        if (!varsaAl(kelime))
            return false;
        // Digits and hyphens block the match too: "w 18.3" is read as w and a number, "w18.3" is
        // not, and a negative spacing needs its blank, as in "sp -0.2".
        if (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == u'-')) {
            i_ = eski;
            return false;
        }
        return true;
    }

    void al(QStringView beklenen)
    {
        if (!varsaAl(beklenen))
            hata(QStringLiteral("\"%1\" bekleniyordu").arg(beklenen));
    }

    // A decimal number: digits with an optional fraction; a point not followed by a digit ends it.
    double sayi(bool isaretli = false)
    {
        bosluklariAt();
        const qsizetype bas = i_;
        if (isaretli && i_ < s_.size() && s_[i_] == u'-')
            ++i_;
        const qsizetype rakamBasi = i_;
        // isDigit alone also accepts digits of other scripts; the bound keeps the run to ASCII 0
        // to 9.
        while (i_ < s_.size() && s_[i_].isDigit() && s_[i_].unicode() < 128)
            ++i_;
        if (i_ == rakamBasi) {
            // Back to the start, before a consumed minus, so the error column points at the
            // number.
            i_ = bas;
            hata(isaretli ? QStringLiteral("sayı bekleniyordu")
                          : QStringLiteral("eksi olmayan sayı bekleniyordu"));
        }
        // The lookahead leaves a closing point for the caller: "0.8." gives 0.8 and "4. w" gives
        // 4, each with the point still unread.
        if (i_ + 1 < s_.size() && s_[i_] == u'.' && s_[i_ + 1].isDigit()) {
            ++i_;
            while (i_ < s_.size() && s_[i_].isDigit() && s_[i_].unicode() < 128)
                ++i_;
        }
        bool tamam = false;
        const double deger = s_.mid(bas, i_ - bas).toDouble(&tamam);
        // Digits alone can still fail here, when the value is too large for a double.
        if (!tamam)
            hata(QStringLiteral("sayı okunamadı"));
        return deger;
    }

    // Text between `ac` and `kapa` on the same line, without escapes.
    QString arasi(QChar ac, QChar kapa)
    {
        bosluklariAt();
        if (i_ >= s_.size() || s_[i_] != ac)
            hata(QStringLiteral("\"%1\" bekleniyordu").arg(ac));
        // The search starts behind the opening character, so the same character can open and
        // close, as quotes and backticks do.
        const qsizetype son = s_.indexOf(kapa, i_ + 1);
        if (son < 0)
            hata(QStringLiteral("kapanmayan \"%1\"").arg(ac));
        // For "AB" in quotes at position 0, son is 3: two characters are taken from position 1 and
        // the cursor moves to 4. Blanks inside are kept.
        const QString icerik = s_.mid(i_ + 1, son - i_ - 1);
        i_ = son + 1;
        return icerik;
    }

    // A run of letters (empty when none follows).
    QString kelime()
    {
        bosluklariAt();
        const qsizetype bas = i_;
        while (i_ < s_.size() && s_[i_].isLetter())
            ++i_;
        return s_.mid(bas, i_ - bas);
    }

    // Peeks without consuming. At the end of the line it returns a null QChar, which hucreOku
    // tests for.
    QChar siradaki()
    {
        bosluklariAt();
        return i_ < s_.size() ? s_[i_] : QChar();
    }

    // Columns are 1-based and count within the trimmed line, so indentation in the table is not
    // included.
    [[noreturn]] void hata(const QString& neden) const
    {
        throw SatirHatasi{QStringLiteral("%1, sütun %2").arg(neden).arg(i_ + 1)};
    }

private:
    void bosluklariAt()
    {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
    }

    // Only a reference: the line must outlive the reader, so never pass a temporary.
    const QString& s_;
    qsizetype i_ = 0;
};

// Maps a name to its enum value. The name is already consumed here, so the column of the error
// lies behind it.
template <typename E> E kumedenOku(SatirOkuyucu& o, const QString& ad, const QString& ne)
{
    const std::optional<E> deger = anahtardanCoz<E>(ad);
    if (!deger)
        o.hata(QStringLiteral("bilinmeyen %1 \"%2\"").arg(ne, ad));
    return *deger;
}

// Exactly four non-negative numbers, stored at indices 0 to 3 in the order written; "[1, 2, 3]"
// fails at the bracket, where a comma is due.
DortKenar dortKenarOku(SatirOkuyucu& o)
{
    DortKenar d{};
    o.al(u"[");
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            o.al(u",");
        d[i] = o.sayi();
    }
    o.al(u"]");
    return d;
}

// Returns nullopt when no alignment word follows, so each caller decides what a missing one means.
std::optional<Hz> hizaVarsaOku(SatirOkuyucu& o)
{
    for (Hz h : {Hz::sol, Hz::orta, Hz::sag})
        if (o.kelimeVarsaAl(depoAnahtari(h)))
            return h;
    return std::nullopt;
}

double harfAraligiVarsaOku(SatirOkuyucu& o, double varsayilan)
{
    return o.kelimeVarsaAl(u"sp") ? o.sayi(true) : varsayilan;
}

HucreOgesi ogeOku(SatirOkuyucu& o)
{
    if (o.kelimeVarsaAl(u"LOGO"))
        return LogoOgesi{};
    if (o.siradaki() == u'"') {
        // The optional parts have a fixed order: h, vertical, alignment, sp. Field items below
        // take sp before the alignment.
        SabitYaziOgesi y;
        y.metin = o.arasi(u'"', u'"');
        y.boyut = o.sayi();
        if (o.kelimeVarsaAl(u"h"))
            y.yukseklik = o.sayi();
        y.dikey = o.kelimeVarsaAl(u"vertical");
        y.hiza = hizaVarsaOku(o).value_or(Hz::sol);
        y.harfAraligi = harfAraligiVarsaOku(o, y.harfAraligi);
        return y;
    }
    if (o.siradaki() != u'`')
        o.hata(QStringLiteral("öğe bekleniyordu (LOGO, \"yazı\" ya da `rol`)"));
    AlanOgesi a;
    // Roles joined with "+" share one item, and the size follows the last of them.
    do
        a.roller.push_back(kumedenOku<Rol>(o, o.arasi(u'`', u'`'), QStringLiteral("rol")));
    while (o.varsaAl(u"+"));
    a.boyut = o.sayi();
    a.harfAraligi = harfAraligiVarsaOku(o, 0);
    // Stays empty when not given, unlike fixed text, which falls back to left.
    a.hiza = hizaVarsaOku(o);
    return a;
}

void hucreNitelikleriniOku(SatirOkuyucu& o, YerlesimHucresi& h)
{
    o.al(u"(");
    // "*" stores no number, so genislik keeps its default.
    if (!o.varsaAl(u"*"))
        h.genislik = o.sayi();
    // Attributes may come in any order, and a repeated one overwrites the earlier value.
    while (o.varsaAl(u",")) {
        if (o.kelimeVarsaAl(u"L"))
            h.solCizgi = o.sayi();
        else if (o.kelimeVarsaAl(u"R"))
            h.sagCizgi = o.sayi();
        else if (o.kelimeVarsaAl(u"T"))
            h.ustCizgi = o.sayi();
        else if (o.kelimeVarsaAl(u"B"))
            h.altCizgi = o.sayi();
        else if (o.kelimeVarsaAl(u"F"))
            h.cerceve = o.sayi();
        else if (o.kelimeVarsaAl(u"in"))
            h.icBosluk = dortKenarOku(o);
        else if (o.kelimeVarsaAl(u"out"))
            h.disBosluk = dortKenarOku(o);
        else if (o.kelimeVarsaAl(u"fill"))
            h.zemin = kumedenOku<ZeminRolu>(o, o.kelime(), QStringLiteral("zemin"));
        else if (o.kelimeVarsaAl(u"count-box"))
            h.adetKutusu = true;
        else
            o.hata(QStringLiteral("bilinmeyen hücre niteliği"));
    }
    o.al(u")");
}

YerlesimBandi bantOku(SatirOkuyucu& o);

// The parenthesised attributes are required. After them come sub-bands in braces, items separated
// by ";", or nothing; "(*) {w 1: (*) / w 2: (*)}" is a cell with two sub-bands and no items.
YerlesimHucresi hucreOku(SatirOkuyucu& o)
{
    YerlesimHucresi h;
    hucreNitelikleriniOku(o, h);
    if (o.varsaAl(u"{")) {
        std::vector<YerlesimBandi> altBantlar;
        do
            altBantlar.push_back(bantOku(o));
        while (o.varsaAl(u"/"));
        o.al(u"}");
        h.altBantlar = std::move(altBantlar);
        return h;
    }
    const QChar c = o.siradaki();
    // These are the end of the line and the characters that may follow a cell; without this test
    // ogeOku would throw on an empty cell.
    if (c.isNull() || c == u'|' || c == u'/' || c == u'}')
        return h; // a spacer cell without items
    do
        h.ogeler.push_back(ogeOku(o));
    while (o.varsaAl(u";"));
    return h;
}

YerlesimBandi bantOku(SatirOkuyucu& o)
{
    YerlesimBandi b;
    if (!o.kelimeVarsaAl(u"w"))
        o.hata(QStringLiteral("bant ağırlığı (w) bekleniyordu"));
    b.agirlik = o.sayi();
    // The order is fixed: "top 1, bottom 2" is read, while "bottom 2, top 1" stops at the second
    // comma, where ":" is due.
    if (o.varsaAl(u",")) {
        if (o.kelimeVarsaAl(u"top")) {
            b.ustCizgi = o.sayi();
            if (o.varsaAl(u",")) {
                if (!o.kelimeVarsaAl(u"bottom"))
                    o.hata(QStringLiteral("\"bottom\" bekleniyordu"));
                b.altCizgi = o.sayi();
            }
        } else if (o.kelimeVarsaAl(u"bottom")) {
            b.altCizgi = o.sayi();
        } else {
            o.hata(QStringLiteral("\"top\" ya da \"bottom\" bekleniyordu"));
        }
    }
    o.al(u":");
    do
        b.hucreler.push_back(hucreOku(o));
    while (o.varsaAl(u"|"));
    return b;
}

// "Layout: frame 0.8; corners 14; inner spacing [1.6, 1.2, 1.6, 0.8]." after the heading.
void yerlesimSatiriniOku(SatirOkuyucu& o, EtiketYerlesimi& y)
{
    o.al(u"Layout:");
    // At least one attribute is required; order is free and a repeated one overwrites the earlier
    // value.
    do {
        if (o.kelimeVarsaAl(u"frame"))
            y.disCerceve = o.sayi();
        else if (o.kelimeVarsaAl(u"rules")) {
            if (!o.kelimeVarsaAl(u"only"))
                o.hata(QStringLiteral("\"rules only\" bekleniyordu"));
            y.yalnizCizgiler = true;
        } else if (o.kelimeVarsaAl(u"corners"))
            y.koseIsareti = o.sayi();
        else if (o.kelimeVarsaAl(u"inner")) {
            if (o.kelimeVarsaAl(u"frame")) {
                y.icCerceve = o.sayi();
                if (!o.kelimeVarsaAl(u"at"))
                    o.hata(QStringLiteral("\"at\" bekleniyordu"));
                y.icCerceveAraligi = o.sayi();
            } else if (o.kelimeVarsaAl(u"spacing")) {
                y.icBosluk = dortKenarOku(o);
            } else {
                o.hata(QStringLiteral("\"inner frame\" ya da \"inner spacing\" bekleniyordu"));
            }
        } else if (o.kelimeVarsaAl(u"gap"))
            y.bantAraligi = o.sayi();
        else
            o.hata(QStringLiteral("bilinmeyen yerleşim niteliği"));
    } while (o.varsaAl(u";"));
    // Works directly after a number because sayi leaves a point unread when no digit follows it.
    o.al(u".");
}

// **3. `y-orta-bant`** ("Orta Bant"). Layout: ...
YerlesimTablosuKaydi baslikOku(SatirOkuyucu& o)
{
    YerlesimTablosuKaydi k;
    o.al(u"**");
    k.sira = int(o.sayi());
    o.al(u".");
    k.kimlik = o.arasi(u'`', u'`');
    if (k.kimlik.isEmpty())
        o.hata(QStringLiteral("boş kimlik"));
    o.al(u"**");
    o.al(u"(");
    k.ad = o.arasi(u'"', u'"');
    o.al(u")");
    o.al(u".");
    yerlesimSatiriniOku(o, k.yerlesim);
    return k;
}

// "4. w 18.3, bottom 0.6: ..." : the band number and the band.
int bantNumarasiOku(SatirOkuyucu& o)
{
    const double n = o.sayi();
    o.al(u".");
    return int(n);
}

} // namespace

std::vector<YerlesimTablosuKaydi> yerlesimTablosunuOku(const QString& metin)
{
    std::vector<YerlesimTablosuKaydi> kayitlar;
    QStringList satirlar = metin.split(QChar(u'\n'));
    // The size check keeps one element even for empty text, so satirlar.back() in the last error
    // stays valid.
    if (satirlar.size() > 1 && satirlar.back().isEmpty())
        satirlar.removeLast(); // the final line break ends the last line, it starts none
    // A preset without bands is reported at its heading.
    const auto oncekiniDenetle = [&] {
        if (!kayitlar.empty() && kayitlar.back().yerlesim.bantlar.empty()) {
            const int no = kayitlar.back().satirNo;
            throw YerlesimTablosuHatasi(no, satirlar[no - 1].trimmed(), QStringLiteral("bandı yok"));
        }
    };
    for (int i = 0; i < satirlar.size(); ++i) {
        // Trimming also drops the "\r" of Windows line ends.
        const QString satir = satirlar[i].trimmed();
        const int satirNo = i + 1;
        if (satir.isEmpty() || satir.startsWith(u'#'))
            continue;
        try {
            SatirOkuyucu o(satir);
            if (satir.startsWith(u"**")) {
                // Whether a preset has bands is known only once the next heading comes. This
                // throws the final error type, which the catch below does not take, so it keeps
                // the earlier heading's line.
                oncekiniDenetle();
                YerlesimTablosuKaydi k = baslikOku(o);
                if (!o.bitti())
                    o.hata(QStringLiteral("satır sonu bekleniyordu"));
                // Numbers must run without gaps or repeats: after two presets only 3 is accepted.
                if (k.sira != int(kayitlar.size()) + 1)
                    throw SatirHatasi{QStringLiteral("%1. hazır ayar bekleniyordu").arg(kayitlar.size() + 1)};
                k.satirNo = satirNo;
                kayitlar.push_back(std::move(k));
                continue;
            }
            if (kayitlar.empty())
                throw SatirHatasi{QStringLiteral("bant satırı bir hazır ayar başlığından önce")};
            // Valid for this line only, since adding a preset to kayitlar may move its elements.
            std::vector<YerlesimBandi>& bantlar = kayitlar.back().yerlesim.bantlar;
            const int no = bantNumarasiOku(o);
            if (no != int(bantlar.size()) + 1)
                throw SatirHatasi{QStringLiteral("%1. bant bekleniyordu").arg(bantlar.size() + 1)};
            YerlesimBandi bant = bantOku(o);
            if (!o.bitti())
                o.hata(QStringLiteral("satır sonu bekleniyordu"));
            bantlar.push_back(std::move(bant));
        } catch (const SatirHatasi& h) {
            throw YerlesimTablosuHatasi(satirNo, satir, h.neden);
        }
    }
    // The last preset has no following heading to trigger its check.
    oncekiniDenetle();
    if (kayitlar.empty())
        throw YerlesimTablosuHatasi(int(satirlar.size()), satirlar.back(),
                                    QStringLiteral("tabloda hazır ayar yok"));
    return kayitlar;
}

} // namespace nuvelo
