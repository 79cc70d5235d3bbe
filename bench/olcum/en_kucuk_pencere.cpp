// The yardstick of scripts/acilis-olcumu: the smallest Qt Widgets program, one empty window, built
// with the same Qt and build type as the program. Its first paint writes
// "[nuvelo] pencere hazır <ms>" as the program's own start-up mark does.
#include "core/acilis_olcumu.h"

#include <QApplication>
#include <QWidget>

namespace {

class Pencere : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override { nuvelo::pencereHazirOlcumunuYaz(); }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication uygulama(argc, argv);
    Pencere pencere;
    // The size the program opens at on the measuring screen (1440 × 900), so both back buffers match.
    pencere.resize(1360, 860);
    pencere.show();
    return uygulama.exec();
}
