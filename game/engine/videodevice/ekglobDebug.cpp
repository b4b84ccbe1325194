/*
 * Draws one debug line at a time from a two-vertex buffer and two state presets that all contexts
 * share. InitStates has to configure them before DrawLine, which selects the buffer and a preset
 * into the context's slots, rewrites both vertices and flushes at once. Release lets go of the
 * driver resources only, so the descriptions stay configured.
 */
#include "game/engine/videodevice/ekglobDebug.h"

#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"

ekglVertexBuffer ekglobDebug::buffer;
ekglStatePreset ekglobDebug::linePreset;
ekglStatePreset ekglobDebug::depthLinePreset;

void ekglobDebug::InitStates() {
    ekglMeshArrays desc;
    desc.position = tk_xyzz;
    desc.normal = tk_nils;
    desc.colours = FloatArray::OfTokens({tk_rgba});
    desc.capacity = 2;
    desc.word = 1024;
    // Equal formats count as the same description even in a fresh array.
    const bool sameColours = buffer.desc.colours.Count() == 1 && buffer.desc.colours.TokenAt(0) == tk_rgba;
    // The description is replaced only on a real difference. A plain assignment would bring in a
    // new colours header each time, and since layouts compare by header, a repeated call would
    // make an equal layout look different.
    if (!(buffer.desc.position == desc.position) || !(buffer.desc.normal == desc.normal) || !sameColours ||
        !buffer.desc.texCoords.IsNull() || !buffer.desc.blendWeights.IsNull() || buffer.desc.capacity != 2 ||
        buffer.desc.word != 1024 || !buffer.desc.indices.IsNull()) {
        buffer.desc = desc;
        buffer.changed = 1;
    }

    ekglRenderState block = ekglRenderState::Mapping(tk_line, 0);
    block.stageCount = 0;
    linePreset.SetState(block);
    // The second preset differs from the first in depthCompare alone.
    block.depthCompare = 3;
    depthLinePreset.SetState(block);
}

void ekglobDebug::DrawLine(CeKGLDevice* ctx, const float* from, const float* to, uint8_t depthTest) {
    if (!ctx || !ctx->IsValid() || !from || !to) return;
    ekglSlotBinding vertex = ctx->BindVertexSlot();
    {
        ekglSlotBinding state = ctx->BindStateSlot();
        buffer.Select(vertex, nullptr);
        (depthTest ? depthLinePreset : linePreset).Select(state, nullptr);
        ekglHandle& h = *vertex.Slot();
        // Without the debug buffer in the slot (no device) nothing is written or drawn.
        if (!h.Get() || h.Get() != buffer.handle.Get()) return;
        if (ekglDriver* d = h.owner) {
            d->SetVertexCount(h, 2);
            // Position and colour are separate components, each written between its own lock and
            // unlock. A lock that fails skips that component only, and its unlock with it.
            if (d->LockComponent(h, tk_pprt, 0)) {
                d->WriteElement(h, 0, from[0], from[1], from[2], 0);
                d->WriteElement(h, 1, to[0], to[1], to[2], 0);
                d->UnlockComponent(h);
            }
            if (d->LockComponent(h, tk_rgba, 0)) {
                d->WriteElement(h, 0, 1, 1, 1, 0);
                d->WriteElement(h, 1, 1, 1, 1, 0);
                d->UnlockComponent(h);
            }
        }
        ctx->ClearLists();
        ctx->Flush();
    }
}

void ekglobDebug::Release() {
    buffer.handle.resource.Release();
    linePreset.handle.resource.Release();
    depthLinePreset.handle.resource.Release();
}
