#!/usr/bin/env python3
# The per-system selection of app/sistem_secimi.cmake, printed by scripts/sistem-secimi: each
# system takes its own platform folder and never the other's, the rest is the same on both, the
# Windows build links no CUPS and names its libraries as the runner and the engine look for them;
# and the Linux selection is the one this build compiled (compile_commands.json), so the printout
# is the build's own logic, not a copy of it.
import json, pathlib, re, subprocess, sys

KOK = pathlib.Path(sys.argv[1])
DERLEME = pathlib.Path(sys.argv[2])
hatalar = []


def secim(sistem):
    cikti = subprocess.run(["cmake", f"-DSISTEM={sistem}", "-P", str(KOK / "scripts/sistem-secimi")],
                           check=True, capture_output=True, text=True).stdout
    s = {"kaynak": {}, "baglanti": [], "dosya": {}}
    for satir in filter(None, cikti.split("\n")):
        tur, *deger = satir.split(" ")
        if tur in ("motor", "ekran", "pdf"):
            if deger[0] in s["kaynak"]:
                hatalar.append(f"{sistem}: {deger[0]} iki kütüphanede")
            s["kaynak"][deger[0]] = {"motor": "app_motor", "ekran": "app", "pdf": "nuvelo_pdf"}[tur]
        elif tur == "baglanti":
            s["baglanti"].append(deger[0])
        elif tur == "dosya":
            s["dosya"][deger[0]] = deger[1]
    return s


def bekle(kosul, metin):
    if not kosul:
        hatalar.append(metin)


tum = {str(p.relative_to(KOK / "app")) for p in (KOK / "app").rglob("*")
       if p.suffix in (".cpp", ".h", ".qrc")}
platform = {"Windows": "windows", "Linux": "linux"}
secimler = {sistem: secim(sistem) for sistem in platform}
for sistem, kendi in platform.items():
    s = secimler[sistem]
    baska = platform["Linux" if sistem == "Windows" else "Windows"]
    for dosya in sorted(tum):
        parcalar = pathlib.PurePath(dosya).parts
        if baska in parcalar:
            bekle(dosya not in s["kaynak"], f"{sistem} derlemesi {dosya} dosyasını alıyor")
        else:
            bekle(dosya in s["kaynak"], f"{sistem} derlemesi {dosya} dosyasını almıyor")
    bekle(any(kendi in pathlib.PurePath(d).parts for d in s["kaynak"]), f"{sistem}: kendi platform klasörü yok")

ortak = {d: k for d, k in secimler["Linux"]["kaynak"].items() if "linux" not in pathlib.PurePath(d).parts}
ortak_w = {d: k for d, k in secimler["Windows"]["kaynak"].items() if "windows" not in pathlib.PurePath(d).parts}
bekle(ortak == ortak_w, "iki sistemin ortak kaynakları farklı kütüphanelere gidiyor")

w, l = secimler["Windows"], secimler["Linux"]
bekle(not any("cups" in b.lower() for b in w["baglanti"]), f"Windows CUPS'a bağlanıyor: {w['baglanti']}")
bekle("winspool" in w["baglanti"], f"Windows winspool'a bağlanmıyor: {w['baglanti']}")
bekle("Cups::Cups" in l["baglanti"], f"Linux CUPS'a bağlanmıyor: {l['baglanti']}")
bekle(w["dosya"] == {"app": "app.dll", "app_motor": "app_motor.dll", "nuvelo_pdf": "nuvelo_pdf.dll"},
      f"Windows kütüphane adları: {w['dosya']}")
bekle(l["dosya"] == {"app": "libapp.so", "app_motor": "libapp_motor.so", "nuvelo_pdf": "libnuvelo_pdf.so"},
      f"Linux kütüphane adları: {l['dosya']}")

# What this (Linux) build compiled, per library, against the printout.
derlenen = {}
for giris in json.loads((DERLEME / "compile_commands.json").read_text()):
    m = re.search(r"app/CMakeFiles/(app|app_motor|nuvelo_pdf)\.dir/", giris["command"])
    dosya = pathlib.Path(giris["file"])
    if m and KOK / "app" in dosya.parents:
        derlenen[str(dosya.relative_to(KOK / "app"))] = m.group(1)
beklenen = {d: k for d, k in l["kaynak"].items() if d.endswith(".cpp")}
bekle(derlenen == beklenen, "bu derlemenin derlediği kaynaklar Linux seçimiyle aynı değil: " +
      str(sorted(set(derlenen.items()) ^ set(beklenen.items()))[:5]))

for h in hatalar:
    print("HATA:", h)
print(f"{len(tum)} dosya, {len(hatalar)} hata")
sys.exit(1 if hatalar else 0)
