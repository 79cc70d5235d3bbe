// Helper of the kill test: saves generated shipments into a database until it is killed.
// Arguments: database path, round number, delivery list id.
#include "core/gunluk_servisi.h"
#include "core/veritabani_servisi.h"
#include "gonderi_uretici.h"
#include "shipments/gonderi_deposu.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    const QStringList argumanlar = QCoreApplication::arguments();
    if (argumanlar.size() != 4) {
        std::fprintf(stderr, "kullanım: gonderi_yazici <veritabanı> <tur> <liste>\n");
        return 2;
    }
    const QString yol = argumanlar.at(1);
    nuvelo::gunlukVeriKlasoruAyarla(QFileInfo(yol).absolutePath());
    const int tur = argumanlar.at(2).toInt();
    const qint64 liste = argumanlar.at(3).toLongLong();
    try {
        auto servis = nuvelo::veritabaniniAc(yol);
        std::printf("hazir\n");
        std::fflush(stdout);
        for (int sira = 0;; ++sira)
            nuvelo::GonderiDeposu(*servis).gonderiKaydet(nuvelo::test::uretilenGonderi(tur, sira), liste);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
