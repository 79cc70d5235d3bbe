// The rule of controls taken out of use: the focus of a control that is disabled or hidden, alone
// or with the row around it, is parked on the window and comes back when the control is usable
// again; Qt's own hand-on to the next control fails the running screen test.
#include "core/ekran/denetim_kurallari.h"
#include "ortak/ekran_yardimci.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest-spi.h>

#include <functional>

namespace nuvelo::test {
namespace {

// A window with a row holding a button, then a field that one key would change.
struct Pencere
{
    QWidget pencere;
    QWidget* satir = new QWidget(&pencere);
    QPushButton* dugme = new QPushButton(QStringLiteral("Evet"), satir);
    QLineEdit* alan = new QLineEdit(&pencere);

    Pencere()
    {
        new QHBoxLayout(satir);
        satir->layout()->addWidget(dugme);
        auto* d = new QHBoxLayout(&pencere);
        d->addWidget(satir);
        d->addWidget(alan);
        pencere.show();
        pencere.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&pencere));
        dugme->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(dugme->hasFocus());
    }
};

TEST(DenetimKurallari, KullanimdanKalkanOdagiPencereyeBirakirVeGeriAlir)
{
    struct Durum
    {
        const char* ad;
        std::function<void(Pencere&, bool)> ayarla;
        std::function<bool(Pencere&)> kullanilir;
    };
    const std::vector<Durum> durumlar{
        {"düğme devre dışı", [](Pencere& p, bool k) { kullanimdaAyarla(p.dugme, k); },
         [](Pencere& p) { return p.dugme->isEnabled(); }},
        {"düğme gizli", [](Pencere& p, bool k) { kullanimdaAyarla(p.dugme, k, true); },
         [](Pencere& p) { return p.dugme->isVisible(); }},
        {"satır gizli", [](Pencere& p, bool k) { kullanimdaAyarla(p.satir, k, true); },
         [](Pencere& p) { return p.dugme->isVisible(); }},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Pencere p;
        d.ayarla(p, false);
        EXPECT_FALSE(d.kullanilir(p));
        EXPECT_EQ(QApplication::focusWidget(), &p.pencere);
        QTest::keyClick(p.pencere.windowHandle(), Qt::Key_A);
        EXPECT_TRUE(p.alan->text().isEmpty()) << "the key went to the field";
        d.ayarla(p, true);
        EXPECT_TRUE(p.dugme->hasFocus()) << "back on the control that had it";

        // Meanwhile the clerk clicked into the field: the focus stays there.
        d.ayarla(p, false);
        p.alan->setFocus(Qt::MouseFocusReason);
        d.ayarla(p, true);
        EXPECT_TRUE(p.alan->hasFocus());
    }
}

// Hidden or disabled the plain way, Qt gives the focus to the field: the screen tests' main
// reports it as a failure of the running test.
TEST(DenetimKurallari, QtninOdagiDevretmesiTestiDusurur)
{
    {
        Pencere p;
        EXPECT_NONFATAL_FAILURE(p.satir->hide(), "was handed on by Qt");
        EXPECT_TRUE(p.alan->hasFocus());
    }
    {
        Pencere p;
        EXPECT_NONFATAL_FAILURE(p.dugme->setEnabled(false), "was handed on by Qt");
    }
}

} // namespace
} // namespace nuvelo::test
