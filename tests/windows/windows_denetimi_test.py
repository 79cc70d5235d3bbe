#!/usr/bin/env python3
# scripts/windows-denetimi refuses each made-up error on a copy of the sources and accepts the
# sources as they are: a type error in a Qt-using Windows source and in a Qt-free one, a Windows
# branch of a shared runner source, a Linux-only header in a portable source, a warning, an export
# the Windows build leaves out, and lookups written as a literal or in a form it cannot read.
import concurrent.futures, pathlib, shutil, subprocess, sys, tempfile

KOK = pathlib.Path(sys.argv[1])

DURUMLAR = [
    # (name, file, text replaced, its replacement, words the report must hold; none: accepted)
    ("olduğu gibi", None, None, None, None),
    ("Qt kullanan Windows kaynağı", "runner/windows/yerel_olay_suzgeci_qt.cpp",
     'eventType != "windows_generic_MSG"', "eventType.yokBoyleBirUye()",
     "derlenemedi: runner/windows/yerel_olay_suzgeci_qt.cpp"),
    ("Qt'siz Windows kaynağı", "app/platform/windows/diske_isle_windows.cpp",
     "namespace nuvelo", "int yanlis = tanimsizAd;\nnamespace nuvelo",
     "derlenemedi: app/platform/windows/diske_isle_windows.cpp"),
    ("ortak kaynağın Windows dalı", "runner/runner_main.cpp",
     "AttachConsoleForOutput();", "AttachConsoleForOutput(1);", "derlenemedi: runner/runner_main.cpp"),
    ("taşınabilir kaynakta Linux başlığı", "app/core/telefon_tutar.cpp",
     "#include <cmath>", "#include <cmath>\n#include <sys/mman.h>", "derlenemedi: app/core/telefon_tutar.cpp"),
    ("Windows seçimindeki uyarı", "app/reports/zip_yazici.cpp",
     "namespace nuvelo", "static int kullanilmayan() { return 0; }\nnamespace nuvelo",
     "derlenemedi: app/reports/zip_yazici.cpp"),
    ("#ifdef ardındaki dışa açma", "app/shell/ekran/uygulama_girisi.cpp",
     'extern "C" Q_DECL_EXPORT void nuveloOlayHatasi(const char* hataUtf8)',
     '#ifndef Q_OS_WIN\nextern "C" Q_DECL_EXPORT void nuveloOlayHatasi(const char* hataUtf8);\n#endif\n'
     "void nuveloOlayHatasiLinux(const char* hataUtf8)",
     "'nuveloOlayHatasi' arıyor"),
    ("adı açıkça yazılmış arama", "runner/host_window.cpp",
     "library_.resolve(kOlayHatasiAdi)", 'library_.resolve("nuveloOlayHatasiYok")',
     "'nuveloOlayHatasiYok' arıyor"),
    ("okunamayan arama", "runner/host_window.cpp",
     "library_.resolve(kOlayHatasiAdi)", "library_.resolve(QByteArray(kOlayHatasiAdi).constData())",
     "aranan ad okunamadı"),
]


def dene(durum):
    ad, dosya, eski, yeni, beklenen = durum
    with tempfile.TemporaryDirectory() as gecici:
        agac = pathlib.Path(gecici)
        for klasor in ("app", "runner", "scripts"):
            shutil.copytree(KOK / klasor, agac / klasor)
        if dosya:
            yol = agac / dosya
            metin = yol.read_text(encoding="utf-8")
            if eski not in metin:
                return f"{ad}: '{eski}' {dosya} içinde yok"
            yol.write_text(metin.replace(eski, yeni, 1), encoding="utf-8")
        c = subprocess.run(["bash", str(agac / "scripts/windows-denetimi")], capture_output=True, text=True)
        rapor = c.stdout + c.stderr
        if beklenen is None:
            return None if c.returncode == 0 else f"{ad}: reddedildi\n{rapor[-2000:]}"
        if c.returncode == 0:
            return f"{ad}: kabul edildi"
        if beklenen not in rapor:
            return f"{ad}: raporda '{beklenen}' yok\n{rapor[-2000:]}"
        return None


with concurrent.futures.ThreadPoolExecutor(max_workers=3) as havuz:
    hatalar = [h for h in havuz.map(dene, DURUMLAR) if h]
for h in hatalar:
    print("HATA:", h)
print(f"{len(DURUMLAR)} durum, {len(hatalar)} hata")
sys.exit(1 if hatalar else 0)
