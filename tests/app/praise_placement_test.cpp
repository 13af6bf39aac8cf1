// Where the praise images and the new-best banner stand in the real main
// scene, frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "screens/score_controller.h"
#include "support/app_session_fixture.h"

namespace {

// A world rectangle a sprite covers.
struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
Box BoxOf(const engine::SpriteRenderer& sr) {
    const engine::Vec3 p = sr.gameObject()->transform().position();
    const engine::Vec3 s = sr.gameObject()->transform().lossyScale();
    const float hw = sr.size.x * s.x / 2, hh = sr.size.y * s.y / 2;
    return {p.x - hw, p.y - hh, p.x + hw, p.y + hh};
}

class PraisePlacement : public testsupport::AppSessionTest {
protected:
    // The praise images and new-best sprites on screen now.
    static std::vector<engine::SpriteRenderer*> Shown(const char* name) {
        std::vector<engine::SpriteRenderer*> out;
        auto* sc = screens::Brava_ScoreController::Main();
        if (!sc) return out;
        sc->gameObject()->ForEachDescendant([&](engine::GameObject& o) {
            auto* sr = o.GetComponent<engine::SpriteRenderer>();
            if (sr && o.activeInHierarchy() && o.name() == name) out.push_back(sr);
        });
        return out;
    }
};

TEST_F(PraisePlacement, TheFirstPraiseOfTheTutorialStandsAtTheBoardsCentreFromItsFirstFrame) {
    // The first drop of the tutorial clears three lines: "GOOD!".
    Run("wait 3\ndrag 1 3 2\n");
    int framesShown = 0;
    for (int frame = 0; frame < 60; ++frame) {
        for (auto* sr : Shown("Praise")) {
            ++framesShown;
            const engine::Vec3 p = sr->gameObject()->transform().position();
            EXPECT_FLOAT_EQ(p.x, 4.5f) << "frame " << frame;
            EXPECT_FLOAT_EQ(p.y, 4.0f) << "frame " << frame;
        }
        runtime_->Frame();
    }
    EXPECT_GT(framesShown, 30) << "the praise image was not shown";
}

TEST_F(PraisePlacement, ANewBestAndAPraiseOfOneClearStandApart) {
    // A game over, then a fresh game whose first drop clears three rows and
    // passes the stored best: "NEW BEST!" and "GOOD!" together.
    Run(std::string(testsupport::kTutorialScript) +
         "board 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101 1010101010 "
         "0101010101\ntray 0 O0 0\ntray 1 O1 0\ntray 2 O1 0\nframes 2\ndrag 0 0 0\nwait 8\ntap try_again\nwait 3\n"
         "board 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 1110001111 1110001111 "
         "1110001111\ntray 0 O2 0\nframes 2\ndrag 0 0 3\n");
    int together = 0;
    for (int frame = 0; frame < 90; ++frame) {
        runtime_->Frame();
        const auto praise = Shown("Praise");
        std::vector<engine::SpriteRenderer*> best = Shown("NewBest");
        for (auto* rays : Shown("Rays")) best.push_back(rays);
        if (praise.empty() || best.empty()) continue;
        ++together;
        for (auto* p : praise)
            for (auto* b : best)
                EXPECT_FALSE(BoxOf(*p).Overlaps(BoxOf(*b)))
                    << b->gameObject()->name() << " covers the praise image at frame " << frame;
    }
    EXPECT_GT(together, 10) << "the two were never on screen together";
}

}  // namespace
