/*
 * Turns document text into a JSON object and JSON arrays into points, reporting bad input by
 * exception.
 */
#include "content/document_reading.hpp"

#include <stdexcept>

namespace content {

nlohmann::json DocumentObject(std::string_view text) {
    // The false turns parse exceptions off: bad syntax yields a discarded value instead.
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
        throw std::runtime_error("not valid JSON");
    if (!document.is_object())
        throw std::runtime_error("not an object");
    return document;
}

glm::vec3 DocumentPoint(const nlohmann::json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 3)
        throw std::runtime_error(where + ": not a point of three numbers");
    glm::vec3 point;
    for (int i = 0; i < 3; ++i) {
        // Integers count as numbers too, so [1, 2.5, 3] passes.
        if (!value[i].is_number())
            throw std::runtime_error(where + ": not a point of three numbers");
        point[i] = value[i].get<float>();
    }
    return point;
}

}  // namespace content
