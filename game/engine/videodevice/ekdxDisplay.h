// The display driver over DirectDraw and Direct3D ("DirectX 7.0 onscreen"): registration, the
// game window, resources and their reuse, drawing, frames and presentation.
#pragma once

#include "game/engine/videodevice/ekglDriver.h"
#include "platform/windef.h"

class ekdxPrimaryPort;

class ekdxDisplay : public ekglDriver {
public:
    // Starts D3DX and registers the driver (it becomes the current one). Returns true.
    static bool Register();
    static bool IsRegistered();
    // Creates the game window: pop-up in full screen, caption, system menu and minimize box
    // in a window (display flags 2); at 0, 0 with the application's width and height.
    static HWND CreateGameWindow();
    static HWND GetGameWindow();
    static void SetRequestedSize(int width, int height);
    // Program end: the shared presets' objects and the device objects go, D3DX is shut down.
    static void Shutdown();
    // The one driver instance.
    static ekdxDisplay& Instance();

    static int systemBackground;   // "BACKGROUND" is "SYSTEM": off-screen surfaces in system memory
    static int singleBackBuffer;   // "BACKBUFFERS" is not "DOUBLE": one back buffer in full screen
    static int requestedWidth;
    static int requestedHeight;

    void ReleaseDeviceObjects() override;
    aSharedString GetName() override;
    ekglHandle CreateVertexBuffer(const ekglMeshArrays& desc) override;
    ekglHandle CreateViewState(const ekglViewDesc& desc) override;
    ekglHandle CreateTexture(const ekglTextureDesc& desc) override;
    ekglHandle CreateRasterizer(const ekglRenderState& block) override;
    bool CanReuseVertexBuffer(const ekglHandle& h, const ekglMeshArrays& desc, uint8_t& changed) override;
    bool CanReuseViewState(const ekglHandle& h, const ekglViewDesc& desc, uint8_t& changed) override;
    bool CanReuseTexture(const ekglHandle& h, const ekglTextureDesc& desc, uint8_t& changed) override;
    bool CanReuseRasterizer(const ekglHandle& h, const ekglRenderState& block, uint8_t& changed) override;
    ekglHandle CreatePrimaryPort(const ekglPrimaryPortDesc& desc) override;
    void RestoreBackground(CeKGLDevice& ctx) override;
    bool Draw(CeKGLDevice& ctx) override;
    bool BeginFrame(CeKGLDevice& ctx) override;
    void EndFrame(CeKGLDevice& ctx) override;
    void Present(CeKGLDevice& ctx) override;
    void TransformPoints(CeKGLDevice& ctx, uint32_t flags, float* points, int count) override;
    void ViewportChanged(CeKGLDevice& ctx) override;
    RECT GetPortRect(CeKGLDevice& ctx) override;
    void GetPortSize(CeKGLDevice& ctx, int* width, int* height) override;
    void PushViewState(CeKGLDevice& ctx) override;
    bool PopViewState(CeKGLDevice& ctx) override;
    int32_t GetVertexCapacity(const ekglHandle& h) override;
    bool SetVertexCount(const ekglHandle& h, int32_t count) override;
    int32_t GetVertexCount(const ekglHandle& h) override;
    bool LockComponent(const ekglHandle& h, ekglToken component, int index) override;
    void UnlockComponent(const ekglHandle& h) override;
    void WriteElement(const ekglHandle& h, int element, float f0, float f1, float f2, float f3) override;
    void WriteComponent(const ekglHandle& h, ekglToken component, int index, int first,
                        const ekglSourceArray& source) override;
    // "bgcl" into the stored colour surface, "bgdp" into the stored depth (tables or a depth
    // image); otherwise, or without the stored surface, the image goes straight to the render target.
    bool StoreBackground(CeKGLDevice& ctx, ekglToken kind, const ekglImageWords& image) override;
    bool SetState(const ekglHandle& viewState, ekglToken token, int index, const void* value) override;
    bool UploadImage(const ekglHandle& texture, ekglToken ignored, const ekglImageWords& image) override;
    void GetDeviceContext(CeKGLDevice& ctx, HDC* dc) override;
    void ReleaseDeviceContext(CeKGLDevice& ctx, HDC* dc) override;
    ekglCaps GetCaps() override;
};
