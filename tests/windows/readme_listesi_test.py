#!/usr/bin/env python3
# The README's list of what a Windows release still needs names every library this build links
# (as CMake resolved the targets' link lines), except the Linux platform's own, and lists no Qt or
# QCoro module that nothing links.
import pathlib, re, subprocess, sys

KOK = pathlib.Path(sys.argv[1])
baglantilar = {s.strip() for s in pathlib.Path(sys.argv[2]).read_text().splitlines() if s.strip()}
readme = (KOK / "README.md").read_text(encoding="utf-8")
m = re.search(r"What a Windows release still needs and this machine cannot give:(.*?)None of that", readme, re.S)
if not m:
    sys.exit("README'de Windows sürümünün eksikleri listesi bulunamadı")
liste = " ".join(m.group(1).split())

# The Linux platform's libraries (the selection's own) are not the Windows build's.
linux = subprocess.run(["cmake", "-DSISTEM=Linux", "-P", str(KOK / "scripts/sistem-secimi")], check=True,
                       capture_output=True, text=True).stdout
linux_platformu = {s.split(" ", 1)[1] for s in linux.splitlines() if s.startswith("baglanti ")}
ic = {"app_motor", "app", "nuvelo_pdf"}

# The name the README gives each library that is not a Qt or QCoro module.
ADLAR = {"SQLite::SQLite3": "SQLite", "nlohmann_json::nlohmann_json": "nlohmann-json",
         "OpenSSL::Crypto": "libcrypto", "PkgConfig::LIBZIP": "libzip", "PkgConfig::POPPLER": "poppler-qt6"}
hatalar = []
moduller = {"Qt 6 for Windows": set(), "QCoro": set()}
for b in sorted(baglantilar - linux_platformu - ic):
    if mm := re.fullmatch(r"(Qt6|QCoro6)::(\w+)", b):
        moduller["Qt 6 for Windows" if mm.group(1) == "Qt6" else "QCoro"].add(mm.group(2))
    elif "zint" in pathlib.Path(b).name:
        if not re.search(r"\bzint\b", liste):
            hatalar.append("zint listede yok")
    elif b in ADLAR:
        if ADLAR[b] not in liste:
            hatalar.append(f"{b} listede '{ADLAR[b]}' adıyla yok")
    else:
        hatalar.append(f"{b}: README'deki adı bilinmiyor (listeye ve bu teste ekleyin)")
for ad, bagli in moduller.items():
    mm = re.search(re.escape(ad) + r" \(([^)]*)\)", liste)
    yazili = {s.strip() for s in mm.group(1).split(",")} if mm else set()
    if yazili != bagli:
        hatalar.append(f"{ad}: README {sorted(yazili)}, derleme {sorted(bagli)}")
for h in hatalar:
    print("HATA:", h)
sys.exit(1 if hatalar else 0)
