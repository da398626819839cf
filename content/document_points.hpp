#pragma once
// Points in the content documents: a point is a list of three numbers, [x, y, z].

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace content {

// The point `value` holds. Throws std::runtime_error "WHERE: not a point of three numbers".
glm::vec3 DocumentPoint(const nlohmann::json& value, const std::string& where);

}  // namespace content
