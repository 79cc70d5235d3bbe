#include "platform/windows/platform_islevleri_windows.h"

#include "platform/cikis_kancasi.h"
#include "platform/komut_satiri_alintisi.h"

#include <knownfolders.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <system_error>

namespace nuvelo::windows {
namespace {

[[noreturn]] void windowsHatasi(DWORD kod, const char* ne)
{
    throw std::system_error(static_cast<int>(kod), std::system_category(), ne);
}

std::wstring programYolu(const std::wstring& program)
{
    if (program.find_first_of(L"\\/:") != std::wstring::npos)
        return program;
    // Safe search mode puts the working folder after the system folders.
    ::SetSearchPathMode(BASE_SEARCH_PATH_ENABLE_SAFE_SEARCHMODE | BASE_SEARCH_PATH_PERMANENT);
    std::wstring yol(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::SearchPathW(nullptr, program.c_str(), L".exe", static_cast<DWORD>(yol.size()),
                                      yol.data(), nullptr);
        if (n == 0)
            windowsHatasi(::GetLastError(), "program bulunamadı");
        if (n < yol.size()) {
            yol.resize(n);
            return yol;
        }
        yol.resize(n);
    }
}

PROCESS_INFORMATION baslat(const std::wstring& program, const std::vector<std::wstring>& argumanlar,
                           DWORD bayraklar)
{
    const std::wstring yol = programYolu(program);
    // CreateProcessW may write into the command line, so it gets its own buffer.
    std::wstring satir = komutSatiriOlustur<wchar_t>(yol, argumanlar);
    STARTUPINFOW baslangic{};
    baslangic.cb = sizeof(baslangic);
    PROCESS_INFORMATION surec{};
    if (!::CreateProcessW(yol.c_str(), satir.data(), nullptr, nullptr, FALSE,
                          bayraklar | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &baslangic, &surec))
        windowsHatasi(::GetLastError(), "program başlatılamadı");
    return surec;
}

std::wstring buProgram()
{
    std::wstring yol(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, yol.data(), static_cast<DWORD>(yol.size()));
        if (n == 0)
            windowsHatasi(::GetLastError(), "program yolu okunamadı");
        if (n < yol.size()) {
            yol.resize(n);
            return yol;
        }
        yol.resize(yol.size() * 2);
    }
}

template <typename T> struct ComPtr
{
    T* p = nullptr;
    ~ComPtr()
    {
        if (p)
            p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

void denetle(HRESULT sonuc, const char* ne)
{
    if (FAILED(sonuc))
        throw std::system_error(static_cast<int>(sonuc), std::system_category(), ne);
}

std::wstring bilinenKlasor(REFKNOWNFOLDERID kimlik, const char* ne)
{
    wchar_t* yol = nullptr;
    const HRESULT sonuc = ::SHGetKnownFolderPath(kimlik, KF_FLAG_CREATE, nullptr, &yol);
    // The buffer is the caller's to free even when the call fails.
    std::wstring metin = SUCCEEDED(sonuc) && yol ? std::wstring(yol) : std::wstring();
    ::CoTaskMemFree(yol);
    denetle(sonuc, ne);
    return metin;
}

} // namespace

std::wstring uygulamaVerisiKlasoruW()
{
    return bilinenKlasor(FOLDERID_RoamingAppData, "uygulama verisi klasörü");
}

std::wstring belgelerKlasoruW()
{
    return bilinenKlasor(FOLDERID_Documents, "Belgeler klasörü");
}

ProgramSonucuW programCalistirW(const std::wstring& program, const std::vector<std::wstring>& argumanlar)
{
    const PROCESS_INFORMATION surec = baslat(program, argumanlar, 0);
    ::CloseHandle(surec.hThread);
    ::WaitForSingleObject(surec.hProcess, INFINITE);
    ProgramSonucuW sonuc;
    ::GetExitCodeProcess(surec.hProcess, &sonuc.cikisKodu);
    ::CloseHandle(surec.hProcess);
    return sonuc;
}

DWORD ayrikBaslatW(const std::wstring& program, const std::vector<std::wstring>& argumanlar)
{
    const PROCESS_INFORMATION surec =
        baslat(program, argumanlar, DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP);
    ::CloseHandle(surec.hThread);
    ::CloseHandle(surec.hProcess);
    return surec.dwProcessId;
}

void yenidenBaslatW()
{
    ayrikBaslatW(buProgram(), {});
    // The log's queued lines must reach the disk: ExitProcess runs no destructors of ours.
    cikisKancasiniCalistir();
    ::ExitProcess(0);
}

std::optional<std::wstring> kayitYeriSecW(HWND sahip, const std::vector<TurGrubuW>& turGruplari,
                                          const std::wstring& onerilenAd,
                                          const std::optional<std::wstring>& baslangicKlasoru)
{
    ComPtr<IFileSaveDialog> pencere;
    denetle(::CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileSaveDialog,
                               reinterpret_cast<void**>(&pencere)),
            "kayıt penceresi açılamadı");
    std::vector<std::wstring> desenler;
    for (const auto& grup : turGruplari) {
        std::wstring desen;
        for (const auto& uzanti : grup.uzantilar)
            desen += (desen.empty() ? L"*." : L";*.") + uzanti;
        desenler.push_back(desen.empty() ? L"*.*" : desen);
    }
    std::vector<COMDLG_FILTERSPEC> suzgecler;
    for (std::size_t i = 0; i < turGruplari.size(); ++i)
        suzgecler.push_back({turGruplari[i].etiket.c_str(), desenler[i].c_str()});
    if (!suzgecler.empty())
        denetle(pencere->SetFileTypes(static_cast<UINT>(suzgecler.size()), suzgecler.data()),
                "dosya türleri");
    denetle(pencere->SetFileName(onerilenAd.c_str()), "önerilen ad");
    if (baslangicKlasoru && !baslangicKlasoru->empty()) {
        ComPtr<IShellItem> klasor;
        // A folder that no longer exists is not an error: the dialog opens in its default folder.
        if (SUCCEEDED(::SHCreateItemFromParsingName(baslangicKlasoru->c_str(), nullptr, IID_IShellItem,
                                                    reinterpret_cast<void**>(&klasor))))
            pencere->SetFolder(klasor.p);
    }
    const HRESULT gosterildi = pencere->Show(sahip);
    if (gosterildi == HRESULT_FROM_WIN32(ERROR_CANCELLED))
        return std::nullopt;
    denetle(gosterildi, "kayıt penceresi");
    ComPtr<IShellItem> secilen;
    denetle(pencere->GetResult(&secilen), "seçilen dosya");
    wchar_t* yol = nullptr;
    denetle(secilen->GetDisplayName(SIGDN_FILESYSPATH, &yol), "seçilen dosyanın yolu");
    std::wstring sonuc(yol);
    ::CoTaskMemFree(yol);
    return sonuc;
}

} // namespace nuvelo::windows
