#pragma once
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/Module.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace engine {

// Every test starts from an empty world, default settings and a 1280 × 720 screen.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderModule();
        World::Get().Reset();
        RenderSettings::Reset();
        QualitySettings::Reset();
        Screen::width = 1280;
        Screen::height = 720;
    }
    void TearDown() override { World::Get().Reset(); }

    static void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) World::Get().Frame(dt);
    }
};

// Asset files refer to nothing here: any reference is an error.
class NoReferences : public ReadContext {
public:
    Object* Resolve(const Json&, const std::function<bool(Object*)>&, const char*) override {
        throw ContentError("no references in this test");
    }
};

// Reads an asset of `kind` as the content store would; rethrows its content error.
template <class A>
std::unique_ptr<A> ReadAsset(const std::string& kind, const Json& data) {
    const AssetReader* reader = Registry::FindAssetKind(kind);
    if (!reader) throw std::logic_error("no asset kind " + kind);
    NoReferences ctx;
    std::unique_ptr<Object> o = (*reader)(data, ctx);
    return std::unique_ptr<A>(dynamic_cast<A*>(o.release()));
}

}  // namespace engine
