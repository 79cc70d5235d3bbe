// The program-wide rule that a label shows its text as written: a clerk's name, a file's content
// or a server's reply is never taken for markup, whatever tags it holds.
#pragma once

class QLabel;
class QString;

namespace nuvelo {

// Installs, once per process, the application-wide rule: every label (message boxes' and tooltips'
// own labels too) that has not been given a text format shows plain text. Qt would otherwise
// guess rich text from the text itself. A label whose rich text our own code writes says so with
// zenginMetinEtiketi (or setTextFormat(Qt::RichText)) and escapes what it puts in.
void duzMetinKuraliniKur();

// Marks `etiket` as showing rich text that the program wrote; answers it.
QLabel* zenginMetinEtiketi(QLabel* etiket);

} // namespace nuvelo
