/*
 * Opens packed archives, checks their directories against the file size and hands out members as
 * zero-padded heap blocks. A request passes from GetData through Find, which maps space and kind
 * to a list index, to GetRec, which searches that archive's directory and reads from its still
 * open file. The handler's Init must run before Open, and Open before GetData, which opens nothing
 * itself. A failed archive open leaves its reason in one file-wide fault record, and a successful
 * member read leaves its size in a global.
 */
#include "game/engine/base/aart.h"

#include <cstring>
#include <string>

#include "engine3d/globals/memory.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aConfig.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "platform/kernel/file.h"
#include "platform/kernel/profile.h"

int aArtLastRecSize = 0;

namespace {

aArtHandler* gArtHandler = nullptr;
// Written only by aArt::Init, which empties it first; an Open refused earlier, say for an
// unregistered space, leaves the previous fault standing.
aArtFault gLastFault;

// Keeps why the archive failed to open; returns false for the caller to return.
bool Fault(const char* archivePath, const char* what, const char* member = "") {
    gLastFault = {archivePath ? archivePath : "", member, what};
    return false;
}

// Assembles the value byte by byte because record fields start at odd offsets such as 243. Bytes
// 2C 01 00 00 give 300.
uint32_t Word(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Every kind-2 to kind-5 request is served by the archive of the system space's folder.
void Normalise(int& spaceId, int& kind) {
    // Space 7 with kind 4 becomes 22 and 2, while space 7 with kind 1 stays as it is, so kind 1
    // keeps one archive per space.
    if (kind >= 2 && kind <= 5) {
        spaceId = 22;
        kind = 2;
    }
}

}  // namespace

const aArtFault& aArtLastFault() { return gLastFault; }

aArt::~aArt() { Close(); }

bool aArt::Init(const char* archivePath, int space, int loadKind) {
    Close();
    gLastFault = {};
    file = new aFileIo;
    if (!file->Open(archivePath, GENERIC_READ)) {
        aErr::Log1(0, "aArt::Init - Can not open archive -> ", archivePath ? archivePath : "(null)");
        Close();
        const bool there = archivePath && GetFileAttributesA(archivePath) != INVALID_FILE_ATTRIBUTES;
        return Fault(archivePath, there ? "the file cannot be read" : "the file is missing");
    }
    const int64_t fileSize = file->Seek(0, FILE_END);
    file->Seek(0, FILE_BEGIN);
    if (!file->Read(header, kHeaderSize) || fileSize < kHeaderSize) {
        aErr::Log1(0, "aArt::Init - archive shorter than its header -> ", archivePath);
        Close();
        return Fault(archivePath, "the file is shorter than an archive's header (cut short?)");
    }
    const uint32_t count = Word(header + 12);
    // Bounds the loop below before anything is allocated: 10 records need 2550 bytes after the
    // 32-byte header. The product is 64-bit, so a huge count cannot wrap to a small one.
    if (int64_t(count) * aArtRecord::kRecordSize > fileSize - kHeaderSize) {
        aErr::Log1(0, "aArt::Init - record count larger than the archive holds -> ", archivePath);
        Close();
        return Fault(archivePath, "its list of members is longer than the file (cut short?)");
    }
    directory = new aDynArray<aArtRecord>;
    uint8_t raw[aArtRecord::kRecordSize];
    for (uint32_t i = 0; i < count; ++i) {
        if (!file->Read(raw, aArtRecord::kRecordSize)) {
            aErr::Log1(0, "aArt::Init - Can not read record -> ", archivePath);
            Close();
            return Fault(archivePath, "its list of members cannot be read");
        }
        auto* r = new aArtRecord;
        // Copies 242 bytes and sets the last one to zero, so a name that fills its whole field
        // still ends.
        std::memcpy(r->name, raw, aArtRecord::kNameSize - 1);
        r->name[aArtRecord::kNameSize - 1] = '\0';
        r->offset = Word(raw + 243);
        r->size = int32_t(Word(raw + 247));
        r->extra = Word(raw + 251);
        // Summed in 64 bits so that a large offset cannot wrap past the test. A member may end
        // exactly at the file's end, and one of size 0 is accepted.
        if (r->size < 0 || int64_t(r->offset) + r->size > fileSize) {
            const std::string detail = std::string(archivePath) + " -> " + r->name;
            aErr::Log1(0, "aArt::Init - member lies outside the archive -> ", detail.c_str());
            // The name is copied out before the record holding it is deleted. The record is not in
            // the directory yet, so Close would not free it.
            const std::string member = r->name;
            delete r;
            Close();
            return Fault(archivePath, "the member's data lies past the end of the file (cut short?)", member.c_str());
        }
        directory->Add(r);
    }
    spaceId = uint8_t(space);
    kind = uint8_t(loadKind);
    path = new aString(archivePath);
    return true;
}

// Can be called repeatedly and on a half-finished Init, since each pointer is tested or may be
// null, and is null afterwards.
bool aArt::Close() {
    if (file) {
        file->Close();
        delete file;
        file = nullptr;
    }
    if (directory) {
        directory->DeleteAll();
        delete directory;
        directory = nullptr;
    }
    delete path;
    path = nullptr;
    return true;
}

uint8_t* aArt::GetRec(const char* name) {
    if (directory == nullptr || file == nullptr || name == nullptr) return nullptr;
    const aArtRecord* found = nullptr;
    // Stops at the first match, so of two members with the same name the earlier one is served.
    for (int i = 0; i < directory->GetTop() && !found; ++i) {
        const aArtRecord* r = directory->Get(i);
        if (r && platform::EqualsNoCase(r->name, name)) found = r;
    }
    if (found == nullptr) return nullptr;
    // Widened before adding, because a size near the 32-bit limit plus 64 would overflow. The
    // largest member served is 9999936 bytes.
    const int64_t n = int64_t(found->size) + kTail;
    if (found->size < 0 || n > kMaxBlock) {
        aErr::Log1(0, "aArt::GetRec -> member too large -> ", found->name);
        return nullptr;
    }
    file->Seek(int(found->offset), FILE_BEGIN);
    auto* block = static_cast<uint8_t*>(__new__(size_t(n)));
    if (block == nullptr) {
        aErr::Log(0, "aArt::GetRec -> retPtr == NULL");
        return nullptr;
    }
    // An empty member skips the read and still yields a block, of 64 zero bytes, so null always
    // means failure.
    if (found->size > 0 && !file->Read(block, found->size)) {
        aErr::Log1(0, "aArt::GetRec -> Can not Read ", found->name);
        __delete__(block);
        return nullptr;
    }
    // The decoder may read a little past the member's end.
    std::memset(block + found->size, 0, kTail);
    // Set only on success and without the 64 tail bytes; after a null result it still holds the
    // size of an earlier member.
    aArtLastRecSize = found->size;
    return block;
}

aArtHandler::~aArtHandler() {
    CloseAll();
    // A handler set up later may have taken over the global, and destroying this one must not
    // unregister it.
    if (gArtHandler == this) gArtHandler = nullptr;
}

aArtHandler* aArtHandler::Instance() { return gArtHandler; }

bool aArtHandler::Init() {
    // A second Init keeps the list and its open archives and only makes this handler the current
    // one again.
    if (archives == nullptr) archives = new aDynArray<aArt>;
    gArtHandler = this;
    return true;
}

int aArtHandler::Find(int spaceId, int kind) const {
    Normalise(spaceId, kind);
    if (archives == nullptr) return -1;
    for (int i = 0; i < archives->GetTop(); ++i) {
        const aArt* a = archives->Get(i);
        if (a && a->spaceId == spaceId && a->kind == kind) return i;
    }
    return -1;
}

bool aArtHandler::Open(int spaceId, int kind) {
    // An archive already open counts as success. Kinds 3 to 5 can succeed only here, through the
    // shared kind-2 entry, because the code below has a root folder for kinds 1 and 2 alone.
    if (Find(spaceId, kind) >= 0) return true;
    const aConfig* config = aConfig::Active();
    const char* root = nullptr;
    if (kind == 1)
        root = config ? config->discPath.Text() : "";
    else if (kind == 2)
        root = config ? config->rootPath.Text() : "";
    if (root == nullptr) {
        aErr::Log1(0, "aArtHandler::Open - Load From not supported -> ", kind);
        return false;
    }
    aZoneHandler* zones = zoneHandler;
    if (zones == nullptr && gApplication && gApplication->GetGame()) zones = gApplication->GetGame()->GetZoneHandler();
    const char* folder = zones ? zones->GetZoneDirName(spaceId) : nullptr;
    if (folder == nullptr) {
        aErr::Log1(0, "aArtHandler::Open - space is not registered -> ", spaceId);
        return false;
    }
    if (archives == nullptr) {
        aErr::Log(0, "aArtHandler::Open - art == NULL ");
        return false;
    }
    const std::string path = std::string(root) + "DATA\\" + folder + ".at3";
    auto* art = new aArt;
    if (!art->Init(path.c_str(), spaceId, kind)) {
        delete art;
        return false;
    }
    // Stored under the key the lookups use, so that it is found again.
    int keySpace = spaceId, keyKind = kind;
    // aArt::Init stored the caller's space and kind, but Find compares normalised ones; without
    // this step a kind-2 archive opened for another space would be missed and opened again.
    Normalise(keySpace, keyKind);
    art->spaceId = uint8_t(keySpace);
    art->kind = uint8_t(keyKind);
    archives->Add(art);
    return true;
}

// Closing with any kind from 2 to 5 removes the one archive they share, whatever the space id.
// Closing what is not open also returns true.
bool aArtHandler::Close(int spaceId, int kind) {
    const int i = Find(spaceId, kind);
    if (i >= 0) archives->RemoveAt(i, 1);
    return true;
}

uint8_t* aArtHandler::GetData(const char* name, int spaceId, int kind) {
    const int i = Find(spaceId, kind);
    return i >= 0 ? archives->Get(i)->GetRec(name) : nullptr;
}

// The list itself goes too, so Open fails afterwards until Init creates a new one.
void aArtHandler::CloseAll() {
    if (archives == nullptr) return;
    archives->DeleteAll();
    delete archives;
    archives = nullptr;
}
