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
    // Hundredths of a degree: a turn of 90 degrees reads 90, not 89.99999.
    glm::vec3 degrees = glm::degrees(glm::eulerAngles(value));
    for (int i = 0; i < 3; ++i)
        degrees[i] = std::round(degrees[i] * 100.0f) / 100.0f + 0.0f;  // + 0: no "-0"
    return FieldText(degrees);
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
