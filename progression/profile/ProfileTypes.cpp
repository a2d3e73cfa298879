/*
 * Makes the five dialog and button types of the profile screens known to the component registry,
 * then exposes one settings method as a named operation.
 */
#include "progression/profile/ProfileTypes.h"

#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"
#include "progression/profile/ChangeNameDialog.h"
#include "progression/profile/LanguageButton.h"
#include "progression/profile/LanguageDialog.h"
#include "progression/profile/SettingDialog.h"
#include "progression/profile/UserProfileDialog.h"

namespace gatehold {

void RegisterProfileTypes() {
    using platform::ComponentOperations;
    using platform::ComponentRegistry;
    ComponentRegistry::Register<ChangeNameDialog>();
    ComponentRegistry::Register<UserProfileDialog>();
    ComponentRegistry::Register<SettingDialog>();
    ComponentRegistry::Register<LanguageDialog>();
    ComponentRegistry::Register<LanguageButton>();
    // The operation is registered under this string, not the C++ name, so renaming the method
    // alone leaves the key unchanged.
    ComponentOperations::Register<SettingDialog>("ShowLanguage", &SettingDialog::ShowLanguage);
}

}  // namespace gatehold
