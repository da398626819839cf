#include "content/story_opening.hpp"

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "content/scene_parts.hpp"
#include "content/ui_parts.hpp"
#include "game/session/announcement.hpp"
#include "game/session/objective_text.hpp"
#include "game/session/on_collision_cut_scene_handle.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/packages/path_mover.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/shape.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"

namespace content {

namespace {

// The opening car comes down the left lane from the north and stops well before the line that
// counts the day's vehicles (z 14), out of the way of the queue's lanes.
constexpr glm::vec3 kOpeningCarStart{-1.5f, 0.0f, 60.0f};
constexpr glm::vec3 kOpeningCarStop{-1.5f, 0.0f, 21.0f};
constexpr glm::vec3 kOpeningVolume{-1.5f, 0.0f, 22.0f};
constexpr glm::vec3 kCarSize{1.9f, 1.5f, 4.2f};
// The loudspeaker stands at the roadside, a few steps from the officer's post.
constexpr glm::vec3 kLoudspeaker{-2.6f, 0.0f, 3.2f};
constexpr glm::vec3 kOfficeArrow{-4.2f, 0.2f, 0.6f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// The on-screen stick the officer walks with on a phone; shown once he has the controls.
platform::SceneObject& TouchControls(platform::Engine& engine) {
    auto& pad = MakeCanvas(engine, kTouchControls, 9);
    auto& stick = engine.CreateObject("MoveStick", &pad);
    stick.AddBehaviour<platform::Widget>().Place({0.0f, 0.0f}, {220.0f, 220.0f}, {260.0f, 260.0f});
    auto& image = stick.AddBehaviour<platform::Image>();
    image.sprite = "Stick";
    image.raycastTarget = false;
    MakeLabel(engine, stick, "Label", "MOVE", kCentre, {0.0f, 0.0f}, {260.0f, 80.0f}, 36);
    pad.SetActive(false);
    return pad;
}

}  // namespace

void PlaceOpeningCutScene(platform::Engine& engine) {
    auto& pad = TouchControls(engine);

    auto& scene = engine.CreateObject(kOpeningCutScene);
    auto& route = engine.CreateObject("Route", &scene);
    auto& stop = engine.CreateObject("Stop", &route);
    stop.GetTransform().SetPosition(kOpeningCarStop);

    auto& car = Visible(engine, "Car", scene, kOpeningCarStart, platform::ShapeKind::Box, kCarSize,
                        {0.55f, 0.1f, 0.12f, 1.0f});
    car.SetTag(game::OnCollisionCutSceneHandle::kCarTag);
    car.GetTransform().SetRotation(platform::LookRotation(kOpeningCarStop - kOpeningCarStart));
    auto& body = car.AddBehaviour<platform::RigidBody>();
    body.SetKinematic(true);
    car.AddBehaviour<platform::Collider>(
        platform::BoxShape{kCarSize, {0.0f, 0.5f * kCarSize.y, 0.0f}});
    auto& mover = car.AddBehaviour<platform::PathMover>();
    mover.speed = 9.0f;
    mover.waypoints.push_back(&stop);

    // The caption on a strip between the pause button and the coin label, and the skip control
    // at the bottom left, where the touch controls come once it is over: neither covers a control
    // of the HUD or of its panels, and the strip takes no taps.
    auto& canvas = MakeCanvas(engine, "Canvas", 6, &scene);
    auto& strip = engine.CreateObject("Strip", &canvas);
    strip.AddBehaviour<platform::Widget>().Place({0.5f, 1.0f}, {0.0f, -90.0f}, {1000.0f, 110.0f});
    auto& shade = strip.AddBehaviour<platform::Panel>();
    shade.color = platform::Color{0.0f, 0.0f, 0.0f, 0.85f};
    shade.raycastTarget = false;
    MakeLabel(engine, strip, "Caption",
              "Dawn at the border checkpoint. The first car of the shift comes up the road.",
              kCentre, {0.0f, 0.0f}, {980.0f, 100.0f}, 30);
    auto& skip = MakeButton(engine, canvas, "Skip", "SKIP (VIDEO)", {0.0f, 0.0f}, {220.0f, 100.0f},
                            {360.0f, 100.0f});

    auto& volume = engine.CreateObject("OpeningCutSceneVolume");
    volume.GetTransform().SetPosition(kOpeningVolume);
    volume.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(2.6f, 3.0f, 3.0f)}, true);
    auto& handler = volume.AddBehaviour<game::OnCollisionCutSceneHandle>();
    handler.CutsceneObject = &scene;
    handler.padCanvas = &pad;
    skip.onClick.AddSceneAction(handler, "skipCutScene");
}

void PlaceFirstAnnouncement(platform::Engine& engine, platform::SceneObject& day) {
    auto& story = engine.CreateObject("Story", &day);

    Visible(engine, "Pole", story, kLoudspeaker + glm::vec3(1.1f, 1.5f, 0.0f),
            platform::ShapeKind::Cylinder, {0.15f, 3.0f, 0.15f}, {0.3f, 0.3f, 0.32f, 1.0f});
    // The volume goes with the announcement (it is its Trigger): it plays once.
    auto& speaker = engine.CreateObject("Loudspeaker", &story);
    speaker.GetTransform().SetPosition(kLoudspeaker);
    speaker.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(2.0f, 3.0f, 2.0f)}, true);
    Visible(engine, "Marking", speaker, kLoudspeaker + glm::vec3(0.0f, 0.03f, 0.0f),
            platform::ShapeKind::Plane, {2.0f, 0.0f, 2.0f}, {1.0f, 0.55f, 0.1f, 0.8f});
    auto& voice = speaker.AddBehaviour<platform::AudioSource>();

    // The arrow to the office, and the briefing at the top left that comes with it: the
    // announcement over the day's objectives. The briefing goes after the last objective.
    auto& guidance = engine.CreateObject("OfficeGuidance", &story);
    Visible(engine, "Arrow", guidance, kOfficeArrow, platform::ShapeKind::Box, {0.5f, 0.1f, 2.0f},
            {1.0f, 0.55f, 0.1f, 1.0f});
    auto& objectives = MakeCanvas(engine, "Objectives", 5, &guidance);
    auto& frame = engine.CreateObject("Frame", &objectives);
    frame.AddBehaviour<platform::Widget>().Place({0.0f, 1.0f}, {440.0f, -255.0f}, {800.0f, 130.0f});
    auto& backing = frame.AddBehaviour<platform::Panel>();
    backing.color = platform::Color{0.05f, 0.1f, 0.2f, 0.6f};
    backing.raycastTarget = false;
    auto& text = MakeLabel(engine, frame, "Announcement",
                           "Attention, officer: the checkpoint is open. Report to the office.",
                           {0.5f, 1.0f}, {0.0f, -35.0f}, {780.0f, 60.0f}, 24);
    text.SetActive(false);
    auto& label =
        MakeLabel(engine, frame, "Text", "", {0.5f, 0.0f}, {0.0f, 35.0f}, {780.0f, 60.0f}, 28);
    label.SetActive(false);
    auto& list = frame.AddBehaviour<game::ObjectiveText>();
    list.objectiveText = label.GetBehaviour<platform::Text>();
    list.ObjectiveImage = &frame;
    list.objectiveTexts = {
        "Go to the office by the lever",
        "Pull the lever (F) to call a vehicle up",
        "Check the papers on the counter (E)",
        "Accept matching papers, turn the rest back",
        "After three vehicles, follow the arrow home",
    };
    guidance.SetActive(false);

    auto& first = speaker.AddBehaviour<game::announcement>();
    first.AnnouncementText = &text;
    first.audioSource = &voice;
    first.audioClip = "announcement_day1";
    first.Trigger = &speaker;
    first.ArrowOffice = &guidance;
}

}  // namespace content
