// The Windows side of the Wine cases: one operation of the Windows layer per run, on the real
// winspool and shell of the Wine prefix. The Linux test prepares the printers and the bytes, runs
// this under wine64 and compares what it reports (UTF-8 "key=value" lines on standard output)
// and what reaches the printers with the Linux layer.
//
//   gonder <printer> <job file>         the raw job road: one RAW document, the clerk's message
//   ac <printer>                        OpenPrinter alone: the error code and its message
//   bilgi <printer>                     driver, port and resolution as winspool and GDI report them
//   iptal <printer> <job file>          a document written and then aborted
//   klasorler                           the data folder and the Documents folder, with a file in each
//   calistir <program> <argument file>  run a program with an argument list and wait for it
//   ayrik <program> <argument file>     start a program detached
//   yanki <output file> <arguments...>  write the arguments received, exit with 40 + their count
//   konum                               the folder of the module that holds the running code
//   pencere                             the main window's Win32 behaviours on a plain Win32 window
//
// Argument files hold UTF-8 arguments, each followed by a NUL, so that no shell or Wine quoting
// stands between the list of the test and the command line that the layer builds.
#include "platform/kutuphane_konumu.h"
#include "platform/windows/platform_islevleri_windows.h"
#include "platform/yazdirma_biriktiricisi.h"
#include "print/ham_is_gonderimi.h"
#include "runner/windows/yerel_pencere.h"

#include <windows.h>

#include <dwmapi.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

// The import slot through which the code of yerel_pencere.cpp calls DWM (see dwmKaydiniKur).
using DwmSetWindowAttributeIslevi = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
extern "C" DwmSetWindowAttributeIslevi __imp_DwmSetWindowAttribute;

namespace nuvelo {
// The log service's hook lives in the Qt part of the program, which this test program leaves out.
void cikisKancasiniCalistir() noexcept {}
} // namespace nuvelo

namespace {

using namespace nuvelo;

std::string utf8(const std::wstring& metin)
{
    if (metin.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, metin.data(), static_cast<int>(metin.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string sonuc(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, metin.data(), static_cast<int>(metin.size()), sonuc.data(), n, nullptr,
                        nullptr);
    return sonuc;
}

std::wstring genis(const std::string& metin)
{
    if (metin.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, metin.data(), static_cast<int>(metin.size()), nullptr, 0);
    std::wstring sonuc(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, metin.data(), static_cast<int>(metin.size()), sonuc.data(), n);
    return sonuc;
}

void yaz(const std::string& anahtar, const std::string& deger)
{
    const std::string satir = anahtar + "=" + deger + "\n";
    std::fwrite(satir.data(), 1, satir.size(), stdout);
}

std::string dosyaOku(const std::wstring& yol)
{
    std::ifstream dosya(yol.c_str(), std::ios::binary);
    if (!dosya)
        throw std::runtime_error("okunamadı: " + utf8(yol));
    return std::string(std::istreambuf_iterator<char>(dosya), std::istreambuf_iterator<char>());
}

void dosyaYaz(const std::wstring& yol, const std::string& icerik)
{
    std::ofstream dosya(yol.c_str(), std::ios::binary);
    dosya.write(icerik.data(), static_cast<std::streamsize>(icerik.size()));
    if (!dosya)
        throw std::runtime_error("yazılamadı: " + utf8(yol));
}

std::vector<std::wstring> argumanDosyasi(const std::wstring& yol)
{
    const std::string icerik = dosyaOku(yol);
    std::vector<std::wstring> argumanlar;
    std::size_t bas = 0;
    for (std::size_t i = 0; i < icerik.size(); ++i) {
        if (icerik[i] == '\0') {
            argumanlar.push_back(genis(icerik.substr(bas, i - bas)));
            bas = i + 1;
        }
    }
    return argumanlar;
}

int gonder(const std::string& yazici, const std::wstring& isDosyasi)
{
    const std::string is = dosyaOku(isDosyasi);
    const auto biriktirici = platform::yerelBiriktiriciOlustur();
    try {
        ham_is::gonder(*biriktirici, yazici, is, "Nuvelo etiket");
        yaz("sonuc", "tamam");
    } catch (const ham_is::GonderimHatasi& e) {
        yaz("sonuc", e.what());
    }
    return 0;
}

int ac(const std::string& yazici)
{
    const auto b = platform::yerelBiriktiriciOlustur();
    platform::YaziciTutamaci t = nullptr;
    if (b->yaziciAc(yazici, t)) {
        yaz("kod", "0");
        b->yaziciKapat(t);
        return 0;
    }
    const std::uint32_t kod = b->sonHataKodu();
    yaz("kod", std::to_string(kod));
    yaz("mesaj", ham_is::hataMesaji("OpenPrinter", kod, yazici));
    return 0;
}

int bilgi(const std::string& yazici)
{
    const auto b = platform::yerelBiriktiriciOlustur();
    const auto bilgi = b->yaziciBilgisi(yazici);
    if (!bilgi) {
        yaz("bilgi", "yok");
        return 0;
    }
    yaz("surucu", bilgi->surucuAdi.value_or("-"));
    yaz("port", bilgi->port.value_or("-"));
    yaz("dpi", bilgi->dpi ? std::to_string(*bilgi->dpi) : "-");
    return 0;
}

int iptal(const std::string& yazici, const std::wstring& isDosyasi)
{
    const std::string is = dosyaOku(isDosyasi);
    const auto b = platform::yerelBiriktiriciOlustur();
    platform::YaziciTutamaci t = nullptr;
    if (!b->yaziciAc(yazici, t)) {
        yaz("ac", std::to_string(b->sonHataKodu()));
        return 1;
    }
    std::size_t yazilan = 0;
    const bool hazir =
        b->belgeBaslat(t, "Nuvelo etiket") && b->sayfaBaslat(t) && b->yaz(t, is.data(), is.size(), yazilan);
    yaz("yazilan", hazir ? std::to_string(yazilan) : "hata " + std::to_string(b->sonHataKodu()));
    yaz("iptal", b->belgeIptal(t) ? "tamam" : "hata " + std::to_string(b->sonHataKodu()));
    yaz("kapat", b->yaziciKapat(t) ? "tamam" : "hata " + std::to_string(b->sonHataKodu()));
    return 0;
}

// The folders as the program lays them out: "Derava\Nuvelo" beneath the application data and
// "Nuvelo\PDF Çıktıları" beneath Documents, each with one file of Turkish text.
int klasorler()
{
    const std::string icerik = "Nuvelo ŞĞÜİÖÇ ığüşöç\n";
    std::wstring veri = windows::uygulamaVerisiKlasoruW();
    std::wstring belgeler = windows::belgelerKlasoruW();
    yaz("uygulama_verisi", utf8(veri));
    yaz("belgeler", utf8(belgeler));
    for (const wchar_t* alt : {L"\\Derava", L"\\Nuvelo"}) {
        veri += alt;
        CreateDirectoryW(veri.c_str(), nullptr);
    }
    for (const wchar_t* alt : {L"\\Nuvelo", L"\\PDF Çıktıları"}) {
        belgeler += alt;
        CreateDirectoryW(belgeler.c_str(), nullptr);
    }
    dosyaYaz(veri + L"\\deneme.txt", icerik);
    dosyaYaz(belgeler + L"\\deneme.txt", icerik);
    yaz("veri", utf8(veri));
    yaz("pdf", utf8(belgeler));
    return 0;
}

int yanki(int argc, wchar_t** argv)
{
    if (const char* bekle = std::getenv("NUVELO_YANKI_BEKLE_MS"))
        Sleep(static_cast<DWORD>(std::atoi(bekle)));
    std::string icerik;
    for (int i = 3; i < argc; ++i) {
        icerik += utf8(argv[i]);
        icerik.push_back('\0');
    }
    // Written under another name first: the test waits for the whole file, never half of it.
    const std::wstring hedef = argv[2];
    dosyaYaz(hedef + L".yaziliyor", icerik);
    MoveFileExW((hedef + L".yaziliyor").c_str(), hedef.c_str(), MOVEFILE_REPLACE_EXISTING);
    return 40 + (argc - 3);
}

int calistir(int argc, wchar_t** argv, bool ayrik)
{
    if (argc < 4)
        return 2;
    const std::vector<std::wstring> argumanlar = argumanDosyasi(argv[3]);
    try {
        if (ayrik)
            yaz("kimlik", std::to_string(windows::ayrikBaslatW(argv[2], argumanlar)));
        else
            yaz("cikis", std::to_string(windows::programCalistirW(argv[2], argumanlar).cikisKodu));
    } catch (const std::system_error& e) {
        yaz("hata", std::to_string(e.code().value()));
    }
    return 0;
}

constexpr TrackSize kEnKucuk{kMinimumWidth, kMinimumHeight};

// The theme messages the runner's functions answered themselves (they must pass them on).
int yutulanTemaMesaji = 0;

LRESULT CALLBACK duzPencereIslevi(HWND pencere, UINT mesaj, WPARAM w, LPARAM l)
{
    LRESULT sonuc = 0;
    if (HandleMainWindowMessage(pencere, mesaj, w, l, kEnKucuk, &sonuc)) {
        if (mesaj == WM_SETTINGCHANGE || mesaj == WM_DWMCOLORIZATIONCOLORCHANGED)
            ++yutulanTemaMesaji;
        return sonuc;
    }
    return DefWindowProcW(pencere, mesaj, w, l);
}

// Wine's DWM keeps no window attributes (it answers the immersive dark mode without storing it),
// so the driver reads what was applied where the runner's code hands it to DWM: the import that
// code calls through is pointed at a recorder, which keeps the last value per window and then
// calls the system's function.
DwmSetWindowAttributeIslevi sistemDwmSetWindowAttribute = nullptr;
HWND kaydedilenPencere = nullptr;
std::optional<BOOL> uygulananKoyuluk;
int dwmCagrisi = 0;

HRESULT WINAPI kaydedenDwmSetWindowAttribute(HWND pencere, DWORD ozellik, LPCVOID deger, DWORD boyut)
{
    ++dwmCagrisi;
    if (pencere == kaydedilenPencere && ozellik == 20 /* DWMWA_USE_IMMERSIVE_DARK_MODE */ &&
        boyut == sizeof(BOOL))
        uygulananKoyuluk = *static_cast<const BOOL*>(deger);
    return sistemDwmSetWindowAttribute(pencere, ozellik, deger, boyut);
}

void dwmKaydiniKur(HWND pencere)
{
    kaydedilenPencere = pencere;
    DWORD eski = 0;
    VirtualProtect(&__imp_DwmSetWindowAttribute, sizeof(void*), PAGE_READWRITE, &eski);
    sistemDwmSetWindowAttribute = __imp_DwmSetWindowAttribute;
    __imp_DwmSetWindowAttribute = &kaydedenDwmSetWindowAttribute;
    VirtualProtect(&__imp_DwmSetWindowAttribute, sizeof(void*), eski, &eski);
}

std::string koyulukYazisi()
{
    return uygulananKoyuluk ? (*uygulananKoyuluk ? "1" : "0") : "yok";
}

// A plain Win32 window (no toolkit) whose procedure hands its messages to the runner's Win32
// functions, as the Qt runner's native event filter does.
int pencere()
{
    const WindowGeometry g = FirstWindowGeometry();
    yaz("dpi", std::to_string(MonitorDpi(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY))));
    yaz("geometri", std::to_string(g.x) + "," + std::to_string(g.y) + "," + std::to_string(g.width) + "," +
                        std::to_string(g.height) + "," + (g.startMaximized ? "1" : "0"));

    WNDCLASSW sinif{};
    sinif.lpfnWndProc = &duzPencereIslevi;
    sinif.hInstance = GetModuleHandleW(nullptr);
    sinif.hIcon = LoadIconW(sinif.hInstance, MAKEINTRESOURCEW(101));
    sinif.lpszClassName = L"NUVELO_DENEME_PENCERESI";
    RegisterClassW(&sinif);
    HWND h = CreateWindowExW(0, sinif.lpszClassName, kWindowTitleWide, WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                             nullptr, nullptr, sinif.hInstance, nullptr);
    yaz("pencere", h ? "var" : "yok " + std::to_string(GetLastError()));
    if (!h)
        return 1;
    MINMAXINFO mm{};
    SendMessageW(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    yaz("enkucuk", std::to_string(mm.ptMinTrackSize.x) + "," + std::to_string(mm.ptMinTrackSize.y));

    // Icon 101: its group holds the seven sizes, and the system picks the small and the large one.
    if (HRSRC grup =
            FindResourceW(nullptr, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */)) {
        const auto* dizin = static_cast<const WORD*>(LockResource(LoadResource(nullptr, grup)));
        yaz("simge_sayisi", dizin ? std::to_string(dizin[2]) : "-");
    }
    for (const int boyut : {16, 256}) {
        auto* simge = static_cast<HICON>(
            LoadImageW(sinif.hInstance, MAKEINTRESOURCEW(101), IMAGE_ICON, boyut, boyut, 0));
        ICONINFO bilgi{};
        BITMAP resim{};
        if (simge && GetIconInfo(simge, &bilgi) && GetObjectW(bilgi.hbmColor, sizeof(resim), &resim))
            yaz("simge" + std::to_string(boyut), std::to_string(resim.bmWidth));
    }

    // The title bar follows the theme through the window's own messages: the value the user's
    // setting leaves, then the message the system sends, then the attribute DWM was given.
    dwmKaydiniKur(h);
    HKEY anahtar = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                    0, nullptr, 0, KEY_SET_VALUE, nullptr, &anahtar, nullptr);
    const auto temaDegeri = [&](const char* deger) {
        if (!deger) {
            RegDeleteValueW(anahtar, L"AppsUseLightTheme");
            return;
        }
        const DWORD d = static_cast<DWORD>(std::atoi(deger));
        RegSetValueExW(anahtar, L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&d),
                       sizeof(d));
    };
    struct Adim
    {
        const char* ad;
        const char* acikTema; // the registry value; none deletes it
        UINT mesaj;
        const wchar_t* ayar; // WM_SETTINGCHANGE's lParam
    };
    const Adim adimlar[] = {
        {"tema_koyu_ayar", "0", WM_SETTINGCHANGE, L"ImmersiveColorSet"},
        {"tema_yakin_ad", "1", WM_SETTINGCHANGE, L"ImmersiveColorScheme"},
        {"tema_baska_ayar", "1", WM_SETTINGCHANGE, L"Environment"},
        {"tema_adsiz_ayar", "1", WM_SETTINGCHANGE, nullptr},
        {"tema_acik_renk", "1", WM_DWMCOLORIZATIONCOLORCHANGED, nullptr},
        {"tema_koyu_renk", "0", WM_DWMCOLORIZATIONCOLORCHANGED, nullptr},
        {"tema_degersiz_ayar", nullptr, WM_SETTINGCHANGE, L"ImmersiveColorSet"},
    };
    for (const Adim& adim : adimlar) {
        temaDegeri(adim.acikTema);
        const int onceki = dwmCagrisi;
        SendMessageW(h, adim.mesaj, 0, reinterpret_cast<LPARAM>(adim.ayar));
        yaz(adim.ad, koyulukYazisi() + " " + std::to_string(dwmCagrisi - onceki));
    }
    yaz("tema_yutulan", std::to_string(yutulanTemaMesaji));
    RegCloseKey(anahtar);
    DestroyWindow(h);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // Lines go out as they are: no CR added before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc < 2)
        return 2;
    const std::wstring islem = argv[1];
    try {
        if (islem == L"gonder" && argc == 4)
            return gonder(utf8(argv[2]), argv[3]);
        if (islem == L"ac" && argc == 3)
            return ac(utf8(argv[2]));
        if (islem == L"bilgi" && argc == 3)
            return bilgi(utf8(argv[2]));
        if (islem == L"iptal" && argc == 4)
            return iptal(utf8(argv[2]), argv[3]);
        if (islem == L"klasorler")
            return klasorler();
        if (islem == L"calistir" || islem == L"ayrik")
            return calistir(argc, argv, islem == L"ayrik");
        if (islem == L"yanki" && argc >= 3)
            return yanki(argc, argv);
        if (islem == L"pencere")
            return pencere();
        if (islem == L"konum") {
            yaz("klasor", utf8(platform::buKutuphaneninKlasoru().wstring()));
            return 0;
        }
    } catch (const std::exception& e) {
        yaz("beklenmeyen", e.what());
        return 3;
    }
    return 2;
}
