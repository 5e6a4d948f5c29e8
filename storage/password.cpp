#include "storage/password.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/text/utf8.h"
#include "platform/text/translate.h"

// The digests' sizes and costs; the functions are looked up at the first
// digest (see Sodium below).
#include <sodium/crypto_pwhash.h>

namespace qorn {

using platform::Translate;

namespace {

// libsodium is loaded at the first digest made or checked rather than
// linked: mapping it cost every start, and most groups have no password.
struct Sodium {
    int (*init)();
    int (*pwhash_str)(char*, const char*, unsigned long long, unsigned long long, std::size_t);
    int (*pwhash_str_verify)(const char*, const char*, unsigned long long);
};

template <typename F>
bool Resolve(void* library, const char* name, F* out) {
    *out = reinterpret_cast<F>(dlsym(library, name));
    return *out != nullptr;
}

const Sodium* LoadSodium() {
    // Loaded for the life of the process: it keeps its state from init.
    void* library = dlopen("libsodium.so.23", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr,
                     Translate("Password", "qorn: cannot load libsodium, so passwords can be neither set nor checked: %s\n"),
                     dlerror());
        return nullptr;
    }
    static Sodium s;
    if (!Resolve(library, "sodium_init", &s.init) || !Resolve(library, "crypto_pwhash_str", &s.pwhash_str) ||
        !Resolve(library, "crypto_pwhash_str_verify", &s.pwhash_str_verify)) {
        std::fprintf(stderr,
                     Translate("Password",
                               "qorn: libsodium lacks a function, so passwords can be neither set nor checked: %s\n"),
                     dlerror());
        return nullptr;
    }
    if (s.init() < 0) {
        std::fputs(Translate("Password", "qorn: libsodium did not start, so passwords can be neither set nor checked\n"),
                   stderr);
        return nullptr;
    }
    return &s;
}

const Sodium* GetSodium() {
    static const Sodium* sodium = LoadSodium();
    return sodium;
}

// Takes as long whichever byte differs, so that the time of a refusal tells
// nothing of how much of a clear password was right.
bool SameBytes(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    volatile unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff = static_cast<unsigned char>(diff | (static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i])));
    return diff == 0;
}

}  // namespace

bool IsClearPassword(const std::string& stored) {
    return !stored.empty() && platform::text::CountChars(stored) <= kPasswordChars;
}

bool VerifyPassword(const std::string& entered, const std::string& stored) {
    if (stored.empty())
        return entered.empty();
    if (IsClearPassword(stored))
        return SameBytes(entered, stored);
    // Without the library nothing matches a digest: a check that cannot be
    // made never lets anyone in.
    const Sodium* sodium = GetSodium();
    return sodium && sodium->pwhash_str_verify(stored.c_str(), entered.data(), entered.size()) == 0;
}

std::string MakeStoredPassword(const std::string& password) {
    const Sodium* sodium = password.empty() ? nullptr : GetSodium();
    if (!sodium)
        return {};
    char digest[crypto_pwhash_STRBYTES];
    if (sodium->pwhash_str(digest, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                           crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    std::string stored(digest);
    WipeBytes(digest, sizeof digest);
    return stored;
}

const char* PasswordLibraryFailure() {
    return GetSodium() ? nullptr : Translate("Password", "the password library libsodium could not be loaded");
}

void WipeBytes(void* bytes, std::size_t size) { explicit_bzero(bytes, size); }

void WipeString(std::string* text) {
    if (!text->empty())
        WipeBytes(text->data(), text->size());
    text->clear();
}

}  // namespace qorn
