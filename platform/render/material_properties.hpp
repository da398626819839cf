#pragma once
// Named shader inputs set on one renderer, apart from its shared material: vectors and floats by
// name. A front end hands them to its shaders; headless runs only keep them for tests to read.
// A name holds one value: setting a float where a vector was replaces it, and the other way round.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace platform {

class MaterialProperties {
  public:
    void SetVector(std::string_view name, glm::vec4 value);
    void SetFloat(std::string_view name, float value);
    // Empty when no value of that kind is set under the name.
    std::optional<glm::vec4> GetVector(std::string_view name) const;
    std::optional<float> GetFloat(std::string_view name) const;
    bool Has(std::string_view name) const;
    void Clear();
    std::size_t Count() const { return vectors_.size() + floats_.size(); }

    const std::map<std::string, glm::vec4, std::less<>>& Vectors() const { return vectors_; }
    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }

  private:
    std::map<std::string, glm::vec4, std::less<>> vectors_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace platform
