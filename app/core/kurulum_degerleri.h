// Installation values of one office: read once from "kurulum.ini" in the data folder before the
// database opens. A missing file or key leaves the value as it is until the installer provides it.
#pragma once

#include <QString>

namespace nuvelo {

inline constexpr auto kurulumDosyasiAdi = "kurulum.ini";

// The file's keys, all in the section [kurulum]:
//   sube=Office name            destek_telefonu=0500 000 00 00      bulut_yedek=1
//   bulut_adresi=https://...    guncelleme_adresi=https://.../surum.json
//   bulut_anahtari=...          bulut_makine_kodu=...   (the two cloud credential texts)
// The credentials live here and nowhere else: not in the settings table, which every backup
// copies in clear, and never in the log.
struct KurulumDegerleri
{
    QString subeAdi;        // empty: not given yet
    QString destekTelefonu; // empty: the support line shows no number
    bool bulutYedekAcik = false;
    QString bulutAdresi;      // base address of the cloud back-end
    QString guncellemeAdresi; // address of the update manifest
    QString bulutAnahtari;    // cloud credential, also the password of the sealed backups
    QString bulutMakineKodu;  // cloud credential naming this computer

    bool operator==(const KurulumDegerleri&) const = default;

    // Never fails: an unreadable or malformed file gives the values until provided (and a
    // warning in the log). Only "1", "true", "evet" and "açık" (any case) switch cloud backup on.
    static KurulumDegerleri oku(const QString& veriKlasoru);
};

} // namespace nuvelo
