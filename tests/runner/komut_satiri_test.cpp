// Entry arguments: UTF-16 → UTF-8 with damaged text rejected, program name dropped.
#include "engine_project.h"
#include "komut_satiri.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

QString birimlerden(std::initializer_list<char16_t> birimler)
{
    return QString(reinterpret_cast<const QChar*>(std::data(birimler)),
                   static_cast<qsizetype>(birimler.size()));
}

TEST(KomutSatiri, ToUtf8)
{
    struct Durum
    {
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
    EXPECT_EQ(ToUtf8(nullptr), "");
}

TEST(KomutSatiri, ProgramAdiAtilirSiraKorunur)
{
    const QStringList argumanlar{QStringLiteral("/opt/nuvelo/nuvelo"), QStringLiteral("a b"),
                                 birimlerden({0xD83D}), QStringLiteral("şube")};
    EXPECT_EQ(CommandLineArgumentsUtf8(argumanlar), (std::vector<std::string>{"a b", "",
                                                                              "\xC5\x9F"
                                                                              "ube"}));
    EXPECT_TRUE(CommandLineArgumentsUtf8({QStringLiteral("nuvelo")}).empty());
    EXPECT_TRUE(CommandLineArgumentsUtf8({}).empty());
}

TEST(KomutSatiri, ProjeVeriKlasorundenKurulur)
{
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

// The name the runner looks for is the one this build gives the application library.
TEST(KomutSatiri, ProgramYanindakiDerlenmisKutuphaneyiArar)
{
    const EngineProject proje = EngineProjectForProgram(QFileInfo(QStringLiteral(NUVELO_PROGRAMI)).path(), {},
                                                        GpuPreference::NoPreference);
    EXPECT_TRUE(QFileInfo(proje.applicationLibraryPath).isFile())
        << proje.applicationLibraryPath.toStdString();
}

} // namespace
