// Fontconfig keeps the character sets of the fonts it has loaded for the life of the process,
// holding them through offsets that LeakSanitizer cannot follow, so each one looks leaked at
// exit. The engine loads its private fonts once per process; nothing of ours is hidden by this.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
