// DosLoadModule, DosQueryProcAddr and DosFreeModule on the dynamic loader.
#include "dos/dos_result.h"
#include "dos/module_table.h"
#include "dos/resource_elf.h"
#include "dos/resource_index.h"
#include "export_format.h"
#include "pm/bsedos.h"
#include "pm/pmx_resources.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

namespace {

void copyReason(PSZ buffer, ULONG cb, const std::string& reason) {
    if (!buffer || cb == 0) return;
    const std::size_t n = std::min<std::size_t>(reason.size(), cb - 1);
    std::memcpy(buffer, reason.data(), n);
    buffer[n] = '\0';
}

// A name with '/' is a path. Any other name goes to the loader's search as
// given and, when it has no extension, as lib<name in lower case>.so, so
// that a module is also found by its platform name ("SEGCLOCK").
std::vector<std::string> candidates(const std::string& name) {
    std::vector<std::string> names{name};
    if (name.find('/') != std::string::npos || name.find('.') != std::string::npos) return names;
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    names.push_back("lib" + lower + ".so");
    return names;
}

bool missingFile(const std::string& name, const std::string& reason) {
    if (name.find('/') != std::string::npos) {
        struct stat st {};
        return ::stat(name.c_str(), &st) != 0;
    }
    return reason.find("No such file or directory") != std::string::npos;
}

void* openFirst(const std::vector<std::string>& names, std::string* reason) {
    for (const auto& n : names) {
        ::dlerror();
        if (void* dl = ::dlopen(n.c_str(), RTLD_NOW | RTLD_LOCAL)) return dl;
        const char* why = ::dlerror();
        if (reason->empty()) *reason = why ? why : "cannot load " + n;
    }
    return nullptr;
}

// The module's ordinal table; none at all is no error (no ordinals).
bool readExports(const std::string& path, std::vector<pm::ExportEntry>* out, std::string* error) {
    std::vector<BYTE> bytes;
    if (!pm::readModuleSection(path, pm::export_format::kSection, &bytes, error)) return false;
    return bytes.empty() || pm::readExportTable(bytes, out, error);
}

APIRET attach(void* dl, PSZ errbuf, ULONG cb, PHMODULE phmod) {
    if (HMODULE known = pm::moduleFromDl(dl)) {
        ::dlclose(dl); // the table already holds one reference
        ++pm::moduleFromHandle(known)->uses;
        *phmod = known;
        return NO_ERROR;
    }
    pm::Module m;
    m.dl = dl;
    link_map* map = nullptr;
    if (::dlinfo(dl, RTLD_DI_LINKMAP, &map) != 0 || !map) {
        ::dlclose(dl);
        copyReason(errbuf, cb, "the loader has no record of the module");
        return ERROR_BAD_EXE_FORMAT;
    }
    m.map = map;
    m.path = map->l_name;
    std::string error;
    if (!pm::readModuleResources(m.path, &m.resources, &error) ||
        (!m.resources.empty() && !pm::checkResourceFile(m.resources, &error))) {
        ::dlclose(dl);
        copyReason(errbuf, cb, m.path + ": resources: " + error);
        return ERROR_BAD_EXE_FORMAT;
    }
    if (!readExports(m.path, &m.exports, &error)) {
        ::dlclose(dl);
        copyReason(errbuf, cb, m.path + ": ordinals: " + error);
        return ERROR_BAD_EXE_FORMAT;
    }
    const HMODULE hmod = pm::addModule(std::move(m));
    if (!hmod) {
        ::dlclose(dl);
        copyReason(errbuf, cb, "too many modules");
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    *phmod = hmod;
    return NO_ERROR;
}

// True when the symbol's address lies in the module itself, not in one of
// the libraries it depends on (which dlsym on its handle also searches).
bool definedIn(void* symbol, const pm::Module& module) {
    Dl_info info{};
    link_map* map = nullptr;
    if (!::dladdr1(symbol, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP)) return false;
    return map == module.map;
}

APIRET loadModule(PSZ pszName, ULONG cbName, PCSZ pszModname, PHMODULE phmod) {
    copyReason(pszName, cbName, "");
    if (!pszModname || !*pszModname || !phmod) return ERROR_INVALID_PARAMETER;
    *phmod = NULLHANDLE;
    std::string reason;
    void* dl = openFirst(candidates(pszModname), &reason);
    if (!dl) {
        copyReason(pszName, cbName, reason);
        return missingFile(pszModname, reason) ? ERROR_FILE_NOT_FOUND : ERROR_BAD_EXE_FORMAT;
    }
    return attach(dl, pszName, cbName, phmod);
}

// A non-zero ordinal is looked up in the module's ordinal table and the name
// is not used; ordinal 0 asks by name. Either way the loader finds the symbol
// by its name, and only in the module itself.
APIRET queryProcAddr(HMODULE hmod, ULONG ordinal, PCSZ pszName, PFN* ppfn) {
    if (!ppfn) return ERROR_INVALID_PARAMETER;
    *ppfn = nullptr;
    const pm::Module* module = pm::moduleFromHandle(hmod);
    if (!module) return ERROR_INVALID_HANDLE;
    if (ordinal != 0) {
        const std::string* name = pm::exportNameOf(module->exports, ordinal);
        if (!name) return ERROR_PROC_NOT_FOUND;
        pszName = name->c_str();
    }
    if (!pszName || !*pszName) return ERROR_PROC_NOT_FOUND;
    void* symbol = ::dlsym(module->dl, pszName);
    if (!symbol || !definedIn(symbol, *module)) return ERROR_PROC_NOT_FOUND;
    *ppfn = reinterpret_cast<PFN>(symbol);
    return NO_ERROR;
}

APIRET freeModule(HMODULE hmod) {
    pm::Module* module = pm::moduleFromHandle(hmod);
    if (!module) return ERROR_INVALID_HANDLE;
    if (--module->uses > 0) return NO_ERROR;
    void* dl = module->dl;
    pm::removeModule(hmod);
    ::dlclose(dl);
    return NO_ERROR;
}

} // namespace

APIRET DosLoadModule(PSZ pszName, ULONG cbName, PCSZ pszModname, PHMODULE phmod) {
    return pm::dosResult(loadModule(pszName, cbName, pszModname, phmod));
}

APIRET DosQueryProcAddr(HMODULE hmod, ULONG ordinal, PCSZ pszName, PFN* ppfn) {
    return pm::dosResult(queryProcAddr(hmod, ordinal, pszName, ppfn));
}

APIRET DosFreeModule(HMODULE hmod) {
    return pm::dosResult(freeModule(hmod));
}

namespace pmx {

std::size_t liveModuleCount() {
    return pm::moduleCount();
}

} // namespace pmx
