#include "test_yardimci.h"

#include <QDir>

namespace nuvelo::test {

QString kaynakDizini()
{
    return QStringLiteral(NUVELO_KAYNAK_DIZINI);
}
QString veriDizini()
{
    return QStringLiteral(NUVELO_VERI_DIZINI);
}

QString ciktiDizini()
{
    const QString yol = QStringLiteral(NUVELO_TEST_CIKTI_DIZINI);
    QDir().mkpath(yol);
    return yol;
}

} // namespace nuvelo::test
