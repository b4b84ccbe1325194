/*
 * Keeps a singly linked list of shader records that is built step by step: ShaderAdd links in a
 * node and makes it current, and the mode, image and filter calls change that node until the next
 * ShaderAdd or ShaderReset. The root is made on first use, which also installs ShaderFind as the
 * lookup of ekglobShaderRef. Finding, counting and updating start behind the root.
 */
#include "game/engine/storyApi/asaShader.h"

#include <memory>

#include "game/engine/videodevice/ekglobShader.h"

namespace {

struct ShaderNode {
    explicit ShaderNode(int id) : shader(id) {}
    ekglobShader shader;
    std::unique_ptr<ShaderNode> next;
};

ShaderNode& Root() {
    // Allocated once and not deleted, so the list stays valid while other static objects are
    // destroyed at exit.
    static ShaderNode* root = [] {
        ekglobShaderRef::find = ShaderFind;
        return new ShaderNode(-1);
    }();
    return *root;
}

ShaderNode* gCurrent = nullptr;
ShaderImageObserver gImageObserver = nullptr;

ShaderNode& Current() { return gCurrent ? *gCurrent : Root(); }

}  // namespace

void ShaderReset() {
    ShaderNode& root = Root();
    // Unlinked one by one, so that a long list does not recurse.
    for (std::unique_ptr<ShaderNode> n = std::move(root.next); n;) n = std::move(n->next);
    root.shader.~ekglobShader();
    new (&root.shader) ekglobShader(-1);
    // Until this assignment gCurrent may still point to a node freed above.
    gCurrent = &root;
}

void ShaderAdd(int shaderId) {
    ShaderNode& current = Current();
    current.shader.Commit();
    auto node = std::make_unique<ShaderNode>(shaderId);
    node->next = std::move(current.next);
    current.next = std::move(node);
    gCurrent = current.next.get();
}

void ShaderClose() { Current().shader.Commit(); }
void ShaderClearMode() { Current().shader.SetMode(0); }
void ShaderAddImage(const char* imageName) {
    // The observer is not told about a null name, although the shader still gets a stage with an
    // empty one.
    if (gImageObserver && imageName) gImageObserver(imageName);
    Current().shader.AddImage(imageName ? imageName : "");
}

ShaderImageObserver ShaderObserveImages(ShaderImageObserver observer) {
    ShaderImageObserver before = gImageObserver;
    gImageObserver = observer;
    return before;
}
void ShaderSetLayerMode() { Current().shader.SetStageOp(3); }
void ShaderSetFlag() { Current().shader.materialOn = 1; }
void ShaderSetFilterLinear() { Current().shader.SetFilter(1); }

int ShaderCount() {
    int count = 0;
    for (ShaderNode* n = Root().next.get(); n; n = n->next.get()) ++count;
    return count;
}

ekglobShader* ShaderFind(int shaderId) {
    for (ShaderNode* n = Root().next.get(); n; n = n->next.get())
        if (n->shader.id == shaderId) return &n->shader;
    return nullptr;
}

void ShaderUpdate(double seconds) {
    for (ShaderNode* n = Root().next.get(); n; n = n->next.get()) n->shader.Update(seconds);
}
