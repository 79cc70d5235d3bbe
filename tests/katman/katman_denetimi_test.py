#!/usr/bin/env python3
# The layer check refuses what breaks the order and accepts the order itself, on a small tree
# with the real layer list.
import os, shutil, subprocess, sys, tempfile

DENETCI = sys.argv[1]
APP = os.path.join(os.path.dirname(os.path.dirname(DENETCI)), 'app')

def calistir(agac):
    return subprocess.run([sys.executable, DENETCI, agac], capture_output=True, text=True)

def agac_kur(dosyalar):
    kok = tempfile.mkdtemp()
    shutil.copy(os.path.join(APP, 'CMakeLists.txt'), kok)
    for yol, metin in dosyalar.items():
        os.makedirs(os.path.dirname(os.path.join(kok, yol)), exist_ok=True)
        open(os.path.join(kok, yol), 'w').write(metin)
    return kok

DURUMLAR = [
    # (files, refused, words the message must hold)
    ({'core/a.h': '#include "platform/b.h"\n', 'platform/b.h': ''}, False, []),
    ({'core/a.h': '#include "labels/b.h"\n', 'labels/b.h': ''}, True, ['layer above']),
    ({'labels/a.h': '#include "documents/b.h"\n', 'documents/b.h': ''}, True, ['side by side']),
    ({'print/a.cpp': '#include "shell/ekran/b.h"\n', 'shell/ekran/b.h': ''}, True, ['screen file', 'layer above']),
    ({'records/a.h': '#include "contacts/b.h"\n', 'contacts/b.h': ''}, False, []),
    ({'reports/ekran/a.h': '#include "records/ekran/b.h"\n', 'records/ekran/b.h': ''}, False, []),
    ({'reports/a.h': '#include "records/ekran/b.h"\n', 'records/ekran/b.h': ''}, True, ['screen file']),
    ({'records/a.h': '#include "contacts/b.h"\n', 'contacts/b.h': '#include "records/c.h"\n', 'records/c.h': ''}, True, ['circle']),
    ({'yeni/a.h': ''}, True, ['in no layer']),
    # Inside labels: upward by level is refused, downward and the own level are not.
    ({'labels/scene/a.cpp': '#include "labels/designed/b.h"\n', 'labels/designed/b.h': ''}, True,
     ['labels level "designed"', 'above "model"']),
    ({'labels/languages/a.h': '#include "labels/etiket_sahnesi_girisi.h"\n', 'labels/etiket_sahnesi_girisi.h': ''},
     True, ['labels level "entry"']),
    ({'labels/designed/a.h': '#include "labels/classic/b.h"\n#include "labels/scene/c.h"\n'
                             '#include "labels/etiket_tasarimi.h"\n',
      'labels/classic/b.h': '', 'labels/scene/c.h': '#include "labels/etiket_tasarimi.h"\n', 'labels/etiket_tasarimi.h': ''},
     False, []),
    ({'labels/etiket_sahnesi_girisi.cpp': '#include "labels/designed/b.h"\n', 'labels/designed/b.h': ''}, False, []),
    ({'labels/yeni/a.h': ''}, True, ['no level of NUVELO_ETIKET_KATMANLARI']),
    # However an include is written, the file it reaches is checked: relative to the including
    # file, in angle brackets on the app include path, with ".." inside, or a bare name beside it.
    ({'labels/scene/a.cpp': '#include "../designed/yeni_motor.h"\n', 'labels/designed/yeni_motor.h': ''}, True,
     ['labels level "designed"', '(labels/designed/yeni_motor.h)']),
    ({'labels/scene/a.cpp': '#include <labels/designed/yeni_motor.h>\n', 'labels/designed/yeni_motor.h': ''}, True,
     ['labels level "designed"', '<labels/designed/yeni_motor.h>']),
    ({'labels/scene/a.cpp': '#include "labels/scene/../designed/b.h"\n', 'labels/designed/b.h': ''}, True,
     ['labels level "designed"']),
    ({'labels/etiket_tasarimi.cpp': '#include "etiket_sahnesi_girisi.h"\n', 'labels/etiket_sahnesi_girisi.h': ''},
     True, ['labels level "entry"']),
    ({'core/a.h': '#  include <labels/scene/b.h>\n', 'labels/scene/b.h': ''}, True, ['layer above']),
    ({'print/a.cpp': '#include "../shell/ekran/b.h"\n', 'shell/ekran/b.h': ''}, True, ['screen file', 'layer above']),
    ({'documents/a.cpp': '#include "../labels/scene/b.h"\n', 'labels/scene/b.h': ''}, True, ['side by side']),
    # Qt's widget modules stay out of engine code however the header is named; screens use them,
    # and engine code keeps QtCore and QtGui (QAction moved there; QtWidgets forwards its old name).
    ({'core/a.cpp': '#include <QLabel>\n'}, True, ['app/core/a.cpp:1: includes <QLabel>', 'widget header']),
    ({'core/a.cpp': '#include <QString>\n#include "QtWidgets/qlabel.h"\n'}, True,
     ['a.cpp:2: includes "QtWidgets/qlabel.h"', 'widget header']),
    ({'print/a.cpp': '#include <qprinter.h>\n'}, True, ['widget header']),
    ({'labels/scene/a.cpp': '#  include <QtWidgets>\n'}, True, ['widget header']),
    ({'core/ekran/a.cpp': '#include <QLabel>\n#include <QtPrintSupport/QPrinter>\n'}, False, []),
    ({'core/a.cpp': '#include <QAction>\n#include <qaction.h>\n#include <QImage>\n#include <QtGui/QPainter>\n'},
     False, []),
    # Downward and beside are still fine in every form; headers from outside the app are not read.
    ({'labels/designed/a.cpp': '#include "../scene/c.h"\n#include "b.h"\n#include <core/d.h>\n'
                               '#include <QString>\n#include <vector>\n#include "ui_a.h"\n',
      'labels/designed/b.h': '', 'labels/scene/c.h': '', 'core/d.h': ''}, False, []),
]

hatalar = 0
for dosyalar, reddedilir, sozler in DURUMLAR:
    kok = agac_kur(dosyalar)
    sonuc = calistir(kok)
    shutil.rmtree(kok)
    if (sonuc.returncode != 0) != reddedilir or any(s not in sonuc.stderr for s in sozler):
        print(f'FAIL {dosyalar}: rc={sonuc.returncode} stderr={sonuc.stderr!r}')
        hatalar += 1
gercek = calistir(APP)
if gercek.returncode != 0:
    print('FAIL the program tree itself breaks the order:\n' + gercek.stderr)
    hatalar += 1
print('ok' if not hatalar else f'{hatalar} failure(s)')
sys.exit(1 if hatalar else 0)
