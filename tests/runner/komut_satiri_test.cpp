// Entry arguments: UTF-16 → UTF-8 with damaged text rejected, program name dropped.
#include "engine_project.h"
#include "komut_satiri.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

// Builds a string from raw UTF-16 units, which makes it possible to write surrogate halves without
// their partner. QChar is a single 16-bit unit, so the cast only renames the type, and the QString
// constructor copies the units before the list goes away.
QString birimlerden(std::initializer_list<char16_t> birimler)
{
    return QString(reinterpret_cast<const QChar*>(std::data(birimler)),
                   static_cast<qsizetype>(birimler.size()));
}

// One damaged unit rejects the whole text: "a", a lone half and "b" give an empty result, not "ab"
// and not a replacement character. The pair DBFF DFFF is U+10FFFF, the last code point there is,
// and must still pass.
TEST(KomutSatiri, ToUtf8)
{
    struct Durum
    {
        // Shown on failure instead of the text, which may hold halves that cannot be printed.
        const char* ad;
        QString metin;
        std::string beklenen;
    };
    const Durum durumlar[] = {
        {"ascii", QStringLiteral("--kurulum"), "--kurulum"},
        {"turkce", QStringLiteral("İığüşöçĞŞÇÖÜ"),
         "\xC4\xB0\xC4\xB1\xC4\x9F\xC3\xBC\xC5\x9F\xC3\xB6\xC3\xA7\xC4\x9E\xC5\x9E\xC3\x87\xC3\x96\xC3\x9C"},
        {"emoji", QStringLiteral("kargo 🚚"), "kargo \xF0\x9F\x9A\x9A"},
        {"son duzlem", birimlerden({0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF"},
        {"bos", QString(), ""},
        {"yalniz yuksek vekil", birimlerden({u'a', 0xD83D, u'b'}), ""},
        {"sonda yuksek vekil", birimlerden({u'a', 0xD83D}), ""},
        {"yalniz dusuk vekil", birimlerden({0xDE9A, u'a'}), ""},
        {"ters cift", birimlerden({0xDE9A, 0xD83D}), ""},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(ToUtf8(&d.metin), d.beklenen) << d.ad;
    // A null pointer gives the same empty result as an empty or damaged text, so the caller cannot
    // tell them apart.
    EXPECT_EQ(ToUtf8(nullptr), "");
}

// A damaged argument becomes an empty one instead of being removed, so the arguments after it keep
// their positions.
TEST(KomutSatiri, ProgramAdiAtilirSiraKorunur)
{
    const QStringList argumanlar{QStringLiteral("/opt/nuvelo/nuvelo"), QStringLiteral("a b"),
                                 birimlerden({0xD83D}), QStringLiteral("şube")};
    EXPECT_EQ(CommandLineArgumentsUtf8(argumanlar), (std::vector<std::string>{"a b", "",
                                                                              "\xC5\x9F"
                                                                              "ube"}));
    EXPECT_TRUE(CommandLineArgumentsUtf8({QStringLiteral("nuvelo")}).empty());
    // There is no program name to drop here; the empty list has to be handled before the first
    // element is skipped.
    EXPECT_TRUE(CommandLineArgumentsUtf8({}).empty());
}

TEST(KomutSatiri, ProjeVeriKlasorundenKurulur)
{
    // The arguments are handed over as UTF-8 bytes and are read back below through
    // entryArgumentList(), which has to return the same text.
    const EngineProject proje =
        EngineProjectForProgram(QStringLiteral("/opt/nuvelo"), {"ğ", "🚚"}, GpuPreference::LowPower);
    EXPECT_EQ(proje.assetsPath, QStringLiteral("/opt/nuvelo/data"));
#ifdef Q_OS_WIN
    EXPECT_EQ(proje.applicationLibraryPath, QStringLiteral("/opt/nuvelo/data/app.dll"));
#else
    EXPECT_EQ(proje.applicationLibraryPath, QStringLiteral("/opt/nuvelo/data/libapp.so"));
#endif
    EXPECT_EQ(proje.entryArgumentList(), (QStringList{QStringLiteral("ğ"), QStringLiteral("🚚")}));
    EXPECT_EQ(proje.gpuPreference, GpuPreference::LowPower);
}

// What each system does with the preference: Linux passes it to Mesa unless the user chose
// already; Windows has nowhere to pass it and says so.
TEST(KomutSatiri, GpuTercihiSistemeGoreEtkisi)
{
    struct Satir
    {
        // The system is a parameter rather than a compile-time choice, so one build checks the
        // rules of both.
        GpuSystem sistem;
        GpuPreference tercih;
        // Whether the user has already set DRI_PRIME; on Linux that choice wins over the
        // preference.
        bool driPrimeVar;
        // No value means that the environment is left alone, which differs from setting the
        // variable to an empty text.
        std::optional<QByteArray> driPrime;
        // Empty exactly when there is no preference; a preference that has no effect is still
        // reported.
        QString iz;
    };
    const Satir satirlar[] = {
        {GpuSystem::Linux, GpuPreference::NoPreference, false, std::nullopt, {}},
        {GpuSystem::Linux, GpuPreference::HighPerformance, false, QByteArray("1"),
         QStringLiteral("NUVELO_GPU=high: DRI_PRIME=1")},
        {GpuSystem::Linux, GpuPreference::LowPower, false, QByteArray("0"),
         QStringLiteral("NUVELO_GPU=low: DRI_PRIME=0")},
        {GpuSystem::Linux, GpuPreference::LowPower, true, std::nullopt,
         QStringLiteral("NUVELO_GPU=low: DRI_PRIME zaten ayarlı, dokunulmadı")},
        {GpuSystem::Windows, GpuPreference::NoPreference, false, std::nullopt, {}},
        {GpuSystem::Windows, GpuPreference::HighPerformance, true, std::nullopt,
         QStringLiteral(
             "NUVELO_GPU=high: Windows'ta yok sayıldı: pencere Qt'nin yazılım çizicisiyle çiziliyor ve "
             "Qt 6.4 Windows'ta bir GPU seçimi almıyor")},
        {GpuSystem::Windows, GpuPreference::LowPower, false, std::nullopt,
         QStringLiteral(
             "NUVELO_GPU=low: Windows'ta yok sayıldı: pencere Qt'nin yazılım çizicisiyle çiziliyor ve "
             "Qt 6.4 Windows'ta bir GPU seçimi almıyor")},
    };
    for (const Satir& s : satirlar) {
        const GpuPreferenceEffect etki = GpuPreferenceEffectOn(s.sistem, s.tercih, s.driPrimeVar);
        EXPECT_EQ(etki.driPrime, s.driPrime) << s.iz.toStdString();
        EXPECT_EQ(etki.trace, s.iz);
    }
}

// The name the runner looks for is the one this build gives the application library.
TEST(KomutSatiri, ProgramYanindakiDerlenmisKutuphaneyiArar)
{
    // The function expects the folder, so the program's file name is cut off with path().
    const EngineProject proje = EngineProjectForProgram(QFileInfo(QStringLiteral(NUVELO_PROGRAMI)).path(), {},
                                                        GpuPreference::NoPreference);
    // isFile() also rejects a folder of that name, which exists() would accept.
    EXPECT_TRUE(QFileInfo(proje.applicationLibraryPath).isFile())
        << proje.applicationLibraryPath.toStdString();
}

} // namespace
