// The encrypted backup container that a backup file is sealed into before it leaves the computer:
// "NVYD", version 1, the PBKDF2 iteration count, salt and nonce (37 header bytes), then the
// AES-256-GCM ciphertext and its 16-byte tag, the header being the associated data. The key is
// PBKDF2-HMAC-SHA-256 of the password over the fixed salt prefix followed by the header's salt.
#pragma once

#include "backups/bulut_yedek_hatasi.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

namespace nuvelo {

inline constexpr int sifreliYedekBaslikBoyu = 37;
inline constexpr int sifreliYedekEtiketBoyu = 16;
inline constexpr int sifreliYedekTuzBoyu = 16;
inline constexpr int sifreliYedekNonceBoyu = 12;
inline constexpr std::uint32_t sifreliYedekTekrari = 200000;
inline constexpr std::uint32_t sifreliYedekEnCokTekrar = 5000000;

// The 25 bytes put before every salt; the same in every installation, since a container sealed
// with one prefix opens only with the same one. Kept here and nowhere else.
const QByteArray& bulutYedekTuzOnEki();

// The parsed header.
struct SifreliYedekBasligi
{
    std::uint32_t tekrar = 0;
    QByteArray tuz;   // 16 bytes
    QByteArray nonce; // 12 bytes

    bool operator==(const SifreliYedekBasligi&) const = default;
};

// n bytes from the process's secure random generator (RAND_bytes). Throws when it fails.
QByteArray rastgeleBaytlar(int n);

// The 32-byte key (PKCS5_PBKDF2_HMAC with SHA-256) over `onEk` + `tuz`.
QByteArray yedekAnahtariTuretEs(const QString& parola, const QByteArray& tuz, std::uint32_t tekrar,
                                const QByteArray& onEk = bulutYedekTuzOnEki());

// The header, or none when the container is shorter than 53 bytes, lacks "NVYD", has another
// version than 1 or an iteration count outside 1..5,000,000. Nothing is derived before this.
std::optional<SifreliYedekBasligi> sifreliYedekBasligiOku(const QByteArray& kap);

// Seals `duz` with the given salt and nonce (the writer draws them; tests fix them).
QByteArray sifreliYedekOlusturEs(const QByteArray& duz, const QString& parola, const QByteArray& tuz,
                                 const QByteArray& nonce, const QByteArray& onEk = bulutYedekTuzOnEki(),
                                 std::uint32_t tekrar = sifreliYedekTekrari);
// Opens a container. BulutYedekHatasi (not retryable) for an unknown or damaged header, and for a
// tag that does not verify (another password or damaged bytes: the two are not told apart).
QByteArray sifreliYedegiCozEs(const QByteArray& kap, const QString& parola,
                              const QByteArray& onEk = bulutYedekTuzOnEki());

// The same on the worker thread: only the buffers and the password cross over.
QCoro::Task<QByteArray> sifreliYedekOlustur(QByteArray duz, QString parola,
                                            QByteArray onEk = bulutYedekTuzOnEki());
QCoro::Task<QByteArray> sifreliYedegiCoz(QByteArray kap, QString parola,
                                         QByteArray onEk = bulutYedekTuzOnEki());

} // namespace nuvelo
