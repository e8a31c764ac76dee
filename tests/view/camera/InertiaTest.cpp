#include <vector>

#include "CameraFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace kestrune::test {
namespace {

using engine::GameObject;
using engine::InputState;
using engine::Vector3;

// Markers at x 0 and 1000; the swiped object carries Inertia and is its own refObject, so its x is both
// what moves and what the bounds test. The screen is 1000 × 500.
class InertiaTest : public CameraFixture {
protected:
    Inertia* Make(float x, bool touch = true) {
        engine::Input::touchSupported = touch;
        GameObject* minMarker = GameObject::Create("min");
        GameObject* maxMarker = GameObject::Create("max");
        maxMarker->transform()->SetPosition(Vector3(1000, 0, 0));
        GameObject* rig = GameObject::Create("rig");
        rig->SetActive(false);
        rig->transform()->SetPosition(Vector3(x, 5, 7));
        auto* inertia = rig->AddComponent<Inertia>();
        inertia->_minXPos = minMarker->transform();
        inertia->_maxXPos = maxMarker->transform();
        inertia->refObject = rig->transform();
        inertia->lerpSpeed = 2.0f;
        rig->SetActive(true);
        return inertia;
    }
    static float X(const Inertia* i) { return i->transform()->position().x; }

    // A finger swiping left by `dx` pixels a frame for `frames` frames, then lifted; returns x at the lift.
    static float Swipe(Inertia* inertia, float dx, int frames) {
        float px = 900.0f;
        InputState::TouchBegin(0, px, 200);
        Frames(1);
        for (int i = 0; i < frames; ++i) {
            px += dx;
            InputState::TouchMove(0, px, 200);
            Frames(1);
        }
        InputState::TouchEnd(0, px, 200);
        Frames(1);
        return X(inertia);
    }
};

TEST_F(InertiaTest, NearCastleTestsAreStrictAtTheirEdges) {
    struct Case {
        float x;
        bool nearEnemy, nearPlayer;
    };
    const std::vector<Case> cases = {{993.0f, false, false},
                                     {993.5f, true, false},
                                     {10.0f, false, false},
                                     {9.5f, false, true},
                                     {500.0f, false, false}};
    for (const Case& c : cases) {
        Clean();
        Inertia* inertia = Make(c.x);
        EXPECT_EQ(inertia->CameraNearEnemyCastle(), c.nearEnemy) << c.x;
        EXPECT_EQ(inertia->CameraNearPlayerCastle(), c.nearPlayer) << c.x;
    }
}

TEST_F(InertiaTest, InstanceIsPublishedOnWakeAndClearedOnDestroy) {
    Inertia* inertia = Make(500.0f);
    EXPECT_EQ(Inertia::Instance.get(), inertia);
    engine::Destroy(inertia->gameObject());
    Frames(1);
    EXPECT_EQ(Inertia::Instance.get(), nullptr);
}

TEST_F(InertiaTest, TouchSwipeMovesByATenthOfTheFingerAndCoasts) {
    Inertia* inertia = Make(500.0f);
    const float atLift = Swipe(inertia, -50.0f, 10);
    EXPECT_NEAR(atLift, 500.0f + 10 * 5.0f, 1e-3f);  // −0.1 × −50 per frame
    Frames(100);
    EXPECT_GT(X(inertia), atLift + 10.0f);  // the smoothed speed carries on after the lift
}

TEST_F(InertiaTest, SwipeEndingNearAMarkerBarelyCoasts) {
    auto coast = [&](float startX) {
        Clean();
        Inertia* inertia = Make(startX);
        const float atLift = Swipe(inertia, -50.0f, 10);
        Frames(200);
        return X(inertia) - atLift;
    };
    const float far = coast(500.0f);
    const float nearPlayerEnd = coast(20.0f);  // within 100 of the lower marker all through the swipe
    EXPECT_GT(far, 20.0f);
    EXPECT_LT(nearPlayerEnd, 0.2f * far);
}

TEST_F(InertiaTest, MoveThatWouldReachAMarkerIsSkippedWhole) {
    struct Case {
        float startX;
        float expectX;  // after one frame of a 50 px swipe left (a +5 move)
    };
    const std::vector<Case> cases = {{990.0f, 995.0f}, {995.0f, 995.0f}, {997.0f, 997.0f}};
    for (const Case& c : cases) {
        Clean();
        Inertia* inertia = Make(c.startX);
        InputState::TouchBegin(0, 600, 200);
        Frames(1);
        InputState::TouchMove(0, 550, 200);
        Frames(1);
        EXPECT_NEAR(X(inertia), c.expectX, 1e-3f) << c.startX;
    }
}

TEST_F(InertiaTest, OutsideAMarkerTheObjectIsPutBackOnIt) {
    Inertia* inertia = Make(1005.0f);  // past the enemy end; a swipe left would lead further out
    InputState::TouchBegin(0, 600, 200);
    Frames(1);
    InputState::TouchMove(0, 550, 200);
    Frames(1);
    EXPECT_NEAR(X(inertia), 1000.0f, 1e-3f);
    EXPECT_FLOAT_EQ(inertia->speed.x, 0.0f);
    EXPECT_TRUE(Near(inertia->avgSpeed, Vector3::zero));
    EXPECT_FLOAT_EQ(inertia->transform()->position().y, 5.0f);
}

TEST_F(InertiaTest, TouchesOutsideTheSwipeAreaDoNotSwipe) {
    // The leftmost tenth and the top 15 % of the screen (y from the bottom) are outside.
    for (engine::Vector2 p : {engine::Vector2(100, 200), engine::Vector2(600, 425)}) {
        Clean();
        Inertia* inertia = Make(500.0f);
        InputState::TouchBegin(0, p.x, p.y);
        Frames(1);
        InputState::TouchMove(0, p.x - 5, p.y);
        Frames(1);
        EXPECT_FALSE(inertia->swiping);
        EXPECT_NEAR(X(inertia), 500.0f, 1e-4f);
    }
}

TEST_F(InertiaTest, MouseDragPansWhileHeldAndStopsAtTheBounds) {
    Inertia* inertia = Make(500.0f, /*touch=*/false);
    InputState::MoveMouse(600, 200);
    Frames(1);
    InputState::MouseDown(0);
    Frames(1);
    InputState::MoveMouse(580, 200);  // Mouse X = −2: the rig moves +2
    Frames(1);
    EXPECT_NEAR(X(inertia), 502.0f, 1e-3f);
    InputState::MouseUp(0);
    Frames(1);
    const float released = X(inertia);
    Frames(200);
    EXPECT_GE(X(inertia), released);  // the last drag speed dies away, never reverses

    Clean();
    inertia = Make(-1.0f, false);  // below the lower marker a drag leading further out does nothing
    InputState::MoveMouse(600, 200);
    Frames(1);
    InputState::MouseDown(0);
    Frames(1);
    InputState::MoveMouse(620, 200);
    Frames(1);
    EXPECT_NEAR(X(inertia), -1.0f, 1e-4f);
}

TEST_F(InertiaTest, MissingMarkersAreLoggedAndNothingMoves) {
    engine::LogCapture log;
    Inertia* inertia = Make(500.0f);
    inertia->_maxXPos = nullptr;
    Frames(3);
    EXPECT_EQ(log.Count("Inertia: the pan markers _minXPos and _maxXPos are not set; no swiping"), 1);
    EXPECT_NEAR(X(inertia), 500.0f, 1e-4f);
}

}  // namespace
}  // namespace kestrune::test
