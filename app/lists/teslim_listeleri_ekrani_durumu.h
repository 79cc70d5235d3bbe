// State of the delivery lists page: the open lists and the lists cut in a period, the expanded
// cards with their cached lines, and the page's operations (new list, delete, remove a shipment,
// reprint, cut). Holds no widgets: dialogs reach it as functions the page hands over.
#pragma once

#include "core/ayarlar.h"
#include "core/tarih_filtresi.h"
#include "core/teslim_listesi.h"
#include "core/yazi_tipi_katalogu.h"
#include "lists/teslim_listesi_deposu.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace nuvelo {

class BaskiServisi;
class VeritabaniServisi;

// What the cut dialog answers: the description as typed and the validated expense.
struct ListeKesmeBilgisi
{
    QString aciklama;
    std::optional<double> masraf;
};

// The clerk's messages of this page.
namespace listeMesaji {
inline const QString yaziciYok = QStringLiteral("Önce Ayarlar'dan bir fiş yazıcısı seçin");
inline const QString yazdirmaBasarisiz =
    QStringLiteral("Yazdırma başarısız oldu. Yazıcı bağlantısını kontrol edin.");
inline const QString silinemedi = QStringLiteral("Liste silinemedi");
inline const QString cikarilamadi = QStringLiteral("Gönderi listeden çıkarılamadı");
inline const QString gonderiKalmadi = QStringLiteral("Listede gönderi kalmadı; liste kesilemez");
inline const QString kesimBaskisiBasarisiz =
    QStringLiteral("Yazdırma başarısız oldu; liste kesilmedi. Yazıcı bağlantısını kontrol edin.");
inline const QString kapatilamadi =
    QStringLiteral("Belge basıldı ama liste kapatılamadı (başka yerden değişmiş olabilir)");
} // namespace listeMesaji

class TeslimListeleriEkraniDurumu : public QObject
{
    Q_OBJECT
public:
    // Prints the list as cut and closes it; none once the document is printed (the dialog is
    // done; the outcome is told through `bildirim`), else why nothing was printed, for the dialog
    // to say.
    using ListeKesici = std::function<QCoro::Task<std::optional<QString>>(ListeKesmeBilgisi bilgi)>;
    // The list's lines read afresh for the dialog's totals, or why they could not be read.
    struct OkunanKalemler
    {
        QList<ListeKalemi> kalemler;
        std::optional<QString> hata;
    };
    using KalemOkuyucu = std::function<QCoro::Task<OkunanKalemler>()>;
    // Asks for the cut's description and expense. The dialog opens at once with the lines the
    // card counted and takes the lines `oku` reads meanwhile (a locked book does not keep it
    // shut; it says why instead). A dialog that cuts through `kes` stays open until the document
    // is printed and keeps what was typed when it was not; an answer never handed to `kes` is cut
    // after the dialog closed.
    using KesmePenceresi = std::function<QCoro::Task<std::optional<ListeKesmeBilgisi>>(
        TeslimListesi liste, QList<ListeKalemi> kalemler, bool masrafAlani, bool ucretGoster, ListeKesici kes,
        KalemOkuyucu oku)>;
    // Opens the list named; none once written, else why not, for the dialog to say.
    using ListeAcici = std::function<QCoro::Task<std::optional<QString>>(QString ad)>;
    // Asks for a new list's name. A dialog that opens the list through `ac` stays open until it
    // is written and keeps the typed name when it was not; a name never handed to `ac` is
    // written after the dialog closed.
    using YeniListePenceresi = std::function<QCoro::Task<std::optional<QString>>(ListeAcici ac)>;
    using SilmeOnayi = std::function<QCoro::Task<bool>(TeslimListesi liste)>;

    struct Pencereler
    {
        KesmePenceresi kesme;
        YeniListePenceresi yeniListe;
        SilmeOnayi silmeOnayi;
    };

    TeslimListeleriEkraniDurumu(VeritabaniServisi& veritabani, Ayarlar ayarlar, YaziTipiKatalogu yaziTipleri,
                                BaskiServisi& baskiServisi, QString sube, std::function<void()> rozetYenile,
                                Pencereler pencereler, QObject* ust = nullptr);

    // Both sections anew; a load overtaken by a newer one publishes nothing.
    QCoro::Task<> listeleriYukle();
    // The shell's badge first (not awaited), then the lists.
    QCoro::Task<> yenile();
    QCoro::Task<> icerikAcKapat(TeslimListesi liste);
    QCoro::Task<> yeniListe();
    QCoro::Task<> listeSil(TeslimListesi liste);
    QCoro::Task<> listedenCikar(qint64 gonderiId);
    QCoro::Task<> yenidenBas(TeslimListesi liste);
    // Prints the list as cut and closes it only after the print succeeded.
    QCoro::Task<> listeKesVeBas(TeslimListesi liste);
    // The period of the cut lists (both days of the range included); reloads. A choice without a
    // period or a valid range is ignored: the page always has one.
    QCoro::Task<> donemSec(std::optional<TarihFiltresi> donem, std::optional<TarihAraligi> aralik);

    const QList<TeslimListesi>& acikListeler() const { return acikListeler_; }
    const QList<TeslimListesi>& kesilmisListeler() const { return kesilmisListeler_; }
    bool yukleniyor() const { return yukleniyor_; }
    bool mesgul() const { return mesgul_; }
    TarihFiltresi donem() const { return donem_; }
    const TarihAraligi& aralik() const { return aralik_; }
    bool acikMi(qint64 listeId) const { return acikKimlikler_.contains(listeId); }
    // Lines of an expanded open list (cached), or the frozen lines of a cut one.
    QList<ListeKalemi> kalemler(const TeslimListesi& liste) const;
    // Shipments of an expanded open list that did not read (not among kalemler()).
    QList<OkunamayanSatir> okunamayanlar(const TeslimListesi& liste) const;
    // Those of every open list, in the lists' order, then those of the cut lists shown: counted in
    // no card.
    QList<OkunamayanSatir> listelerinOkunamayanlari() const;
    const Ayarlar& ayarlar() const { return ayarlar_; }

Q_SIGNALS:
    void degisti();
    void bildirim(const QString& metin, bool uyari);

private:
    void mesgulAyarla(bool mesgul);
    // A database or print error: logged with its details, and as a warning what did not happen
    // ("Hata" for a print or a cut) with the reason in Turkish, never the library's own text.
    void hataBildir(const std::exception& e, const QString& neOlmadi);
    // The same, logged, as the text a dialog shows.
    static QString hataMetni(const std::exception& e, const QString& neOlmadi);
    // Not busy and a receipt printer chosen; else the warning (none while busy) and false.
    bool baskiyaHazir();
    // `konu` + " yazdırıldı", or where the PDF pseudo printer saved the list.
    QString basariMetni(const QString& konu) const;

    // Every store call runs on a worker (core/okuma_iscisi.h): a locked book never holds the window.
    VeritabaniServisi& vt_;
    Ayarlar ayarlar_;
    YaziTipiKatalogu yaziTipleri_;
    BaskiServisi& baski_;
    QString sube_;
    std::function<void()> rozetYenile_;
    // None once the document is printed, else why not.
    QCoro::Task<std::optional<QString>> kesimYap(TeslimListesi liste, ListeKesmeBilgisi bilgi);
    static QCoro::Task<std::optional<QString>> kesimDene(QPointer<TeslimListeleriEkraniDurumu> self,
                                                         TeslimListesi liste, ListeKesmeBilgisi bilgi,
                                                         std::shared_ptr<bool> denendi);
    static QCoro::Task<std::optional<QString>> listeAc(QPointer<TeslimListeleriEkraniDurumu> self, QString ad,
                                                       std::shared_ptr<bool> acildi);
    static QCoro::Task<OkunanKalemler> kalemleriOku(QPointer<TeslimListeleriEkraniDurumu> self,
                                                    qint64 listeId);

    Pencereler pencereler_;

    QList<TeslimListesi> acikListeler_;
    QList<TeslimListesi> kesilmisListeler_;
    // Shipments of the cut lists shown whose rows do not read.
    QList<OkunamayanSatir> kesilmisOkunamayanlar_;
    bool yukleniyor_ = true;
    int yuklemeSayaci_ = 0;
    bool mesgul_ = false;
    // This month up to today when the page opens; not kept between visits.
    TarihFiltresi donem_ = TarihFiltresi::buAy;
    TarihAraligi aralik_ = donemAraligi(TarihFiltresi::buAy);
    QSet<qint64> acikKimlikler_;
    QMap<qint64, OkunanKayitlar<ListeKalemi>> kalemOnbellegi_;
};

} // namespace nuvelo
