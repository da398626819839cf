/*
 * Builds a whole scene in one constructor and keeps pointers to its parts for a test to watch.
 * Systems come first, then the player and the plain objects, and the book last, because its fields
 * point at those objects. A test can then drive the input and look at which objects are active,
 * with the close button calling back into the book.
 */
#pragma once
// A small world for the guide book: the officer (the first-person player, named "Officer") facing
// the book on a desk, the groups the book hides and shows, the book view with its close control
// bound to the book, a voice on a speaker, and the announcement and sequence of the closing.

#include <string>
#include <vector>

#include "game/inspection/pickup_diary.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/player_rig.hpp"
#include "platform/packages/use_action.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/button.hpp"

namespace inspection_test {

struct BookWorldOptions {
    bool removeOnUse = false;
    std::string playerName = "Officer";
};

// Holds plain pointers and references into the engine, which must outlive this object. A pointer
// to an object destroyed during a test is not reset.
class BookWorld {
  public:
    // The engine is passed twice to Install: once to be searched, once as the constructor argument
    // of a system that has to be added.
    explicit BookWorld(platform::Engine& engine, BookWorldOptions options = {})
        : input(Install<platform::Input>(engine, engine)),
          physics(Install<platform::PhysicsWorld>(engine, engine)) {
        if (!engine.GetSystem<platform::AudioSystem>())
            engine.AddSystem<platform::AudioSystem>();
        // Lives until the constructor returns, so the objects below are created and wired while
        // the batch is held.
        auto batch = engine.BeginBatch();
        platform::PlayerRigDefinition rig;
        rig.name = options.playerName;
        player = platform::MakePlayerRig(engine, rig);

        env = &engine.CreateObject("Env");
        vehicles = &engine.CreateObject("Vehicles");
        pad = &engine.CreateObject("Pad");
        view = &engine.CreateObject("BookView");
        view->SetActive(false);
        close = &view->AddBehaviour<platform::Button>();
        lever = &engine.CreateObject("HandleTrigger");
        arrow = &engine.CreateObject("ArrowHandle");
        arrow->SetActive(false);
        speaker = &engine.CreateObject("Speaker").AddBehaviour<platform::AudioSource>();
        announcement = &engine.CreateObject("Announcement");
        // Starts inactive, like the view, the arrow and the sequence, so that a test can tell when
        // it is switched on.
        announcement->SetActive(false);
        sequence = &engine.CreateObject("Sequence");
        sequence->SetActive(false);

        auto& desk = engine.CreateObject("GuideBook");
        desk.GetTransform().SetPosition({0.0f, 1.6f, 1.2f});
        desk.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.4f)});
        book = &desk.AddBehaviour<game::PickupDiary>();
        book->removeOnUse = options.removeOnUse;
        book->DiaryObj = view;
        book->VehiclesToCheck = vehicles;
        book->Env = env;
        book->padCanvas = pad;
        book->HandleTrigger = lever;
        book->ArrowHandle = arrow;
        book->audioSource = speaker;
        book->letsStartAudio = "lets_start";
        book->announcementDiaryClose = announcement;
        book->afterDiaryCutScene = sequence;
        book->pickupSound = "book_open";
        // The handler is bound by a string, so the compiler does not notice here if its name in
        // the book changes.
        close->onClick.AddSceneAction(*book, "OnCloseBtn");
    }

    platform::SceneObject& PlayerObject() const { return *player.player; }

    // Returns the system the engine already has and ignores args, so a fixture that added one
    // earlier shares it with this world; otherwise adds a new one. The args are lvalue references,
    // so the engine is handed on without a copy.
    template <class T, class... Args>
    static T& Install(platform::Engine& engine, Args&... args) {
        if (auto* existing = engine.GetSystem<T>())
            return *existing;
        return engine.AddSystem<T>(args...);
    }

    platform::Input& input;
    platform::PhysicsWorld& physics;
    platform::PlayerRig player;
    platform::SceneObject* env = nullptr;
    platform::SceneObject* vehicles = nullptr;
    platform::SceneObject* pad = nullptr;
    platform::SceneObject* view = nullptr;
    platform::Button* close = nullptr;
    platform::SceneObject* lever = nullptr;
    platform::SceneObject* arrow = nullptr;
    platform::AudioSource* speaker = nullptr;
    platform::SceneObject* announcement = nullptr;
    platform::SceneObject* sequence = nullptr;
    game::PickupDiary* book = nullptr;
};

}  // namespace inspection_test
