// The delivery list document (waybill): its drawing context, the table layout of a template, the
// template rows and the building of the multi-page A5 landscape PDF.
#pragma once

#include "core/teslim_listesi.h"
#include "documents/sablon_baglami.h"
#include "documents/yerlesim_sayfa.h"

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace nuvelo {

// One piece of a list body. Pieces flow down the pages in order; a table row that opens a page
// after the first carries its table's column header row, drawn again above it.
struct ListeBlogu
{
    OgeP oge;
    OgeP tekrarBasligi = nullptr;
};
using ListeGovdesi = std::vector<ListeBlogu>;

enum class ListeSutunu { sira, fisNo, gonderici, alici, varis, adet, not_ };
enum class CizgiStili { tam, yatay, sade };

// A column width: fixed in points, or a share of what the fixed columns leave.
struct SutunGenisligi
{
    double deger = 0;
    bool esnek = false;
};

struct ListeTabloDuzeni
{
    std::vector<ListeSutunu> sutunlar;
    CizgiStili cizgi = CizgiStili::tam;
    bool telefonAyniSatirda = false;
    double hucreDikeyBoslugu = 2.0;
    std::map<ListeSutunu, SutunGenisligi> genislikler; // a missing column takes its default
};

struct ListeBelgesi : BelgeBaglami<ListeRol>
{
    TeslimListesi liste;
    QString subeAdi;
    QString duzenleyen;
    bool masrafGoster = false;
    bool acikGri = false;
    ListeTabloDuzeni duzen; // the template's table
};

struct ListeSablonCizimi
{
    std::function<OgeP(const ListeBelgesi&)> ustBilgiCiz;
    std::function<ListeGovdesi(const ListeBelgesi&)> govdeCiz;
    bool cerceveli = true;
    bool yanBaslik = false;
};

// A list template as one row: what the editor shows of it, its drawing and its table.
struct ListeSablonKaydi
{
    ListeSablonu tanim;
    ListeSablonCizimi cizim;
    ListeTabloDuzeni duzen;
};

// The ten list templates in the editor's order (documents/sablon_tablolari.cpp).
const std::vector<ListeSablonKaydi>& listeSablonKayitlari();
// The row under the id; the first one (klasik) for an id no row has.
const ListeSablonKaydi& listeSablonKaydiBul(const QString& kimlik);

inline const QColor gri757575(0x75, 0x75, 0x75);
inline constexpr double listeCerceveKenari = 16;
inline const QString listeDipnotu =
    QStringLiteral("Bu belge iç kullanım içindir; yasal sevk irsaliyesi (e-irsaliye) değildir.");

// The waybill of the list, laid out but not yet written. With kimlikGizle the office phone, the
// office name and the issuer are left out; the logo follows logoGoster alone.
YerlesikBelge listePdfOlustur(const TeslimListesi& liste, const YaziTipiKatalogu& yaziTipleri,
                              const QString& duzenleyen, const SubeKimligi& kimlik, const QString& subeAdi,
                              const BelgeTasarimi& tasarim, bool masrafGoster);

// ---- building blocks of the templates ----

// The table of the lines as body pieces: the header row travels with the first line, and every
// further line carries the header row for a page it may open.
ListeGovdesi listeTablosu(const ListeBelgesi& b, const QList<ListeKalemi>& kalemler,
                          const ListeTabloDuzeni& duzen, bool baslikSatiri = true, int ilkSira = 1);
// Only the column header row of a table (the varisa-gore header).
OgeP listeBaslikSatiri(const ListeBelgesi& b, const ListeTabloDuzeni& duzen, Hiza hucreHizasi = Hiza::orta);

OgeP standartUstBilgi(const ListeBelgesi& b, const QString& baslik = QStringLiteral("İRSALİYE"),
                      bool logoGoster = false, double altCizgi = 2.0, bool listeAdiGoster = true);
OgeP subeBlogu(const ListeBelgesi& b);
OgeP kunyeSatiri(const ListeBelgesi& b, bool listeAdiGoster);
OgeP bilgiSatiri(const ListeBelgesi& b);
OgeP logoKutusu(const ListeBelgesi& b, double enGenislik = 92);
OgeP etiketliMetin(const ListeBelgesi& b, const QString& etiket, const QString& deger, ListeRol rol);
OgeP listeKutuEtiketi(const ListeBelgesi& b, const QString& metin);
// "TOPLAM" with the counts and, when there is a fee, the gap and "ÜCRET" with the fee.
std::vector<Cocuk> toplamVeUcret(const ListeBelgesi& b, double aralik);
OgeP toplamSeridi(const ListeBelgesi& b, double altCizgi = 0);
OgeP cerceveliToplam(const ListeBelgesi& b);
OgeP imzaCizgileri(const ListeBelgesi& b);
OgeP imzaKutulari(const ListeBelgesi& b);
OgeP imzaKutusu(const ListeBelgesi& b, const QString& etiket, const QString& ad = {});
OgeP rolYazisi(const ListeBelgesi& b, ListeRol rol, const QString& yazi, MetinAyari ayar = {});

QString sayimMetni(const TeslimListesi& liste);
// The sum of the amounts that are set; none when none is.
std::optional<double> ucretToplami(const std::vector<std::optional<double>>& tutarlar);
// The fee of the document (lines' expenses and the list's own), only with masrafGoster.
std::optional<double> listeUcreti(const ListeBelgesi& b);
QString listeUcretMetni(double ucret);
// The cut time, or the current local time for a list that is still open.
QDateTime kesimZamani(const TeslimListesi& liste);
QString irsaliyeNoMetni(qint64 id);
// Lines grouped by destination as stored ("—" for none), groups by their Turkish lower-case key
// compared by character codes, each keeping list order.
std::vector<std::pair<QString, QList<ListeKalemi>>> varisaGoreGrupla(const QList<ListeKalemi>& kalemler);

// ---- the ten drawings (header and body) ----
OgeP klasikListeUstu(const ListeBelgesi& b);
ListeGovdesi klasikListeGovdesi(const ListeBelgesi& b);
OgeP kurumsalTabloUstu(const ListeBelgesi& b);
OgeP varisaGoreUstu(const ListeBelgesi& b);
ListeGovdesi varisaGoreGovdesi(const ListeBelgesi& b);
OgeP kompaktUstu(const ListeBelgesi& b);
OgeP varisOndeUstu(const ListeBelgesi& b);
ListeGovdesi varisOndeGovdesi(const ListeBelgesi& b);
OgeP defterUstu(const ListeBelgesi& b);
ListeGovdesi defterGovdesi(const ListeBelgesi& b);
OgeP resmiEvrakUstu(const ListeBelgesi& b);
ListeGovdesi resmiEvrakGovdesi(const ListeBelgesi& b);
OgeP yanBaslikUstu(const ListeBelgesi& b);
OgeP ozetKutuluUstu(const ListeBelgesi& b);
ListeGovdesi ozetKutuluGovdesi(const ListeBelgesi& b);
OgeP sadeListeUstu(const ListeBelgesi& b);
ListeGovdesi sadeListeGovdesi(const ListeBelgesi& b);
// The table of all lines, then the framed totals and the signature boxes (gaps before each).
ListeGovdesi cerceveliToplamliGovde(const ListeBelgesi& b, double toplamOncesi, double imzaOncesi);

} // namespace nuvelo
