/*
 * Checks the built library from outside: one test looks up each expected name at run time, the
 * other compares the library's dynamic symbol table with the same list.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

// Both tests read this set, so adding or removing an export means changing it too.
const std::set<std::string> kExports = {
    "vecPaint128ScaleXhalfSmooth", "vecPaint32BlurHeavy", "vecPaint32BlurLight", "vecPaint32Copy",
    "vecPaint32CopyAdd", "vecPaint32CopyAlpha", "vecPaint32CopyKey", "vecPaint32CopyLit",
    "vecPaint32CopyLitKey", "vecPaint32Free", "vecPaint32Init", "vecPaint32Load",
    "vecPaint32PreAlpha", "vecPaint32ScaleX2Smooth", "vecPaint32ScaleX2SmoothAdd",
};

TEST(vecPaintLibrary, ResolvesEveryExportByItsPlainName) {
    // RTLD_NOW binds undefined symbols at once, so an unmet dependency fails here and not in a
    // later call.
    void* lib = dlopen(VECPAINT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const std::string& name : kExports) EXPECT_NE(dlsym(lib, name.c_str()), nullptr) << name;
    dlclose(lib);
}

TEST(vecPaintLibrary, ExportsExactlyTheFifteenFunctions) {
    const std::string command = std::string("nm -D --defined-only '") + VECPAINT_LIBRARY + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) out += buf;
    const int status = pclose(pipe);
    // A failed command skips the test, as an empty listing would otherwise look like missing
    // exports.
    if (status != 0) GTEST_SKIP() << "nm is not available";

    std::set<std::string> names;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string address, type, name;
        // Defined symbols are listed as address, type and name; shorter lines are ignored.
        if (fields >> address >> type >> name) names.insert(name);
    }
    EXPECT_EQ(names, kExports);
}

}  // namespace
