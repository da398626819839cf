#pragma once
// Templates (named factories of scene objects) and documents (named JSON texts) loaded by name.
// A missing name is a logged error and an empty result, never a crash.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class SceneObject;

using TemplateFactory = std::function<SceneObject&(Engine&)>;

class Resources {
  public:
    void AddTemplate(std::string name, TemplateFactory factory);
    void AddDocument(std::string name, std::string text);

    bool HasTemplate(std::string_view name) const;
    bool HasDocument(std::string_view name) const;
    const TemplateFactory* FindTemplate(std::string_view name) const;
    const std::string* FindDocument(std::string_view name) const;
    // Names of documents under `folder` ("Cross Promotions/Cards/" lists the cards).
    std::vector<std::string> DocumentsUnder(std::string_view folder) const;

  private:
    std::map<std::string, TemplateFactory, std::less<>> templates_;
    std::map<std::string, std::string, std::less<>> documents_;
};

}  // namespace platform
