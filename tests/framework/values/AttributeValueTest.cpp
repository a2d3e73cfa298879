/*
 * Checks that an attribute value holds one kind of content (text, sprite path or template path)
 * and that this kind is fixed when the value is made or read. The first tests write to values and
 * compare messages through a shared helper that turns a cast error into text. Others build values
 * from a column definition, read them from JSON by kind name, and write and read the saved form.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/values/AttributeData.h"
#include "framework/values/AttributeDetail.h"
#include "framework/values/AttributeValue.h"
#include "framework/data/SaveSerializer.h"
#include "platform/JsonVisit.h"

namespace gatehold {
namespace {

// Returns the message instead of letting the error escape, so one EXPECT_EQ checks both that the
// write was refused and why. A write that goes through gives "no error", which matches none of the
// expected texts; an exception of another type is not caught here and fails the test.
template <class F>
std::string CastError(F&& set) {
    try {
        set();
    } catch (const InvalidCastError& e) {
        return e.what();
    }
    return "no error";
}

TEST(AttributeValue, StoresOnlyAValueOfItsOwnKindAndOtherwiseFailsUnchanged) {
    AttributeValue text(AttributeType::String);
    text.SetValue(std::string("Ann"));
    EXPECT_EQ(text.AsString(), "Ann");
    EXPECT_EQ(CastError([&] { text.SetValue(SpriteRef{"Icons/A"}); }),
              "Cannot cast this AttributeValue instance into a Sprite, because it contains a String value.");
    EXPECT_EQ(CastError([&] { text.SetValue(TemplateRef{"UI/Card"}); }),
              "Cannot cast this AttributeValue instance into a SceneObject, because it contains a String value.");
    // Both refused writes must leave the old text, and the getters of the other kinds give an
    // empty reference instead of throwing.
    EXPECT_EQ(text.AsString(), "Ann");
    EXPECT_FALSE(text.AsSprite());
    EXPECT_FALSE(text.AsTemplate());

    AttributeValue sprite(AttributeType::Sprite);
    sprite.SetValue(SpriteRef{"Icons/A"});
    EXPECT_EQ(sprite.AsSprite().path, "Icons/A");
    EXPECT_EQ(CastError([&] { sprite.SetValue(std::string("Ann")); }),
              "Cannot cast this AttributeValue instance into a String, because it contains a Sprite value.");
    EXPECT_EQ(sprite.AsString(), "");

    AttributeValue object(AttributeType::SceneObject);
    object.SetValue(TemplateRef{"UI/Card"});
    EXPECT_EQ(object.AsTemplate().path, "UI/Card");
    EXPECT_EQ(CastError([&] { object.SetValue(SpriteRef{"Icons/A"}); }),
              "Cannot cast this AttributeValue instance into a Sprite, because it contains a SceneObject value.");
}

TEST(AttributeValue, ValuesMadeFromAColumnStartEmptyOfItsKind) {
    AttributeDefinition column("Portrait");
    column.type = AttributeType::Sprite;
    column.initValue = AttributeValue(AttributeType::Sprite);
    // The column gets a default picture so that the test can tell a fresh value of the column's
    // kind from a copy of initValue: the detail below must come out empty.
    column.initValue.SetValue(SpriteRef{"Icons/Default"});

    const AttributeDetail detail(column);
    EXPECT_EQ(detail.name, "Portrait");
    EXPECT_EQ(detail.value.Type(), AttributeType::Sprite);
    EXPECT_FALSE(detail.value.AsSprite());

    const AttributeData data(AttributeType::SceneObject);
    EXPECT_EQ(data.value.Type(), AttributeType::SceneObject);
}

TEST(AttributeValue, ReadsItsKindByNameAndRejectsAnUnknownOne) {
    AttributeValue value;
    platform::ReadJson(nlohmann::json::parse(R"({"type": "Sprite", "sprite": "Icons/A"})"), value, "v");
    EXPECT_EQ(value.Type(), AttributeType::Sprite);
    EXPECT_EQ(value.AsSprite().path, "Icons/A");
    EXPECT_THROW(platform::ReadJson(nlohmann::json::parse(R"({"type": "Texture"})"), value, "v"),
                 platform::JsonReadError);
}

}  // namespace
}  // namespace gatehold

namespace gatehold {
namespace {

TEST(AttributeValueSaveTest, ATextAttributeIsSavedWithNullPictureAndTemplate) {
    AttributeValue value;
    value.SetValue(std::string("abc"));
    EXPECT_EQ(platform::SaveJson::Write(ToSave(value)), R"({"type":"String","text":"abc","sprite":null,"template":null})");
    AttributeValue back;
    FromSave(*platform::SaveJson::Parse(R"({"type":"String","text":"abc","sprite":null,"template":null})").value, back);
    EXPECT_EQ(back.text, "abc");
    EXPECT_TRUE(back.sprite.path.empty());
}

}  // namespace
}  // namespace gatehold
