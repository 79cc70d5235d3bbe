// What a print job's success tells the clerk: a printer's own wording, or, for a job the PDF
// pseudo printer saved, that a file was saved and in which folder.
#pragma once

#include <QString>

#include <vector>

namespace nuvelo {

// One part of a job and the printer it went to: the receipt ("fiş") on the document printer,
// the label ("etiket") on the label printer.
struct BasilanParca
{
    QString ad;
    QString yazici;
};

// A folder as the messages show it: native separators, each followed by a zero-width space, so
// that a long path wraps at its folders instead of running out of a word-wrapped label (a label
// breaks lines only between words).
QString pdfKlasoruYazisi(const QString& klasor);

// `konu` + " " + `fiil` when the job went to a printer ("Test baskısı" "gönderildi"; an empty
// `konu` gives `fiil` alone). A job for "__pdf__" was not printed: `konu` + " PDF olarak
// kaydedildi: " + pdfKlasoruYazisi(the folder) (without ": …" when there is no folder).
QString baskiBasariMetni(const QString& konu, const QString& fiil, const QString& yazici,
                         const QString& pdfKlasoru);

// The same for a job whose parts go to printers of their own, each part named in the message
// when its `ad` is given: all on printers read as above; all on "__pdf__" `konu` + " fiş ile
// etiket PDF olarak kaydedildi: …"; a mix `konu` + " etiket " + `fiil` + ", fiş PDF olarak
// kaydedildi: …".
QString baskiBasariMetni(const QString& konu, const QString& fiil, const std::vector<BasilanParca>& parcalar,
                         const QString& pdfKlasoru);

} // namespace nuvelo
