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
