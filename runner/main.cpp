// Process entry of the runner: creates the main window and hands it to the application library.
#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QMainWindow>
#include <cstdio>

using UygulamaGirisi = int (*)(QMainWindow*, const QStringList*);

int main(int argc, char** argv)
{
    QApplication uygulama(argc, argv);
    const QString kutuphane = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/libapp.so"));
    QLibrary lib(kutuphane);
    auto giris = reinterpret_cast<UygulamaGirisi>(lib.resolve("nuveloUygulamaGirisi"));
    if (!giris) {
        std::fprintf(stderr, "[nuvelo] uygulama kütüphanesi yüklenemedi: %s\n", qPrintable(lib.errorString()));
        return 1;
    }
    QMainWindow pencere;
    pencere.setWindowTitle(QStringLiteral("Nuvelo — Derava"));
    QStringList argumanlar = uygulama.arguments().mid(1);
    if (giris(&pencere, &argumanlar) != 0)
        return 1;
    pencere.show();
    return uygulama.exec();
}
