// The one form in which a group's password is held and stored: empty (no
// password), a digest (longer than 30 characters), or, from group files
// written before digests were used, the password in the clear.
#pragma once

#include <string>

namespace qorn {

inline constexpr int kPasswordChars = 30;

// True when the entered text is the password that the stored value stands
// for. Clear values compare byte for byte, so letter case matters.
bool VerifyPassword(const std::string& entered, const std::string& stored);
// The stored value for a password: empty for an empty password, else a fresh
// salted Argon2id digest. Also empty when the digest cannot be made (no
// memory), which the caller tells apart by the password not being empty.
std::string MakeStoredPassword(const std::string& password);
// Whether a stored value is the password in the clear (1 to 30 characters).
bool IsClearPassword(const std::string& stored);
// Overwrites the text's bytes before it is dropped.
void WipeString(std::string* text);

}  // namespace qorn
