// Finding and loading the PDF module; see pdf_cizici.h.
#include "platform/pdf_cizici.h"

#include "platform/kutuphane_konumu.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace nuvelo::platform {

namespace {

#ifdef Q_OS_WIN
constexpr auto modulDosyasi = "nuvelo_pdf.dll";
#else
constexpr auto modulDosyasi = "libnuvelo_pdf.so";
#endif

using PdfGirisi = const PdfAcici* (*)(int);

[[noreturn]] void hataVer(const QString& metin)
{
    throw PdfModuluHatasi(metin.toStdString());
}

} // namespace

QString pdfModuluYolu()
{
    const std::filesystem::path klasor = buKutuphaneninKlasoru();
    if (klasor.empty())
        return QString();
    return QDir(QString::fromStdU16String(klasor.u16string())).filePath(QString::fromLatin1(modulDosyasi));
}

const PdfAcici& pdfModuluYukle(const QString& yol)
{
    const QString yeniden = QStringLiteral(" Nuvelo'yu yeniden kurun.");
    if (yol.isEmpty() || !QFileInfo(yol).isFile())
        hataVer(QStringLiteral("PDF çizim modülü bulunamadı: %1.").arg(QDir::toNativeSeparators(yol)) +
                yeniden);
    // An absolute path: QLibrary hands a bare name to the system loader, which would not search
    // the engine's own folder.
    QLibrary kutuphane(QFileInfo(yol).absoluteFilePath());
    if (!kutuphane.load())
        hataVer(QStringLiteral("PDF çizim modülü yüklenemedi: %1 (%2).")
                    .arg(QDir::toNativeSeparators(yol), kutuphane.errorString()) +
                yeniden);
    // The QLibrary object goes out of scope without unload(): the module stays for the process's life.
    const auto giris = reinterpret_cast<PdfGirisi>(kutuphane.resolve(pdfModuluGirisi));
    const PdfAcici* acici = giris ? giris(pdfArayuzSurumu) : nullptr;
    if (!acici)
        hataVer(QStringLiteral("PDF çizim modülü bu Nuvelo sürümüne ait değil: %1.")
                    .arg(QDir::toNativeSeparators(yol)) +
                yeniden);
    return *acici;
}

const PdfAcici& pdfAcici()
{
    // A static initialised by a call: threads that come at once wait for the first, and a throw
    // leaves it uninitialised, so the next call tries again.
    static const PdfAcici& acici = pdfModuluYukle(pdfModuluYolu());
    return acici;
}

std::unique_ptr<PdfBelgesi> pdfAc(const QByteArray& pdf, PdfCizimIpuclari ipuclari)
{
    return pdfAcici().ac(pdf, ipuclari);
}

} // namespace nuvelo::platform
