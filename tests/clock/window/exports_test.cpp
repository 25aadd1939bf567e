// The module's symbol tables: one export of its own, and no code of its own
// that runs when it is loaded.
#include "module_under_test.h"

#include "pm/bsedos.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs a shell command and returns its standard output line by line, without line ends. The list
// is also empty when the pipe cannot be opened, so a caller that expects output has to check for
// that.
std::vector<std::string> run(const std::string& command) {
    std::vector<std::string> lines;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return lines;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        lines.push_back(line);
    }
    // pclose returns the wait status, which is zero only if the command itself exited with zero.
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return lines;
}

// "address type name" -> name (demangled)
std::string symbolName(const std::string& line) {
    // Extraction stops right after the type, so getline takes the rest with its leading space,
    // which substr drops. Reading to the end of the line keeps demangled names that contain spaces
    // whole. An undefined symbol has no address column, so its name comes out empty.
    std::istringstream in(line);
    std::string address, type, name;
    in >> address >> type;
    std::getline(in, name);
    return name.empty() ? name : name.substr(1);
}

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// What the linker and the C++ library put into every shared object.
bool notTheModulesOwn(const std::string& name) {
    // These are compared whole, so a longer name that merely begins with one of them still counts
    // as the module's own.
    static const char* const kLinker[] = {"_init", "_fini", "_edata", "_end", "__bss_start"};
    for (const char* s : kLinker)
        if (name == s) return true;
    // These are prefixes of demangled names, so the list fits only output made with -C.
    static const char* const kLibrary[] = {"std::",
                                           "__gnu_cxx::",
                                           "typeinfo for std::",
                                           "typeinfo name for std::",
                                           "vtable for std::",
                                           "guard variable for std::",
                                           "__asan",
                                           "__ubsan",
                                           "__sanitizer",
                                           "__lsan"};
    for (const char* s : kLibrary)
        if (startsWith(name, s)) return true;
    return false;
}

TEST(ModuleExports, RegisterPluginProcIsTheOnlyExportOfItsOwn) {
    const auto lines = run("nm -D --defined-only -C '" + segtest::modulePath() + "'");
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> own;
    for (const std::string& line : lines) {
        const std::string name = symbolName(line);
        if (!notTheModulesOwn(name)) own.push_back(name);
    }
    // Comparing the whole list fails on an extra export as well as on a missing one.
    EXPECT_EQ(own, std::vector<std::string>{"REGISTERPLUGINPROC"});
}

TEST(ModuleExports, TheEntryIsAPlainCFunctionInTheTextSegment) {
    // Without -C a C++ function would appear under its mangled name, so finding the plain name
    // shows C linkage. The capital T stands for a global symbol in the text section.
    const auto lines = run("nm -D --defined-only '" + segtest::modulePath() + "'");
    bool found = false;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string address, type, name;
        in >> address >> type >> name;
        if (name != "REGISTERPLUGINPROC") continue;
        found = true;
        EXPECT_EQ(type, "T");
    }
    // Without this, a module lacking the symbol would pass, since the type check in the loop would
    // never run.
    EXPECT_TRUE(found);
}

// A host may find the entry point by its ordinal alone, as the module's
// definition file declares it; no other ordinal leads anywhere.
TEST(ModuleExports, OrdinalOneIsRegisterPluginProc) {
    PFN byName = nullptr, byOrdinal = nullptr;
    ASSERT_EQ(DosQueryProcAddr(segtest::clockModule(), 0, "REGISTERPLUGINPROC", &byName), NO_ERROR);
    ASSERT_EQ(DosQueryProcAddr(segtest::clockModule(), 1, nullptr, &byOrdinal), NO_ERROR);
    EXPECT_NE(byOrdinal, nullptr);
    EXPECT_EQ(byOrdinal, byName);
    for (ULONG other : {2u, 3u, 100u, 65535u}) {
        // Starts as a non-null value, so the null check below proves that the failed lookup
        // cleared it.
        PFN pfn = reinterpret_cast<PFN>(1);
        EXPECT_EQ(DosQueryProcAddr(segtest::clockModule(), other, nullptr, &pfn),
                  ERROR_PROC_NOT_FOUND)
            << other;
        EXPECT_EQ(pfn, nullptr) << other;
    }
}

#ifndef SEGCLOCK_SANITIZED // the sanitizers register their globals from constructors
TEST(ModuleExports, NoStaticConstructorsOfItsOwn) {
    // The full symbol table is read, not the dynamic one, because the compiler makes these
    // start-up functions local symbols.
    const auto lines = run("nm '" + segtest::modulePath() + "'");
    ASSERT_FALSE(lines.empty()) << "the module has no symbol table to check";
    std::vector<std::string> constructors;
    for (const std::string& line : lines) {
        const std::string name = symbolName(line);
        if (startsWith(name, "_GLOBAL__sub_I_") || startsWith(name, "_GLOBAL__sub_D_"))
            constructors.push_back(name);
    }
    EXPECT_EQ(constructors, std::vector<std::string>{});
}
#endif

} // namespace
