// The sender or recipient block of the new-shipment form: name and phone (and for the recipient
// the destination) with floating lists of saved contacts and destinations under the fields.
#pragma once

#include "core/kisi.h"
#include "shipments/taraf_blogu_durumu.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace nuvelo {

class VeritabaniServisi;

class KisiBlogu : public QWidget
{
    Q_OBJECT
public:
    // `adresBasligi` empty: no destination field. The form chains blocks into its focus order
    // with setTabOrder on the fields given out below; a new form revision builds new blocks.
    KisiBlogu(VeritabaniServisi& vt, KisiRolu rol, const QString& adresBasligi, bool varisOnerisi,
              QWidget* ebeveyn = nullptr);
    ~KisiBlogu() override;

    KisiBloguDurumu& durum() { return *durum_; }
    QLineEdit* adAlani() const { return ad_; }
    QLineEdit* telefonAlani() const { return telefon_; }
    QPlainTextEdit* adresAlani() const { return adres_; }
    // The open suggestion lists, null while hidden.
    QListWidget* kisiListesi() const;
    QListWidget* varisListesi() const;

    // The party as typed (texts as in the fields; trimming is the saver's business).
    Kisi kisi() const;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void alanlariYaz();
    void kisiListesiniGuncelle();
    void varisListesiniGuncelle();
    QListWidget* listeOlustur();
    void adresYuksekliginiAyarla();
    void listeyiYerlestir(QListWidget* liste, QWidget* alan, bool sagaYasla);

    KisiBloguDurumu* durum_;
    QLineEdit* ad_;
    QLineEdit* telefon_;
    QPlainTextEdit* adres_ = nullptr;
    QPointer<QListWidget> kisiListesi_;
    QPointer<QListWidget> varisListesi_;
    bool yaziliyor_ = false;
};

} // namespace nuvelo
