// The one form in which a group's password is held and stored: empty (no
// password), a digest (longer than 30 characters), or, from group files
// written before digests were used, the password in the clear.
#pragma once

#include <cstddef>
#include <string>

namespace qorn {

inline constexpr int kPasswordChars = 30;

// True when the entered text is the password that the stored value stands
// for. Clear values compare byte for byte, so letter case matters. A digest
// matches nothing when the library that checks it cannot be loaded.
bool VerifyPassword(const std::string& entered, const std::string& stored);
// The stored value for a password: empty for an empty password, else a fresh
// salted Argon2id digest. Also empty when the digest cannot be made (no
// memory, or PasswordLibraryFailure), which the caller tells apart by the
// password not being empty.
std::string MakeStoredPassword(const std::string& password);
// Whether a stored value is the password in the clear (1 to 30 characters).
bool IsClearPassword(const std::string& stored);
// Why digests can be neither made nor checked, or null when they can. The
// library that makes them is loaded at the first call, or first digest.
const char* PasswordLibraryFailure();
// Overwrites the text's bytes before it is dropped.
void WipeString(std::string* text);
// Overwrites bytes in a way the compiler keeps, though they are not read again.
void WipeBytes(void* bytes, std::size_t size);

}  // namespace qorn
