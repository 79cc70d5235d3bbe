#include "core/qt_cevirileri.h"

#include "core/gunluk_servisi.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace nuvelo {

bool qtCevirileriniYukle()
{
    static bool yuklendi = false;
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    // Qt's own widgets (calendars, date fields, number fields of its dialogs) read the default
    // locale; the program's own numbers and dates set their symbols by hand (core/bicimlendirici).
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    if (yuklendi)
        return true;
    const QStringList klasorler = {
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
    };
    auto* ceviri = new QTranslator(app);
    for (const QString& klasor : klasorler) {
        if (ceviri->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                         QStringLiteral("_"), klasor)) {
            QCoreApplication::installTranslator(ceviri);
            yuklendi = true;
            return true;
        }
    }
    delete ceviri;
    gunlukUyari(QStringLiteral("genel"),
                QStringLiteral("Qt'nin Türkçe çevirileri (qtbase_tr.qm) bulunamadı"));
    return false;
}

} // namespace nuvelo
