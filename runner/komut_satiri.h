// Entry arguments of the runner: the command line after the program name, as UTF-8 texts.
#pragma once
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace nuvelo {

// UTF-16 text → UTF-8. None, an empty text and text that is not valid UTF-16 (a lone surrogate)
// all give an empty text: a damaged argument must not reach the application half-converted.
std::string ToUtf8(const QString* text);

// Every argument after the first (the program name), converted with ToUtf8, in order.
std::vector<std::string> CommandLineArgumentsUtf8(const QStringList& arguments);

} // namespace nuvelo
