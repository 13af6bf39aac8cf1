/*
 * Covers the colour side of the effects: the block palette with its grey lookup, the global
 * greyscale shader switch, and the vertex colours of the background meshes. The palette tests
 * replace the sheet loader to make loads fail, then look at the names kept and the lines logged.
 * The greyscale test reads global shader state, while the mesh tests compare vertices, indices and
 * colours with the material or component colours they came from.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "effects/background_mesh.h"
#include "effects/bg_quad_mesh.h"
#include "effects/color_controller.h"
#include "effects/colour_ctr.h"
#include "effects/quad_center_color.h"
#include "platform/engine/log.h"
#include "platform/engine/render.h"
#include "support/headless_fixture.h"

namespace {
using effects::Brava_ColourCtr;

// The index is t * preload rounded half to even and then held within 1 and preload - 1. So 0.35 *
// 10 = 3.5 gives 4, 0.7 * 8 = 5.6 gives 6, and 0.95 * 10 = 9.5 rounds to 10 but is brought back to
// 9.
TEST(ColourPalette, GreyIndexGoesToTheNearestStepWithinOneAndPreloadMinusOne) {
    struct Case {
        float t;
        int preload, expected;
    } cases[] = {
        {0, 10, 1}, {1, 10, 9}, {0.5f, 10, 5}, {0.25f, 10, 2},  // 2.5 halves to even
        {0.35f, 10, 4}, {0.05f, 10, 1}, {0.95f, 10, 9}, {0.7f, 8, 6},
    };
    for (const Case& c : cases) EXPECT_EQ(Brava_ColourCtr::GrayIndex(c.t, c.preload), c.expected) << c.t;
}

class Palette : public testsupport::HeadlessTest {};

TEST_F(Palette, LoadsTheSheetAndRetriesOnceAfterAFailure) {
    engine::GameObject* o = Obj("colour");
    // The object stays inactive until the loader is in place, because activation is what runs the
    // load.
    o->SetActive(false);
    auto* cc = o->AddComponent<Brava_ColourCtr>();
    int attempts = 0;
    // A loader reports failure by returning nullopt with the reason in why; a returned list counts
    // as success, and no third attempt follows.
    cc->loader = [&](const std::string& sheet, int count, std::string& why) -> std::optional<std::vector<std::string>> {
        if (++attempts == 1) {
            why = "busy";
            return std::nullopt;
        }
        return Brava_ColourCtr::SheetSprites(sheet, count);
    };
    // Empties the log first, so that what is drained later comes from this load alone.
    engine::Log::Drain();
    o->SetActive(true);
    EXPECT_EQ(attempts, 2);
    // A count of 10 gives eleven names, for indices 0 to 10.
    ASSERT_EQ(cc->preloadSprite.size(), 11u);
    EXPECT_EQ(cc->GetSpriteData(1), "BlockAlias0_1");
    // Grey 0 maps to entry 1 and grey 1 to entry 9, so the first and last entries are not reached
    // through the grey lookup.
    EXPECT_EQ(cc->GetSpriteGray(0), "BlockAlias0_1");
    EXPECT_EQ(cc->GetSpriteGray(1), "BlockAlias0_9");
    EXPECT_EQ(cc->GetSpriteData(99), "");
    EXPECT_TRUE(engine::Log::Drain().empty()) << "a failure the retry mends is not reported";
}

TEST_F(Palette, TwoFailedLoadsGiveOneLineAndTheDefaultNames) {
    engine::GameObject* o = Obj("colour");
    o->SetActive(false);
    auto* cc = o->AddComponent<Brava_ColourCtr>();
    int attempts = 0;
    cc->loader = [&](const std::string&, int, std::string& why) -> std::optional<std::vector<std::string>> {
        // The attempt number goes into the reason, which lets the log check show that the second
        // failure is the one reported.
        why = "sheet " + std::to_string(++attempts) + " unreadable";
        return std::nullopt;
    };
    engine::Log::Drain();
    o->SetActive(true);
    EXPECT_EQ(attempts, 2);
    const auto lines = engine::Log::Drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Brava_ColourCtr: palette sheet could not be loaded: sheet 2 unreadable");
    ASSERT_EQ(cc->preloadSprite.size(), 11u);
    EXPECT_EQ(cc->GetSpriteData(10), "BlockAlias0_10");
}

TEST_F(Palette, GreyOutEndsWithTheKeywordOffSoTheNextGreyInStartsAtZero) {
    auto* gc = Obj("grey")->AddComponent<effects::Brava_ColorController>();
    gc->durationGray = 0.2f;
    gc->maxGray = 0.8f;
    gc->GrayOn();
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled("GRAYSCALE_ON"));
    // Half a second outlasts the 0.2 second fade, so the factor has settled at maxGray.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_GrayScaleFactor"), 0.8f);
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled("GRAYSCALE_ON"));
    gc->GrayOffAnim();
    Seconds(0.5);
    EXPECT_FALSE(engine::Shader::IsKeywordEnabled("GRAYSCALE_ON"));
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_GrayScaleFactor"), 0);
    // Read with no frame run in between: had the old 0.8 been left behind, the new fade would
    // begin with a visible jump.
    gc->GrayOn();
    EXPECT_LT(engine::Shader::GetGlobalFloat("_GrayScaleFactor"), 0.1f);
}

TEST(BackgroundMeshes, BandsHaveTheirVerticesTrianglesAndColours) {
    engine::Material mat;
    const engine::Color c0{1, 0, 0, 1}, c1{0, 1, 0, 1}, c23{0, 0, 1, 1}, c67{1, 1, 0, 1};
    mat.SetColor("_Color0", c0);
    mat.SetColor("_Color1", c1);
    mat.SetColor("_Color23", c23);
    mat.SetColor("_Color67", c67);
    engine::Mesh centre = effects::BackgroundMesh::CenterBands(0.2f);
    ASSERT_EQ(centre.vertices.size(), 8u);
    // 18 indices are six triangles, or three quads. Separate quads would need 12 vertices, so with
    // 8 the neighbouring bands share theirs.
    EXPECT_EQ(centre.triangles.size(), 18u);
    EXPECT_EQ(centre.vertices[2], (engine::Vec3{0.5f, 0.2f, 0}));
    effects::BackgroundMesh::ColorCenterBands(centre, mat);
    EXPECT_EQ(centre.colors[0], c0);
    EXPECT_EQ(centre.colors[5], c0);
    EXPECT_EQ(centre.colors[4], c1);
    EXPECT_EQ(centre.colors[3], c23);
    EXPECT_EQ(centre.colors[7], c67);
    engine::Mesh lerp = effects::BackgroundMesh::LerpBands(0.25f);
    ASSERT_EQ(lerp.vertices.size(), 12u);
    EXPECT_EQ(lerp.triangles.size(), 36u);
    effects::BackgroundMesh::ColorLerpBands(lerp, mat);
    EXPECT_EQ(lerp.colors[8], c0);
    EXPECT_EQ(lerp.colors[11], c0);
    EXPECT_EQ(lerp.colors[9], c67);
    EXPECT_EQ(lerp.colors[10], c67);
    // An index of 12 or more would point past the vertex array.
    for (int idx : lerp.triangles) EXPECT_LT(idx, 12);
}

TEST_F(Palette, BgQuadMeshBlendsTopToBottom) {
    engine::GameObject* o = Obj("bg");
    auto* mr = o->AddComponent<engine::MeshRenderer>();
    auto* q = o->AddComponent<effects::BgQuadMesh>();
    q->color0 = {1, 0, 0, 1};
    q->color1 = {0, 0, 1, 1};
    Frames(1);
    ASSERT_EQ(mr->mesh->colors.size(), 8u);
    for (int i : {0, 1, 2, 7}) EXPECT_EQ(mr->mesh->colors[static_cast<size_t>(i)], q->color0);
    for (int i : {3, 4, 5, 6}) EXPECT_EQ(mr->mesh->colors[static_cast<size_t>(i)], q->color1);
    EXPECT_EQ(mr->material, q->bgMat);
}

TEST_F(Palette, QuadCenterColorAddsItsRendererAndCopiesColours) {
    engine::GameObject* o = Obj("quad");
    // The colour goes into bgMat before activation. The test adds no renderer itself; the
    // component has to supply one.
    o->SetActive(false);
    auto* q = o->AddComponent<effects::QuadCenterColor>();
    q->bgMat->SetColor("_Color0", {0.5f, 0.5f, 0.5f, 1});
    o->SetActive(true);
    ASSERT_NE(o->GetComponent<engine::MeshRenderer>(), nullptr);
    q->SetColor();
    EXPECT_EQ(o->GetComponent<engine::MeshRenderer>()->mesh->colors[0], (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
