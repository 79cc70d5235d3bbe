// The raw sender over a spooler that fails on command: message, suffix and the calls that follow.
#include "ortak/sahte_biriktirici.h"
#include "print/ham_baski_gonderici.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

using namespace nuvelo;
using nuvelo::test::SahteBiriktirici;

namespace {

// Trailing blank on purpose: the spooler and the message get the name as the settings hold it.
const QString yazici = QStringLiteral("Zebra ZD220 ");

// Sends one job and returns the message of the label printing error, or an empty string if the job
// went through. Other exception types pass straight through to the test. The default job is 1024
// bytes long, a size the short write row of the table relies on for its "512 / 1024" message.
QString gonderHatasi(const std::shared_ptr<SahteBiriktirici>& b, const QByteArray& is = QByteArray(1024, 'A'))
{
    try {
        HamBaskiGonderici(b).gonderBekleyerek(yazici, is, QStringLiteral("Nuvelo etiket"));
    } catch (const EtiketBaskiHatasi& e) {
        return e.mesaj();
    }
    return {};
}

// One failure and what must follow from it: the message shown to the user and the full list of
// spooler calls, in order, with the failing call included.
struct HataSatiri
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* ad;
    QString cagri; // the call that fails ("" with kisaYazim)
    // Win32 error code given to the failing call; not used when cagri is empty.
    std::uint32_t kod;
    // Byte count the fake spooler reports as written; when unset, the write is not cut short.
    std::optional<std::size_t> kisaYazim;
    QString mesaj;
    QStringList cagrilar;
};

// GoogleTest finds this overload by argument type and prints the row's name in failure output
// instead of the struct's raw bytes.
void PrintTo(const HataSatiri& s, std::ostream* os)
{
    *os << s.ad;
}

// Shared start of the expected messages; each test appends the suffix with the call and the code.
const QString bulunamadi = QStringLiteral("Yazıcı bulunamadı: \"Zebra ZD220 \". Yazıcının adı değişmiş ya da "
                                          "silinmiş olabilir; Ayarlar'dan yeniden seçin.");
const QString ulasilamadi = QStringLiteral("Yazıcıya ulaşılamadı: \"Zebra ZD220 \". Yazıcının açık ve bağlı "
                                           "olduğunu, Windows yazdırma hizmetinin çalıştığını kontrol edin.");

class GonderimHatalari : public ::testing::TestWithParam<HataSatiri>
{
};

TEST_P(GonderimHatalari, MesajVeArdindanGelenCagrilar)
{
    const HataSatiri& s = GetParam();
    auto b = std::make_shared<SahteBiriktirici>();
    // An empty call name means no call fails, so the row works through the short write alone.
    if (!s.cagri.isEmpty())
        b->basarisizlar[s.cagri] = s.kod;
    b->kisaYazim = s.kisaYazim;

    EXPECT_EQ(gonderHatasi(b), s.mesaj);
    EXPECT_EQ(b->cagrilar, s.cagrilar);
}

// The calls of any job that gets as far as the write; later rows and tests append only what
// follows.
const QStringList basi{"OpenPrinter", "StartDocPrinter", "StartPagePrinter", "WritePrinter"};

// The clean-up depends on how far the job got. A failed open leaves nothing to close, and a failed
// document start needs only the close. A failed page start still ends the document, while a failed
// or short write or page end aborts it. A failed document end is followed by the close without an
// abort. The short write has no call and code suffix, because no Win32 call reported an error.
INSTANTIATE_TEST_SUITE_P(
    Tablo, GonderimHatalari,
    ::testing::Values(
        HataSatiri{"AcmaBulunamadi",
                   "OpenPrinter",
                   1801,
                   {},
                   bulunamadi + " (OpenPrinter, Win32 hata 1801)",
                   {"OpenPrinter"}},
        HataSatiri{"BelgeErisimYok",
                   "StartDocPrinter",
                   5,
                   {},
                   "Yazıcıya erişim reddedildi: \"Zebra ZD220 \". Windows'ta bu yazıcıyı kullanma izniniz "
                   "olmayabilir. (StartDocPrinter, Win32 hata 5)",
                   {"OpenPrinter", "StartDocPrinter", "ClosePrinter"}},
        // The page never opened: the empty document is ended, no EndPagePrinter.
        HataSatiri{"SayfaUlasilamadi",
                   "StartPagePrinter",
                   1722,
                   {},
                   ulasilamadi + " (StartPagePrinter, Win32 hata 1722)",
                   {"OpenPrinter", "StartDocPrinter", "StartPagePrinter", "EndDocPrinter", "ClosePrinter"}},
        // From the write on, a failed job is thrown away, never ended half-written.
        HataSatiri{"YazmaTablodaYok",
                   "WritePrinter",
                   6,
                   {},
                   "Yazıcıya gönderilemedi: \"Zebra ZD220 \". (WritePrinter, Win32 hata 6)",
                   basi + QStringList{"AbortPrinter", "ClosePrinter"}},
        HataSatiri{"EksikYazim", "", 0, 512,
                   "Yazıcıya veri eksik gitti (512 / 1024 bayt). Yazıcı bağlantısını kontrol edip yeniden "
                   "deneyin.",
                   basi + QStringList{"AbortPrinter", "ClosePrinter"}},
        HataSatiri{"SayfaSonuSurucuYok",
                   "EndPagePrinter",
                   1797,
                   {},
                   "Yazıcının sürücüsü yüklü değil: \"Zebra ZD220 \". (EndPagePrinter, Win32 hata 1797)",
                   basi + QStringList{"EndPagePrinter", "AbortPrinter", "ClosePrinter"}},
        HataSatiri{"BelgeSonuMesgul",
                   "EndDocPrinter",
                   170,
                   {},
                   ulasilamadi + " (EndDocPrinter, Win32 hata 170)",
                   basi + QStringList{"EndPagePrinter", "EndDocPrinter", "ClosePrinter"}}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

TEST(HamBaskiGonderici, BasariliIsTekBelgeTekSayfaVeBaytlarAynen)
{
    auto b = std::make_shared<SahteBiriktirici>();
    const QByteArray is("^XA\n^FO0,0^GFA,1,1,1,FF^FS\n^XZ\n\x00\xff", 32);
    HamBaskiGonderici(b).gonderBekleyerek(yazici, is, QStringLiteral("Nuvelo etiket"));
    // One document and one page for the whole job, closed in the reverse order of opening.
    EXPECT_EQ(b->cagrilar, basi + QStringList({"EndPagePrinter", "EndDocPrinter", "ClosePrinter"}));
    // The trailing blank must reach the spooler, as a trimmed name could fail to match the
    // printer.
    EXPECT_EQ(b->acilanAd, "Zebra ZD220 ");
    EXPECT_EQ(b->belgeAdi, "Nuvelo etiket");
    // The fake's std::string carries its own length, so the comparison does not stop at a zero
    // byte.
    EXPECT_EQ(QByteArray::fromStdString(b->yazilanVeri), is);
}

TEST(HamBaskiGonderici, KapatmaHatasiIyiIsiBozmaz)
{
    auto b = std::make_shared<SahteBiriktirici>();
    // By the time the handle is closed the document has already been ended, so an error here must
    // not make a finished job look failed and invite a second print.
    b->basarisizlar[QStringLiteral("ClosePrinter")] = 6;
    EXPECT_NO_THROW(HamBaskiGonderici(b).gonderBekleyerek(yazici, "x"));
    // No document name was passed, so this is the default one.
    EXPECT_EQ(b->belgeAdi, "Nuvelo");
}

// A failing clean-up call neither replaces the first message nor stops the calls after it.
TEST(HamBaskiGonderici, TemizlikHatalariYutulur)
{
    auto b = std::make_shared<SahteBiriktirici>();
    b->basarisizlar[QStringLiteral("WritePrinter")] = 1722;
    b->basarisizlar[QStringLiteral("AbortPrinter")] = 6;
    b->basarisizlar[QStringLiteral("ClosePrinter")] = 6;
    // The message names WritePrinter and 1722, the first failure, although both later calls fail
    // with 6.
    EXPECT_EQ(gonderHatasi(b), ulasilamadi + " (WritePrinter, Win32 hata 1722)");
    EXPECT_EQ(b->cagrilar, basi + QStringList({"AbortPrinter", "ClosePrinter"}));

    auto c = std::make_shared<SahteBiriktirici>();
    // The same rule on the other clean-up path: after a failed page start it is EndDocPrinter that
    // fails, and the handle must still be closed.
    c->basarisizlar[QStringLiteral("StartPagePrinter")] = 21;
    c->basarisizlar[QStringLiteral("EndDocPrinter")] = 6;
    EXPECT_EQ(gonderHatasi(c), ulasilamadi + " (StartPagePrinter, Win32 hata 21)");
    EXPECT_EQ(c->cagrilar.last(), "ClosePrinter");
}

// Not a spooler failure: it reaches the caller as it is, after the same clean-up.
TEST(HamBaskiGonderici, SpoolerDisiHataAynenGecer)
{
    auto b = std::make_shared<SahteBiriktirici>();
    b->yazarkenBellekBiter = true;
    // Catching only the sender's own error type would skip the clean-up here, so it has to run for
    // other exceptions too.
    EXPECT_THROW(HamBaskiGonderici(b).gonderBekleyerek(yazici, "x"), std::bad_alloc);
    EXPECT_EQ(b->cagrilar, basi + QStringList({"AbortPrinter", "ClosePrinter"}));
}

TEST(HamBaskiGonderici, BosAdVeBosIsSpooleraGitmez)
{
    // A name made only of blanks counts as empty, even though blanks around a real name are kept.
    for (const QString& ad : {QString(), QStringLiteral("  \t")}) {
        auto b = std::make_shared<SahteBiriktirici>();
        try {
            HamBaskiGonderici(b).gonderBekleyerek(ad, "x");
            ADD_FAILURE() << "boş yazıcı adı kabul edildi";
        } catch (const EtiketBaskiHatasi& e) {
            EXPECT_EQ(e.mesaj(), QStringLiteral("Etiket yazıcısı seçilmemiş."));
        }
        EXPECT_TRUE(b->cagrilar.isEmpty());
    }
    auto b = std::make_shared<SahteBiriktirici>();
    // Empty data is refused before OpenPrinter, so no empty document appears in the queue.
    EXPECT_EQ(gonderHatasi(b, QByteArray()), QStringLiteral("Yazıcıya gönderilecek veri boş."));
    EXPECT_TRUE(b->cagrilar.isEmpty());
}

TEST(HamBaskiGonderici, BeklenenGonderimHatayiCagiranaTasir)
{
    auto b = std::make_shared<SahteBiriktirici>();
    b->basarisizlar[QStringLiteral("OpenPrinter")] = 3012;
    HamBaskiGonderici g(b);
    QString mesaj;
    // The lambda captures by reference and is a temporary, but it lives until the end of this
    // statement, and waitFor does not return before the coroutine is done. Starting the task
    // without waiting here would leave its captures dangling.
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            co_await g.gonder(yazici, "x");
        } catch (const EtiketBaskiHatasi& e) {
            mesaj = e.mesaj();
        }
    }());
    EXPECT_EQ(mesaj, bulunamadi + " (OpenPrinter, Win32 hata 3012)");

    auto iyi = std::make_shared<SahteBiriktirici>();
    // The temporary sender also lasts until waitFor returns, so it outlives the send.
    QCoro::waitFor(HamBaskiGonderici(iyi).gonder(yazici, "abc", QStringLiteral("Nuvelo etiket")));
    EXPECT_EQ(iyi->yazilanVeri, "abc");
}

TEST(Win32YaziciHatasi, MetinVeMesajTablosu)
{
    EXPECT_EQ(Win32YaziciHatasi("WritePrinter", 1722).metin(), "WritePrinter başarısız (Win32 hata 1722)");
    // what() carries the same text as metin(), as UTF-8.
    EXPECT_STREQ(Win32YaziciHatasi("OpenPrinter", 5).what(), "OpenPrinter başarısız (Win32 hata 5)");
    // Every code of a row gives that row's message; a name with "%2" in it stays as written.
    for (std::uint32_t kod : {2u, 1801u, 1905u, 3012u})
        EXPECT_TRUE(win32HataMetni(Win32YaziciHatasi("OpenPrinter", kod), "A")
                        .startsWith("Yazıcı bulunamadı: \"A\"."));
    // The code picks the sentence whichever call failed; only the beginning is compared, because
    // the suffix differs with each code.
    for (std::uint32_t kod : {21u, 170u, 1722u})
        EXPECT_TRUE(win32HataMetni(Win32YaziciHatasi("OpenPrinter", kod), "A")
                        .startsWith("Yazıcıya ulaşılamadı: \"A\"."));
    // Code 6 has no row of its own and gets the general message. Filling the placeholders one
    // after another would take the %1 or %2 inside the printer's name for a slot and put other
    // text there.
    EXPECT_EQ(win32HataMetni(Win32YaziciHatasi("StartDocPrinter", 6), "Etiket %2 %1"),
              "Yazıcıya gönderilemedi: \"Etiket %2 %1\". (StartDocPrinter, Win32 hata 6)");
}

TEST(YaziciBilgisi, CozunurlukSifirsaYokBosAdSpooleraGitmez)
{
    auto b = std::make_shared<SahteBiriktirici>();
    // The spooler reports a resolution of 0 here, which must come out as no value, so that callers
    // never calculate with 0 dpi.
    b->bilgi = platform::HamYaziciBilgisi{"ZDesigner ZD220-203dpi ZPL", "USB001", 0};
    HamBaskiGonderici g(b);
    const auto bilgi = QCoro::waitFor(g.yaziciBilgisiAl(QStringLiteral("Zebra")));
    ASSERT_TRUE(bilgi.has_value());
    EXPECT_EQ(*bilgi, (YaziciBilgisi{QStringLiteral("ZDesigner ZD220-203dpi ZPL"), QStringLiteral("USB001"),
                                     std::nullopt}));

    // The opposite case: a missing driver and port stay missing, while a real resolution passes
    // through.
    b->bilgi = platform::HamYaziciBilgisi{std::nullopt, std::nullopt, 203};
    EXPECT_EQ(g.yaziciBilgisiAlBekleyerek("Zebra"), (YaziciBilgisi{std::nullopt, std::nullopt, 203}));

    // Earlier queries share this fake, so its record is cleared to make the check below speak for
    // the blank name alone.
    b->cagrilar.clear();
    EXPECT_FALSE(g.yaziciBilgisiAlBekleyerek(" ").has_value());
    EXPECT_TRUE(b->cagrilar.isEmpty());
    // Without information from the spooler the result is empty rather than an exception.
    b->bilgi.reset();
    EXPECT_FALSE(g.yaziciBilgisiAlBekleyerek("Yok").has_value());
}

} // namespace
