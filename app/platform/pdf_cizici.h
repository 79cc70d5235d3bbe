// PDF pages drawn to pictures. The drawing library (poppler and the dozen libraries under it) lives
// in a module of its own beside the engine and is loaded the first time a page is drawn, so it
// costs nothing before the loading screen is up.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>
#include <stdexcept>

namespace nuvelo::platform {

// The module is missing, will not load or belongs to another build. what() is a Turkish text.
class PdfModuluHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// How pages are smoothed. The label road thresholds its dots afterwards and wants neither; previews
// and pages sent to a printer want both.
struct PdfCizimIpuclari
{
    bool kenarYumusatma = false; // shapes and images (poppler's Antialiasing)
    bool yaziYumusatma = false;  // glyphs (poppler's TextAntialiasing)
};

// The classes below cross the module's boundary: inline destructors and pure virtual functions
// only, so neither side needs the other's symbols. A change to them raises pdfArayuzSurumu.
class PdfSayfasi
{
public:
    virtual ~PdfSayfasi() = default;

    // The page's size in points, as the page box gives it.
    virtual QSizeF boyutPt() const = 0;

    // The whole page at `dpi` along both axes; a null image when the page cannot be drawn.
    virtual QImage ciz(double dpi) const = 0;
};

// One opened document. The module lets one call at a time into the PDF library, whichever thread
// and document it comes from (the library keeps process-wide state it does not guard): pages are
// drawn one after the other, and a long page holds up a preview on another thread meanwhile.
class PdfBelgesi
{
public:
    virtual ~PdfBelgesi() = default;
    virtual int sayfaSayisi() const = 0;
    // Page `sira` (from 0); null when there is no such page.
    virtual std::unique_ptr<PdfSayfasi> sayfa(int sira) const = 0;
};

// The module's one object. Safe to use from several threads at once.
class PdfAcici
{
public:
    // Null when the bytes are no readable PDF or the document is locked by a password.
    virtual std::unique_ptr<PdfBelgesi> ac(const QByteArray& pdf, PdfCizimIpuclari ipuclari) const = 0;

    // The most calls that were inside the PDF library at the same time since the module loaded:
    // 1 as long as the module keeps its one-call-at-a-time promise.
    virtual int enCokEsZamanliCagri() const = 0;

protected:
    ~PdfAcici() = default;
};

inline constexpr int pdfArayuzSurumu = 3;

// The module's single export: `const PdfAcici* nuvelo_pdf_acici(int arayuzSurumu)`, answering
// null when it was built against another version of the classes above.
inline constexpr char pdfModuluGirisi[] = "nuvelo_pdf_acici";

// Where the module is looked for: beside the library that holds the engine.
QString pdfModuluYolu();

// Loads the module at `yol` (an absolute path) and answers its object; the module stays loaded.
// Throws PdfModuluHatasi naming the path when the file is missing, will not load or is no module
// of this build.
const PdfAcici& pdfModuluYukle(const QString& yol);

// The module beside the engine, loaded on the first call (safe from several threads at once).
// Throws PdfModuluHatasi as pdfModuluYukle; a later call tries again.
const PdfAcici& pdfAcici();

// pdfAcici().ac(pdf, ipuclari).
std::unique_ptr<PdfBelgesi> pdfAc(const QByteArray& pdf, PdfCizimIpuclari ipuclari);

} // namespace nuvelo::platform
