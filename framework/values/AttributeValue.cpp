/*
 * Guards writes to a typed attribute: the overload chosen by the argument's C++ type must match
 * the kind already held, or the call throws before it touches a field.
 */
#include "framework/values/AttributeValue.h"

namespace gatehold {
namespace {

[[noreturn]] void ThrowCast(const char* target, AttributeType held) {
    throw InvalidCastError(std::string("Cannot cast this AttributeValue instance into ") + target +
                           ", because it contains a " + ToString(held) + " value.");
}

}  // namespace

const char* ToString(AttributeType type) {
    // A kind outside the table, say 3, ends at the fallback text, so the cast error can still be
    // worded.
    for (const auto& [value, text] : platform::EnumNames<AttributeType>::kValues)
        if (value == type) return text;
    return "Unknown";
}

void AttributeValue::SetValue(const TemplateRef& value) {
    if (type != AttributeType::SceneObject) ThrowCast("a SceneObject", type);
    template_ = value;
}

void AttributeValue::SetValue(const SpriteRef& value) {
    if (type != AttributeType::Sprite) ThrowCast("a Sprite", type);
    sprite = value;
}

void AttributeValue::SetValue(const std::string& value) {
    if (type != AttributeType::String) ThrowCast("a String", type);
    text = value;
}

}  // namespace gatehold
