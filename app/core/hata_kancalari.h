// The two process-wide error hooks: errors that Qt reports while building, laying out or painting
// screens, and errors that nothing else caught. Both log in category "genel".
#pragma once

#include <QString>

#include <exception>

namespace nuvelo {

// Logs "Arayüz hatası: " + text at level hata; the previously installed message handler then
// receives the message as before.
void arayuzHatasiYakala(const QString& metin, const QString& yiginIzi);
// Logs "Yakalanmayan hata" with the error at level hata and writes it to the debug output.
// Answers true: the error counts as handled.
bool yakalanmayanHataYakala(const QString& hata, const QString& yiginIzi);

// The text of an exception as the hooks log it: what() of a std::exception, else a fixed text.
QString istisnaMetni(const std::exception_ptr& hata);
// An exception that left a Qt event handler, caught by the application object's notify: logged
// through yakalanmayanHataYakala; the event loop goes on.
void olayHatasiYakala(const QString& hata) noexcept;

// Installs both hooks once: a Qt message handler that passes critical and fatal messages to
// arayuzHatasiYakala before the previous handler, and a terminate handler that reports the
// escaping exception through yakalanmayanHataYakala and flushes the log before the process ends.
void hataKancalariniKur();

} // namespace nuvelo
