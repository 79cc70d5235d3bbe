// Document building blocks.
#include "documents/belge_yapi_taslari.h"

namespace nuvelo {

// The dotted i is replaced before toUpper, which would otherwise make it a dotless I.
QString turkceBuyukHarf(const QString& metin)
{
    QString sonuc = metin;
    sonuc.replace(QChar(u'i'), QChar(u'İ'));
    sonuc.replace(QChar(u'ı'), QChar(u'I'));
    return sonuc.toUpper();
}

} // namespace nuvelo
