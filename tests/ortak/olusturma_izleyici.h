// Watches folders for what is created in them and for later changes of a file's attributes (a
// chmod), through inotify: a file made open and narrowed afterwards shows both, one made private
// by the call that creates it shows only its creation. Linux only.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace nuvelo::test {

// The usual umask (022) for a scope, whatever the test runner was started with: a file made under
// it without a mode of its own is open to others.
class OlaganMaske
{
public:
    OlaganMaske() : eski_(::umask(022)) {}
    ~OlaganMaske() { ::umask(eski_); }
    OlaganMaske(const OlaganMaske&) = delete;
    OlaganMaske& operator=(const OlaganMaske&) = delete;

private:
    mode_t eski_;
};

class OlusturmaIzleyici
{
public:
    explicit OlusturmaIzleyici(const QStringList& klasorler)
        : tanitici_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const QString& k : klasorler)
            if (tanitici_ < 0 ||
                ::inotify_add_watch(tanitici_, QFile::encodeName(k).constData(), IN_CREATE | IN_ATTRIB) < 0)
                hazir_ = false;
    }
    ~OlusturmaIzleyici()
    {
        if (tanitici_ >= 0)
            ::close(tanitici_);
    }
    OlusturmaIzleyici(const OlusturmaIzleyici&) = delete;
    OlusturmaIzleyici& operator=(const OlusturmaIzleyici&) = delete;

    bool hazir() const { return tanitici_ >= 0 && hazir_; }

    // The events queued so far, as (mask, name) pairs, added to those read before.
    const std::vector<std::pair<uint32_t, std::string>>& olaylar()
    {
        alignas(inotify_event) char tampon[4096];
        for (ssize_t n; (n = ::read(tanitici_, tampon, sizeof tampon)) > 0;)
            for (char* p = tampon; p < tampon + n;) {
                const auto* olay = reinterpret_cast<const inotify_event*>(p);
                olaylar_.emplace_back(olay->mask, olay->len ? std::string(olay->name) : std::string());
                p += sizeof(inotify_event) + olay->len;
            }
        return olaylar_;
    }

    // Names whose events include `maske`, in order, each once.
    QStringList adlar(uint32_t maske)
    {
        QStringList sonuc;
        for (const auto& [m, ad] : olaylar())
            if ((m & maske) && !sonuc.contains(QString::fromStdString(ad)))
                sonuc << QString::fromStdString(ad);
        return sonuc;
    }

    // Names whose attributes changed after their creation: a chmod that narrowed them. Run as
    // root, SQLite hands every journal it creates to the owner of its book (fchown, which inotify
    // reports alike); a journal's mode is its book's, set by the call that creates it.
    QStringList sonradanDegisenler()
    {
        QStringList sonuc = adlar(IN_ATTRIB);
        if (::geteuid() == 0)
            sonuc.removeIf([](const QString& ad) {
                return ad.endsWith(QLatin1String("-journal")) || ad.endsWith(QLatin1String("-wal")) ||
                       ad.endsWith(QLatin1String("-shm"));
            });
        return sonuc;
    }

private:
    int tanitici_;
    bool hazir_ = true;
    std::vector<std::pair<uint32_t, std::string>> olaylar_;
};

// The permission bits of a path; -1 when it is not there.
inline int dosyaKipi(const QString& yol)
{
    struct stat durum
    {
    };
    if (::stat(QFile::encodeName(yol).constData(), &durum) != 0)
        return -1;
    return durum.st_mode & 0777;
}

} // namespace nuvelo::test
