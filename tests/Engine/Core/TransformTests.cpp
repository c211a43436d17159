#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "tests/Engine/Core/TransformWalk.h"

using namespace Engine;

namespace {
class Transforms : public ::testing::Test {
protected:
    void SetUp() override { World::Instance().Reset(); }
    void TearDown() override { World::Instance().Reset(); }
};

using EngineTests::WalkPoint;
Vector3 WalkPosition(const Transform* t) { return t->parent() ? WalkPoint(t->parent(), t->localPosition()) : t->localPosition(); }
float WalkRotation(const Transform* t) { return t->localRotation() + (t->parent() ? WalkRotation(t->parent()) : 0.f); }
Vector3 WalkScale(const Transform* t) {
    if (!t->parent()) return t->localScale();
    const Vector3 p = WalkScale(t->parent()), l = t->localScale();
    return {p.x * l.x, p.y * l.y, p.z * l.z};
}

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
void ExpectSameBits(Vector3 a, Vector3 b, const char* what) {
    EXPECT_EQ(Bits(a.x), Bits(b.x)) << what << ": x " << a.x << " against " << b.x;
    EXPECT_EQ(Bits(a.y), Bits(b.y)) << what << ": y " << a.y << " against " << b.y;
    EXPECT_EQ(Bits(a.z), Bits(b.z)) << what << ": z " << a.z << " against " << b.z;
}
void ExpectWalked(const Transform* t, const char* what) {
    ExpectSameBits(t->position(), WalkPosition(t), what);
    EXPECT_EQ(Bits(t->rotation()), Bits(WalkRotation(t))) << what << ": rotation";
    ExpectSameBits(t->lossyScale(), WalkScale(t), what);
}
}  // namespace

TEST_F(Transforms, AMovedParentMovesWhatItsChildrenRead) {
    auto* parent = GameObject::Create("parent")->transform();
    auto* child = GameObject::Create("child", parent)->transform();
    parent->SetLocalPosition({10, 0, 0});
    child->SetLocalPosition({1, 2, 0});
    EXPECT_EQ(child->position(), (Vector3{11, 2, 0}));  // read once: now kept
    parent->SetLocalPosition({20, 5, 0});
    EXPECT_EQ(child->position(), (Vector3{21, 7, 0}));
    parent->SetLocalScale({2, 2, 1});
    EXPECT_EQ(child->position(), (Vector3{22, 9, 0}));
    EXPECT_EQ(child->lossyScale(), (Vector3{2, 2, 1}));
    parent->SetLocalRotation(90);
    EXPECT_FLOAT_EQ(child->rotation(), 90);
    EXPECT_NEAR(child->position().x, 16, 1e-5);
    EXPECT_NEAR(child->position().y, 7, 1e-5);
    // Reparented, the world pose stays by default and follows the new parent afterwards.
    auto* other = GameObject::Create("other")->transform();
    other->SetLocalPosition({-100, 0, 0});
    const Vector3 before = child->position();
    child->SetParent(other);
    EXPECT_NEAR(child->position().x, before.x, 1e-4);
    EXPECT_NEAR(child->position().y, before.y, 1e-4);
    other->SetLocalPosition({-50, 0, 0});
    EXPECT_NEAR(child->position().x, before.x + 50, 1e-4);
    parent->SetLocalPosition({1000, 0, 0});  // the old parent no longer moves it
    EXPECT_NEAR(child->position().x, before.x + 50, 1e-4);
}

TEST_F(Transforms, EveryChangeReadsAsTheWalkUpTheParentsToTheBit) {
    // Odd values, rotations and scales, so any other order of the sums would show.
    auto* root = GameObject::Create("root")->transform();
    auto* mid = GameObject::Create("mid", root)->transform();
    auto* leaf = GameObject::Create("leaf", mid)->transform();
    auto* below = GameObject::Create("below", leaf)->transform();
    auto* elsewhere = GameObject::Create("elsewhere")->transform();
    root->SetLocalPosition({0.1f, -3.7f, 0.3f});
    root->SetLocalScale({1.3f, 0.7f, 1});
    mid->SetLocalPosition({123.456f, 7.89f, -0.2f});
    mid->SetLocalRotation(33.3f);
    leaf->SetLocalPosition({0.3f, 0.6f, 0.01f});
    leaf->SetLocalScale({0.9f, 1.1f, 1});
    below->SetLocalPosition({-1.7f, 2.2f, 0});
    elsewhere->SetLocalPosition({-9.1f, 4.4f, 0});
    elsewhere->SetLocalRotation(-17.5f);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"root's local position", [&] { root->SetLocalPosition({7.77f, 0.13f, 0.3f}); }},
        {"root's local rotation", [&] { root->SetLocalRotation(12.5f); }},
        {"root's local scale", [&] { root->SetLocalScale({0.3f, 3.1f, 1}); }},
        {"mid's local position", [&] { mid->SetLocalPosition({-4.4f, 9.9f, 0}); }},
        {"mid's local rotation", [&] { mid->SetLocalRotation(-71.1f); }},
        {"mid's local scale", [&] { mid->SetLocalScale({1.7f, 1.7f, 1}); }},
        {"leaf's world position", [&] { leaf->SetPosition({55.5f, -66.6f, 0.5f}); }},
        {"leaf's world rotation", [&] { leaf->SetRotation(200.1f); }},
        {"mid's world position", [&] { mid->SetPosition({3.3f, 3.3f, 0}); }},
        {"mid's world rotation", [&] { mid->SetRotation(0); }},
        {"root unrotated", [&] { root->SetLocalRotation(0); }},
        {"leaf moved elsewhere, its pose kept", [&] { leaf->SetParent(elsewhere); }},
        {"the new parent moved", [&] { elsewhere->SetLocalPosition({8.8f, 1.2f, 0}); }},
        {"the old parent moved", [&] { mid->SetLocalPosition({-0.5f, 0.25f, 0}); }},
        {"leaf back under mid, its local pose kept", [&] { leaf->SetParent(mid, false); }},
        {"root made a child of elsewhere", [&] { root->SetParent(elsewhere); }},
        {"elsewhere turned", [&] { elsewhere->SetLocalRotation(45); }},
        {"root a root again", [&] { root->SetParent(nullptr); }},
        {"elsewhere destroyed: nothing of it below root", [&] { GameObject::DestroyImmediate(elsewhere->gameObject()); }},
        {"mid destroyed: its children go with it, root stays", [&] {
             GameObject::DestroyImmediate(mid->gameObject());
             leaf = below = mid = root;
         }},
    };
    for (const auto& c : cases) {
        // Read every pose first, so each is kept when the change comes.
        for (const Transform* t : {root, mid, leaf, below}) (void)t->position(), (void)t->rotation(), (void)t->lossyScale();
        c.change();
        ExpectWalked(below, c.what);  // the deepest first: it learns its parents on the way
        ExpectWalked(leaf, c.what);
        ExpectWalked(mid, c.what);
        ExpectWalked(root, c.what);
    }
}

// A change above forgets at once only the transforms with children of their
// own; the others find out when read. Every way a transform gains or loses
// children, or its parents change, must still read as the walk up.
TEST_F(Transforms, PartsWithoutChildrenReadEveryChangeAboveThemWhateverTheShapeOfTheTree) {
    auto* root = GameObject::Create("root")->transform();
    auto* walker = GameObject::Create("walker", root)->transform();
    auto* part = GameObject::Create("part", walker)->transform();
    auto* anchor = GameObject::Create("anchor", walker)->transform();
    auto* bubble = GameObject::Create("bubble", anchor)->transform();
    auto* other = GameObject::Create("other")->transform();
    auto* pocket = GameObject::Create("pocket")->transform();  // where a new child comes from
    root->SetLocalPosition({0.25f, -1.5f, 0});
    root->SetLocalScale({1.1f, 0.9f, 1});
    walker->SetLocalPosition({17.3f, 4.1f, 0});
    part->SetLocalPosition({0.31f, 0.62f, 0.1f});
    part->SetLocalScale({0.5f, 0.5f, 1});
    anchor->SetLocalPosition({-0.2f, 1.1f, 0});
    anchor->SetLocalRotation(12);
    bubble->SetLocalPosition({0.7f, 0.3f, 0});
    other->SetLocalPosition({-6.6f, 2.5f, 0});
    other->SetLocalRotation(30);
    Transform* extra = nullptr;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the walker moved (the physics write-back)", [&] { walker->SetPosition({18.25f, 3.75f, 0}); }},
        {"the walker moved twice between reads", [&] {
             walker->SetPosition({19.1f, 3.3f, 0});
             walker->SetPosition({19.6f, 2.9f, 0});
         }},
        {"the grandparent moved", [&] { root->SetLocalPosition({-3.3f, 8.1f, 0}); }},
        {"the grandparent scaled", [&] { root->SetLocalScale({2.5f, 0.4f, 1}); }},
        {"the grandparent turned", [&] { root->SetLocalRotation(-41); }},
        {"the walker scaled", [&] { walker->SetLocalScale({0.9f, 0.9f, 1}); }},
        {"the walker turned", [&] { walker->SetRotation(77); }},
        {"the part given a child, then the walker moved", [&] {
             extra = GameObject::Create("extra", pocket)->transform();
             extra->SetLocalPosition({1.5f, -0.5f, 0});
             extra->SetParent(part, false);
             walker->SetLocalPosition({5.5f, 5.5f, 0});
         }},
        {"the grandparent moved with the part's child below it", [&] { root->SetLocalPosition({1, 2, 0}); }},
        {"the part's child taken away again, then the walker moved", [&] {
             extra->SetParent(pocket);
             walker->SetLocalPosition({-2.2f, 0.4f, 0});
         }},
        {"the part given a child while its kept pose was out of date", [&] {
             walker->SetLocalPosition({3.1f, -4.2f, 0});  // the part is not read in between
             extra->SetParent(part, false);
         }},
        {"the bubble's anchor moved under another parent", [&] { anchor->SetParent(other); }},
        {"that parent moved", [&] { other->SetLocalPosition({4.4f, -4.4f, 0}); }},
        {"the walker moved with the anchor gone", [&] { walker->SetLocalPosition({9.9f, 1.1f, 0}); }},
        {"the walker made a root", [&] { walker->SetParent(nullptr); }},
        {"the walker under the anchor's new parent", [&] { walker->SetParent(other, false); }},
        {"that parent turned", [&] { other->SetLocalRotation(-15); }},
        {"the part's child destroyed, then the walker moved", [&] {
             GameObject::DestroyImmediate(extra->gameObject());
             extra = nullptr;
             walker->SetLocalPosition({0.5f, 0.5f, 0});
         }},
    };
    for (const auto& c : cases) {
        // Read every pose first, so each is kept when the change comes.
        for (const Transform* t : {root, walker, part, anchor, bubble, other}) (void)t->position(), (void)t->rotation(), (void)t->lossyScale();
        if (extra) (void)extra->position();
        c.change();
        ExpectWalked(part, c.what);  // a part first, before its parent is read
        if (extra) ExpectWalked(extra, c.what);
        ExpectWalked(bubble, c.what);
        ExpectWalked(anchor, c.what);
        ExpectWalked(walker, c.what);
        ExpectWalked(root, c.what);
        ExpectWalked(other, c.what);
    }
}

// The corner walks a sprite's bounds are made with: the same sums as
// TransformPoint, corner by corner, to the bit. The one that learns the pose
// on the way must leave every pose it passes as the walk gives it and kept,
// so that the next change to any of them counts its watcher's counter up.
TEST_F(Transforms, CornerWalksGiveTransformPointsSumsAndTheLearningOneKeepsEveryPoseItPasses) {
    auto* root = GameObject::Create("root")->transform();
    auto* mid = GameObject::Create("mid", root)->transform();
    auto* walker = GameObject::Create("walker", mid)->transform();
    auto* part = GameObject::Create("part", walker)->transform();
    (void)GameObject::Create("sibling", walker);
    root->SetLocalPosition({0.1f, -3.7f, 0.3f});
    root->SetLocalScale({1.3f, 0.7f, 1});
    mid->SetLocalPosition({123.456f, 7.89f, -0.2f});
    mid->SetLocalRotation(33.3f);
    walker->SetLocalPosition({17.3f, 4.1f, 0});
    walker->SetLocalScale({0.9f, 0.9f, 1});
    part->SetLocalPosition({-0.32f, 0.62f, 0.01f});
    part->SetLocalScale({0.5f, 0.5f, 1});
    const float localX[4] = {-0.37f, 0.81f, -0.37f, 0.81f}, localY[4] = {-1.13f, -1.13f, 0.29f, 0.29f};
    // A watcher's counter on each, as a listed renderer would have.
    Transform* const chain[] = {part, walker, mid, root};
    auto& counts = Transform::PoseCounts();
    for (Transform* t : chain) {
        counts.push_back(0);
        t->SetPoseWatch(static_cast<unsigned>(counts.size()));
    }
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"nothing read yet", [] {}},
        {"the walker moved (the physics write-back)", [&] { walker->SetPosition({18.25f, 3.75f, 0}); }},
        {"the part moved on the walker", [&] { part->SetLocalPosition({0.7f, -0.2f, 0}); }},
        {"the part turned and flipped", [&] { part->SetLocalRotation(-12.5f), part->SetLocalScale({-0.5f, 0.5f, 1}); }},
        {"the walker turned", [&] { walker->SetLocalRotation(77); }},
        {"the root moved", [&] { root->SetLocalPosition({-9.1f, 4.4f, 0}); }},
        {"mid unrotated, walker at zero", [&] { mid->SetLocalRotation(0), walker->SetLocalPosition({-0.f, 0, 0}); }},
    };
    auto expectCorners = [&](const float (&x)[4], const float (&y)[4], const std::string& what) {
        for (int i = 0; i < 4; ++i) {
            const Vector3 w = WalkPoint(part, {localX[i], localY[i], 0});
            EXPECT_EQ(Bits(x[i]), Bits(w.x)) << what << ": corner " << i << " x " << x[i] << " against " << w.x;
            EXPECT_EQ(Bits(y[i]), Bits(w.y)) << what << ": corner " << i << " y " << y[i] << " against " << w.y;
        }
    };
    for (const auto& c : cases) {
        float x[4], y[4];
        // Nothing read since the change: the walk learns what it passes.
        c.change();
        std::copy_n(localX, 4, x), std::copy_n(localY, 4, y);
        part->LearnWorldTransformingCorners(x, y);
        expectCorners(x, y, std::string(c.what) + ", learning");
        for (const Transform* t : chain) ExpectWalked(t, c.what);
        // Everything on the way known now: the same corners, with nothing left to learn.
        std::copy_n(localX, 4, x), std::copy_n(localY, 4, y);
        part->LearnWorldTransformingCorners(x, y);
        expectCorners(x, y, std::string(c.what) + ", all known");
        std::copy_n(localX, 4, x), std::copy_n(localY, 4, y);
        part->TransformCorners(x, y);
        expectCorners(x, y, std::string(c.what) + ", not learning");
        std::copy_n(localX, 4, x), std::copy_n(localY, 4, y);
        part->TransformCornersToParent(x, y);
        walker->TransformCorners(x, y);
        expectCorners(x, y, std::string(c.what) + ", through the parent");
        // Once more, with no read in between: every pose the walk passed is kept,
        // so a change to each (from the part up) counts its counter up.
        c.change();
        std::copy_n(localX, 4, x), std::copy_n(localY, 4, y);
        part->LearnWorldTransformingCorners(x, y);
        for (Transform* t : chain) {
            const unsigned before = counts[t->poseWatch() - 1];
            t->SetLocalPosition(t->localPosition());
            EXPECT_EQ(counts[t->poseWatch() - 1], before + 1) << c.what << ": " << t->name() << " was not kept";
        }
    }
    for (Transform* t : chain) t->SetPoseWatch(0);
}

// A walker placed by each physics step, its pose left for its next reader to
// learn (its parts' visibility, its own behaviours): what the placing answers,
// what any read then gives and what its parts read must all be the walk up the
// parents, to the bit, however many placings came with no read between; and a
// change to a pose placed and not read since must still reach the watchers.
TEST_F(Transforms, APlacedPoseReadsAsTheWalkToTheBitAndEveryChangeAfterReachesItsWatchers) {
    auto* root = GameObject::Create("root")->transform();
    root->SetLocalPosition({0.1f, -3.7f, 0.3f});
    root->SetLocalScale({1.3f, 0.7f, 1});
    auto* mid = GameObject::Create("mid", root)->transform();
    mid->SetLocalPosition({123.456f, 7.89f, -0.2f});
    mid->SetLocalRotation(33.3f);
    auto* plain = GameObject::Create("plain")->transform();
    auto* other = GameObject::Create("other")->transform();
    other->SetLocalPosition({-4.5f, 2.25f, 0});
    auto* walker = GameObject::Create("walker")->transform();
    auto* holder = GameObject::Create("holder", walker)->transform();
    holder->SetLocalPosition({0, 0.4f, 0});
    auto* part = GameObject::Create("part", holder)->transform();
    part->SetLocalPosition({-0.32f, 0.62f, 0.01f});
    part->SetLocalScale({0.5f, -0.5f, 1});
    auto& poseCounts = Transform::PoseCounts();
    poseCounts.push_back(0);
    walker->SetPoseWatch(static_cast<unsigned>(poseCounts.size()));
    const auto& childCounts = Transform::ChildPoseCounts();
    auto counters = [&] { return std::pair(poseCounts[walker->poseWatch() - 1], childCounts[walker->childPoseWatch() - 1]); };
    const float localX[4] = {-0.37f, 0.81f, -0.37f, 0.81f}, localY[4] = {-1.13f, -1.13f, 0.29f, 0.29f};
    struct Place {
        const char* what;
        Transform* parent;
        Vector3 at;
    };
    const Place places[] = {
        {"a root", nullptr, {17.3f, 4.1f, 0}},
        {"a root at negative zeros", nullptr, {-0.f, 0.f, -0.f}},
        {"under a plain parent, at a negative zero", plain, {-0.f, 5.5f, 0}},
        {"under a scaled root", root, {-2.5f, 1e-3f, 0.125f}},
        {"two deep under a turned parent", mid, {17.3f, 4.1f, 0.25f}},
    };
    for (const Place& p : places) {
        walker->SetParent(p.parent, false);
        walker->SetLocalPosition({1, 1, 0});
        (void)part->position();  // the whole chain known, as after a visibility pass
        Vector3 answered{};
        for (int step = 0; step < 3; ++step) {
            const auto before = counters();
            const float s = static_cast<float>(step);
            answered = walker->PlaceAt({p.at.x + 0.37f * s, p.at.y - 0.21f * s, p.at.z});
            EXPECT_NE(counters().first, before.first) << p.what << ": placing " << step << " not told";
            EXPECT_NE(counters().second, before.second) << p.what << ": placing " << step << " not told";
        }
        // First the corners through the holder, as the visibility pass takes them.
        float x[4], y[4];
        std::copy_n(localX, 4, x), std::copy_n(localY, 4, y);
        holder->LearnWorldTransformingCorners(x, y);
        for (int i = 0; i < 4; ++i) {
            const Vector3 w = WalkPoint(holder, {localX[i], localY[i], 0});
            EXPECT_EQ(Bits(x[i]), Bits(w.x)) << p.what << ": corner " << i;
            EXPECT_EQ(Bits(y[i]), Bits(w.y)) << p.what << ": corner " << i;
        }
        ExpectWalked(part, p.what);
        ExpectWalked(holder, p.what);
        ExpectWalked(walker, p.what);
        ExpectSameBits(answered, walker->position(), p.what);
        // Placed once more, then read from the walker itself first.
        answered = walker->PlaceAt(p.at);
        ExpectSameBits(walker->position(), answered, p.what);
        ExpectWalked(walker, p.what);
        ExpectWalked(part, p.what);
    }
    struct Change {
        const char* what;
        std::function<void()> change;
    };
    const Change changes[] = {
        {"teleported", [&] { walker->SetPosition({-8, 3, 0}); }},
        {"its local position set", [&] { walker->SetLocalPosition({2, -2, 0}); }},
        {"turned", [&] { walker->SetRotation(45); }},
        {"scaled", [&] { walker->SetLocalScale({2, 2, 1}); }},
        {"given another parent, its local pose kept", [&] { walker->SetParent(other, false); }},
        {"made a root again", [&] { walker->SetParent(nullptr); }},
    };
    for (const Change& c : changes) {
        (void)walker->PlaceAt({5, 5, 0});  // not read since
        const auto before = counters();
        c.change();
        EXPECT_NE(counters().first, before.first) << c.what;
        EXPECT_NE(counters().second, before.second) << c.what;
        ExpectWalked(part, c.what);
        ExpectWalked(walker, c.what);
    }
    walker->SetPoseWatch(0);
}

// A forgetting reaches a holder's children with children of their own through
// its first one, kept beside the parent, and a list of the others: whichever
// of them leaves, loses its children or comes back, a move of the holder must
// still reach every one that has children, and no longer the ones that left.
TEST_F(Transforms, EveryBranchOfAHolderHearsItMoveWhicheverBranchLeavesOrComesBack) {
    auto* holder = GameObject::Create("holder")->transform();
    auto* elsewhere = GameObject::Create("elsewhere")->transform();
    holder->SetLocalPosition({3.25f, -1.5f, 0});
    holder->SetLocalScale({1.1f, 0.9f, 1});
    elsewhere->SetLocalPosition({-7.5f, 2.25f, 0});
    elsewhere->SetLocalRotation(20);
    Transform* branch[3];
    Transform* leaf[3];
    for (int i = 0; i < 3; ++i) {
        branch[i] = GameObject::Create("branch", holder)->transform();
        branch[i]->SetLocalPosition({0.5f * static_cast<float>(i + 1), 0.25f, 0});
        branch[i]->SetLocalRotation(7.5f * static_cast<float>(i));
        leaf[i] = GameObject::Create("leaf", branch[i])->transform();
        leaf[i]->SetLocalPosition({0.3f, -0.7f * static_cast<float>(i + 1), 0});
    }
    auto* spare = GameObject::Create("spare", elsewhere)->transform();
    float step = 0;
    auto moveHolder = [&] {
        step += 1;
        holder->SetPosition({3.25f + step, -1.5f - 0.5f * step, 0});
    };
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"all three branches", [&] { moveHolder(); }},
        {"the first branch moved elsewhere", [&] { branch[0]->SetParent(elsewhere); moveHolder(); }},
        {"the place it left moved again", [&] { moveHolder(); }},
        {"the second branch lost its child", [&] { leaf[1]->SetParent(spare); moveHolder(); }},
        {"the second branch given a child again", [&] { leaf[1]->SetParent(branch[1], false); moveHolder(); }},
        {"the first branch back, last", [&] { branch[0]->SetParent(holder, false); moveHolder(); }},
        {"the third branch destroyed with its child", [&] {
             GameObject::DestroyImmediate(branch[2]->gameObject());
             branch[2] = leaf[2] = nullptr;
             moveHolder();
         }},
        {"every branch but one gone", [&] { branch[1]->SetParent(elsewhere); moveHolder(); }},
        {"the last one loses its child, then gets it back", [&] {
             leaf[0]->SetParent(spare);
             leaf[0]->SetParent(branch[0], false);
             moveHolder();
         }},
        {"the branches that left follow their new parent", [&] { elsewhere->SetLocalPosition({-6.5f, 3.5f, 0}); }},
    };
    for (const auto& c : cases) {
        // Every pose read first, so each is kept when the change comes.
        for (Transform* t : {holder, elsewhere, spare}) (void)t->position();
        for (int i = 0; i < 3; ++i)
            if (leaf[i]) (void)leaf[i]->position(), (void)branch[i]->rotation();
        c.change();
        for (int i = 0; i < 3; ++i) {
            if (!leaf[i]) continue;
            ExpectWalked(leaf[i], c.what);  // a leaf first, before its branch is read
            ExpectWalked(branch[i], c.what);
        }
    }
}

// A walker's parts' holder whose children counter is watched (as the sprites'
// visibility watches it) is left alone by the walker's forgettings: they count
// up that counter, and the holder's children find a pose kept before them out
// of date all the same. Whatever makes the holder a plain branch again (a
// branch of its own, a pose watcher, another parent, another first branch)
// must leave every pose reading as the walk up and every change told.
TEST_F(Transforms, AWatchedHoldersPartsReadEveryChangeAboveThemWhileTheWalkerLeavesTheHolderAlone) {
    auto* root = GameObject::Create("root")->transform();
    root->SetLocalPosition({0.75f, -2.5f, 0});
    auto* walker = GameObject::Create("walker", root)->transform();
    auto* other = GameObject::Create("other walker", root)->transform();
    other->SetLocalPosition({-3.5f, 1.25f, 0});
    other->SetLocalRotation(12.5f);
    auto* holder = GameObject::Create("holder", walker)->transform();
    holder->SetLocalPosition({0, 0.4f, 0});
    holder->SetLocalScale({0.9f, 1.1f, 1});
    Transform* part[2];
    for (int i = 0; i < 2; ++i) {
        part[i] = GameObject::Create("part", holder)->transform();
        part[i]->SetLocalPosition({-0.32f + 0.5f * static_cast<float>(i), 0.62f, 0.01f});
    }
    const auto& childCounts = Transform::ChildPoseCounts();
    const unsigned holderWatch = holder->childPoseWatch();
    auto& poseCounts = Transform::PoseCounts();
    // Parts of branches made on the way, read and checked as the holder's are.
    std::vector<Transform*> more;
    float step = 0;
    auto place = [&] {
        step += 1;
        (void)walker->PlaceAt({2.5f + 0.37f * step, -1.5f + 0.21f * step, 0});
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        bool told;  // the holder's children counter must count up
    };
    const Case cases[] = {
        {"placed", place, true},
        {"placed twice, nothing read between", [&] { place(); place(); }, true},
        {"its local position set", [&] { walker->SetLocalPosition({1.5f, 2.5f, 0}); }, true},
        {"turned", [&] { walker->SetRotation(30); }, true},
        {"the root moved", [&] { root->SetLocalPosition({1.75f, -2.0f, 0}); }, true},
        {"the holder moved itself", [&] { holder->SetLocalPosition({0.1f, 0.5f, 0}); }, true},
        {"a part moved", [&] { part[1]->SetLocalPosition({0.3f, 0.7f, 0}); }, false},
        {"the holder given a branch of its own, then placed", [&] {
             more.push_back(GameObject::Create("badge", part[0])->transform());
             place();
         }, true},
        {"that branch gone, then placed", [&] {
             GameObject::DestroyImmediate(more.back()->gameObject());
             more.pop_back();
             place();
         }, true},
        {"the holder given a pose watcher, then placed", [&] {
             poseCounts.push_back(0);
             holder->SetPoseWatch(static_cast<unsigned>(poseCounts.size()));
             place();
         }, true},
        {"the pose watcher gone, then placed", [&] { holder->SetPoseWatch(0); place(); }, true},
        {"the walker given a second branch ahead of the holder's return", [&] {
             auto* shadow = GameObject::Create("shadow", walker)->transform();
             more.push_back(GameObject::Create("shadow part", shadow)->transform());
             holder->SetParent(other, false);
             holder->SetParent(walker, false);
             place();
         }, true},
        {"the holder under the other walker, that one moved", [&] {
             holder->SetParent(other, false);
             other->SetLocalPosition({-2.5f, 0.25f, 0});
         }, true},
        {"the holder back, the other walker moved", [&] {
             holder->SetParent(walker, false);
             other->SetLocalPosition({-1.5f, 0.75f, 0});
             place();
         }, true},
    };
    for (const Case& c : cases) {
        // Every pose read first, as after a visibility pass.
        for (Transform* t : part) (void)t->rotation();
        for (Transform* t : more) (void)t->rotation();
        const unsigned before = childCounts[holderWatch - 1];
        c.change();
        if (c.told) {
            EXPECT_NE(childCounts[holderWatch - 1], before) << c.what << ": the holder's watchers not told";
        }
        // A part first, before its holder is read: it must not trust a pose kept before the change.
        for (Transform* t : part) ExpectWalked(t, c.what);
        for (Transform* t : more) ExpectWalked(t, c.what);
        ExpectWalked(holder, c.what);
        ExpectWalked(walker, c.what);
        // Read again, then placed once more: the kept poses are dropped again.
        place();
        for (Transform* t : more) ExpectWalked(t, c.what);
        ExpectWalked(part[1], c.what);
        ExpectWalked(part[0], c.what);
    }
}

TEST_F(Transforms, APointIsUndoneFromTheRootDownHoweverDeepTheTransform) {
    // Each level its own offset and a halving scale, so any other order of
    // the levels would show; every value is exact in a float. Deeper than
    // the walk keeps at hand, the levels above are undone first all the same.
    std::vector<Transform*> chain;
    for (int k = 0; k < 10; ++k) {
        auto* t = GameObject::Create("level", chain.empty() ? nullptr : chain.back())->transform();
        t->SetLocalPosition({static_cast<float>(k), static_cast<float>(-k), 0});
        t->SetLocalScale({2, 2, 1});
        chain.push_back(t);
    }
    struct Case {
        size_t depth;
        Vector3 expected;
    };
    const Case cases[] = {
        {1, {2048, -512, 0}},
        {8, {9.9921875f, 2.0078125f, 0}},
        {9, {0.99609375f, 5.00390625f, 0}},
        {10, {-4.001953125f, 7.001953125f, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 p = chain[c.depth - 1]->InverseTransformPoint({4096, -1024, 0});
        EXPECT_EQ(p.x, c.expected.x) << "depth " << c.depth;
        EXPECT_EQ(p.y, c.expected.y) << "depth " << c.depth;
        EXPECT_EQ(p.z, c.expected.z) << "depth " << c.depth;
    }
}
