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

// A widget deleted while it holds the focus leaves the window with none: no key reaches the page.
// The screen tests' main reports it; given back first, the focus goes to the window.
TEST(DenetimKurallari, SilinenOdakSahibiTestiDusurur)
{
    {
        Pencere p;
        EXPECT_NONFATAL_FAILURE(delete p.satir, "held the focus when it was deleted");
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
    }
    {
        Pencere p;
        odagiGeriVer(p.satir);
        delete p.satir;
        EXPECT_EQ(QApplication::focusWidget(), &p.pencere);
    }
}

// A form page: a bar with a button over its fields. The button's focus, whether the bar is deleted
// or the button hidden or disabled, goes to the field last in use, or to the page when that field
// is out of use; it stays with the form when the button comes back.
TEST(DenetimKurallari, FormSayfasindaOdakKullanilanAlanaDoner)
{
    struct Sayfa
    {
        QWidget pencere;
        QWidget* sayfa = new QWidget(&pencere);
        QLineEdit* alan = new QLineEdit(sayfa);
        QLineEdit* ikinci = new QLineEdit(sayfa);
        QWidget* cubuk = new QWidget(sayfa);
        QPushButton* dugme = new QPushButton(QStringLiteral("TEKRAR BAS"), cubuk);

        Sayfa()
        {
            new QHBoxLayout(cubuk);
            cubuk->layout()->addWidget(dugme);
            auto* d = new QHBoxLayout(sayfa);
            d->addWidget(alan);
            d->addWidget(ikinci);
            d->addWidget(cubuk);
            (new QHBoxLayout(&pencere))->addWidget(sayfa);
            sayfa->setFocusPolicy(Qt::ClickFocus);
            odakKapsamiYap(sayfa);
            pencere.show();
            pencere.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&pencere));
            ikinci->setFocus(Qt::MouseFocusReason);
            dugme->setFocus(Qt::MouseFocusReason);
            EXPECT_TRUE(dugme->hasFocus());
        }
    };
    struct Durum
    {
        const char* ad;
        std::function<void(Sayfa&)> kaldir;
    };
    const std::vector<Durum> durumlar{
        {"çubuk silindi",
         [](Sayfa& s) {
             odagiGeriVer(s.cubuk);
             delete s.cubuk;
         }},
        {"düğme gizli", [](Sayfa& s) { kullanimdaAyarla(s.dugme, false, true); }},
        {"düğme devre dışı", [](Sayfa& s) { kullanimdaAyarla(s.dugme, false); }},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        {
            Sayfa s;
            const bool silinir = d.ad == durumlar.front().ad;
            d.kaldir(s);
            EXPECT_TRUE(s.ikinci->hasFocus()) << "the field last in use";
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_A);
            EXPECT_EQ(s.ikinci->text(), QStringLiteral("a"));
            if (!silinir) {
                kullanimdaAyarla(s.dugme, true, true);
                kullanimdaAyarla(s.dugme, true);
                EXPECT_TRUE(s.ikinci->hasFocus()) << "the clerk may be typing there";
            }
        }
        {
            // The field in use itself out of use: the page takes the focus.
            Sayfa s;
            kullanimdaAyarla(s.ikinci, false);
            s.dugme->setFocus(Qt::MouseFocusReason);
            d.kaldir(s);
            EXPECT_EQ(QApplication::focusWidget(), s.sayfa);
        }
    }
}

} // namespace
} // namespace nuvelo::test
