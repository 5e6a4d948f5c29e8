// Keeps the library valid while its sources are written.
