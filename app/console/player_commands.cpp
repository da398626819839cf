/*
 * Drives the first-person player from the console and words what came of it. Each command finds
 * its target object first, then takes the player through ActivePlayer, which throws ConsoleError
 * unless the player can act. Such unmet conditions throw, while an attempt that falls short only
 * prints a line. Goto alone runs frames here; the other commands act at once.
 */
#include "app/console/player_commands.hpp"

#include <string>

#include <fmt/format.h>

#include "app/app.hpp"
#include "app/console/arguments.hpp"
#include "app/console/command_context.hpp"
#include "app/console/console.hpp"
#include "app/console/console_error.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/use_action.hpp"
#include "platform/physics/physics_world.hpp"

namespace app {

namespace {

using Args = std::span<const std::string>;

// Seconds of the engine's realTime; the help text of `goto` spells out the same 60, so change both
// together.
constexpr double kDefaultWalkLimit = 60.0;

// Prefers the player found through the main camera and only then searches the engine's behaviours.
// Null when neither finds one; whether the player can act is left to ActivePlayer.
platform::FirstPersonPlayer* FindPlayer(const platform::Engine& engine) {
    if (auto* player = platform::FirstPersonPlayer::FindThroughMainCamera(engine))
        return player;
    return engine.FindBehaviour<platform::FirstPersonPlayer>(true);
}

// The player, able to act: found, alive and in the scene.
platform::FirstPersonPlayer& ActivePlayer(CommandContext& context) {
    platform::FirstPersonPlayer* player = FindPlayer(context.GetEngine());
    if (!player)
        throw ConsoleError("this scene has no first-person player");
    if (!player->Object().ActiveInHierarchy())
        throw ConsoleError("the player '" + player->Object().Path() + "' is inactive");
    if (player->IsDead())
        throw ConsoleError("the player is dead");
    return *player;
}

// Distance on the ground plane, with height dropped: from (3, 5, 0) to (0, 0, 4) it is the length
// of (3, -4), which is 5.
float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Orders the walk once, then runs single frames until it ends, the limit passes or the run is to
// quit. The goal is copied beforehand because a frame may destroy `target`; after the loop only
// that copy and the typed path are used.
void Goto(CommandContext& context, Args args) {
    context.RequireArgs(args, 1, 2);
    platform::SceneObject& target = context.FindObject(args[0]);
    // Like `wait`, one line walks at most a virtual day.
    const double limit = args.size() == 2 ? ParseSeconds(args[1], 86400.0) : kDefaultWalkLimit;
    platform::FirstPersonPlayer& player = ActivePlayer(context);
    // Held by the player's weak handle: the walk may destroy what it walks to.
    const platform::Ref<platform::FirstPersonPlayer> walker(player);
    const glm::vec3 goal = target.GetTransform().Position();

    player.WalkTo(goal);
    auto& engine = context.GetEngine();
    const double start = engine.GetTime().realTime;
    // The handle is tested first, since a frame may destroy the player. The epsilon lets a sum of
    // frame times that lands a hair under the limit count as reaching it.
    while (walker && walker->IsWalking() && !engine.QuitRequested() &&
           engine.GetTime().realTime - start + platform::kTimeEpsilon < limit)
        context.GetApp().RunFrames(1);

    if (!walker) {
        context.Out() << "goto: the player is gone\n";
        return;
    }
    const float left = FlatDistance(walker->GetTransform().Position(), goal);
    switch (walker->GetWalkState()) {
        case platform::WalkState::Arrived:
            return;
        case platform::WalkState::Blocked:
            context.Out() << fmt::format(
                "goto: the player stopped {:.2f} units short of '{}': something is in the way\n",
                left, args[0]);
            return;
        case platform::WalkState::Walking:
            // Withdraws the order, so that it does not carry on into frames run by later commands.
            // A quitting run gets no message.
            walker->StopWalking();
            if (!engine.QuitRequested())
                context.Out() << fmt::format(
                    "goto: the player did not reach '{}' within {} s ({:.2f} units left)\n",
                    args[0], limit, left);
            return;
        case platform::WalkState::Idle:
            context.Out() << fmt::format(
                "goto: the player stopped walking {:.2f} units short of '{}'\n", left, args[0]);
            return;
    }
}

void Teleport(CommandContext& context, Args args) {
    context.RequireArgs(args, 1);
    platform::SceneObject& target = context.FindObject(args[0]);
    ActivePlayer(context).Teleport(target.GetTransform().Position());
}

// Where to look to use `item`: the centre of its first collider, else its origin.
void Use(CommandContext& context, Args args) {
    context.RequireArgs(args, 1);
    platform::SceneObject& item = context.FindObject(args[0]);
    platform::FirstPersonPlayer& player = ActivePlayer(context);
    auto* action = player.Object().GetBehaviourInChildren<platform::UseAction>();
    if (!action)
        throw ConsoleError("the player has no use action");
    if (!context.GetEngine().GetSystem<platform::PhysicsWorld>())
        throw ConsoleError("this run has no physics to aim with");
    if (!item.ActiveInHierarchy()) {
        context.Out() << "use: '" << args[0] << "' is inactive; nothing to aim at\n";
        return;
    }

    const glm::vec3 aim = platform::UseAction::AimPoint(item);
    // The view must turn before Use, or the use ray would still follow the old one.
    player.LookAt(aim);
    const platform::UseResult result = action->Use();
    auto& out = context.Out();
    // A hit on a part below the item counts as the item. Use has already acted by now, so a hit
    // elsewhere may have used that other object, which the message then tells.
    const bool reached =
        result.hitObject && result.hitObject->GetTransform().IsChildOf(item.GetTransform());
    if (reached) {
        if (!result.Used())
            out << "use: nothing on '" << args[0] << "' or above it answers PickUpItem\n";
        return;
    }
    if (result.hitObject) {
        out << fmt::format("use: '{}' is behind '{}'{}\n", args[0], result.hitObject->Path(),
                           result.Used() ? ", which was used instead" : "");
        return;
    }
    // Nothing was hit, so the distance from the eye tells why: with a reach of 2, an aim point 3.5
    // away is out of reach, one 1.5 away is not.
    const float distance = glm::distance(player.ViewOrigin(), aim);
    if (distance > action->reachDistance)
        out << fmt::format("use: '{}' is out of reach ({:.2f} units away, reach {:.2f})\n", args[0],
                           distance, action->reachDistance);
    else
        out << "use: the use ray met nothing solid of '" << args[0] << "'\n";
}

// Silent without a player. It asks FindPlayer, not ActivePlayer, so a dead player is still
// reported.
void ReportPlayer(App& app, std::ostream& out) {
    const platform::FirstPersonPlayer* player = FindPlayer(app.GetEngine());
    if (!player)
        return;
    out << fmt::format("player: '{}' at {}, {} hit points, hunger {}{}\n", player->Object().Path(),
                       platform::ToText(player->GetTransform().Position()), player->HitPoints(),
                       player->HungerPoints(), player->IsDead() ? ", dead" : "");
}

}  // namespace

void AddPlayerCommands(Console& console) {
    console.Add("goto", "OBJECT_PATH [SECONDS]",
                "walk the player to that object, running frames until it arrives or SECONDS (60) "
                "pass",
                Goto);
    console.Add("teleport", "OBJECT_PATH", "put the player at that object's position at once",
                Teleport);
    console.Add("use", "OBJECT_PATH",
                "turn the player to face that item and use it; says why when it is not reached",
                Use);
    console.AddStateReporter(ReportPlayer);
}

}  // namespace app
