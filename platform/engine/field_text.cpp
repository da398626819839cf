#include "platform/engine/field_text.hpp"

#include <cmath>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

std::string FieldText(bool value) {
    return value ? "true" : "false";
}

std::string FieldText(const std::string& value) {
    // Quoted as the console's tokenizer reads a word, so a text can be typed back as it shows.
    std::string text = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    return text + "\"";
}

std::string FieldText(const glm::vec2& value) {
    return fmt::format("({}, {})", value.x, value.y);
}

std::string FieldText(const glm::vec3& value) {
    return fmt::format("({}, {}, {})", value.x, value.y, value.z);
}

std::string FieldText(const glm::vec4& value) {
    return fmt::format("({}, {}, {}, {})", value.x, value.y, value.z, value.w);
}

std::string FieldText(const glm::quat& value) {
    // Normalised in double: near a quarter turn about Y the angle is an arc sine close to 1, where
    // a float is off by hundredths of a degree.
    // Then to hundredths of a degree, so that a turn of 90 reads 90, not 89.99999.
    const glm::dvec3 degrees = glm::degrees(glm::eulerAngles(glm::normalize(glm::dquat(value))));
    glm::vec3 rounded;
    for (int i = 0; i < 3; ++i)
        rounded[i] = static_cast<float>(std::round(degrees[i] * 100.0) / 100.0 + 0.0);  // no "-0"
    return FieldText(rounded);
}

namespace detail {

std::string ReferenceText(const SceneObject* object) {
    return object ? object->Path() : "none";
}

std::string ReferenceText(const Behaviour* behaviour) {
    if (!behaviour)
        return "none";
    return behaviour->Object().Path() + " (" + behaviour->TypeName() + ")";
}

}  // namespace detail

}  // namespace platform
