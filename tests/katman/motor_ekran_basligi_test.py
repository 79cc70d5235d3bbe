#!/usr/bin/env python3
# The engine library has no widgets: a widget header made up in an engine source does not compile
# with the engine's own flags, however it is named, while the same header compiles in a screen
# source and the engine source compiles untouched; and the built engine needs no widget library.
# Usage: motor_ekran_basligi_test.py <source root> <build folder>
import json, pathlib, shlex, subprocess, sys, tempfile

KOK = pathlib.Path(sys.argv[1]).resolve()
DERLEME = pathlib.Path(sys.argv[2]).resolve()
MOTOR_KAYNAGI = KOK / "app/core/sema.cpp"
EKRAN_KAYNAGI = KOK / "app/core/ekran/tema.cpp"
KURAL = "başlığı motor kodunda"

komutlar = {}
for giris in json.loads((DERLEME / "compile_commands.json").read_text(encoding="utf-8")):
    arguman = giris.get("arguments") or shlex.split(giris["command"])
    komutlar[pathlib.Path(giris["directory"], giris["file"]).resolve()] = (giris["directory"], arguman)


def derle(kaynak, onek):
    """Compiles `onek` + the source's text from a copy, with the flags the build gives the source."""
    dizin, arguman = komutlar[kaynak]
    # The launcher (ccache), the output and the source itself go; only checking is asked for.
    arguman = [a for a in arguman if not a.endswith("ccache")]
    temiz, atla = [], False
    for a in arguman:
        if atla:
            atla = False
        elif a in ("-o", "-MF", "-MT", "-MQ"):
            atla = True
        elif a in ("-c", "-MD", "-MMD") or pathlib.Path(dizin, a).resolve() == kaynak:
            continue
        else:
            temiz.append(a)
    with tempfile.TemporaryDirectory() as gecici:
        kopya = pathlib.Path(gecici, kaynak.name)
        kopya.write_text(onek + kaynak.read_text(encoding="utf-8"), encoding="utf-8")
        return subprocess.run(temiz + ["-fsyntax-only", str(kopya)], cwd=dizin, capture_output=True, text=True)


DURUMLAR = [
    # (name, source, made-up include, what the compiler must say; none: it compiles)
    ("motor olduğu gibi", MOTOR_KAYNAGI, "", None),
    ("motor <QLabel>", MOTOR_KAYNAGI, "#include <QLabel>\n", "QLabel: No such file"),
    ("motor <QtWidgets/QLabel>", MOTOR_KAYNAGI, "#include <QtWidgets/QLabel>\n", "QtWidgets " + KURAL),
    ("motor <QtWidgets/qlabel.h>", MOTOR_KAYNAGI, '#include "QtWidgets/qlabel.h"\n', "QtWidgets " + KURAL),
    ("motor <QtPrintSupport/QPrinter>", MOTOR_KAYNAGI, "#include <QtPrintSupport/QPrinter>\n",
     "QtPrintSupport " + KURAL),
    ("ekran <QLabel>", EKRAN_KAYNAGI, "#include <QLabel>\n#include <QtPrintSupport/QPrinter>\n", None),
]

hatalar = []
for ad, kaynak, onek, beklenen in DURUMLAR:
    if kaynak not in komutlar:
        hatalar.append(f"{ad}: {kaynak} derleme komutlarında yok")
        continue
    c = derle(kaynak, onek)
    if beklenen is None and c.returncode != 0:
        hatalar.append(f"{ad}: derlenmedi\n{c.stderr[-1500:]}")
    elif beklenen is not None and c.returncode == 0:
        hatalar.append(f"{ad}: derlendi")
    elif beklenen is not None and beklenen not in c.stderr:
        hatalar.append(f"{ad}: derleyici '{beklenen}' demedi\n{c.stderr[-1500:]}")

# What the built engine needs at run time: no widget library.
motor = next(DERLEME.glob("data/libapp_motor.so"), None)
if motor is None:
    hatalar.append("data/libapp_motor.so yok")
else:
    gerekli = subprocess.run(["readelf", "-d", str(motor)], capture_output=True, text=True, check=True).stdout
    for kutuphane in ("libQt6Widgets", "libQt6PrintSupport"):
        if kutuphane in gerekli:
            hatalar.append(f"libapp_motor.so {kutuphane} gerektiriyor")

for h in hatalar:
    print("HATA:", h)
print(f"{len(DURUMLAR)} durum, {len(hatalar)} hata")
sys.exit(1 if hatalar else 0)
