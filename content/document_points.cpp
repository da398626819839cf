/*
 * Turns a JSON array into a glm vector, checking its shape before reading any element.
 */
#include "content/document_points.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace content {

glm::vec3 DocumentPoint(const nlohmann::json& value, const std::string& where) {
    // An object with three members also has size 3, hence the is_array test.
    if (!value.is_array() || value.size() != 3)
        throw std::runtime_error(where + ": not a point of three numbers");
    glm::vec3 point;
    for (int i = 0; i < 3; ++i) {
        if (!value[i].is_number())
            throw std::runtime_error(where + ": not a point of three numbers");
        point[i] = value[i].get<float>();
    }
    return point;
}

}  // namespace content
