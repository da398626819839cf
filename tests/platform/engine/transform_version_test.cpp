// Transform versions: what moves them and what does not, which the physics world relies on to
// tell what moved.

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.hpp"

namespace {

using platform::Transform;

class TransformVersion : public testing_support::EngineFixture {};

// Each row says whether its write should move the version of t. A write that leaves the value as
// it was must not, or everything keyed on the version would be worked out again for nothing.
TEST_F(TransformVersion, WritesThatChangeAValueMoveItAndOthersDoNot) {
    auto& parent = engine.CreateObject("Parent").GetTransform();
    auto& other = engine.CreateObject("Other").GetTransform();
    auto& t = engine.CreateObject("Box").GetTransform();
    t.SetLocalPosition({1.0f, 2.0f, 3.0f});
    struct Row {
        std::string what;
        std::function<void()> write;
        bool moves;
    };
    // The rows run in order on the same transform, so "the same" always refers to what an earlier
    // row left behind.
    const std::vector<Row> rows = {
        {"the same position again",
         [&] {
             t.SetLocalPosition({1.0f, 2.0f, 3.0f});
         },
         false},
        {"another position",
         [&] {
             t.SetLocalPosition({1.0f, 2.0f, 4.0f});
         },
         true},
        {"zero written as minus zero",
         [&] {
             t.SetLocalPosition({1.0f, 2.0f, 4.0f});
             t.SetLocalPosition({-0.0f, 2.0f, 4.0f});
         },
         true},
        {"a rotation", [&] { t.SetLocalRotation(glm::quat(0.0f, 0.0f, 1.0f, 0.0f)); }, true},
        {"the same rotation", [&] { t.SetLocalRotation(glm::quat(0.0f, 0.0f, 1.0f, 0.0f)); },
         false},
        {"a scale", [&] { t.SetLocalScale(glm::vec3(2.0f)); }, true},
        {"a world position",
         [&] {
             t.SetPosition({5.0f, 0.0f, 0.0f});
         },
         true},
        {"a parent", [&] { t.SetParent(&parent); }, true},
        {"the same parent", [&] { t.SetParent(&parent); }, false},
        {"a write to another transform",
         [&] {
             // At this point t hangs under Parent and has no tie to Other, so its version must
             // hold still.
             other.SetLocalPosition({9.0f, 9.0f, 9.0f});
         },
         false},
        // NaN never equals itself, but the same bits are the same value.
        {"not a number, twice",
         [&] {
             t.SetLocalPosition(glm::vec3(std::nanf("")));
             const auto after = t.Version();
             t.SetLocalPosition(glm::vec3(std::nanf("")));
             // The row as a whole moves because of its first write. This inner check is what shows
             // that the second one does not.
             EXPECT_EQ(t.Version(), after);
         },
         true},
    };
    for (const Row& row : rows) {
        const auto before = t.Version();
        row.write();
        EXPECT_EQ(t.Version() != before, row.moves) << row.what;
    }
}

// Both transforms go through the same steps and still differ, so a version noted for one can never
// be mistaken for the other's, as could happen if each counted up from the same start.
TEST_F(TransformVersion, NoTwoTransformsShareOne) {
    auto& a = engine.CreateObject("A").GetTransform();
    auto& b = engine.CreateObject("B").GetTransform();
    EXPECT_NE(a.Version(), b.Version());
    a.SetLocalPosition({1.0f, 0.0f, 0.0f});
    b.SetLocalPosition({1.0f, 0.0f, 0.0f});
    EXPECT_NE(a.Version(), b.Version());
}

// The tree version of a root moves with every write anywhere under it, and the world values a
// transform keeps are worked out again after any of them: a child's world values equal those of a
// twin hierarchy built afresh with the same local values, bit for bit.
class TransformTree : public testing_support::EngineFixture {
  protected:
    // Root > Middle > Leaf, each a little off the origin, turned and scaled.
    struct Chain {
        // The engine that built the chain owns the transforms, so these pointers last only as long
        // as it does.
        Transform* root;
        Transform* middle;
        Transform* leaf;
    };
    static Chain Build(platform::Engine& in) {
        auto& root = in.CreateObject("Root").GetTransform();
        auto& middle = in.CreateObject("Middle", &root.Object()).GetTransform();
        auto& leaf = in.CreateObject("Leaf", &middle.Object()).GetTransform();
        root.SetLocalPosition({1.0f, 2.0f, 3.0f});
        root.SetLocalRotation(glm::angleAxis(0.3f, glm::normalize(glm::vec3(1.0f, 2.0f, 0.5f))));
        middle.SetLocalPosition({-0.5f, 0.25f, 4.0f});
        // Uneven scale above a turned leaf skews the leaf's world matrix, so the comparison covers
        // more than plain moves and turns.
        middle.SetLocalScale({2.0f, 1.0f, 0.5f});
        leaf.SetLocalPosition({0.1f, -3.0f, 0.7f});
        leaf.SetLocalRotation(glm::angleAxis(1.1f, glm::vec3(0.0f, 1.0f, 0.0f)));
        return {&root, &middle, &leaf};
    }
    template <class T>
    static bool Same(const T& a, const T& b) {
        // Compares bits and not values: 0.0 and -0.0 count as different, and a NaN equals another
        // with the same bits. A result that is merely close fails.
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    // The leaf's world values against a twin's, made now from the same local values.
    static void ExpectWorldAsBuiltAfresh(const Transform& leaf, const std::string& what) {
        // A separate engine, so nothing kept in the one under test can reach the twin's values.
        platform::Engine fresh;
        std::vector<const Transform*> chain;
        // Walks up from the leaf and puts each parent in front, so the chain ends up with the root
        // first, the order in which the twins have to be made.
        for (const Transform* t = &leaf; t; t = t->Parent())
            chain.insert(chain.begin(), t);
        // Null for the first twin, which makes it a root; after that, each twin is the parent of
        // the next.
        platform::SceneObject* parent = nullptr;
        Transform* twin = nullptr;
        for (const Transform* t : chain) {
            parent = &fresh.CreateObject("Twin", parent);
            twin = &parent->GetTransform();
            twin->SetLocalPosition(t->LocalPosition());
            twin->SetLocalRotation(t->LocalRotation());
            twin->SetLocalScale(t->LocalScale());
        }
        // After the loop, twin is the copy of the leaf, the last in the chain.
        EXPECT_TRUE(Same(leaf.Position(), twin->Position())) << what;
        EXPECT_TRUE(Same(leaf.Rotation(), twin->Rotation())) << what;
        EXPECT_TRUE(Same(leaf.LossyScale(), twin->LossyScale())) << what;
        EXPECT_TRUE(Same(leaf.LocalToWorld(), twin->LocalToWorld())) << what;
    }
};

TEST_F(TransformTree, EveryWriteUnderARootMovesItsTreeVersionAndTheWorldValuesFollow) {
    const Chain c = Build(engine);
    // A second hierarchy, unrelated at first. Later rows move the middle under it, after which a
    // write to it has to count.
    auto& elsewhere = engine.CreateObject("Elsewhere").GetTransform();
    elsewhere.SetLocalPosition({7.0f, 0.0f, -2.0f});
    struct Row {
        std::string what;
        std::function<void()> write;
        bool moves;  // the leaf's tree version
    };
    // The rows build on one another: the two writes to the other hierarchy expect opposite results
    // because the middle is moved under it between them. A row put elsewhere may need a different
    // expectation.
    const std::vector<Row> rows = {
        {"the root's position",
         [&] {
             c.root->SetLocalPosition({0.0f, 5.0f, 0.0f});
         },
         true},
        {"the root's rotation",
         [&] { c.root->SetLocalRotation(glm::angleAxis(2.0f, glm::vec3(0.0f, 0.0f, 1.0f))); },
         true},
        {"the root's scale",
         [&] {
             c.root->SetLocalScale({3.0f, 3.0f, 1.0f});
         },
         true},
        {"the middle's position",
         [&] {
             c.middle->SetLocalPosition({1.0f, 1.0f, 1.0f});
         },
         true},
        {"the middle's rotation",
         [&] { c.middle->SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(1.0f, 0.0f, 0.0f))); },
         true},
        {"the middle's scale",
         [&] {
             c.middle->SetLocalScale({0.5f, 0.5f, 2.0f});
         },
         true},
        {"the leaf's own position",
         [&] {
             c.leaf->SetLocalPosition({0.0f, 0.0f, 9.0f});
         },
         true},
        {"the same value again",
         [&] {
             // Repeats the scale that "the middle's scale" has already set, so neither the version
             // nor the world values may change.
             c.middle->SetLocalScale({0.5f, 0.5f, 2.0f});
         },
         false},
        {"a transform in another hierarchy",
         [&] {
             elsewhere.SetLocalPosition({8.0f, 0.0f, -2.0f});
         },
         false},
        {"the middle moved under another root, keeping its world pose",
         [&] { c.middle->SetParent(&elsewhere); }, true},
        {"a write to that new root",
         [&] {
             elsewhere.SetLocalPosition({0.0f, -4.0f, 1.0f});
         },
         true},
        {"the middle made a root, keeping its local values",
         [&] { c.middle->SetParent(nullptr, false); }, true},
        {"the middle under the first root again, keeping its local values",
         [&] { c.middle->SetParent(c.root, false); }, true},
    };
    for (const Row& row : rows) {
        // Worked out (and kept) before the write.
        (void)c.leaf->Position();
        (void)c.leaf->Rotation();
        (void)c.leaf->LossyScale();
        (void)c.leaf->LocalToWorld();
        // Noted along with the version because re-parenting can put the leaf under another root,
        // and the tree version then read belongs to that root. A change of either counts as moved.
        const Transform* rootBefore = &c.leaf->RootTransform();
        const auto before = c.leaf->TreeVersion();
        row.write();
        const bool moved =
            &c.leaf->RootTransform() != rootBefore || c.leaf->TreeVersion() != before;
        EXPECT_EQ(moved, row.moves) << row.what;
        // Runs for the rows that must not move the version as well, where the kept values have to
        // be still right.
        ExpectWorldAsBuiltAfresh(*c.leaf, row.what);
    }
}

}  // namespace
