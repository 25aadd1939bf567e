// Linked into every sanitized test program (cmake/Testing.cmake): what the
// system libraries Qt loads keep until the process ends (the font
// configuration's cache, the session bus) is theirs to reclaim, not a leak of
// ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
