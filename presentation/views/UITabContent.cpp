/*
 * Shows or hides a page by switching its whole node.
 */
#include "presentation/views/UITabContent.h"

#include "platform/engine/GameObject.h"

namespace gatehold {

void UITabContent::Show(bool show) { gameObject().SetActive(show); }

}  // namespace gatehold
