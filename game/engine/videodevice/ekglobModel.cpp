/*
 * Turns the face groups of a mesh into parts and draws them one at a time. The constructor takes
 * the index columns and describes a buffer per group; FillPart later writes the vertex data, and
 * the draw methods call it before the flush that needs it. The mesh is read through the kept
 * pointer at fill time, so it has to outlive the draws, and a change of its positions shows only
 * after Invalidate.
 */
#include "game/engine/videodevice/ekglobModel.h"

#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "game/engine/videodevice/ekglobImage.h"

ekglobModel::ekglobModel(const M3dMesh* source) {
    ReleaseParts();
    mesh = source;
    // A null mesh leaves no parts, so the draw methods loop over nothing.
    if (!mesh) return;
    parts.resize(mesh->groups.size());
    for (size_t g = 0; g < mesh->groups.size(); ++g) {
        const M3dFaceGroup& group = mesh->groups[g];
        ekglobModelPart& part = parts[g];
        ekglMeshArrays desc;
        // A group without a texture draws without one: there is no file to look for.
        const char* texture = group.texture.Text();
        part.image = texture && texture[0] ? ekglobImage::Find(texture, ekglobImage::kModelNamespace) : nullptr;
        const int n = group.CornerCount();
        desc.capacity = n;
        if (n != 0) {
            desc.position = tk_xyzz;
            desc.normal = tk_xyzz;
            desc.texCoords = FloatArray::OfTokens({tk_xyyy});
            desc.colours = FloatArray::OfTokens({tk_rgba});
            desc.indices = group.indices;
            part.vertexIndices = M3dFaceGroup::GetIndexColumn0(group);
            part.normalIndices = M3dFaceGroup::GetIndexColumn1(group);
            part.texIndices = M3dFaceGroup::GetIndexColumn3(group);
        }
        if (!(part.buffer->desc == desc)) {
            part.buffer->desc = desc;
            part.buffer->changed = 1;
        }
    }
}

namespace {

// Indices that point outside the mesh arrays are not used: such a source is refused whole.
bool InRange(const aSharedArray<uint32_t>& index, int n, size_t entries) {
    // With 8 entries index 7 passes and 8 fails. The data is read without a null check, so callers
    // test it first.
    const uint32_t* d = index.Data();
    for (int k = 0; k < n; ++k)
        if (d[k] >= entries) return false;
    return true;
}

}  // namespace

void ekglobModel::FillPart(int i, ekglSlotBinding& vertices) {
    ekglobModelPart& part = parts[size_t(i)];
    // The vertex column sets the count for the other columns too, so the normal and texture
    // columns must hold at least n entries.
    const int n = part.vertexIndices.Count();
    bool created = false;
    // Select answers false for a buffer that is neither new nor marked; its earlier contents are
    // then drawn as they are.
    if (!part.buffer->Select(vertices, &created)) return;
    ekglHandle* h = vertices.Slot();
    ekglDriver* d = h ? h->owner : nullptr;
    if (!d) return;
    d->SetVertexCount(*h, n);
    if (created) {
        if (d->LockComponent(*h, tk_rgba, 0)) {
            for (int k = 0; k < n; ++k) d->WriteElement(*h, k, 1, 1, 1, 1);
            d->UnlockComponent(*h);
        }
        const size_t pairs = size_t(mesh->TexCoordCount());
        if (pairs && part.texIndices.Data() && InRange(part.texIndices, n, pairs) && d->LockComponent(*h, tk_pabu, 0)) {
            const uint32_t* t = part.texIndices.Data();
            for (int k = 0; k < n; ++k) {
                // Two floats a pair: index 3 reads floats 6 and 7.
                const float* uv = mesh->texCoords.Data() + size_t(t[k]) * 2;
                d->WriteElement(*h, k, uv[1], uv[0], 0, 0);  // the two values exchanged
            }
            d->UnlockComponent(*h);
        }
        const size_t normals = size_t(mesh->NormalCount());
        if (normals && part.normalIndices.Data() && InRange(part.normalIndices, n, normals))
            d->WriteComponent(*h, tk_pnor, 0, 0, ekglSourceArray{mesh->normals.Data(), part.normalIndices.Data(), n, 3, 3});
    }
    // Outside the branch for new buffers, so that a part marked by Invalidate gets its positions
    // again while colours, texture coordinates and normals stay.
    const size_t positions = size_t(mesh->PositionCount());
    if (positions && part.vertexIndices.Data() && InRange(part.vertexIndices, n, positions))
        d->WriteComponent(*h, tk_pprt, 0, 0, ekglSourceArray{mesh->positions.Data(), part.vertexIndices.Data(), n, 3, 3});
}

void ekglobModel::Invalidate() {
    for (ekglobModelPart& p : parts) p.buffer->extra = 1;
}

void ekglobModel::Draw(CeKGLDevice& ctx) {
    ctx.ClearLists();
    ekglSlotBinding vertices = ctx.BindVertexSlot();
    ekglSlotBinding view = ctx.BindViewSlot();
    ekglSlotBinding texture = ctx.BindTextureSlot(0);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].image) parts[i].image->Bind(texture);
        FillPart(int(i), vertices);
        ctx.Flush();
    }
}

void ekglobModel::DrawPlainPart(CeKGLDevice& ctx, int i, ekglSlotBinding& vertices) {
    ekglSlotBinding texture = ctx.BindTextureSlot(0);
    if (parts[size_t(i)].image) parts[size_t(i)].image->Bind(texture);
    FillPart(i, vertices);
    ctx.Flush();
}

namespace {
void ResetMaterial(ekglSlotBinding& view) {
    ekglHandle* h = view.Slot();
    if (h && h->owner) h->owner->SetState(*h, tk_cmat, -1, nullptr);
}
}  // namespace

void ekglobModel::DrawWithMaterial(CeKGLDevice& ctx, ekglobShader* shader) {
    ctx.ClearLists();
    ekglSlotBinding vertices = ctx.BindVertexSlot();
    ekglSlotBinding view = ctx.BindViewSlot();
    const ekglobMaterial material;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The shader flushes inside its own Draw, so the part's vertices must be in the slot
        // before it is called. The default material reaches the device only this way; without a
        // shader the material state is reset instead.
        if (shader) {
            FillPart(int(i), vertices);
            shader->Draw(ctx, &material, parts[i].image, nullptr, 0);
        } else {
            ResetMaterial(view);
            DrawPlainPart(ctx, int(i), vertices);
        }
    }
}

void ekglobModel::DrawWithShader(CeKGLDevice& ctx, const aModelShading& shading) {
    ctx.ClearLists();
    ekglSlotBinding vertices = ctx.BindVertexSlot();
    ekglSlotBinding view = ctx.BindViewSlot();
    for (size_t i = 0; i < parts.size(); ++i) {
        ekglobShader* shader = shading.defaultShader;
        bool enabled = true;
        // With three parts and two shading entries, parts 0 and 1 follow their entries, an entry
        // without a shader keeping the default one, and part 2 is drawn with the default shader.
        // When oneShader is set the entries are not read, so a disabled entry hides nothing.
        if (!shading.oneShader && i < shading.parts.size()) {
            if (shading.parts[i].shader) shader = shading.parts[i].shader;
            enabled = shading.parts[i].enabled != 0;
        }
        if (!enabled) continue;
        if (shader) {
            FillPart(int(i), vertices);
            shader->Draw(ctx, &shading.material, parts[i].image, nullptr, 0);
            continue;
        }
        // The material state outlasts a flush, so one of the two branches sets it for each part
        // drawn without a shader, before that part is flushed.
        if (shading.materialOn) shading.material.Apply(view);
        else ResetMaterial(view);
        DrawPlainPart(ctx, int(i), vertices);
    }
}
