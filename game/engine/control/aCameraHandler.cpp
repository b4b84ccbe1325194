/*
 * Builds the list of camera records for a scene from a text file or from its binary cache.
 * LoadCameras tries the cache first, falls back to ParseText, and then writes a new cache from the
 * records. ParseText turns each accepted block into view and projection matrices, while ParseCache
 * takes finished matrices as stored. Both fill the same records list, which owns its entries and
 * is searched by name through Find.
 */
#include "game/engine/control/aCameraHandler.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "game/engine/base/aErr.h"
#include "platform/kernel/file.h"

namespace {

void PutWord(uint8_t* out, uint32_t v) {
    out[0] = uint8_t(v), out[1] = uint8_t(v >> 8), out[2] = uint8_t(v >> 16), out[3] = uint8_t(v >> 24);
}
uint32_t GetWord(const uint8_t* in) {
    return uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
}

// Matrices are stored row by row and points are row vectors, so the left factor applies first. The
// output must not be one of the inputs, as they are still read while it is filled.
void Multiply(const float a[16], const float b[16], float out[16]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a[r * 4 + k] * b[k * 4 + c];
            out[r * 4 + c] = s;
        }
}

void Identity(float m[16]) {
    // Indices 0, 5, 10 and 15 form the diagonal.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>& out) {
    FILE* f = fopen_win(path.c_str(), "rb");
    if (!f) return false;
    uint8_t chunk[4096];
    // Appends to what the vector already holds. An empty file succeeds with no bytes added, unlike
    // one that cannot be opened.
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) out.insert(out.end(), chunk, chunk + n);
    std::fclose(f);
    return true;
}

bool ModifyTime(const std::string& path, uint64_t& time) {
    StatWin st;
    if (stat_win(path.c_str(), &st) != 0) return false;
    time = uint64_t(st.modifyTime);
    return true;
}

}  // namespace

// ---- record ----------------------------------------------------------------------------------

void aCameraRecord::Write(uint8_t* out) const {
    // Four floats take bytes 0 to 15, the sequence 16 to 19, and the three matrices 64 bytes each
    // from 20, which puts the name at 212. Read relies on the same offsets, so the two have to
    // change together.
    const float head[4] = {aspect, farClip, heightAngle, nearClip};
    for (int i = 0; i < 4; ++i) PutWord(out + 4 * i, std::bit_cast<uint32_t>(head[i]));
    PutWord(out + 16, uint32_t(sequence));
    const float* matrices[3] = {viewProjection, view, projection};
    for (int m = 0; m < 3; ++m)
        for (int i = 0; i < 16; ++i) PutWord(out + 20 + 64 * m + 4 * i, std::bit_cast<uint32_t>(matrices[m][i]));
    std::memcpy(out + 212, name, kNameSize);
}

bool aCameraRecord::Read(const uint8_t* in) {
    float* head[4] = {&aspect, &farClip, &heightAngle, &nearClip};
    for (int i = 0; i < 4; ++i) *head[i] = std::bit_cast<float>(GetWord(in + 4 * i));
    sequence = int32_t(GetWord(in + 16));
    float* matrices[3] = {viewProjection, view, projection};
    for (int m = 0; m < 3; ++m)
        for (int i = 0; i < 16; ++i) matrices[m][i] = std::bit_cast<float>(GetWord(in + 20 + 64 * m + 4 * i));
    std::memcpy(name, in + 212, kNameSize);
    // A name without a closing zero is refused, since Find's strcmp would run past the array.
    return std::memchr(name, 0, kNameSize) != nullptr;
}

// ---- handler ---------------------------------------------------------------------------------

int aCameraHandler::Clear() {
    records.DeleteAll();
    fileName.clear();
    return 1;
}

// Compares with case, and a null name finds nothing. The pointer is valid until the records are
// next cleared.
const aCameraRecord* aCameraHandler::Find(const char* name) const {
    if (!name) return nullptr;
    for (int i = 0; i < records.GetTop(); ++i)
        if (std::strcmp(records.Get(i)->name, name) == 0) return records.Get(i);
    return nullptr;
}

// Returns 0 without touching m when the clip planes nearly coincide or the sine of the half angle
// is close to 0, as both are divided by. The angle is in degrees: 90 gives a half angle of 45 and
// m[0] = 1, and m[5] is then the aspect.
int aCameraHandler::Projection(float* m, float heightAngle, float aspect, float nearClip, float farClip) {
    if (std::fabs(farClip - nearClip) < 0.01f) return 0;
    const float h = heightAngle * 0.017453292f * 0.5f;
    const float s = std::sin(h);
    if (std::fabs(s) < 0.01f) return 0;
    for (int i = 0; i < 16; ++i) m[i] = 0;
    m[0] = std::cos(h) / s;
    m[5] = aspect * m[0];
    // Maps depth to 0 at the near plane and 1 at the far one, after division by w, which m[11]
    // sets to z. With near 1 and far 101, m[10] is 1.01 and m[14] is -1.01: z = 1 gives 0, and z =
    // 101 gives 101 / 101 = 1.
    m[10] = farClip / (farClip - nearClip);
    m[11] = 1.0f;
    m[14] = -nearClip * farClip / (farClip - nearClip);
    return 1;
}

// Inverts the placement by transposing its axes, which holds only for perpendicular axes of unit
// length. The third axis is negated, so the camera looks along its own negative z.
void aCameraHandler::ViewFromPlacement(const float t[16], float v[16]) {
    for (int i = 0; i < 3; ++i) {
        v[i * 4 + 0] = t[0 * 4 + i];
        v[i * 4 + 1] = t[1 * 4 + i];
        v[i * 4 + 2] = -t[2 * 4 + i];
    }
    // Uses the rotation filled in above, so it has to follow that loop. With identity axes and
    // position (1, 2, 3) the last row becomes -1, -2, 3: the world origin lies 3 in front of the
    // camera.
    for (int k = 0; k < 3; ++k) v[12 + k] = -(t[12] * v[0 * 4 + k] + t[13] * v[1 * 4 + k] + t[14] * v[2 * 4 + k]);
    for (int r = 0; r < 4; ++r) v[r * 4 + 3] = t[r * 4 + 3];
}

bool aCameraHandler::ParseText(const char* data, size_t size, std::string* error) {
    if (size && (!data || std::memchr(data, 0, size))) {
        if (error) *error = "damaged: a zero byte in a text file";
        return false;
    }
    // These values and the placement live outside the loop and are not reset by a new block, so a
    // block that leaves out a key takes the value read last.
    float aspect = 0, nearClip = 0, farClip = 0, heightAngle = 0;
    float placement[16];
    Identity(placement);
    std::string open;  // the open block's name; empty while none is open
    bool collecting = false;
    int sequence = 0;
    size_t at = 0;
    // Hands out one line without its line end, for files with or without carriage returns. A last
    // line with no newline still counts.
    auto nextLine = [&](std::string& line) {
        if (at >= size) return false;
        size_t end = at;
        while (end < size && data[end] != '\n') ++end;
        line.assign(data + at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        at = end < size ? end + 1 : end;
        return true;
    };
    std::string line;
    while (nextLine(line)) {
        char key[256] = {}, value[256] = {};
        if (line.size() > 254) line.resize(254);
        if (std::sscanf(line.c_str(), "%255s %255s", key, value) < 1) continue;
        if (strcasecmp(key, "CAMERA") == 0) {
            std::string n(value);
            // Cut to the record's name length here and again at END_CAMERA, so that an overlong
            // name still matches itself.
            if (n.size() > size_t(aCameraRecord::kNameSize - 1)) n.resize(aCameraRecord::kNameSize - 1);
            open = n;
            // The first camera of a name wins. A repeated one is still read up to its end line but
            // makes no record; one without a name opens no block.
            collecting = !n.empty() && !Find(n.c_str());
            continue;
        }
        if (open.empty()) continue;
        if (strcasecmp(key, "END_CAMERA") == 0) {
            std::string n(value);
            if (n.size() > size_t(aCameraRecord::kNameSize - 1)) n.resize(aCameraRecord::kNameSize - 1);
            // An end line with another name is ignored and the block stays open. Case does not
            // matter here, though it does in Find.
            if (strcasecmp(n.c_str(), open.c_str()) != 0) continue;
            if (collecting) {
                auto* r = new aCameraRecord;
                r->aspect = aspect, r->nearClip = nearClip, r->farClip = farClip, r->heightAngle = heightAngle;
                // Numbers only the cameras kept, from 0, so a repeated name leaves no gap.
                r->sequence = sequence++;
                ViewFromPlacement(placement, r->view);
                // A lens the projection refuses keeps identity matrices rather than garbage.
                Identity(r->projection);
                Identity(r->viewProjection);
                if (Projection(r->projection, heightAngle, aspect, nearClip, farClip))
                    Multiply(r->view, r->projection, r->viewProjection);
                std::memcpy(r->name, open.c_str(), open.size() + 1);
                records.Add(r);
            }
            open.clear();
            collecting = false;
            continue;
        }
        if (strcasecmp(key, "ASPECT") == 0) aspect = std::strtof(value, nullptr);
        else if (strcasecmp(key, "NEARCLIP") == 0) nearClip = std::strtof(value, nullptr);
        else if (strcasecmp(key, "FARCLIP") == 0) farClip = std::strtof(value, nullptr);
        else if (strcasecmp(key, "HEIGHTANGLE") == 0) heightAngle = std::strtof(value, nullptr);
        else if (strcasecmp(key, "MATRIX") == 0 && value[0] == 0) {
            // Takes the next four lines itself, so they are not looked at as keys. A line without
            // four numbers is used up but leaves its row as it was.
            for (int row = 0; row < 4; ++row) {
                std::string r;
                if (!nextLine(r)) break;
                float f[4];
                if (std::sscanf(r.c_str(), "%f %f %f %f", &f[0], &f[1], &f[2], &f[3]) == 4)
                    std::memcpy(placement + row * 4, f, sizeof f);
            }
        }
    }
    return true;
}

bool aCameraHandler::ParseCache(const uint8_t* data, size_t size, std::string* error) {
    records.DeleteAll();
    auto fail = [&](const std::string& why) {
        records.DeleteAll();
        if (error) *error = why;
        return false;
    };
    if (!data || size < 4) return fail("damaged: shorter than its count");
    const uint32_t count = GetWord(data);
    // Dividing the size instead of multiplying the count keeps a huge count from overflowing. Both
    // tests together demand an exact fit: data for two and a half cameras fails for any count.
    if ((size - 4) / aCameraRecord::kSize != count || (size - 4) % aCameraRecord::kSize != 0)
        return fail("damaged: its size does not match its count of " + std::to_string(count) + " cameras");
    for (uint32_t i = 0; i < count; ++i) {
        auto* r = new aCameraRecord;
        if (!r->Read(data + 4 + size_t(i) * aCameraRecord::kSize)) {
            // Not in the list yet, so fail() would not free it.
            delete r;
            return fail("damaged: the name of camera " + std::to_string(i) + " has no end");
        }
        records.Add(r);
    }
    return true;
}

std::vector<uint8_t> aCameraHandler::CacheImage() const {
    // The count comes first, then the records, as ParseCache expects. An empty list gives four
    // zero bytes, which ParseCache accepts as no cameras.
    std::vector<uint8_t> out(4 + size_t(records.GetTop()) * aCameraRecord::kSize);
    PutWord(out.data(), uint32_t(records.GetTop()));
    for (int i = 0; i < records.GetTop(); ++i) records.Get(i)->Write(out.data() + 4 + size_t(i) * aCameraRecord::kSize);
    return out;
}

int aCameraHandler::ReadCache(const char* name) {
    records.DeleteAll();
    std::vector<uint8_t> bytes;
    // A file that cannot be opened is no cause for a report; only a damaged one is logged.
    if (!name || !ReadWhole(name, bytes)) return 0;
    std::string error;
    if (!ParseCache(bytes.data(), bytes.size(), &error)) {
        aErr::Log1(0, ("aCameraHandler::ReadCache -> " + error + " -> ").c_str(), name);
        return 0;
    }
    return 1;
}

// Returns 0 only for a null name. With no readable file, or a damaged text, it still returns 1,
// with no records and an empty fileName.
int aCameraHandler::LoadCameras(const char* name) {
    Clear();
    if (!name) return 0;
    const std::string cache = std::string(name) + ".cb";
    const std::string text = std::string(name) + ".A3D";
    uint64_t cacheTime = 0, textTime = 0;
    const bool haveCache = ModifyTime(cache, cacheTime);
    const bool haveText = ModifyTime(text, textTime);
    // The cache stands for the text file only while it is not older than it.
    if (haveCache && (!haveText || cacheTime >= textTime) && ReadCache(cache.c_str())) {
        fileName = cache;
        return 1;
    }
    std::vector<uint8_t> bytes;
    if (!ReadWhole(text, bytes)) return 1;
    records.DeleteAll();
    std::string error;
    if (!ParseText(reinterpret_cast<const char*>(bytes.data()), bytes.size(), &error)) {
        aErr::Log1(0, ("aCameraHandler::LoadCameras -> " + error + " -> ").c_str(), text.c_str());
        return 1;
    }
    const std::vector<uint8_t> image = CacheImage();
    if (FILE* f = fopen_win(cache.c_str(), "wb")) {
        const bool ok = std::fwrite(image.data(), 1, image.size(), f) == image.size();
        // fclose is called first because buffered data may fail to reach the disk only then, and
        // so the file is closed before it is deleted. A partial cache left behind would be newer
        // than the text and be tried first at the next load.
        if (std::fclose(f) != 0 || !ok) DeleteFileA(cache.c_str());
    }
    fileName = text;
    return 1;
}
