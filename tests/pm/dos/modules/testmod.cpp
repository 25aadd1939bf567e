// A small module for the loader tests: one entry point of its own, one
// function that stays inside.
namespace {

int helper(int x) {
    return 3 * x;
}

} // namespace

extern "C" int internal_function(int x) {
    return helper(x) + 1;
}

extern "C" __attribute__((visibility("default"))) int TESTMOD_ENTRY(int x) {
    return internal_function(x) + 1;
}
