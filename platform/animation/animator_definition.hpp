#pragma once
// What an animation controller is made of: parameters, states with their clips, transitions and
// clip events. Fill a definition (every field has a default), pass it to Animator::Setup; the
// animator copies what it needs and does not keep the definition. These plain records travel
// together, so they share this header.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

enum class AnimatorParameterType { Bool, Trigger, Int, Float };

std::string_view ParameterTypeName(AnimatorParameterType type);  // "bool", "trigger", ...

struct AnimatorParameterDefinition {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    // The starting value; bools and triggers read it as true when it is not 0, ints round it.
    double defaultValue = 0.0;

    static AnimatorParameterDefinition Bool(std::string name, bool value = false) {
        return {std::move(name), AnimatorParameterType::Bool, value ? 1.0 : 0.0};
    }
    static AnimatorParameterDefinition Trigger(std::string name) {
        return {std::move(name), AnimatorParameterType::Trigger, 0.0};
    }
    static AnimatorParameterDefinition Int(std::string name, int value = 0) {
        return {std::move(name), AnimatorParameterType::Int, static_cast<double>(value)};
    }
    static AnimatorParameterDefinition Float(std::string name, float value = 0.0f) {
        return {std::move(name), AnimatorParameterType::Float, static_cast<double>(value)};
    }
};

// If: a bool is true or a trigger is set. IfNot: a bool is false. The comparisons hold ints and
// floats against `threshold`.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    double threshold = 0.0;

    static AnimatorCondition IsTrue(std::string parameter) {
        return {std::move(parameter), AnimatorConditionMode::If, 0.0};
    }
    static AnimatorCondition IsFalse(std::string parameter) {
        return {std::move(parameter), AnimatorConditionMode::IfNot, 0.0};
    }
    static AnimatorCondition Triggered(std::string parameter) {
        return IsTrue(std::move(parameter));
    }
    static AnimatorCondition Greater(std::string parameter, double threshold) {
        return {std::move(parameter), AnimatorConditionMode::Greater, threshold};
    }
    static AnimatorCondition Less(std::string parameter, double threshold) {
        return {std::move(parameter), AnimatorConditionMode::Less, threshold};
    }
    static AnimatorCondition Equals(std::string parameter, double threshold) {
        return {std::move(parameter), AnimatorConditionMode::Equals, threshold};
    }
    static AnimatorCondition NotEqual(std::string parameter, double threshold) {
        return {std::move(parameter), AnimatorConditionMode::NotEqual, threshold};
    }
};

// Calls the operation registered under `operation` on the behaviours of the animator's scene
// object when the clip passes `time`.
struct AnimationEventDefinition {
    double time = 0.0;        // seconds into the clip, or a fraction of its length if `normalized`
    bool normalized = false;  // `time` 1 is the clip's end
    std::string operation;
    std::vector<std::string> args;
};

struct PositionKey {
    double time = 0.0;  // seconds into the clip
    glm::vec3 value{0.0f};
};

struct RotationKey {
    double time = 0.0;  // seconds into the clip
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

// Local position and rotation keys for one transform, interpolated linearly (rotations take the
// short way). Before the first key the first one holds, after the last the last one.
struct AnimationTrackDefinition {
    std::string target;  // a path below the animator's object ("Arm/Handle"); empty: the object
    std::vector<PositionKey> position;
    std::vector<RotationKey> rotation;
};

struct AnimatorStateDefinition {
    std::string name;
    double length = 1.0;  // seconds of the clip at speed 1
    bool loop = false;
    double speed = 1.0;  // multiplies the animator's speed; 0 holds the clip still
    std::vector<AnimationEventDefinition> events;
    std::vector<AnimationTrackDefinition> tracks;
};

// Names a transition's source as any state (checked before the current state's own transitions).
inline constexpr char kAnyState[] = "*";

struct AnimatorTransitionDefinition {
    std::string from;  // a state's name or kAnyState
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold; triggers among them are consumed
    bool hasExitTime = false;
    double exitTime = 1.0;  // normalized: 1 is the end of the first pass through the clip
    // Only for kAnyState: may also leave the current state for itself (restarting its clip).
    bool canTransitionToSelf = false;
};

struct AnimatorDefinition {
    std::vector<AnimatorParameterDefinition> parameters;
    std::vector<AnimatorStateDefinition> states;
    std::vector<AnimatorTransitionDefinition> transitions;
    std::string defaultState;  // empty: the first state
};

}  // namespace platform
