/*
 * Sets up the two spaces a test works with and records the callbacks they receive. The overridden
 * callbacks all end in Note, which appends to three static vectors shared by every WorldZone, so
 * SetUp empties them before each test. The base SetUp has to run first, because Space reaches the
 * zone handler through app.
 */
#include "game/engine/visualObject/world_fixture.h"

#include "platform/kernel/path.h"

std::vector<std::string> WorldZone::log;
std::vector<aEvent> WorldZone::events;
std::vector<void*> WorldZone::targets;

int WorldZone::Note(const std::string& what, void* o, void* a, void* l, const aEvent& e) {
    log.push_back(std::to_string(id) + ":" + what);
    events.push_back(e);
    // Three pointers per call: the call at log[n] has its object at targets[3 * n].
    targets.insert(targets.end(), {o, a, l});
    return answer;
}

void WorldTest::SetUp() {
    SpineTest::SetUp();
    WorldZone::log.clear();
    WorldZone::events.clear();
    WorldZone::targets.clear();
    global = Space(21, "GL");
    space = Space(5, "Z5");
    app->GetZoneHandler()->SetZone(5);
}

void WorldTest::TearDown() {
    file.Close();
    SpineTest::TearDown();
}

WorldZone* WorldTest::Space(int id, const char* dir) {
    auto* z = new WorldZone;
    z->Init(id, "space", dir, kLoadFromFiles, id >= 21 ? 2 : 1);
    app->GetZoneHandler()->zones.Add(z);
    return z;
}

void WorldTest::WriteTga(const std::string& relative, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    const std::filesystem::path path = dir_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = 2;  // uncompressed true colour
    // Sizes are stored low byte first: a width of 300 becomes 44, then 1.
    bytes[12] = uint8_t(width), bytes[13] = uint8_t(width >> 8);
    bytes[14] = uint8_t(height), bytes[15] = uint8_t(height >> 8);
    bytes[16] = 24;
    bytes[17] = 0x20;  // top-down
    for (int i = 0; i < width * height; ++i) bytes.insert(bytes.end(), {b, g, r});
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    platform::NotePathChanged(path.string());
    platform::ClearPathCache();
}

aFileIo* WorldTest::Open(const std::string& name, int mode) {
    // One file member serves all callers, so opening another file ends the use of the pointer
    // returned before.
    file.Close();
    platform::ClearPathCache();
    if (!file.Open(name.c_str(), mode == 1 ? GENERIC_READ : GENERIC_WRITE)) return nullptr;
    return &file;
}
