#!/usr/bin/env python3
# The coroutine checks on fixtures: scripts/gorev-denetimi names exactly the dropped starts of a
# small source, scripts/co-await-denetimi exactly the refused lines of the co_await measurement
# program (marked `yasak` there) and the QtConcurrent::run calls on Qt's global pool of a small
# source, and each passes a source without them.
# Usage: denetimler_test.py <source root> <build folder>
import json, os, re, shlex, subprocess, sys, tempfile

KOK, DERLEME = sys.argv[1], os.path.abspath(sys.argv[2])
OLCUM = os.path.join(KOK, 'tests/coroutine/olcum/co_await_gecicileri.cpp')

BIRAKAN = '''#include <qcoro/qcorotask.h>
QCoro::Task<int> is() { co_return 1; }
void birakan() { is(); } // birakilan
QCoro::Task<> bekleyen() { co_await is(); }
void bilerek() { static_cast<void>(is()); }
struct Sinif { QCoro::Task<> yenile() { co_return; } void tikla() { yenile(); } }; // birakilan
'''
TEMIZ = '''#include <qcoro/qcorotask.h>
QCoro::Task<int> is() { co_return 1; }
QCoro::Task<int> bekleyen() { auto gorev = is(); co_return co_await std::move(gorev); }
'''

def isaretli(metin, isaret):
    return {no for no, satir in enumerate(metin.splitlines(), 1) if satir.rstrip().endswith('// ' + isaret)}

def bildirilen(cikti, dosya):
    ad = re.escape(os.path.basename(dosya))
    return {int(m) for m in re.findall(r'\S*' + ad + r':(\d+):\d+:', cikti)}

HAVUZ = '''#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
QThreadPool havuz;
int is() { return 1; }
int kuresel() { return QtConcurrent::run([] { return 1; }).result(); } // havuzsuz
int islevle() { return QtConcurrent::run(&is).result(); } // havuzsuz
int kendi() { return QtConcurrent::run(&havuz, [] { return 1; }).result(); }
'''

# The flags of an app source that sees both QCoro and QtConcurrent.
def app_girisi():
    for g in json.load(open(os.path.join(DERLEME, 'compile_commands.json'), encoding='utf-8')):
        komut = g.get('command', ' '.join(g.get('arguments', [])))
        if '/app/' in g['file'] and 'qcoro6' in komut and 'QtConcurrent' in komut:
            return g
    sys.exit('no app source with QCoro and QtConcurrent in compile_commands.json')

hatalar = []

# Runs `betik` on a throw-away build folder whose one source is the fixture, compiled as an app
# source is, and compares the lines it names with those marked `isaret`.
def durum(betik, ad, metin, isaret, beklenen_kod):
    gecici = tempfile.mkdtemp(prefix='denetim-test-')
    kaynak = os.path.join(gecici, ad + '.cpp')
    open(kaynak, 'w').write(metin)
    giris = dict(app_girisi())
    eski = giris['file']
    komut = shlex.split(giris.pop('command')) if 'command' in giris else list(giris.pop('arguments'))
    giris['arguments'] = [kaynak if p == eski else p for p in komut]
    giris['file'] = kaynak
    json.dump([giris], open(os.path.join(gecici, 'compile_commands.json'), 'w'))
    s = subprocess.run([sys.executable, os.path.join(KOK, 'scripts', betik), gecici, kaynak],
                       capture_output=True, text=True)
    beklenen, bulunan = isaretli(metin, isaret), bildirilen(s.stderr, kaynak)
    if s.returncode != beklenen_kod or bulunan != beklenen:
        hatalar.append(f'{betik} {ad}: exit {s.returncode}, lines {sorted(bulunan)}, '
                       f'expected exit {beklenen_kod}, lines {sorted(beklenen)}\n{s.stderr}')

durum('gorev-denetimi', 'birakan', BIRAKAN, 'birakilan', 1)
durum('gorev-denetimi', 'temiz', TEMIZ, 'birakilan', 0)
durum('co-await-denetimi', 'havuzsuz', HAVUZ, 'havuzsuz', 1)
durum('co-await-denetimi', 'temiz', TEMIZ, 'havuzsuz', 0)

s = subprocess.run([sys.executable, os.path.join(KOK, 'scripts/co-await-denetimi'), DERLEME, OLCUM],
                   capture_output=True, text=True)
beklenen, bulunan = isaretli(open(OLCUM, encoding='utf-8').read(), 'yasak'), bildirilen(s.stderr, OLCUM)
if s.returncode != 1 or bulunan != beklenen:
    hatalar.append(f'co-await-denetimi: exit {s.returncode}, lines {sorted(bulunan)}, expected exit 1, '
                   f'lines {sorted(beklenen)}\n{s.stderr}')

for h in hatalar:
    print(h, file=sys.stderr)
sys.exit(1 if hatalar else 0)
