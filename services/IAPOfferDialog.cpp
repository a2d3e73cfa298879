#include "services/IAPOfferDialog.h"

#include <fmt/format.h>

#include "platform/Log.h"

namespace gatehold {

Dialog* IAPOfferDialog::Show(double currencyNeed) {
    platform::Log::Info(fmt::format("IAPOfferDialog: no package offer to show for {} missing diamonds", currencyNeed));
    return nullptr;
}

}  // namespace gatehold
