// Measures which temporaries g++ destroys twice in a full-expression that holds a co_await. Each
// form runs in its own process (one name per run), built with AddressSanitizer: a member destroyed
// twice frees its heap block twice and ASan stops the run; otherwise the run prints the counts of
// constructions and destructions, which must match. CTest expects the refused forms to stop with
// ASan's double-free report and the allowed forms to end cleanly (tests/CMakeLists.txt), so the rule
// in core/isci_gorevi.h stays as wide as this compiler's fault. The file is also the fixture of
// scripts/co-await-denetimi: it must name exactly the lines marked `yasak`.
#include <QCoreApplication>
#include <QTimer>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <coroutine>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

int yapilan = 0;
int yikilan = 0;

// A class with constructors whose one member owns heap memory: destroyed twice, it frees twice.
struct Iz
{
    std::unique_ptr<int> p = std::make_unique<int>(1);
    Iz() { ++yapilan; }
    Iz(const Iz&) : p(std::make_unique<int>(1)) { ++yapilan; }
    Iz(Iz&& o) noexcept : p(std::move(o.p)) { ++yapilan; }
    Iz& operator=(const Iz&) = delete;
    ~Iz() { ++yikilan; }
};

// An aggregate holding one: built by brace or parenthesised initialisation, no constructor of its own.
struct Toplu
{
    Iz iz;
};

// An awaitable that a plain function answers by value (as qCoro(...) does).
struct HazirBekleyen
{
    Iz iz;
    HazirBekleyen() = default;
    bool await_ready() const noexcept { return true; }
    void await_suspend(std::coroutine_handle<>) noexcept {}
    int await_resume() const { return *iz.p; }
};

QCoro::Task<> bekle()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}
QCoro::Task<int> bos()
{
    co_await bekle();
    co_return 1;
}
QCoro::Task<int> degerle(Iz iz)
{
    co_await bekle();
    co_return *iz.p;
}
QCoro::Task<int> refle(const Iz& iz)
{
    co_await bekle();
    co_return *iz.p;
}
QCoro::Task<int> topluDegerle(Toplu t)
{
    co_await bekle();
    co_return *t.iz.p;
}
QCoro::Task<int> topluRefle(const Toplu& t)
{
    co_await bekle();
    co_return *t.iz.p;
}
template <typename F> QCoro::Task<int> cagir(F f)
{
    co_await bekle();
    co_return f();
}
template <typename F> HazirBekleyen hazirBekleyen(F)
{
    return HazirBekleyen();
}
int dogrudan(std::function<int()> f)
{
    return f();
}

using Bicim = std::function<QCoro::Task<int>()>;

// Every form, by the name CTest passes.
const std::map<std::string, Bicim>& bicimler()
{
    static const std::map<std::string, Bicim> tablo = {
        // Allowed: a task, a class temporary with constructors, a closure without destructor.
        {"gorev_gecici", []() -> QCoro::Task<int> { co_return co_await bos(); }},
        {"adli_gorev",
         []() -> QCoro::Task<int> {
             auto gorev = degerle(Iz());
             co_return co_await std::move(gorev);
         }},
        {"sinif_gecici_deger", []() -> QCoro::Task<int> { co_return co_await degerle(Iz()); }},
        {"sinif_gecici_ref", []() -> QCoro::Task<int> { co_return co_await refle(Iz{}); }},
        {"yakalamasiz_lambda", []() -> QCoro::Task<int> { co_return co_await cagir([]() { return 2; }); }},
        {"ref_yakalayan_lambda",
         []() -> QCoro::Task<int> {
             Iz iz;
             co_return co_await cagir([&iz]() { return *iz.p; });
         }},
        {"adli_lambda",
         []() -> QCoro::Task<int> {
             Iz iz;
             auto is = [iz = std::move(iz)]() { return *iz.p; };
             auto gorev = cagir(std::move(is));
             co_return co_await std::move(gorev);
         }},
        {"qcoro_sinyal",
         []() -> QCoro::Task<int> {
             QTimer zamanlayici;
             zamanlayici.setSingleShot(true);
             zamanlayici.start(1);
             co_await qCoro(&zamanlayici, &QTimer::timeout);
             co_return 1;
         }},
        {"bekleyen_gecici", []() -> QCoro::Task<int> { co_return co_await HazirBekleyen(); }},
        // Refused: a closure or an aggregate whose members have destructors.
        {"deger_yakalayan_lambda",
         []() -> QCoro::Task<int> {
             Iz iz;
             co_return co_await cagir([iz = std::move(iz)]() { return *iz.p; }); // yasak
         }},
        {"kopya_yakalayan_lambda",
         []() -> QCoro::Task<int> {
             Toplu t;
             co_return co_await cagir([t]() { return *t.iz.p; }); // yasak
         }},
        {"toplu_gecici_deger",
         []() -> QCoro::Task<int> { co_return co_await topluDegerle(Toplu{}); }},                   // yasak
        {"toplu_gecici_ref", []() -> QCoro::Task<int> { co_return co_await topluRefle(Toplu{}); }}, // yasak
    // clang 14, which scripts/co-await-denetimi reads with, has no parenthesised aggregates.
#if !defined(__clang__)
        {"toplu_parantezli", []() -> QCoro::Task<int> { co_return co_await topluDegerle(Toplu(Iz())); }},
#endif
        {"bekleyene_lambda",
         []() -> QCoro::Task<int> {
             Iz iz;
             co_return co_await hazirBekleyen([iz = std::move(iz)]() { return 1; }); // yasak
         }},
        {"ayni_ifadede_lambda",
         []() -> QCoro::Task<int> {
             Toplu t;
             co_return dogrudan([t]() { return *t.iz.p; }) + co_await bos(); // yasak
         }},
    };
    return tablo;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    const auto bicim = argc > 1 ? bicimler().find(argv[1]) : bicimler().end();
    if (bicim == bicimler().end()) {
        std::fprintf(stderr, "kullanım: %s <biçim>\n", argv[0]);
        return 2;
    }
    int sonuc = -1;
    QTimer::singleShot(0, &uygulama, [&]() {
        QCoro::connect(bicim->second(), &uygulama, [&](int deger) {
            sonuc = deger;
            uygulama.quit();
        });
    });
    uygulama.exec();
    std::printf("%s: sonuç=%d yapılan=%d yıkılan=%d\n", argv[1], sonuc, yapilan, yikilan);
    return sonuc > 0 && yapilan == yikilan ? 0 : 3;
}
