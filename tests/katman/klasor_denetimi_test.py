#!/usr/bin/env python3
# The folder check refuses a folder made outside the private-folder helper, however the call is
# spelled, and lets comments, strings and the helper itself be; the program's own tree passes.
import os, shutil, subprocess, sys, tempfile

DENETCI = sys.argv[1]
KOK = os.path.dirname(os.path.dirname(DENETCI))

def calistir(*klasorler):
    return subprocess.run([sys.executable, DENETCI, *klasorler], capture_output=True, text=True)

DURUMLAR = [
    # (file, text, refused)
    ('settings/ekran/a.cpp', 'void f() { QDir().mkpath(klasor); }\n', True),
    ('backups/a.cpp', 'bool b = QDir(k).mkdir(QStringLiteral("alt"));\n', True),
    ('core/a.cpp', 'std::filesystem::create_directories(yol);\n', True),
    ('shell/a.cpp', 'if (::mkdir(yol, 0755) != 0) {}\n', True),
    ('platform/windows/a.cpp', 'CreateDirectoryW(yol, nullptr);\n', True),
    ('core/a.h', 'inline bool f(QDir d) { return d.mkpath (QStringLiteral("x")); }\n', True),
    # Not a call: a comment, a string, a name that only contains the word.
    ('core/a.cpp', '// QDir().mkpath() would leave the folder open\n'
                   '/* mkdir(2) */ const char* s = "mkpath(";\nint mkpathSayisi = 0;\n', False),
    # The helper itself makes folders.
    ('platform/ozel_klasor.cpp', 'bool f() { return QDir().mkdir(k, izin); }\n', False),
]

hatalar = 0
for yol, metin, reddedilir in DURUMLAR:
    kok = tempfile.mkdtemp()
    os.makedirs(os.path.dirname(os.path.join(kok, yol)), exist_ok=True)
    open(os.path.join(kok, yol), 'w').write(metin)
    sonuc = calistir(kok)
    shutil.rmtree(kok)
    if (sonuc.returncode != 0) != reddedilir or (reddedilir and 'ozelKlasorHazirla' not in sonuc.stderr):
        print(f'FAIL {yol}: {metin!r}: rc={sonuc.returncode} stderr={sonuc.stderr!r}')
        hatalar += 1
gercek = calistir(os.path.join(KOK, 'app'), os.path.join(KOK, 'runner'))
if gercek.returncode != 0:
    print('FAIL the program tree itself makes a folder outside the helper:\n' + gercek.stderr)
    hatalar += 1
print('ok' if not hatalar else f'{hatalar} failure(s)')
sys.exit(1 if hatalar else 0)
