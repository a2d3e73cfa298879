#include "services/ServicesTypes.h"

namespace gatehold {

void RegisterServicesTypes() {
    // Nothing of this folder is named by scene or prefab data yet.
}

}  // namespace gatehold
