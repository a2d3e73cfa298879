#pragma once
// A typed attribute value: a text, a sprite or a scene-object template.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "framework/util/SpriteRef.h"
#include "framework/values/StatValue.h"
#include "framework/util/TemplateRef.h"
#include <optional>

#include "platform/JsonTypes.h"

namespace gatehold {

enum class AttributeType : int32_t { String = 0, Sprite = 1, SceneObject = 2 };

const char* ToString(AttributeType type);

class AttributeValue {
public:
    AttributeType type = AttributeType::String;
    std::string text;
    SpriteRef sprite;
    TemplateRef template_;

    AttributeValue() = default;
    explicit AttributeValue(AttributeType valueType) : type(valueType) {}

    // Each stores its value only when it is of the value's kind; otherwise it throws
    // InvalidCastError and the value is unchanged (an attribute never changes kind).
    void SetValue(const TemplateRef& value);
    void SetValue(const SpriteRef& value);
    void SetValue(const std::string& value);

    AttributeType Type() const { return type; }
    // Each returns its field whatever the kind.
    const std::string& AsString() const { return text; }
    const SpriteRef& AsSprite() const { return sprite; }
    const TemplateRef& AsTemplate() const { return template_; }

    bool operator==(const AttributeValue&) const = default;

    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("text", text);
        // No picture or template is written as null, the form save files have always had.
        std::optional<std::string> spritePath, templatePath;
        if (!sprite.path.empty()) spritePath = sprite.path;
        if (!template_.path.empty()) templatePath = template_.path;
        v("sprite", spritePath);
        v("template", templatePath);
        sprite.path = spritePath.value_or("");
        template_.path = templatePath.value_or("");
    }
};

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::AttributeType> {
    static constexpr bool kNamed = true;
    static constexpr std::array<std::pair<gatehold::AttributeType, const char*>, 3> kValues{
        {{gatehold::AttributeType::String, "String"},
         {gatehold::AttributeType::Sprite, "Sprite"},
         {gatehold::AttributeType::SceneObject, "SceneObject"}}};
};
}  // namespace gatehold::platform
