// The engine's static services: what stands behind each exported pointer once the library is
// loaded, what the later objects took from the earlier ones, and the teardown at unload.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine3d/animation/animation.h"
#include "engine3d/animation/morphing.h"
#include "engine3d/animation/skeleton.h"
#include "engine3d/dynamics/collision.h"
#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/effects/particles.h"
#include "engine3d/globals/atom.h"
#include "engine3d/loader/loader.h"
#include "engine3d/model/camera.h"
#include "engine3d/model/device.h"
#include "engine3d/model/frame.h"
#include "engine3d/model/mesh.h"
#include "engine3d/model/texture.h"
#include "engine3d/script/scriptbase.h"
#include "engine3d/system/input.h"
#include "engine3d/system/log.h"
#include "engine3d/system/sound.h"
#include "engine3d/system/timer.h"
#include "engine3d/win/dllmain.h"
#include "engine3d/win/dxcamera.h"
#include "engine3d/win/dxcanvas.h"
#include "engine3d/win/dxdevice.h"
#include "engine3d/win/dxinput.h"
#include "engine3d/win/dxmaterial.h"
#include "engine3d/win/dxmesh.h"
#include "engine3d/win/dxsound.h"
#include "engine3d/win/dxtexture.h"
#include "engine3d/win/dxtimer.h"
#include "engine3d/win/winfont.h"
#include "tests/engine3d/engine_test_support.h"

namespace {

TEST(EngineStartup, ExportedPointersReachObjectsOfTheirConcreteClasses) {
    struct Case {
        const char* name;
        std::function<bool()> concrete;
    };
    const Case cases[] = {
        {"pDevice", [] { return dynamic_cast<TDxDevice*>(pDevice) != nullptr; }},
        {"pMeshMng", [] { return dynamic_cast<TDxMeshMng*>(pMeshMng) != nullptr; }},
        {"pCameraMng", [] { return dynamic_cast<TDxCameraMng*>(pCameraMng) != nullptr; }},
        {"pMaterialMng", [] { return dynamic_cast<TDxMaterialMng*>(pMaterialMng) != nullptr; }},
        {"pTextureMng", [] { return dynamic_cast<TDxTextureMng*>(pTextureMng) != nullptr; }},
        {"pLightMng", [] { return dynamic_cast<TDxLightMng*>(pLightMng) != nullptr; }},
        {"pShaderMng", [] { return dynamic_cast<TDxShaderMng*>(pShaderMng) != nullptr; }},
        {"pInputMng", [] { return dynamic_cast<TDxInput*>(pInputMng) != nullptr; }},
        {"pFontMng", [] { return dynamic_cast<TWinFontMng*>(pFontMng) != nullptr; }},
        {"pCanvas", [] { return dynamic_cast<TDxCanvas*>(pCanvas) != nullptr; }},
        {"pTimer", [] { return dynamic_cast<TWinTimer*>(pTimer) != nullptr; }},
        {"pSoundDataMng", [] { return dynamic_cast<TDxSoundDataManager*>(pSoundDataMng) != nullptr; }},
        {"pSoundMng", [] { return dynamic_cast<TDxSoundManager*>(pSoundMng) != nullptr; }},
        {"pLog", [] { return dynamic_cast<TSysLog*>(pLog) != nullptr && pLog->enabled == 1; }},
        {"pAtomMng", [] { return pAtomMng == &aAtomMng; }},
        {"pScriptRegisterMng", [] { return pScriptRegisterMng == &aScriptRegisterMng; }},
        {"pMorphingMng", [] { return pMorphingMng == &aMorphingMng; }},
        {"pAnimationChannelMng", [] { return pAnimationChannelMng == &aAnimationChannelMng; }},
        {"pAnimationDataMng", [] { return pAnimationDataMng == &aAnimationDataMng; }},
        {"pSkeletonMng", [] { return pSkeletonMng == &aSkeletonMng; }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.concrete()) << c.name;

    for (DWORD reason : {0u, 1u, 2u, 3u}) EXPECT_EQ(DllMain(nullptr, reason, nullptr), TRUE) << reason;
}

TEST(EngineStartup, LaterObjectsWereBuiltOnEarlierOnes) {
    // The frame manager came first with its root; the loader's library frame is the next frame.
    ASSERT_GE(pFrameMng->GetFrameCount(), 2);
    EXPECT_EQ(pFrameMng->GetFrame(0), pFrameMng->root);
    EXPECT_STREQ(pFrameMng->root->name, "$root");
    EXPECT_EQ(pFrameMng->GetFrame(1), pLoader->library);
    EXPECT_STREQ(pLoader->library->name, "$library");

    // The canvas holds the font manager's "Arial" of the default height, without any device.
    ASSERT_NE(pCanvas->defaultFont, nullptr);
    EXPECT_EQ(pCanvas->currentFont, pCanvas->defaultFont);
    EXPECT_STREQ(pCanvas->defaultFont->faceName, "Arial");
    EXPECT_EQ(pCanvas->defaultFont->height, 16);

    // The statistics and the script tables start empty; the timer has not run.
    EXPECT_EQ(pInfoMng->render.all.frames, 0);
    EXPECT_EQ(pInfoMng->render.rendered.faces, 0);
    EXPECT_EQ(TScriptRegisterMng::aScriptClass.count, 0);
    EXPECT_EQ(TScriptRegisterMng::aActiveScript.count, 0);
    EXPECT_EQ(pTimer->time, 0.0f);

    // The dynamics managers start empty.
    EXPECT_EQ(pCollisionMng->GetMeshCount(), 0);
    EXPECT_EQ(pCollisionMng->GetInstanceCount(), 0);
    EXPECT_EQ(pCollisionMng->hcsObjects, 0);
    EXPECT_EQ(pColliderMng->GetCount(), 0);
    EXPECT_EQ(pMorphingMng->meshMorphings.count, 0);
    EXPECT_EQ(pMorphingMng->morphs.count, 0);
    EXPECT_EQ(pAnimationChannelMng->GetCount(), 0);
    EXPECT_EQ(pAnimationDataMng->GetCount(), 0);
    EXPECT_EQ(pSkeletonMng->GetCount(), 0);
    EXPECT_EQ(pCollisionDirector->spaces.count, 0);
}

TEST(EngineStartup, UnloadWithDynamicsStillInTheSceneEndsCleanly) {
    enginetest::TempFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Everything left in frames at unload: a skeleton with its channel playing, a mesh with
        // its collision in a space, a collider, a particle system and a running morph.
        TFrame* f = pFrameMng->CreateFrame("left");
        pFrameMng->root->AddChild(f);
        TSkeleton* s = pSkeletonMng->CreateSkeleton();
        s->joints.SetCapacity(1);
        s->joints.count = 1;
        f->AddObject(s);
        TAnimationData* a = pAnimationDataMng->CreateAnimation();
        a->Resize(2, 1);
        pAnimationChannelMng->CreateChannel(s)->Play(0, a, 1, 1.0f, 0.0f);
        TMesh* mesh = pMeshMng->CreateMesh("left");
        mesh->Init(3, 1, 0);
        mesh->vertices[1].position = TVector(1, 0, 0, 1), mesh->vertices[2].position = TVector(0, 0, 1, 1);
        mesh->faces[0] = TFace{0, 1, 2};
        f->AddObject(pMeshMng->CreateMeshInstance(mesh));
        TCollisionSpace* space = pCollisionDirector->AddSpace(3);
        space->AddMesh(pCollisionMng->CreateMeshCollision(f, 16), 1);
        TCollider* c = pColliderMng->CreateSphereCollider(1.0f);
        f->AddObject(c);
        space->AddCollider(c, nullptr, 1);
        auto* p = new TTextureParticles;
        f->AddObject(p);
        p->Emit(3);
        TMeshMorphing* target = pMorphingMng->CreateMeshMorphing();
        for (int i = 0; i < 3; ++i) target->targets.Add(TVector(0, 1, 0, 1));
        pMorphingMng->AddMorphing(mesh, target, 5.0f);
        pSkeletonMng->Update(0.1f);
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the teardown crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(EngineStartup, UnloadTearsDownWhileTheLogIsStillOpen) {
    enginetest::TempFolder folder;
    const std::string file = folder.File("unload.log");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        static_cast<TSysLog*>(pLog)->stream.Open(file.c_str(), smWrite);
        std::exit(0);  // runs the library's destructors as an unload does
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the teardown crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The sound manager goes before the objects built ahead of it, the log last of those that write.
    const std::string text = enginetest::ReadFile(file);
    const std::string released = "DirectSound released.\n";
    ASSERT_GE(text.size(), released.size()) << text;
    EXPECT_EQ(text.substr(text.size() - released.size()), released) << text;
}

}  // namespace
