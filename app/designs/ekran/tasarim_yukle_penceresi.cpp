// The label import comparison dialog.
#include "designs/ekran/tasarim_yukle_penceresi.h"

#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "designs/ekran/tasarim_penceresi.h"
#include "designs/etiket_tasarim_durumu.h"
#include "labels/scene/ekran/etiket_onizleme_kutusu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nuvelo {

EtiketTasarimi yuklenecekTasarim(const EtiketTasarimi& dosyadaki, const QString& buBilgisayardaki,
                                 bool dosyadakiMarka)
{
    return dosyadaki.kopyala({.markaYazisi = dosyadakiMarka ? dosyadaki.markaYazisi : buBilgisayardaki});
}

QCoro::Task<std::optional<EtiketTasarimi>> tasarimYukleSor(QWidget* ekran, EtiketTasarimSayfasiDurumu* durum,
                                                           EtiketTasarimi dosyadaki)
{
    const Gonderi ornek = ornekGonderiYap(durum->ornek(), durum->sube());
    const QString buMarka = durum->taslak().markaYazisi;
    const bool farkli = dosyadaki.markaYazisi != buMarka;
    // Shared with the option handlers below; lives as long as this coroutine.
    bool dosyadakiMarka = false;

    auto* icerik = new QWidget;
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(0, 0, 0, 0);
    auto* ikili = new QHBoxLayout;
    ikili->setSpacing(16);
    auto* simdiki = new EtiketOnizlemeKutusu(QStringLiteral("Şimdiki (ekrandaki)"), durum->taslakSahnesi(),
                                             durum->resimler(), icerik);
    auto* dosyadan = new EtiketOnizlemeKutusu(
        QStringLiteral("Dosyadaki"), durum->sahneKur(yuklenecekTasarim(dosyadaki, buMarka, false), ornek),
        durum->resimler(), icerik);
    ikili->addWidget(simdiki, 1);
    ikili->addWidget(dosyadan, 1);
    duzen->addLayout(ikili);
    if (farkli) {
        duzen->addSpacing(14);
        duzen->addWidget(kucukNot(QStringLiteral("Firma adı yazısı"), icerik));
        const auto bosIse = [](const QString& t) { return t.isEmpty() ? QStringLiteral("(boş)") : t; };
        auto* bu = new QRadioButton(QStringLiteral("Bu bilgisayardaki: ") + bosIse(buMarka), icerik);
        bu->setObjectName(QStringLiteral("marka-bu-bilgisayar"));
        bu->setChecked(true);
        auto* dosya = new QRadioButton(QStringLiteral("Dosyadaki: ") + bosIse(dosyadaki.markaYazisi), icerik);
        dosya->setObjectName(QStringLiteral("marka-dosyadaki"));
        duzen->addWidget(bu);
        duzen->addWidget(dosya);
        QPointer<EtiketTasarimSayfasiDurumu> d(durum);
        QObject::connect(dosya, &QRadioButton::toggled, icerik,
                         [&dosyadakiMarka, d, dosyadan, dosyadaki, buMarka, ornek](bool secili) {
                             dosyadakiMarka = secili;
                             if (d)
                                 dosyadan->sahneAyarla(
                                     d->sahneKur(yuklenecekTasarim(dosyadaki, buMarka, secili), ornek),
                                     d->resimler());
                         });
    }
    duzen->addSpacing(10);
    auto* not_ = new QLabel(
        QStringLiteral("Yüklenen tasarım önce TASLAK olur; Test baskısı alıp Kaydet’e basana kadar "
                       "etiketlere geçmez."),
        icerik);
    not_->setWordWrap(true);
    not_->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::soluk)));
    duzen->addWidget(not_);

    auto* pencere = new TasarimPenceresi(
        ekran, QStringLiteral("yukleme-onizleme"), QStringLiteral("Tasarımı yükle"), icerik,
        {{QStringLiteral("yukleme-vazgec"), QStringLiteral("Vazgeç"), false, 0},
         {QStringLiteral("yukleme-tasluga-al"), QStringLiteral("Taslağa al"), true, 1}},
        720);
    auto bekleme = pencere->bekle();
    const std::optional<int> cevap = co_await std::move(bekleme);
    if (!cevap || *cevap != 1)
        co_return std::nullopt;
    co_return yuklenecekTasarim(dosyadaki, buMarka, dosyadakiMarka);
}

} // namespace nuvelo
