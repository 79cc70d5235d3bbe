// The runner's application object. Qt ends the process when an exception leaves an event handler;
// here notify catches it and hands its text to the application library's uncaught-error hook, and
// the event loop goes on.
#pragma once

#include <QApplication>

namespace nuvelo {

// Exported by the application library (optional): logs an exception that left an event handler.
using OlayHatasiIsleyicisi = void (*)(const char* hataUtf8);
inline constexpr char kOlayHatasiAdi[] = "nuveloOlayHatasi";

class NuveloUygulamasi : public QApplication
{
    Q_OBJECT
public:
    NuveloUygulamasi(int& argc, char** argv);

    bool notify(QObject* alici, QEvent* olay) override;
    // Until the library is loaded the error goes to standard error only.
    void olayHatasiIsleyicisiAyarla(OlayHatasiIsleyicisi isleyici) { isleyici_ = isleyici; }

private:
    void hataBildir(const char* hataUtf8) noexcept;

    OlayHatasiIsleyicisi isleyici_ = nullptr;
};

} // namespace nuvelo
