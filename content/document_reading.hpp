#pragma once
// Reading the content documents: the document's object, and points, each a list of three
// numbers, [x, y, z].

#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace content {

// The object the document's text holds. Throws std::runtime_error "not valid JSON" or "not an
// object".
nlohmann::json DocumentObject(std::string_view text);

// The point `value` holds. Throws std::runtime_error "WHERE: not a point of three numbers".
glm::vec3 DocumentPoint(const nlohmann::json& value, const std::string& where);

}  // namespace content
