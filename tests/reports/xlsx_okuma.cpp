#include "reports/xlsx_okuma.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <zip.h>

namespace nuvelo::test {

QList<ZipParcasi> zipParcalari(const QByteArray& arsiv)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* kaynak =
        zip_source_buffer_create(arsiv.constData(), static_cast<zip_uint64_t>(arsiv.size()), 0, &ze);
    zip_t* za = kaynak ? zip_open_from_source(kaynak, ZIP_RDONLY | ZIP_CHECKCONS, &ze) : nullptr;
    if (!za) {
        ADD_FAILURE() << "ZIP açılamadı: " << zip_error_strerror(&ze);
        if (kaynak)
            zip_source_free(kaynak);
        zip_error_fini(&ze);
        return {};
    }
    QList<ZipParcasi> parcalar;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        QByteArray icerik(static_cast<qsizetype>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
        if (!f || zip_fread(f, icerik.data(), st.size) != static_cast<zip_int64_t>(st.size))
            ADD_FAILURE() << "ZIP girdisi okunamadı: " << st.name;
        if (f)
            zip_fclose(f);
        parcalar.append({QString::fromUtf8(st.name), icerik});
    }
    zip_close(za);
    return parcalar;
}

QByteArray zipParcasi(const QByteArray& arsiv, const char* ad)
{
    for (const ZipParcasi& p : zipParcalari(arsiv))
        if (p.ad == QLatin1String(ad))
            return p.icerik;
    ADD_FAILURE() << "ZIP girdisi yok: " << ad;
    return {};
}

bool libreOfficeVar()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

QList<QStringList> csvCoz(const QString& metin)
{
    QList<QStringList> satirlar;
    QStringList satir;
    QString alan;
    bool tirnakta = false;
    bool alanVar = false;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin.at(i);
        if (tirnakta) {
            if (c == u'"' && i + 1 < metin.size() && metin.at(i + 1) == u'"') {
                alan += u'"';
                ++i;
            } else if (c == u'"') {
                tirnakta = false;
            } else {
                alan += c;
            }
            continue;
        }
        if (c == u'"') {
            tirnakta = true;
            alanVar = true;
        } else if (c == u',') {
            satir << alan;
            alan.clear();
            alanVar = true;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < metin.size() && metin.at(i + 1) == u'\n')
                ++i;
            satir << alan;
            satirlar << satir;
            satir.clear();
            alan.clear();
            alanVar = false;
        } else {
            alan += c;
            alanVar = true;
        }
    }
    if (alanVar || !satir.isEmpty()) {
        satir << alan;
        satirlar << satir;
    }
    return satirlar;
}

TabloOkumasi libreOfficeIleOku(const QByteArray& xlsx)
{
    TabloOkumasi sonuc;
    QTemporaryDir dizin;
    const QString kitapYolu = dizin.filePath(QStringLiteral("kitap.xlsx"));
    QFile kitap(kitapYolu);
    if (!kitap.open(QIODevice::WriteOnly) || kitap.write(xlsx) != xlsx.size()) {
        sonuc.hata = QStringLiteral("kitap yazılamadı");
        return sonuc;
    }
    kitap.close();
    const QString cikti = dizin.filePath(QStringLiteral("csv"));
    QDir().mkpath(cikti);
    // Filter options: comma, double quote, UTF-8 (76), from line 1, default column formats,
    // no locale, quote texts = false, detect special numbers, "as shown" = false (raw values),
    // no formulas, no BOM, and every sheet into a file of its own named after the sheet (-1).
    const QString filtre =
        QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1");
    QProcess soffice;
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=") +
                       QUrl::fromLocalFile(dizin.filePath(QStringLiteral("profil"))).toString(),
                   QStringLiteral("--headless"), QStringLiteral("--norestore"),
                   QStringLiteral("--convert-to"), filtre, QStringLiteral("--outdir"), cikti, kitapYolu});
    if (!soffice.waitForFinished(180000) || soffice.exitCode() != 0) {
        soffice.kill();
        sonuc.hata = QStringLiteral("soffice başarısız: ") + QString::fromUtf8(soffice.readAll());
        return sonuc;
    }
    const QStringList dosyalar = QDir(cikti).entryList({QStringLiteral("*.csv")}, QDir::Files);
    if (dosyalar.size() != 1) {
        sonuc.hata = QStringLiteral("bir sayfa bekleniyordu, CSV dosyaları: ") +
                     dosyalar.join(QStringLiteral(", ")) + QStringLiteral("; soffice: ") +
                     QString::fromUtf8(soffice.readAll());
        return sonuc;
    }
    // "kitap-<sheet name>.csv"
    const QString ad = dosyalar.first();
    sonuc.sayfaAdi = ad.mid(6, ad.size() - 6 - 4);
    QFile csv(QDir(cikti).filePath(ad));
    if (!csv.open(QIODevice::ReadOnly)) {
        sonuc.hata = QStringLiteral("CSV okunamadı");
        return sonuc;
    }
    sonuc.satirlar = csvCoz(QString::fromUtf8(csv.readAll()));
    return sonuc;
}

} // namespace nuvelo::test
