// The program in the desktop session: under an X session manager each
// process asks to be started again at the next login with the arguments
// the program gives here, so that what was open at a logout opens again.
// Without a session manager, or before the program gives any, nothing of
// this shows.
#pragma once

#include <string>
#include <vector>

namespace platform {

// This process is to be started again at the next login, by its own
// executable, with these arguments.
void SetRestartArguments(const std::vector<std::string>& arguments);

}  // namespace platform
