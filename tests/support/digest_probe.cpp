// Prints the value a group file holds for the password given as its
// argument: a fresh digest, made by the program's own code. For tests that
// run where libsodium cannot be loaded and still need a true digest. Fails
// (exit 1) when no digest can be made, or when the one made does not verify.
#include <cstdio>
#include <string>

#include "storage/password.h"

int main(int argc, char** argv) {
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: %s PASSWORD\n", argv[0]);
        return 2;
    }
    const std::string digest = qorn::MakeStoredPassword(argv[1]);
    if (digest.empty() || qorn::IsClearPassword(digest) || !qorn::VerifyPassword(argv[1], digest)) {
        const char* why = qorn::PasswordLibraryFailure();
        std::fprintf(stderr, "no digest: %s\n", why ? why : "it does not verify");
        return 1;
    }
    std::printf("%s\n", digest.c_str());
    return 0;
}
