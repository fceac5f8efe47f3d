/*
 * Pins down when the engine calls a component's hooks, by having Recorder components append tagged
 * entries to one shared list and comparing that list after chosen frames. Building a scene wakes
 * and enables its active objects, and each Step runs a frame, in which Start, Update, destruction
 * and scene switches take place. The order of entries is the evidence, so tests clear the list
 * before the stretch they look at. Later tests cover loading with progress, lookup by path or
 * name, and templates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Template.h"
#include "engine/task/Behaviour.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// One list for all recorders, so that it shows the order between objects as well as within one. It
// outlives each test, hence the clear in SetUp.
std::vector<std::string> calls;

class Recorder : public Behaviour {
public:
    std::string Tag;
    Ref<GameObject> Other;  // set by the scene before Awake runs
    explicit Recorder(std::string tag = "r") : Tag(std::move(tag)) {}

protected:
    // Adds +ref when Other is already set, which shows that Awake ran after the scene function
    // assigned it and not inside AddComponent.
    void Awake() override { calls.push_back(Tag + ".Awake" + (Other ? "+ref" : "")); }
    void OnEnable() override { calls.push_back(Tag + ".OnEnable"); }
    void Start() override { calls.push_back(Tag + ".Start"); }
    void Update() override { calls.push_back(Tag + ".Update"); }
    void OnDisable() override { calls.push_back(Tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(Tag + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    engine::testing::Harness h;
};

TEST_F(LifecycleTest, HooksRunInOrderAndReferencesAreSetBeforeAwake) {
    h.Build("s", [](Scene&) {
        auto& a = GameObject::Create("A");
        auto& b = GameObject::Create("B");
        a.AddComponent<Recorder>("a").Other = &b;
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake+ref", "a.OnEnable"}));
    h.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake+ref", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));

    calls.clear();
    auto* a = h.Find("A");
    a->SetActive(false);
    h.Step();
    // Switching on again brings OnEnable and Update but no second Awake or Start.
    a->SetActive(true);
    h.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.Update"}));

    calls.clear();
    Ref<GameObject> ref = a;
    // The object lives through the coming frame and still gets its Update; OnDisable and OnDestroy
    // follow after that, and then the Ref turns empty.
    GameObject::Destroy(*a);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    h.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForAwakeUntilActivated) {
    h.Build("s", [](Scene&) {
        auto& a = GameObject::Create("A");
        // Turned off before the component is added, so that Awake has no active moment to run in.
        // The later activation brings the whole row of hooks, from Awake to Update, by the end of
        // one Step.
        a.SetActive(false);
        a.AddComponent<Recorder>("a");
    });
    h.Step();
    EXPECT_TRUE(calls.empty());
    h.Find("A/")->SetActive(true);  // a trailing "/" names the root itself
    h.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentsActiveFlag) {
    h.Build("s", [](Scene&) {
        auto& parent = GameObject::Create("P");
        auto& child = GameObject::Create("C", &parent);
        child.AddComponent<Recorder>("c");
    });
    h.Step();
    calls.clear();
    h.Find("P")->SetActive(false);
    EXPECT_FALSE(h.Find("P/C")->ActiveInHierarchy());
    EXPECT_TRUE(h.Find("P/C")->ActiveSelf());
    h.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, SceneLoadDestroysTheOldSceneButKeepsPersistentObjects) {
    SceneManager::Register("second", [](Scene&) { GameObject::Create("Fresh").AddComponent<Recorder>("f"); });
    h.Build("first", [](Scene&) {
        GameObject::Create("Old").AddComponent<Recorder>("o");
        auto& kept = GameObject::Create("Kept");
        kept.AddComponent<Recorder>("k");
        GameObject::DontDestroyOnLoad(kept);
    });
    h.Step();
    calls.clear();
    SceneManager::Load("second");
    EXPECT_EQ(SceneManager::ActiveName(), "first") << "the switch waits for the frame boundary";
    h.Step();
    EXPECT_EQ(SceneManager::ActiveName(), "second");
    EXPECT_EQ(h.Find("Old"), nullptr);
    EXPECT_NE(h.Find("Kept"), nullptr);
    EXPECT_NE(h.Find("Fresh"), nullptr);
    // The old scene gets its last Update, then is torn down before the new one wakes, all in one
    // Step. f has no Start yet, as that waits for its first frame, and the switch itself brings k
    // no hooks.
    EXPECT_EQ(calls, (std::vector<std::string>{"o.Update", "k.Update", "o.OnDisable", "o.OnDestroy", "f.Awake", "f.OnEnable"}));
}

TEST_F(LifecycleTest, AsyncLoadReportsProgressUpToOne) {
    // Atomic so that the count holds whichever threads run the jobs. The jobs refer to this local,
    // so the load has to end before the test returns.
    std::atomic<int> preloaded{0};
    SceneManager::Register("big", SceneDefinition{[](Scene&) { GameObject::Create("Big"); },
                                                  [&preloaded] {
                                                      std::vector<std::function<void()>> jobs;
                                                      for (int i = 0; i < 4; ++i) jobs.push_back([&preloaded] { ++preloaded; });
                                                      return jobs;
                                                  }});
    h.Build("small", [](Scene&) {});
    auto op = SceneManager::LoadAsync("big");
    std::vector<float> seen;
    ASSERT_TRUE(h.StepUntil([&] {
        seen.push_back(op->Progress);
        return op->IsDone;
    }));
    EXPECT_EQ(preloaded.load(), 4);
    EXPECT_EQ(op->Progress, 1.0f);
    EXPECT_EQ(SceneManager::ActiveName(), "big");
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "progress never goes back";
}

TEST_F(LifecycleTest, FindByPathAndByName) {
    h.Build("s", [](Scene&) {
        auto& ui = GameObject::Create("UI");
        auto& hidden = GameObject::Create("Panel", &ui);
        hidden.SetActive(false);
        GameObject::Create("OK", &hidden);
        auto& shown = GameObject::Create("Panel", &ui);
        GameObject::Create("OK", &shown);
    });
    // The path walks through the hidden first Panel, since a path ignores the active flags; the
    // bare name skips the OK under it, because an inactive parent makes it inactive as well.
    EXPECT_EQ(h.Find("UI/Panel/OK")->Parent(), h.Find("UI")->Children()[0].get()) << "a path takes the first match";
    EXPECT_EQ(h.Find("OK")->Parent(), h.Find("UI")->Children()[1].get()) << "a name takes the first active object";
    EXPECT_EQ(h.Find("UI/Nope"), nullptr);
    EXPECT_EQ(h.Find("Nope"), nullptr);
}

}  // namespace

namespace {

class Card : public Behaviour {
public:
    Ref<GameObject> Title;
    bool TitleSeenInAwake = false;

protected:
    void Awake() override { TitleSeenInAwake = static_cast<bool>(Title); }
};

}  // namespace

TEST_F(LifecycleTest, ATemplateIsCopiedUnderAParentWithANewNameAndItsReferencesSetBeforeAwake) {
    const Template card("ItemCard", [](GameObject& parent) -> GameObject& {
        auto& root = GameObject::Create("ItemCard", &parent);
        auto& title = GameObject::Create("Title", &root);
        // Title is assigned after AddComponent returns, so TitleSeenInAwake comes out true only if
        // Instantiate holds Awake back until this function is done.
        root.AddComponent<Card>().Title = &title;
        return root;
    });
    GameObject* list = nullptr;
    h.Build("s", [&](Scene&) { list = &GameObject::Create("List"); });
    auto& first = card.Instantiate(*list, "Exercise 1");
    auto& second = card.Instantiate(*list);
    EXPECT_EQ(first.Path(), "List/Exercise 1");
    EXPECT_EQ(second.Name(), "ItemCard");
    ASSERT_NE(h.Find("List/Exercise 1/Title"), nullptr);
    EXPECT_TRUE(first.GetComponent<Card>()->TitleSeenInAwake);
    EXPECT_NE(first.GetComponent<Card>()->Title.Get(), second.GetComponent<Card>()->Title.Get()) << "each copy is its own tree";
}
