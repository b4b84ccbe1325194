// The camera records of a space: fixed cameras read from the text file "<name>.A3D" (placement,
// lens and clipping of each), kept beside it in the cache file "<name>.cb", and found by name.
// A location takes its view and projection from the record its script names.
//
// The readers work on bytes in memory so that damaged files can be tried without a disc.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/engine/base/aDynArray.h"

// One camera: 276 bytes in the cache file.
struct aCameraRecord {
    static constexpr int kSize = 276;
    static constexpr int kNameSize = 64;
    float aspect = 0;
    float farClip = 0;
    float heightAngle = 0;  // degrees
    float nearClip = 0;
    int32_t sequence = 0;    // the camera's position in its file, from 0
    float viewProjection[16] = {};
    float view[16] = {};
    float projection[16] = {};
    char name[kNameSize] = {};

    void Write(uint8_t* out) const;
    // False when the name has no terminator within its 64 bytes.
    bool Read(const uint8_t* in);
};

class aCameraHandler {
public:
    aCameraHandler() = default;
    aCameraHandler(const aCameraHandler&) = delete;
    aCameraHandler& operator=(const aCameraHandler&) = delete;
    ~aCameraHandler() { Clear(); }

    // Replaces the list by the cameras of "<name>.cb" or "<name>.A3D"; 0 only for a missing
    // name. The cache is used only while it is at least as new as the text file.
    int LoadCameras(const char* name);
    // Clears the list, then reads the cache file; 0 when it cannot be read whole.
    int ReadCache(const char* fileName);
    int Clear();
    const aCameraRecord* Find(const char* name) const;
    int GetCount() const { return records.GetTop(); }
    const aCameraRecord* Get(int i) const { return records.Get(i); }

    // Parsers over bytes in memory. ParseText appends the cameras of an ".A3D" text;
    // ParseCache replaces the list by the records of a ".cb" image and fails (leaving the
    // list empty) unless the size matches the count and every name is terminated.
    // A text with zero bytes is no camera file: ParseText then adds nothing and fails.
    bool ParseText(const char* data, size_t size, std::string* error = nullptr);
    bool ParseCache(const uint8_t* data, size_t size, std::string* error);
    // The ".cb" image of the list.
    std::vector<uint8_t> CacheImage() const;

    // The projection builder shared with the scenes and the automatic camera. 0, leaving the
    // matrix as it was, for a refused lens.
    static int Projection(float* matrix, float heightAngle, float aspect, float nearClip, float farClip);
    // The renderer's left-handed view from a right-handed placement matrix.
    static void ViewFromPlacement(const float placement[16], float view[16]);

    aDynArray<aCameraRecord> records;  // owned, file order
    std::string fileName;              // the file the list came from
};
