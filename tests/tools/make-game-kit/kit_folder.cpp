/*
 * Supplies the kit tests with one game folder and its manifest, each made on first use and kept
 * for the whole process. Both come from the folder named by BW_GAME_KIT when that is set;
 * otherwise the manifest is generated and written to a temporary folder. A failure is recorded
 * once in the running test, and later callers get the same empty path or incomplete manifest.
 */
#include "kit_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace kit_test {

namespace {

// Deletes its folder on destruction. An empty root means nothing is owned, which is how a shared
// folder escapes deletion.
struct OwnFolder {
    fs::path root;
    ~OwnFolder() {
        std::error_code ec;
        if (!root.empty()) fs::remove_all(root, ec);
    }
};

// The shared folder, else empty.
fs::path SharedFolder() {
    const char* shared = std::getenv("BW_GAME_KIT");
    return shared && *shared ? fs::path(shared) : fs::path();
}

}  // namespace

fs::path Found(const fs::path& root, const fs::path& relative) {
    const auto folded = [](std::string s) {
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    fs::path at = root;
    for (const fs::path& part : relative) {
        fs::path next = at / part;
        std::error_code ec;
        // An exact name wins; the directory is scanned ignoring case only when that is missing, so
        // "DATA" finds "data". With no match the path stays as asked, and opening it fails in the
        // caller.
        if (!fs::exists(next, ec) && fs::is_directory(at, ec)) {
            for (const auto& e : fs::directory_iterator(at, ec))
                if (folded(e.path().filename().string()) == folded(part.string())) next = e.path();
        }
        at = next;
    }
    return at;
}

const kit::Manifest& WholeManifest() {
    static const kit::Manifest manifest = [] {
        const fs::path shared = SharedFolder();
        if (shared.empty()) return kit::Generate(kit::AllSpaces());
        // The shared folder is written from the manifest beside it.
        kit::Manifest read;
        // The suffix is appended to the string, so /tmp/kit gives /tmp/kit.manifest; a trailing
        // slash in the variable would look inside the folder instead.
        const fs::path file = shared.string() + ".manifest";
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        if (!in || !kit::Read(text.data(), text.size(), read, &error))
            ADD_FAILURE() << "the shared game folder's manifest " << file << ": " << (in ? error : "cannot be read");
        return read;
    }();
    return manifest;
}

const fs::path& WholeKit() {
    static OwnFolder own;
    static const fs::path root = []() -> fs::path {
        if (const fs::path shared = SharedFolder(); !shared.empty()) {
            if (!fs::is_directory(shared / "DATA")) {
                ADD_FAILURE() << "the shared game folder " << shared << " holds no DATA folder";
                return {};
            }
            return shared;
        }
        std::random_device rd;
        const fs::path folder = fs::temp_directory_path() / ("bw-kit-" + std::to_string(rd()) + std::to_string(rd()));
        // Set before writing starts, so a partly written folder is also removed at exit.
        own.root = folder;
        std::string error;
        if (!kit::WriteFolder(folder, WholeManifest(), false, &error)) {
            ADD_FAILURE() << error;
            return {};
        }
        return folder;
    }();
    return root;
}

}  // namespace kit_test
