// The encrypted backup container over OpenSSL's libcrypto (RAND_bytes, PKCS5_PBKDF2_HMAC and the
// EVP AES-256-GCM cipher).
#include "backups/sifreli_yedek.h"

#include "core/isci_gorevi.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace nuvelo {

namespace {

const QByteArray imza("NVYD");
constexpr char surum = 1;

const QString taninmadi = QStringLiteral("Yedek dosyası tanınmadı ya da bozuk.");
const QString acilamadi =
    QStringLiteral("Yedek açılamadı: anahtar bu yedeği alan kurulumunkinden farklı ya da dosya bozulmuş.");

struct SifreBaglamiSil
{
    void operator()(EVP_CIPHER_CTX* b) const { EVP_CIPHER_CTX_free(b); }
};
using SifreBaglami = std::unique_ptr<EVP_CIPHER_CTX, SifreBaglamiSil>;

[[noreturn]] void kriptoHatasi(const char* cagri)
{
    throw std::runtime_error(std::string("OpenSSL ") + cagri + " başarısız");
}

// The key is wiped before its memory goes back to the allocator.
struct Anahtar
{
    QByteArray baytlar;
    ~Anahtar()
    {
        if (!baytlar.isEmpty())
            OPENSSL_cleanse(baytlar.data(), static_cast<size_t>(baytlar.size()));
    }
};

QByteArray baslikYaz(std::uint32_t tekrar, const QByteArray& tuz, const QByteArray& nonce)
{
    QByteArray b = imza;
    b.append(surum);
    for (int kayma = 24; kayma >= 0; kayma -= 8)
        b.append(static_cast<char>((tekrar >> kayma) & 0xff));
    b.append(tuz);
    b.append(nonce);
    return b;
}

int boy(const QByteArray& b)
{
    return static_cast<int>(b.size());
}

const unsigned char* ham(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}

unsigned char* ham(QByteArray& b)
{
    return reinterpret_cast<unsigned char*>(b.data());
}

} // namespace

const QByteArray& bulutYedekTuzOnEki()
{
    static const QByteArray onEk = QByteArrayLiteral("Nuvelo-Bulut-Yedek-Tuz-v1");
    static_assert(sizeof("Nuvelo-Bulut-Yedek-Tuz-v1") - 1 == 25);
    return onEk;
}

QByteArray rastgeleBaytlar(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    if (n > 0 && RAND_bytes(ham(b), n) != 1)
        kriptoHatasi("RAND_bytes");
    return b;
}

QByteArray yedekAnahtariTuretEs(const QString& parola, const QByteArray& tuz, std::uint32_t tekrar,
                                const QByteArray& onEk)
{
    const QByteArray p = parola.toUtf8();
    const QByteArray tamTuz = onEk + tuz;
    QByteArray anahtar(32, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(p.constData(), boy(p), ham(tamTuz), boy(tamTuz), static_cast<int>(tekrar),
                          EVP_sha256(), 32, ham(anahtar)) != 1)
        kriptoHatasi("PKCS5_PBKDF2_HMAC");
    return anahtar;
}

std::optional<SifreliYedekBasligi> sifreliYedekBasligiOku(const QByteArray& kap)
{
    if (kap.size() < sifreliYedekBaslikBoyu + sifreliYedekEtiketBoyu)
        return std::nullopt;
    if (!kap.startsWith(imza) || kap.at(4) != surum)
        return std::nullopt;
    std::uint32_t tekrar = 0;
    for (int i = 5; i < 9; ++i)
        tekrar = (tekrar << 8) | static_cast<unsigned char>(kap.at(i));
    if (tekrar < 1 || tekrar > sifreliYedekEnCokTekrar)
        return std::nullopt;
    return SifreliYedekBasligi{tekrar, kap.mid(9, sifreliYedekTuzBoyu), kap.mid(25, sifreliYedekNonceBoyu)};
}

QByteArray sifreliYedekOlusturEs(const QByteArray& duz, const QString& parola, const QByteArray& tuz,
                                 const QByteArray& nonce, const QByteArray& onEk, std::uint32_t tekrar)
{
    if (tuz.size() != sifreliYedekTuzBoyu || nonce.size() != sifreliYedekNonceBoyu)
        throw std::invalid_argument("tuz 16, nonce 12 bayt olmalı");
    const QByteArray baslik = baslikYaz(tekrar, tuz, nonce);
    const Anahtar anahtar{yedekAnahtariTuretEs(parola, tuz, tekrar, onEk)};
    SifreBaglami b(EVP_CIPHER_CTX_new());
    if (!b)
        kriptoHatasi("EVP_CIPHER_CTX_new");
    // EVP_EncryptInit_ex with AES-256-GCM; the 12-byte nonce is GCM's default IV length.
    if (EVP_EncryptInit_ex(b.get(), EVP_aes_256_gcm(), nullptr, ham(anahtar.baytlar), ham(nonce)) != 1)
        kriptoHatasi("EVP_EncryptInit_ex");
    int yazilan = 0;
    if (EVP_EncryptUpdate(b.get(), nullptr, &yazilan, ham(baslik), boy(baslik)) != 1)
        kriptoHatasi("EVP_EncryptUpdate (AAD)");
    QByteArray kap = baslik;
    kap.resize(sifreliYedekBaslikBoyu + duz.size() + sifreliYedekEtiketBoyu);
    unsigned char* govde = ham(kap) + sifreliYedekBaslikBoyu;
    if (!duz.isEmpty() && EVP_EncryptUpdate(b.get(), govde, &yazilan, ham(duz), boy(duz)) != 1)
        kriptoHatasi("EVP_EncryptUpdate");
    int son = 0;
    if (EVP_EncryptFinal_ex(b.get(), govde + duz.size(), &son) != 1)
        kriptoHatasi("EVP_EncryptFinal_ex");
    if (EVP_CIPHER_CTX_ctrl(b.get(), EVP_CTRL_GCM_GET_TAG, sifreliYedekEtiketBoyu, govde + duz.size()) != 1)
        kriptoHatasi("EVP_CTRL_GCM_GET_TAG");
    return kap;
}

QByteArray sifreliYedegiCozEs(const QByteArray& kap, const QString& parola, const QByteArray& onEk)
{
    const std::optional<SifreliYedekBasligi> baslik = sifreliYedekBasligiOku(kap);
    if (!baslik)
        throw BulutYedekHatasi(taninmadi, false);
    const qsizetype govdeBoyu = kap.size() - sifreliYedekBaslikBoyu - sifreliYedekEtiketBoyu;
    const QByteArray ek = kap.left(sifreliYedekBaslikBoyu);
    QByteArray etiket = kap.right(sifreliYedekEtiketBoyu);
    const Anahtar anahtar{yedekAnahtariTuretEs(parola, baslik->tuz, baslik->tekrar, onEk)};
    SifreBaglami b(EVP_CIPHER_CTX_new());
    if (!b)
        kriptoHatasi("EVP_CIPHER_CTX_new");
    if (EVP_DecryptInit_ex(b.get(), EVP_aes_256_gcm(), nullptr, ham(anahtar.baytlar), ham(baslik->nonce)) !=
        1)
        kriptoHatasi("EVP_DecryptInit_ex");
    int yazilan = 0;
    if (EVP_DecryptUpdate(b.get(), nullptr, &yazilan, ham(ek), boy(ek)) != 1)
        kriptoHatasi("EVP_DecryptUpdate (AAD)");
    QByteArray duz(govdeBoyu, Qt::Uninitialized);
    if (govdeBoyu > 0 && EVP_DecryptUpdate(b.get(), ham(duz), &yazilan, ham(kap) + sifreliYedekBaslikBoyu,
                                           static_cast<int>(govdeBoyu)) != 1)
        kriptoHatasi("EVP_DecryptUpdate");
    if (EVP_CIPHER_CTX_ctrl(b.get(), EVP_CTRL_GCM_SET_TAG, sifreliYedekEtiketBoyu, etiket.data()) != 1)
        kriptoHatasi("EVP_CTRL_GCM_SET_TAG");
    int son = 0;
    // EVP_DecryptFinal_ex fails exactly when the tag does not verify; the plaintext is then dropped.
    if (EVP_DecryptFinal_ex(b.get(), ham(duz) + govdeBoyu, &son) != 1) {
        OPENSSL_cleanse(duz.data(), static_cast<size_t>(duz.size()));
        throw BulutYedekHatasi(acilamadi, false);
    }
    return duz;
}

QCoro::Task<QByteArray> sifreliYedekOlustur(QByteArray duz, QString parola, QByteArray onEk)
{
    auto gorev = isciyeYaptir([duz = std::move(duz), parola = std::move(parola), onEk = std::move(onEk)] {
        // Salt first, then nonce, each new for every container.
        const QByteArray tuz = rastgeleBaytlar(sifreliYedekTuzBoyu);
        const QByteArray nonce = rastgeleBaytlar(sifreliYedekNonceBoyu);
        return sifreliYedekOlusturEs(duz, parola, tuz, nonce, onEk);
    });
    co_return co_await std::move(gorev);
}

QCoro::Task<QByteArray> sifreliYedegiCoz(QByteArray kap, QString parola, QByteArray onEk)
{
    auto gorev = isciyeYaptir([kap = std::move(kap), parola = std::move(parola), onEk = std::move(onEk)] {
        return sifreliYedegiCozEs(kap, parola, onEk);
    });
    co_return co_await std::move(gorev);
}

} // namespace nuvelo
