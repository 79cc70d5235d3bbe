// The 12 font families that labels and documents are set in, and the loaded catalogue of them:
// a measuring font (QRawFont of the file's bytes) and a drawing font (QFont of the family
// registered from the same bytes) for every family and weight.
#pragma once
#include "core/yazi_tipi_kimlikleri.h"

#include <QByteArray>
#include <QFont>
#include <QRawFont>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace nuvelo {

// Text weight of a label or document text.
enum class YaziTipi { normal, kalin, siyah, kalinItalik };

inline constexpr std::array<YaziTipi, 4> tumYaziTipleri{YaziTipi::normal, YaziTipi::kalin, YaziTipi::siyah,
                                                        YaziTipi::kalinItalik};

// The value's name alone ("kalin") and its text form ("YaziTipi.kalin").
QString yaziTipiAdi(YaziTipi tip);
QString yaziTipiMetni(YaziTipi tip);

// Constant description of one family. File paths are relative to the data folder ("fonts/...").
struct YaziTipiTanimi
{
    QString kimlik;
    QString ad;
    QString aciklama;
    QString aile;
    QString normalDosya;
    QString kalinDosya;
    QString siyahDosya;
    std::array<int, 3> agirliklar; // normal, kalin, siyah cuts (100..900)
    bool italik = false;
    std::optional<QString> kalinItalikDosya;

    // The cut a weight is set in: kalinItalik is the bold-italic cut when there is one, else siyah.
    QString dosya(YaziTipi tip) const;
    // The weight class and slant that select that cut among the faces of `aile`.
    int agirlik(YaziTipi tip) const;
    bool italikMi(YaziTipi tip) const;

    bool operator==(const YaziTipiTanimi&) const = default;
};

inline const QString varsayilanYaziTipiKimligi = QStringLiteral("barlow-kosul-italik");

// The 12 descriptions in catalogue order.
const std::vector<YaziTipiTanimi>& yaziTipiTanimlari();
// The description with that id; the first one ("barlow-kosul-italik") for an unknown id.
const YaziTipiTanimi& yaziTipiBul(const QString& kimlik);

// A drawing font for a weight of a family, in the face the font database registered as
// `kayitliAile`: unhinted, unshaped, no kerning and no fallback fonts, so its advances are those of
// the measuring font of the same file. Its size is left to the caller (see OlcekliYaziTipi).
QFont cizimYaziTipiKur(const QString& kayitliAile, const YaziTipiTanimi& tanim, YaziTipi tip);

// A font file that is missing, unreadable or not a font. The message is shown to the user as is.
class YaziTipiYuklemeHatasi : public std::runtime_error
{
public:
    explicit YaziTipiYuklemeHatasi(const QString& mesaj);
};

// Measuring font of one cut: the unhinted advance of every character of the scripts a label can
// carry, read from the font once, so a width scales linearly with the size. Immutable and without
// font engine objects, so it measures on any thread.
class OlcumYaziTipi
{
public:
    OlcumYaziTipi() = default;
    // `hamYaziTipi` is read here only, on the calling thread.
    explicit OlcumYaziTipi(const QRawFont& hamYaziTipi);

    // Sum of the advances of the text's characters at size 1 (multiply by the size in any unit).
    // Line breaks and other control characters have no advance, as when the text is drawn; a
    // character outside the table is drawn as the font's missing-glyph box and measured as one.
    double birimGenislik(const QString& metin) const;
    // The advance of one character at size 1.
    double birimIlerleme(char32_t karakter) const;

private:
    struct Tablo;
    std::shared_ptr<const Tablo> tablo_;
};

// A drawing font at the reference pixel size and the painter scale that brings it to the size wanted.
struct OlcekliYaziTipi
{
    QFont yazi;
    double olcek = 1;
};
inline constexpr int referansPikselBoyutu = 128;
// `yazi` at the reference size with the scale for `pikselBoyut` (for fonts not from the catalogue).
OlcekliYaziTipi olcekliYaziTipiKur(QFont yazi, double pikselBoyut);

// One loaded family: per weight the drawing font (QFont of the registered face; named after the
// PDF writer, which writes texts in it) and the measuring font of the same bytes.
struct YaziTipiAilesi
{
    const YaziTipiTanimi* tanim = nullptr;
    std::map<YaziTipi, QFont> pdfYaziTipleri;
    std::map<YaziTipi, OlcumYaziTipi> olcumYaziTipleri;

    // How to draw a weight at `pikselBoyut` pixels of any device so that the drawn width is the
    // measured width. Qt rounds every font size to whole pixels, so the font is kept at a fixed
    // reference size and the painter is scaled by `olcek` (= pikselBoyut / the reference size).
    OlcekliYaziTipi olcekliYaziTipi(YaziTipi tip, double pikselBoyut) const;
    const OlcumYaziTipi& olcum(YaziTipi tip) const;
};

// The loaded families and the one that counts as default. A cheap value: copies share the families.
class YaziTipiKatalogu
{
public:
    using Aileler = std::map<QString, YaziTipiAilesi>;

    YaziTipiKatalogu(std::shared_ptr<const Aileler> aileler, QString varsayilanKimlik);

    const Aileler& aileler() const { return *aileler_; }
    const QString& varsayilanKimlik() const { return varsayilanKimlik_; }
    const YaziTipiAilesi& varsayilanAile() const;
    // The family of an id, or null when the catalogue has not loaded it.
    const YaziTipiAilesi* aile(const QString& kimlik) const;

    // Drawing font of the default family for a weight (the catalogue's index operator).
    QFont pdfYaziTipi(YaziTipi tip) const;
    QFont operator[](YaziTipi tip) const { return pdfYaziTipi(tip); }

    // Width in points of a text in the default family at a size in points, letter spacing excluded.
    double metinGenisligiPt(YaziTipi tip, const QString& metin, double punto) const;

    // A catalogue over the same families whose default is `kimlik`, or "barlow-kosul-italik" when
    // the families lack it. Answers a copy of this catalogue when the default does not change.
    YaziTipiKatalogu aileSec(const QString& kimlik) const;
    // Both share the same loaded families (and so the same font objects).
    bool ayniAileler(const YaziTipiKatalogu& diger) const { return aileler_ == diger.aileler_; }

private:
    std::shared_ptr<const Aileler> aileler_;
    QString varsayilanKimlik_;
};

// Builds a catalogue from one fonts folder. Every file is read and registered once per loader,
// even across failed builds; a failed build keeps no catalogue, and the next call tries again.
// Runs on any thread (the program builds its catalogue on a worker while start-up goes on); the
// files are mapped into memory for the life of the process (not copied to the heap), read and
// measured side by side on the worker pool, and the faces it registers with the font database
// serve every thread.
class YaziTipiYukleyici
{
public:
    explicit YaziTipiYukleyici(QString dizin);
    ~YaziTipiYukleyici();
    YaziTipiYukleyici(const YaziTipiYukleyici&) = delete;
    YaziTipiYukleyici& operator=(const YaziTipiYukleyici&) = delete;

    // Throws YaziTipiYuklemeHatasi for a missing, unreadable or broken file.
    YaziTipiKatalogu yukle();
    // How many distinct files have been read so far.
    int okunanDosyaSayisi() const;

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

// Folder the process's catalogue reads its fonts from. By default "data/fonts" beside the running
// program (the runner keeps the application library and its data there); tests and tools set it
// before the first load. Changing it after a successful load has no effect.
void yaziTipiDiziniAyarla(const QString& dizin);
QString yaziTipiDizini();

// The process's catalogue: built on the first call, the same one answered on every later call.
// Throws YaziTipiYuklemeHatasi; a later call tries again.
YaziTipiKatalogu yaziTipleriniYukle();

// Drops the resident pages of the catalogue's font files from this process; they are read in
// again from the files when drawn. For after a document drawn once, such as a preview, whose
// glyphs would otherwise stay resident.
void yaziTipiSayfalariniBirak();

} // namespace nuvelo
