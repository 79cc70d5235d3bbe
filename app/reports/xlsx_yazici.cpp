// The hand-written SpreadsheetML workbook; see xlsx_yazici.h.
#include "reports/xlsx_yazici.h"

#include "core/bicimlendirici.h"
#include "reports/zip_yazici.h"

#include <charconv>
#include <cmath>

namespace nuvelo {

namespace {

const QString xmlBildirimi = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)");
const QString anaAdAlani = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString iliskiTuru =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

QString icerikTurleri()
{
    return xmlBildirimi +
           QStringLiteral(
               R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
               R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
               R"(<Default Extension="xml" ContentType="application/xml"/>)"
               R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
               R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
               R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
               R"(</Types>)");
}

QString paketIliskileri()
{
    return xmlBildirimi +
           QStringLiteral(
               R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)") +
           QStringLiteral(R"(<Relationship Id="rId1" Type=")") + iliskiTuru +
           QStringLiteral(R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
}

QString calismaKitabi(const QString& sayfaAdi)
{
    return xmlBildirimi + QStringLiteral(R"(<workbook xmlns=")") + anaAdAlani +
           QStringLiteral(R"(" xmlns:r=")") + iliskiTuru + QStringLiteral(R"("><sheets><sheet name=")") +
           xmlKacis(sayfaAdi) + QStringLiteral(R"(" sheetId="1" r:id="rId1"/></sheets></workbook>)");
}

QString calismaKitabiIliskileri()
{
    return xmlBildirimi +
           QStringLiteral(
               R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)") +
           QStringLiteral(R"(<Relationship Id="rId1" Type=")") + iliskiTuru +
           QStringLiteral(R"(/worksheet" Target="worksheets/sheet1.xml"/>)") +
           QStringLiteral(R"(<Relationship Id="rId2" Type=")") + iliskiTuru +
           QStringLiteral(R"(/styles" Target="styles.xml"/></Relationships>)");
}

// One cell format; the apply flags name what differs from the default (0) format.
QString hucreBicimi(int sayiBicimi, int yazi, int dolgu)
{
    QString xf = QStringLiteral(R"(<xf numFmtId="%1" fontId="%2" fillId="%3" borderId="0" xfId="0")")
                     .arg(sayiBicimi)
                     .arg(yazi)
                     .arg(dolgu);
    if (sayiBicimi != 0)
        xf += QStringLiteral(R"( applyNumberFormat="1")");
    if (yazi != 0)
        xf += QStringLiteral(R"( applyFont="1")");
    if (dolgu != 0)
        xf += QStringLiteral(R"( applyFill="1")");
    return xf + QStringLiteral("/>");
}

QString bicimSayfasi()
{
    // Formats by style index s: 0 row text, 1 title row, 2 whole number, 3 money, 4 total text,
    // 5 total money, 6 total whole number.
    struct
    {
        int sayi, yazi, dolgu;
    } const bicimler[] = {{0, 0, 0}, {0, 1, 2}, {1, 0, 0}, {164, 0, 0}, {0, 1, 0}, {164, 1, 0}, {1, 1, 0}};
    QString hucreBicimleri;
    for (const auto& b : bicimler)
        hucreBicimleri += hucreBicimi(b.sayi, b.yazi, b.dolgu);
    return xmlBildirimi + QStringLiteral(R"(<styleSheet xmlns=")") + anaAdAlani + QStringLiteral(R"(">)") +
           QStringLiteral(
               R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="#,##0.00"/></numFmts>)"
               R"(<fonts count="2"><font><sz val="11"/><name val="Calibri"/></font>)"
               R"(<font><b/><sz val="11"/><name val="Calibri"/></font></fonts>)"
               R"(<fills count="3"><fill><patternFill patternType="none"/></fill>)"
               R"(<fill><patternFill patternType="gray125"/></fill>)"
               R"(<fill><patternFill patternType="solid"><fgColor rgb="FFE6F2EE"/><bgColor indexed="64"/></patternFill></fill></fills>)"
               R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
               R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
               R"(<cellXfs count="7">)") +
           hucreBicimleri +
           QStringLiteral(
               R"(</cellXfs><cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>)");
}

// Style index of a number cell by the column's format, in a shipment row or in the total row.
int sayiStili(XlsxBicim bicim, bool toplam)
{
    switch (bicim) {
    case XlsxBicim::metin:
        return toplam ? 4 : 0;
    case XlsxBicim::sayi:
        return toplam ? 6 : 2;
    case XlsxBicim::para:
        return toplam ? 5 : 3;
    }
    return 0;
}

void hucreEkle(QString& hedef, const QString& satirNo, int sutun, const XlsxDegeri& deger, bool toplamSatiri);

QString calismaSayfasi(const QList<XlsxSatiri>& satirlar, const XlsxSatiri& toplam)
{
    QString xml;
    // About 60 characters a cell; one allocation for the common case.
    xml.reserve(1024 + (satirlar.size() + 2) * xlsxSutunSayisi * 64);
    xml += xmlBildirimi;
    xml += QStringLiteral(R"(<worksheet xmlns=")") + anaAdAlani + QStringLiteral(R"(">)");
    xml += QStringLiteral(
        R"(<sheetViews><sheetView workbookViewId="0"><pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/></sheetView></sheetViews>)");
    xml += QStringLiteral("<cols>");
    for (int i = 0; i < xlsxSutunSayisi; ++i)
        xml += QStringLiteral(R"(<col min="%1" max="%1" width="%2" customWidth="1"/>)")
                   .arg(i + 1)
                   .arg(xlsxGercekYaz(xlsxSutunlari()[i].genislik));
    xml += QStringLiteral(R"(</cols><sheetData><row r="1">)");
    for (int i = 0; i < xlsxSutunSayisi; ++i)
        xml += QStringLiteral(R"(<c r=")") + sutunHarfi(i) +
               QStringLiteral(R"(1" s="1" t="inlineStr"><is><t>)") + xmlKacis(xlsxSutunlari()[i].baslik) +
               QStringLiteral("</t></is></c>");
    xml += QStringLiteral("</row>");
    int satirNo = 2;
    auto satirYaz = [&](const XlsxSatiri& satir, bool toplamSatiri) {
        const QString no = QString::number(satirNo);
        xml += QLatin1String("<row r=\"");
        xml += no;
        xml += QLatin1String("\">");
        for (int i = 0; i < xlsxSutunSayisi; ++i)
            hucreEkle(xml, no, i, satir[i], toplamSatiri);
        xml += QLatin1String("</row>");
        ++satirNo;
    };
    for (const XlsxSatiri& satir : satirlar)
        satirYaz(satir, false);
    satirYaz(toplam, true);
    xml += QStringLiteral("</sheetData></worksheet>");
    return xml;
}

bool yasakSayfaKarakteri(QChar c)
{
    switch (c.unicode()) {
    case u'\\':
    case u'/':
    case u'?':
    case u'*':
    case u'[':
    case u']':
    case u':':
        return true;
    default:
        return false;
    }
}

} // namespace

const std::array<XlsxSutunu, xlsxSutunSayisi>& xlsxSutunlari()
{
    static const std::array<XlsxSutunu, xlsxSutunSayisi> sutunlar{{
        {QStringLiteral("Fiş No"), 16, XlsxBicim::metin},
        {QStringLiteral("Tarih"), 17, XlsxBicim::metin},
        {QStringLiteral("Gönderici"), 28, XlsxBicim::metin},
        {QStringLiteral("Gönderici Tel"), 16, XlsxBicim::metin},
        {QStringLiteral("Alıcı"), 28, XlsxBicim::metin},
        {QStringLiteral("Alıcı Tel"), 16, XlsxBicim::metin},
        {QStringLiteral("Varış"), 22, XlsxBicim::metin},
        {QStringLiteral("Kargo"), 16, XlsxBicim::metin},
        {QStringLiteral("Adet"), 8, XlsxBicim::sayi},
        {QStringLiteral("Araç"), 22, XlsxBicim::metin},
        {QStringLiteral("Ücret (₺)"), 14, XlsxBicim::para},
    }};
    return sutunlar;
}

const std::array<const char*, 6>& xlsxParcaAdlari()
{
    static const std::array<const char*, 6> adlar{"[Content_Types].xml", "_rels/.rels",
                                                  "xl/workbook.xml",     "xl/_rels/workbook.xml.rels",
                                                  "xl/styles.xml",       "xl/worksheets/sheet1.xml"};
    return adlar;
}

QString sutunHarfi(int sira)
{
    QString harfler;
    for (int n = sira + 1; n >= 1; n = (n - 1) / 26)
        harfler.prepend(QChar(u'A' + (n - 1) % 26));
    return harfler;
}

QString xmlKacis(const QString& metin)
{
    QString sonuc;
    sonuc.reserve(metin.size() + 8);
    const qsizetype n = metin.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = metin.at(i).unicode();
        switch (c) {
        case u'&':
            sonuc += QLatin1String("&amp;");
            continue;
        case u'<':
            sonuc += QLatin1String("&lt;");
            continue;
        case u'>':
            sonuc += QLatin1String("&gt;");
            continue;
        case u'"':
            sonuc += QLatin1String("&quot;");
            continue;
        case u'\t':
        case u'\n':
        case u'\r':
            sonuc += QChar(c);
            continue;
        default:
            break;
        }
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
            continue;
        if (QChar::isHighSurrogate(c)) {
            // Kept only together with the low half that must follow it.
            if (i + 1 < n && QChar::isLowSurrogate(metin.at(i + 1).unicode())) {
                sonuc += QChar(c);
                sonuc += metin.at(++i);
            }
            continue;
        }
        if (QChar::isLowSurrogate(c))
            continue;
        sonuc += QChar(c);
    }
    return sonuc;
}

QString xlsxGercekYaz(double deger)
{
    char tampon[32];
    const auto sonuc = std::to_chars(tampon, tampon + sizeof tampon, deger);
    QString metin = QString::fromLatin1(tampon, sonuc.ptr - tampon);
    if (std::isfinite(deger) && !metin.contains(QLatin1Char('.')) && !metin.contains(QLatin1Char('e')))
        metin += QLatin1String(".0");
    return metin;
}

namespace {

// Appends one cell to the sheet text in place: the sheet of a large export is millions of cells,
// and a text per cell would cost an allocation each.
void hucreEkle(QString& hedef, const QString& satirNo, int sutun, const XlsxDegeri& deger, bool toplamSatiri)
{
    static const QString harfler[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                      QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"),
                                      QStringLiteral("G"), QStringLiteral("H"), QStringLiteral("I"),
                                      QStringLiteral("J"), QStringLiteral("K")};
    const QString* metin = std::get_if<QString>(&deger);
    const double* gercek = std::get_if<double>(&deger);
    // A value XML cannot hold as a number (infinite, not a number) is left out like an empty one.
    const bool bos = std::holds_alternative<std::monostate>(deger) || (metin && metin->isEmpty()) ||
                     (gercek && !std::isfinite(*gercek));
    if (bos && !toplamSatiri)
        return;
    hedef += QLatin1String("<c r=\"");
    hedef += sutun >= 0 && sutun < xlsxSutunSayisi ? harfler[sutun] : sutunHarfi(sutun);
    hedef += satirNo;
    if (bos) {
        hedef += QLatin1String("\" s=\"4\"/>");
        return;
    }
    if (metin) {
        hedef += toplamSatiri ? QLatin1String("\" s=\"4\"") : QLatin1String("\" s=\"0\"");
        hedef += QLatin1String(" t=\"inlineStr\"><is><t xml:space=\"preserve\">");
        hedef += xmlKacis(*metin);
        hedef += QLatin1String("</t></is></c>");
        return;
    }
    hedef += QLatin1String("\" s=\"");
    hedef += QChar(u'0' + sayiStili(xlsxSutunlari()[sutun].bicim, toplamSatiri));
    hedef += QLatin1String("\"><v>");
    hedef += gercek ? xlsxGercekYaz(*gercek) : QString::number(std::get<qint64>(deger));
    hedef += QLatin1String("</v></c>");
}

} // namespace

QString xlsxHucresi(int satir, int sutun, const XlsxDegeri& deger, bool toplamSatiri)
{
    QString xml;
    hucreEkle(xml, QString::number(satir), sutun, deger, toplamSatiri);
    return xml;
}

QString xlsxSayfaAdi(const QString& baslik)
{
    QString ad = baslik;
    for (QChar& c : ad)
        if (yasakSayfaKarakteri(c))
            c = QLatin1Char(' ');
    ad = ad.trimmed();
    // Spreadsheet programs refuse a sheet name that begins or ends with an apostrophe.
    while (ad.startsWith(QLatin1Char('\'')) || ad.endsWith(QLatin1Char('\''))) {
        if (ad.startsWith(QLatin1Char('\'')))
            ad.remove(0, 1);
        if (ad.endsWith(QLatin1Char('\'')))
            ad.chop(1);
        ad = ad.trimmed();
    }
    return ad.isEmpty() ? QStringLiteral("Sayfa1") : ad;
}

QByteArray xlsxPaketle(const QList<XlsxSatiri>& satirlar, const QString& sayfaBasligi,
                       const XlsxSatiri& toplam)
{
    // An escaped name can come out empty (only characters XML cannot hold).
    QString sayfaAdi = xlsxSayfaAdi(sayfaBasligi);
    if (xmlKacis(sayfaAdi).trimmed().isEmpty())
        sayfaAdi = QStringLiteral("Sayfa1");
    const QString parcalar[] = {icerikTurleri(),         paketIliskileri(),
                                calismaKitabi(sayfaAdi), calismaKitabiIliskileri(),
                                bicimSayfasi(),          calismaSayfasi(satirlar, toplam)};
    QList<ZipGirdisi> girdiler;
    for (std::size_t i = 0; i < xlsxParcaAdlari().size(); ++i)
        girdiler.append({QString::fromLatin1(xlsxParcaAdlari()[i]), parcalar[i].toUtf8()});
    try {
        return zipArsiviYaz(girdiler);
    } catch (const ZipHatasi& e) {
        throw XlsxYazmaHatasi(QStringLiteral("ZIP arşivi yazılamadı (%1)").arg(QString::fromUtf8(e.what())));
    }
}

QByteArray gonderiXlsxOlustur(const QList<Gonderi>& gonderiler, const QString& sayfaBasligi)
{
    QList<XlsxSatiri> satirlar;
    satirlar.reserve(gonderiler.size());
    qint64 adetToplami = 0;
    double ucretToplami = 0;
    for (const Gonderi& g : gonderiler) {
        if (g.iptal)
            continue;
        adetToplami += g.adet;
        if (g.ucret)
            ucretToplami += *g.ucret;
        satirlar.append(XlsxSatiri{
            belgeNoYaz(g.tarih, g.id ? altiHane(*g.id) : QString()),
            tarihSaatYaz(g.tarih),
            g.gonderen.unvan,
            g.gonderen.telefon,
            g.alici.unvan,
            g.alici.telefon,
            g.alici.adres,
            g.kargoCinsi,
            static_cast<qint64>(g.adet),
            g.aracBilgisi,
            g.ucret ? XlsxDegeri(*g.ucret) : XlsxDegeri(),
        });
    }
    const XlsxSatiri toplam{
        QStringLiteral("TOPLAM"),
        QString::number(satirlar.size()) + QStringLiteral(" gönderi"),
        {},
        {},
        {},
        {},
        {},
        {},
        adetToplami,
        {},
        ucretToplami,
    };
    return xlsxPaketle(satirlar, sayfaBasligi.left(31), toplam);
}

QString dosyaAdiParcasi(const QString& metin)
{
    // Composed first, so that a letter written with a separate accent stays one letter.
    const QList<uint> kodlar = metin.trimmed().normalized(QString::NormalizationForm_C).toUcs4();
    QString sonuc;
    bool ayirac = false;
    for (uint kod : kodlar) {
        if (QChar::isLetter(kod) || QChar::isDigit(kod)) {
            if (ayirac && !sonuc.isEmpty())
                sonuc += QLatin1Char('_');
            ayirac = false;
            sonuc += QString::fromUcs4(reinterpret_cast<const char32_t*>(&kod), 1);
        } else {
            ayirac = true;
        }
    }
    // Runs at either end never become a "_": that is the leading and trailing one removed.
    return sonuc;
}

} // namespace nuvelo
