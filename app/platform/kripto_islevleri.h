// The functions of OpenSSL's libcrypto that encrypted backups call, loaded on first use: only a
// cloud backup or its restore needs them, never the start-up. <openssl/…> headers still give the
// types and constants; every call goes through kripto().
#pragma once

#include "platform/dinamik_kutuphane.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

// clang-format off
#define NUVELO_KRIPTO_ISLEVLERI(X)                                                                      \
    X(EVP_CIPHER_CTX_ctrl) X(EVP_CIPHER_CTX_free) X(EVP_CIPHER_CTX_new) X(EVP_DecryptFinal_ex)          \
    X(EVP_DecryptInit_ex) X(EVP_DecryptUpdate) X(EVP_EncryptFinal_ex) X(EVP_EncryptInit_ex)             \
    X(EVP_EncryptUpdate) X(EVP_aes_256_gcm) X(EVP_sha256) X(OPENSSL_cleanse)                            \
    X(PKCS5_PBKDF2_HMAC) X(RAND_bytes)
// clang-format on

namespace nuvelo::platform {

struct KriptoIslevleri
{
    NUVELO_KRIPTO_ISLEVLERI(NUVELO_ISLEV_ALANI)
};

// The table; libcrypto (libcrypto.so.3; on Windows libcrypto-3-x64.dll or libcrypto-3.dll) is
// opened by the first call. Throws DinamikKutuphaneHatasi when it does not open or lacks one of
// the functions.
const KriptoIslevleri& kripto();

} // namespace nuvelo::platform
