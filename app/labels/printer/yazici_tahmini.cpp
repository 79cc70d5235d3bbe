// Printer recognition rules, tried in order; the first that applies decides.
#include "labels/printer/yazici_tahmini.h"
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace nuvelo {

namespace {

// ECMAScript's white space also covers the byte order mark, which QChar::isSpace does not.
bool bosluk(char32_t c)
{
    return c == 0xFEFF || QChar::isSpace(c);
}

// Folds one code point so that the patterns need only plain letters. The dotted and dotless forms
// of the Turkish i all become 'i', so "YAZICI" and "yazıcı" give the same text.
char32_t katla(char32_t c)
{
    switch (c) {
    case U'İ':
    case U'I':
    case U'ı':
        return U'i';
    case U'Ş':
    case U'ş':
        return U's';
    case U'Ğ':
    case U'ğ':
        return U'g';
    case U'Ü':
    case U'ü':
        return U'u';
    case U'Ö':
    case U'ö':
        return U'o';
    case U'Ç':
    case U'ç':
        return U'c';
    default:
        return QChar::toLower(c);
    }
}

// Patterns on the folded, lower-case text. Without Unicode properties PCRE's \b and \d are ASCII
// only, as in the ECMAScript patterns the rules are written in.
struct Desenler
{
    QRegularExpression sanal{u"pdf|xps|onenote|fax|print to file|microsoft print|snagit|send to"_s};
    // The optional 't' and separator accept "lp2844", "lp-2844" and "tlp 2844", while \b keeps
    // "lp" from matching in the middle of a word.
    QRegularExpression lp2844{u"\\bt?lp[ -]?(2844|2742|2443)"_s};
    QRegularExpression zebraModeli{
        u"gk ?4\\d\\d|gx ?4\\d\\d|gc ?4\\d\\d|zd ?[2-9]\\d\\d|zt ?\\d{3}|zq ?\\d{3}|zm ?\\d{3}"_s};
    // Catches TSC models taken as 300 dpi even when their name lacks the digits "300", such as
    // "ttp-344" or "me340".
    QRegularExpression tsc300{u"ttp[ -]?(34\\d|384)|me[ -]?34\\d|te[ -]?300|ta[ -]?300"_s};
    QRegularExpression tscModeli{u"\\b(ttp|tdp|te|me|da|ta|dh)[ -]?\\d{2,3}"_s};
    QRegularExpression xprinterModeli{u"\\bxp ?\\d{3}"_s};
};

// Compiled once per thread: a shared QRegularExpression is reentrant, not thread-safe.
const Desenler& desenler()
{
    thread_local const Desenler d;
    return d;
}

bool uyar(const QString& aramaMetni, const QRegularExpression& desen)
{
    return desen.match(aramaMetni).hasMatch();
}

QString sayi(int n)
{
    return QString::number(n);
}

YaziciTahmini tahmin(TanimaDili dil, std::optional<int> dpi, QString model, QString mesaj, bool guvenli)
{
    return YaziciTahmini{dil, dpi, std::move(model), std::move(mesaj), guvenli};
}

} // namespace

QString yaziciAramaMetni(const QString& metin)
{
    QString sonuc;
    sonuc.reserve(metin.size());
    bool boslukta = false;
    // Walking code points instead of UTF-16 units keeps surrogate pairs whole while they are
    // folded.
    for (char32_t c : metin.toUcs4()) {
        if (bosluk(c)) {
            boslukta = true;
            continue;
        }
        // A blank is written only when a visible character follows, and not at the start, so both
        // ends come out trimmed: "  ZDesigner   GK420d " becomes "zdesigner gk420d".
        if (boslukta && !sonuc.isEmpty())
            sonuc.append(u' ');
        boslukta = false;
        const char32_t k = katla(c);
        sonuc.append(QString::fromUcs4(&k, 1));
    }
    return sonuc;
}

YaziciTahmini yaziciTahminEt(const QString& yaziciAdi, const std::optional<QString>& surucuAdi,
                             std::optional<int> bildirilenDpi)
{
    const QString surucu = surucuAdi.value_or(QString());
    // Both names are searched as one text, so a printer named "Depo" is still recognised when its
    // driver is "ZDesigner GK420d".
    const QString t = yaziciAramaMetni(yaziciAdi + u' ' + surucu);
    // The messages quote the name as given, not folded; the driver name steps in when the printer
    // name is blank.
    const QString n = yaziciAdi.trimmed().isEmpty() ? surucu.trimmed() : yaziciAdi.trimmed();
    const QString adi = u"'"_s + n + u"'"_s;
    const Desenler& d = desenler();

    if (t.isEmpty())
        return tahmin(TanimaDili::surucu, std::nullopt, {},
                      u"Yazıcı adı boş; sürücü üzerinden baskı önerilir."_s, false);

    // Has to come before the brand rules, or a PDF or fax queue with a brand in its name would be
    // proposed as a label printer.
    if (uyar(t, d.sanal))
        return tahmin(TanimaDili::surucu, std::nullopt, n,
                      adi + u" sanal bir yazıcı; etiket yazıcısı değil, sürücü üzerinden baskı yapılır."_s,
                      true);

    const bool yuksekCozunurluk = t.contains(u"300"_s);

    // Must stay ahead of the Zebra rules: "zebra lp2844" also contains "zebra" and would otherwise
    // be given ZPL instead of EPL.
    if (uyar(t, d.lp2844))
        return tahmin(TanimaDili::epl, 203, u"Zebra LP/TLP 2844"_s,
                      u"Sürücü adı "_s + adi + u" Zebra LP/TLP 2844 serisine benziyor (EPL, 203 dpi)."_s,
                      true);

    const int zebraDpi = yuksekCozunurluk ? 300 : 203;
    const auto zebraModeli = d.zebraModeli.match(t);
    if (zebraModeli.hasMatch()) {
        // The match comes from the folded text, so it is tidied for display: "zdesigner gk 420d"
        // captures "gk 420" and shows "GK420", without the trailing letter.
        const QString m = zebraModeli.captured(0).remove(u' ').toUpper();
        return tahmin(TanimaDili::zpl, zebraDpi, u"Zebra "_s + m,
                      u"Sürücü adı "_s + adi + u" Zebra "_s + m + u" serisine benziyor (ZPL, "_s +
                          sayi(zebraDpi) + u" dpi)."_s,
                      true);
    }

    // Only the brand is known at this point, so the resolution is an assumption and the proposal
    // is not marked as certain.
    if (t.contains(u"zdesigner"_s) || t.contains(u"zebra"_s))
        return tahmin(TanimaDili::zpl, zebraDpi, u"Zebra"_s,
                      adi + u" Zebra markalı görünüyor; model tanınmadı, ZPL "_s + sayi(zebraDpi) +
                          u" dpi varsayıldı."_s,
                      false);

    if (t.contains(u"tsc"_s)) {
        // The condition groups as (yuksekCozunurluk or tsc300): "tsc ttp-344" has no "300" but
        // matches the pattern and gives 300, while "tsc te200" gives 203.
        const int tscDpi = yuksekCozunurluk || uyar(t, d.tsc300) ? 300 : 203;
        return tahmin(TanimaDili::tspl, tscDpi, u"TSC"_s,
                      adi + u" TSC markalı görünüyor (TSPL, "_s + sayi(tscDpi) + u" dpi)."_s,
                      uyar(t, d.tscModeli));
    }

    // The pattern adds spellings without the hyphen, such as "xp420b" or "xp 420b". Names with
    // "xps" have already left through the virtual printer rule.
    if (t.contains(u"xprinter"_s) || t.contains(u"xp-"_s) || uyar(t, d.xprinterModeli))
        return tahmin(TanimaDili::tspl, 203, u"Xprinter"_s,
                      adi + u" Xprinter XP serisine benziyor (TSPL, 203 dpi)."_s, false);

    if (t.contains(u"godex"_s))
        return tahmin(TanimaDili::zpl, 203, u"Godex"_s,
                      adi + u" Godex markalı; ZPL uyumlu (EZPL) kabul edildi, 203 dpi varsayıldı."_s, false);

    for (const QString& marka : {u"argox"_s, u"honeywell"_s, u"datamax"_s}) {
        if (!t.contains(marka))
            continue;
        // The brand comes from the lower-case list, so its first letter is raised for display:
        // "argox" becomes "Argox".
        const QString b = marka.left(1).toUpper() + marka.mid(1);
        return tahmin(
            TanimaDili::surucu, std::nullopt, b,
            adi + u" "_s + b + u" markalı; komut dili tanınmadı, sürücü üzerinden baskı önerilir."_s, false);
    }

    // The reported resolution changes only the message; the proposal is the driver road either
    // way. 600 itself already counts as a likely laser or inkjet.
    if (!bildirilenDpi || *bildirilenDpi < 600)
        return tahmin(TanimaDili::surucu, std::nullopt, {},
                      adi + u" tanınmadı; sürücü üzerinden baskı önerilir."_s, false);
    return tahmin(
        TanimaDili::surucu, std::nullopt, {},
        adi + u" tanınmadı; "_s + sayi(*bildirilenDpi) +
            u" dpi bildiriyor, bu bir lazer/mürekkep yazıcı olabilir. Sürücü üzerinden baskı önerilir."_s,
        false);
}

QString YaziciTahmini::metin() const
{
    return u"YaziciTahmini("_s + degerMetni(dil) + u", "_s + (dpi ? QString::number(*dpi) : u"null"_s) +
           u" dpi, "_s + model + u", guvenli: "_s + (guvenli ? u"true"_s : u"false"_s) + u")"_s;
}

} // namespace nuvelo
