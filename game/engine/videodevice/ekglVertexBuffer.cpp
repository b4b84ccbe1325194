/*
 * Sizes the block-allocated element arrays and passes vertex-buffer requests on to the driver.
 * Layouts hold their format lists in such arrays and are compared by array header, so two lists
 * built separately with equal contents count as different. A buffer record takes its handle from
 * the current driver when it is constructed; Select then gives the record, its description and the
 * driver's reuse and create functions to the common select routine. The unlock and write calls act
 * on the resource found in the binding's slot, and do nothing when it has no owner.
 */
#include "game/engine/videodevice/ekglVertexBuffer.h"

#include <cstring>

#include "engine3d/globals/memory.h"
#include "game/engine/videodevice/ekglDriver.h"

namespace {
constexpr int kBlock = 64;
// Rounds up: 64 elements need one block, 65 need two.
int BlocksFor(int n) { return (n + kBlock - 1) / kBlock; }
}  // namespace

// The storage always holds whole blocks of 64, so that a later resize within the same block
// count stays inside it; header->blocks keeps that count.
void FloatArray::Resize(int n) {
    if (n < 0) n = 0;
    if (!header) NewHeader();
    if (n == 0) {
        if (header->data) __delete__(header->data);
        header->data = nullptr;
        header->count = header->blocks = 0;
        return;
    }
    const int blocks = BlocksFor(n);
    if (!header->data || blocks != header->blocks) {
        const size_t bytes = size_t(blocks) * kBlock * sizeof(uint32_t);
        void* fresh = __new__(bytes);
        // A failed allocation leaves the old storage and count as they were; Grow recognises this
        // by the count and returns null.
        if (!fresh) return;
        // Clearing before the copy makes the elements past the kept ones zero: going from 60 to 70
        // elements allocates 128, copies 60 and leaves 68 zeros.
        std::memset(fresh, 0, bytes);
        if (header->data) {
            const int keep = header->count < n ? header->count : n;
            std::memcpy(fresh, header->data, size_t(keep) * sizeof(uint32_t));
            __delete__(header->data);
        }
        header->data = fresh;
        header->blocks = blocks;
    }
    header->count = n;
}

uint32_t* FloatArray::Grow(int k) {
    const int old = Count();
    Resize(old + k);
    return Data() && Count() == old + k ? Data() + old : nullptr;
}

FloatArray FloatArray::OfTokens(std::initializer_list<ekglToken> tokens) {
    FloatArray a;
    uint32_t* p = a.Grow(int(tokens.size()));
    if (p)
        for (ekglToken t : tokens) *p++ = t.value;
    return a;
}

bool ekglMeshArrays::operator==(const ekglMeshArrays& o) const {
    return position == o.position && normal == o.normal && texCoords.Header() == o.texCoords.Header() &&
           blendWeights.Header() == o.blendWeights.Header() && unread.Header() == o.unread.Header() &&
           colours.Header() == o.colours.Header() && capacity == o.capacity && word == o.word &&
           indices.Header() == o.indices.Header();
}

ekglVertexBuffer::ekglVertexBuffer() { handle = ekglHandle(ekglCurrentDriver()); }

bool ekglVertexBuffer::Select(ekglSlotBinding& binding, bool* createdOut) {
    return ekglSelectCached(*this, binding, createdOut, desc, &ekglDriver::CanReuseVertexBuffer,
                            &ekglDriver::CreateVertexBuffer);
}

void ekglVertexBuffer::UnlockComponent(ekglSlotBinding& binding) {
    ekglHandle* h = binding.Slot();
    if (h && h->owner) h->owner->UnlockComponent(*h);
}

void ekglVertexBuffer::WriteElement(ekglSlotBinding& binding, int element, float f0, float f1,
                                    float f2, float f3) {
    ekglHandle* h = binding.Slot();
    if (h && h->owner) h->owner->WriteElement(*h, element, f0, f1, f2, f3);
}
