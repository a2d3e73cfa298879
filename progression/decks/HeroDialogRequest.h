#pragma once
// Opens the hero's card dialog ("Hero") with its parameters {Hero*, CardFragment*}.
namespace gatehold {

class CardFragment;
class Hero;

namespace HeroDialogRequest {
inline constexpr const char* kDialog = "Hero";
void Show(Hero* hero, CardFragment* fragment);
}  // namespace HeroDialogRequest

}  // namespace gatehold
