#include "storage/password.h"

#include <sodium.h>

#include <cstddef>

#include "platform/text/utf8.h"

namespace qorn {

namespace {

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

bool IsClearPassword(const std::string& stored) {
    return !stored.empty() && platform::text::CountChars(stored) <= kPasswordChars;
}

bool VerifyPassword(const std::string& entered, const std::string& stored) {
    if (stored.empty())
        return entered.empty();
    if (IsClearPassword(stored)) {
        return entered.size() == stored.size() &&
               sodium_memcmp(entered.data(), stored.data(), stored.size()) == 0;
    }
    if (!SodiumReady())
        return false;
    return crypto_pwhash_str_verify(stored.c_str(), entered.data(), entered.size()) == 0;
}

std::string MakeStoredPassword(const std::string& password) {
    if (password.empty() || !SodiumReady())
        return {};
    char digest[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(digest, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    std::string stored(digest);
    sodium_memzero(digest, sizeof digest);
    return stored;
}

void WipeString(std::string* text) {
    if (!text->empty())
        sodium_memzero(text->data(), text->size());
    text->clear();
}

}  // namespace qorn
