// Start and end of the whole layer: the Qt application that shows the
// windows, and the jobs beside it that the program has from its first
// moment (the end-of-session signals, the desktop session, screen readers,
// activation tokens for the programs it starts, and its instance on the
// session bus).
#pragma once

namespace platform {

// Starts the layer once per process, before any other call. argv is kept;
// the layer strips the arguments Qt itself consumes.
void InitPlatform(int& argc, char** argv);
// Ends the layer in order before the process exits (pending profile writes,
// the icon cache, the windows, then Qt).
void ShutdownPlatform();

}  // namespace platform
