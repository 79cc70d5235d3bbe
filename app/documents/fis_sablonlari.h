// The receipt's printed values, the blocks its templates share and the ten template drawings.
#pragma once

#include "documents/fis_belgesi.h"

#include <vector>

namespace nuvelo {

// ---- printed values ----
QString fisSubeAdi(const FisBelgesi& b);   // the shipment's office; empty: left out
FisRol fisSubeAdRolu(const FisBelgesi& b); // subeAd with an office phone, else subeAdTek
QString fisBelgeNo(const Gonderi& g);      // F-2025-000042, "—" without an id
QString fisTarihMetni(const Gonderi& g);
QString fisGonderenAdi(const FisBelgesi& b);
QString fisGonderenTelefonu(const FisBelgesi& b);
QString fisGonderenAdresi(const FisBelgesi& b); // empty: left out
QString fisAliciAdi(const FisBelgesi& b);
QString fisAliciTelefonu(const FisBelgesi& b);
QString fisVaris(const FisBelgesi& b);
QString fisArac(const FisBelgesi& b);
QString duzenleyenMetni(const Gonderi& g); // name and phone joined by "  ·  "
QString ucretMetni(const Gonderi& g);      // "1.200 TL", "—" without a fee

// ---- shared blocks ----
OgeP rolMetni(const FisBelgesi& b, FisRol rol, const QString& yazi, MetinAyari ayar = {});
OgeP kutuBasligi(const FisBelgesi& b, const QString& yazi);
OgeP kisaCizgi();
OgeP yatayCizgi(QColor renk = gri9E9E9E);
OgeP disCerceve(OgeP icerik);
OgeP fisKutusu(const FisBelgesi& b, const QString& baslik, OgeP icerik, double ic = 8);
OgeP fisHucresi(OgeP icerik, QMarginsF ic = QMarginsF(10, 6, 10, 6), double cerceve = 0.8);
OgeP baslikliIcerik(const FisBelgesi& b, const QString& baslik, OgeP icerik, Hiza hiza = Hiza::bas);
OgeP etiketliDeger(const FisBelgesi& b, const QString& baslik, const QString& deger, FisRol rol);
OgeP imzaYeri(const FisBelgesi& b, const QString& baslik);
OgeP imzaSatiri(const FisBelgesi& b);
Cocuk imzaAltta(const FisBelgesi& b, double yukseklik = 40, double yanBosluk = 0);
OgeP fisAltBilgisi(const FisBelgesi& b);
OgeP duzenleyenliAltBilgi(const FisBelgesi& b);
OgeP gonderenBlogu(const FisBelgesi& b);
OgeP aliciBlogu(const FisBelgesi& b);
OgeP varisYazisi(const FisBelgesi& b, bool ortali = false);
OgeP aracYazisi(const FisBelgesi& b);
// The logo space (when there is a logo) and the title column of a header row.
std::vector<Cocuk> baslikOgeleri(const FisBelgesi& b);
OgeP fisNoKutusu(const FisBelgesi& b);
OgeP tarihKutusu(const FisBelgesi& b);
Cocuk fisBasligi(const FisBelgesi& b, double yukseklik = 48);
OgeP subeSutunu(const FisBelgesi& b);
OgeP fisBaslikSutunu(const FisBelgesi& b);
// Header band of kurumsal-form and sade: logo in a smaller space, office column, title column.
std::vector<Cocuk> logoluSubeBasligi(const FisBelgesi& b, double logoYuksekligi);

// ---- drawings ----
OgeP klasikFis(const FisBelgesi& b);
OgeP ucSutunFis(const FisBelgesi& b);
OgeP rotaFis(const FisBelgesi& b);
OgeP ikiBolmeliFis(const FisBelgesi& b);
OgeP resmiTabloFis(const FisBelgesi& b);
OgeP sagPanelFis(const FisBelgesi& b);
OgeP faturaFis(const FisBelgesi& b);
OgeP ortaliFis(const FisBelgesi& b);
OgeP kurumsalFormFis(const FisBelgesi& b);
OgeP sadeFis(const FisBelgesi& b);

} // namespace nuvelo
