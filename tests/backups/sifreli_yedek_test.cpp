// The encrypted backup container: checked against Python's `cryptography` package (an implementation
// we did not write), tampering with any header byte, the body or the tag refused, and headers with
// impossible values refused before any key is derived.
#include "backups/sifreli_yedek.h"
#include "backups/yedek_yardimci.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// The non-ASCII letters make both sides agree on the bytes fed to the key derivation: the Python
// scripts encode this text as UTF-8.
const QString parola = QStringLiteral("Şifre-anahtar-42 ğüİ");

// Gives n predictable bytes counting up from `ilk` and wrapping after 0xff: sirali(300, 7) runs
// 07, 08 … ff, 00 and on. Fixed inputs like these make a container reproducible byte for byte.
QByteArray sirali(int n, int ilk)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(static_cast<char>((ilk + i) & 0xff));
    return b;
}

// Runs Python with the `cryptography` package on a script; the inputs go as hex arguments.
QByteArray python(const char* betik, const QStringList& argumanlar)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral("-c"), QString::fromUtf8(betik)} + argumanlar);
    // EXPECT rather than ASSERT, since ASSERT needs a function returning void. After a failure the
    // helper still returns whatever was printed, so the caller's comparison fails as well.
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().trimmed();
}

// Seals as the container format demands: the PBKDF2 salt is the prefix followed by the 16 random
// bytes, and the whole 37-byte header is the associated data, so the tag covers it too. `encrypt`
// returns the ciphertext with the 16-byte tag at its end.
const char* const muhurleBetigi = R"(
import sys
from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
parola, onek, tuz, nonce, duz = sys.argv[1].encode('utf-8'), *[bytes.fromhex(a) for a in sys.argv[2:6]]
anahtar = PBKDF2HMAC(algorithm=hashes.SHA256(), length=32, salt=onek + tuz, iterations=200000).derive(parola)
baslik = b'NVYD' + bytes([1]) + (200000).to_bytes(4, 'big') + tuz + nonce
print((baslik + AESGCM(anahtar).encrypt(nonce, duz, baslik)).hex())
)";

// Reads the count, salt and nonce from the container at fixed offsets: 5-8, 9-24 and 25-36. A tag
// that does not match raises, which ends Python with a nonzero exit code and fails the check in
// `python`.
const char* const acBetigi = R"(
import sys
from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
parola, onek, kap = sys.argv[1].encode('utf-8'), bytes.fromhex(sys.argv[2]), bytes.fromhex(sys.argv[3])
assert kap[:5] == b'NVYD\x01'
tekrar = int.from_bytes(kap[5:9], 'big')
anahtar = PBKDF2HMAC(algorithm=hashes.SHA256(), length=32, salt=onek + kap[9:25], iterations=tekrar).derive(parola)
print(AESGCM(anahtar).decrypt(kap[25:37], kap[37:], kap[:37]).hex())
)";

// Turns the outcome of an opening into text, so that tests can tell a refused header from a failed
// tag by the message. Each refusal must also be marked as not worth retrying, because the same
// bytes and password fail again.
QString hataMesaji(const QByteArray& kap, const QString& p = parola)
{
    try {
        sifreliYedegiCozEs(kap, p);
    } catch (const BulutYedekHatasi& e) {
        EXPECT_FALSE(e.tekrarDenenebilir());
        return e.mesaj();
    }
    return QStringLiteral("(açıldı)");
}

const QString taninmadi = QStringLiteral("Yedek dosyası tanınmadı ya da bozuk.");

// Overwrites the count in bytes 5-8, most significant byte first: 5000001 becomes 00 4c 4b 41. The
// tag is left as it was, so the result may have a readable header and still not open.
QByteArray tekrarla(QByteArray kap, quint32 tekrar)
{
    for (int i = 0; i < 4; ++i)
        kap[5 + i] = static_cast<char>((tekrar >> (24 - 8 * i)) & 0xff);
    return kap;
}

} // namespace

TEST(SifreliYedek, BagimsizUygulamaIleAyniBaytlar)
{
    // The prefix is part of the key derivation but is not stored in the container; a different one
    // makes existing containers impossible to open.
    ASSERT_EQ(bulutYedekTuzOnEki().size(), 25);
    const QByteArray tuz = sirali(16, 0x00);
    const QByteArray nonce = sirali(12, 0xa0);
    // The explicit length 16 keeps the closing zero byte, which a length taken from the C string
    // would drop.
    const QByteArray duz = QByteArray("SQLite format 3\0", 16) + sirali(300, 7);

    const QByteArray bizim = sifreliYedekOlusturEs(duz, parola, tuz, nonce);
    const QByteArray onlarin = QByteArray::fromHex(
        python(muhurleBetigi,
               {parola, QString::fromLatin1(bulutYedekTuzOnEki().toHex()), QString::fromLatin1(tuz.toHex()),
                QString::fromLatin1(nonce.toHex()), QString::fromLatin1(duz.toHex())}));
    EXPECT_EQ(bizim.toHex().toStdString(), onlarin.toHex().toStdString());
    // Header 37, body as long as the plaintext, tag 16: here 37 + 316 + 16 = 369. The first nine
    // bytes are the signature, version 1 and 200000 as 00 03 0d 40.
    ASSERT_EQ(bizim.size(), 37 + duz.size() + 16);
    EXPECT_EQ(bizim.left(9).toHex(), QByteArray("4e5659440100030d40"));
    EXPECT_EQ(sifreliYedegiCozEs(onlarin, parola), duz);

    // A container from the writer with its own random salt and nonce opens in Python.
    const QByteArray rastgele = bekle(sifreliYedekOlustur(duz, parola));
    EXPECT_EQ(QByteArray::fromHex(python(acBetigi, {parola, QString::fromLatin1(bulutYedekTuzOnEki().toHex()),
                                                    QString::fromLatin1(rastgele.toHex())})),
              duz);
    EXPECT_EQ(bekle(sifreliYedegiCoz(rastgele, parola)), duz);
}

TEST(SifreliYedek, BosIcerikVeHerKapFarkli)
{
    const QByteArray bos = bekle(sifreliYedekOlustur({}, parola));
    // No body at all: 37 + 16, the shortest container there can be.
    EXPECT_EQ(bos.size(), 53);
    EXPECT_EQ(bekle(sifreliYedegiCoz(bos, parola)), QByteArray());

    const QByteArray duz("aynı dosya");
    const QByteArray a = bekle(sifreliYedekOlustur(duz, parola));
    const QByteArray b = bekle(sifreliYedekOlustur(duz, parola));
    const std::optional<SifreliYedekBasligi> ba = sifreliYedekBasligiOku(a);
    const std::optional<SifreliYedekBasligi> bb = sifreliYedekBasligiOku(b);
    ASSERT_TRUE(ba && bb);
    EXPECT_EQ(ba->tekrar, 200000u);
    EXPECT_NE(ba->tuz, bb->tuz);
    EXPECT_NE(ba->nonce, bb->nonce);
    EXPECT_NE(a.mid(37), b.mid(37));

    // Another password or another salt prefix does not open it.
    const QString acilamadi = hataMesaji(a, QStringLiteral("başka"));
    EXPECT_NE(acilamadi, QStringLiteral("(açıldı)"));
    EXPECT_NE(acilamadi, taninmadi);
    // Same length as the real prefix, so its content alone causes the refusal.
    EXPECT_THROW(sifreliYedegiCozEs(a, parola, QByteArray(25, 'x')), BulutYedekHatasi);
}

TEST(SifreliYedek, HerBaslikBaytiGovdeVeEtiketKurcalanincaReddedilir)
{
    // Few iterations keep 90 derivations quick; the count is part of the header all the same.
    const QByteArray duz = sirali(40, 3);
    const QByteArray kap =
        sifreliYedekOlusturEs(duz, parola, sirali(16, 9), sirali(12, 77), bulutYedekTuzOnEki(), 1000);
    ASSERT_EQ(sifreliYedegiCozEs(kap, parola), duz);
    const QString acilamadi = hataMesaji(kap, QStringLiteral("yanlış"));
    for (int i = 0; i < kap.size(); ++i) {
        QByteArray bozuk = kap;
        bozuk[i] = static_cast<char>(bozuk[i] ^ 0x01);
        // With a count of 1000 (00 00 03 e8), flipping byte 5 gives 16,778,216, above the limit;
        // flipping byte 6 gives 66,536, which is accepted and then fails at the tag.
        const QString mesaj = hataMesaji(bozuk);
        // Signature, version and a count pushed past 5,000,000 fail the header; the rest the tag.
        const bool baslikReddi = i < 5 || (i == 5 && !sifreliYedekBasligiOku(bozuk));
        EXPECT_EQ(mesaj, baslikReddi ? taninmadi : acilamadi) << "bayt " << i;
    }
    EXPECT_EQ(hataMesaji(tekrarla(kap, 1001)), acilamadi);
    // The 92 bytes left still exceed the minimum of 53, so the header is read and the refusal
    // comes from the tag.
    EXPECT_EQ(hataMesaji(kap.left(kap.size() - 1)), acilamadi) << "a cut tag";
}

TEST(SifreliYedek, BaslikDenetimiAnahtarTuretmedenOnce)
{
    const QByteArray kap =
        sifreliYedekOlusturEs(QByteArray("x"), parola, sirali(16, 1), sirali(12, 2), bulutYedekTuzOnEki(), 1);
    const struct
    {
        const char* ad;
        QByteArray kap;
        // Whether the header can be read, not whether the container opens: the 53-byte row has
        // lost its body and its tag no longer fits.
        bool baslikVar;
    } satirlar[] = {
        {"52 bayt", kap.left(52), false},
        {"53 bayt", kap.left(37) + kap.right(16), true},
        {"başka imza", QByteArray("NVYE") + kap.mid(4), false},
        {"sürüm 2", kap.left(4) + QByteArray(1, 2) + kap.mid(5), false},
        {"0 tekrar", tekrarla(kap, 0), false},
        {"5.000.001 tekrar", tekrarla(kap, 5000001), false},
        // Refused at once: deriving this many iterations would outlast the test's time limit.
        {"2^32-1 tekrar", tekrarla(kap, 0xffffffffu), false},
        {"5.000.000 tekrar", tekrarla(kap, 5000000), true},
    };
    for (const auto& s : satirlar) {
        EXPECT_EQ(sifreliYedekBasligiOku(s.kap).has_value(), s.baslikVar) << s.ad;
        // Accepted headers are not opened here, as that would run up to 5,000,000 iterations.
        if (!s.baslikVar) {
            EXPECT_EQ(hataMesaji(s.kap), taninmadi) << s.ad;
        }
    }
    const std::optional<SifreliYedekBasligi> b = sifreliYedekBasligiOku(tekrarla(kap, 5000000));
    ASSERT_TRUE(b);
    EXPECT_EQ(*b, (SifreliYedekBasligi{5000000, sirali(16, 1), sirali(12, 2)}));
}
