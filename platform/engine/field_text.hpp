#pragma once
// How a behaviour's public field reads as text for people (the console's `show`): numbers in their
// shortest exact form, flags as true or false, texts in double quotes as the console would take
// them, enumerations as their number, vectors as (x, y, z), references as the path of the object
// they name (a behaviour's followed by its type in brackets), lists in square brackets.
//
// A type of a library above the engine gets its own `FieldText` overload in its own namespace,
// next to the type: the calls below are unqualified, so they find it there.

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/ref.hpp"

namespace platform {

class Behaviour;
class SceneObject;

std::string FieldText(bool value);
std::string FieldText(const std::string& value);
std::string FieldText(const glm::vec2& value);
std::string FieldText(const glm::vec3& value);
std::string FieldText(const glm::vec4& value);
// As Euler angles in degrees, about X, Y and Z.
std::string FieldText(const glm::quat& value);

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) std::string FieldText(T value) {
    return fmt::format("{}", value);
}
template <std::floating_point T>
std::string FieldText(T value) {
    return fmt::format("{}", value);
}
template <class E>
requires std::is_enum_v<E> std::string FieldText(E value) {
    return fmt::format("{}", static_cast<std::underlying_type_t<E>>(value));
}

template <class T>
std::string FieldText(const Ref<T>& value);
template <class T>
std::string FieldText(const std::vector<T>& values);
// "none" when empty.
template <class T>
std::string FieldText(const std::optional<T>& value);

namespace detail {
// "none" for a missing target.
std::string ReferenceText(const SceneObject* object);
std::string ReferenceText(const Behaviour* behaviour);
}  // namespace detail

template <class T>
std::string FieldText(const Ref<T>& value) {
    return detail::ReferenceText(value.Get());
}

template <class T>
std::string FieldText(const std::vector<T>& values) {
    std::string text = "[";
    for (const auto& value : values) {
        if (text.size() > 1)
            text += ", ";
        text += FieldText(value);
    }
    return text + "]";
}

template <class T>
std::string FieldText(const std::optional<T>& value) {
    return value ? FieldText(*value) : "none";
}

}  // namespace platform
