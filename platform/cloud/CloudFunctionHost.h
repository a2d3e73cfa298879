#pragma once
// The callable cloud functions as the game sees them: a function name and a request map in,
// later an answer's data or an error out. The local host (LocalFunctionHost) answers from the
// local document store; a hosted service could take its place behind this interface.
#include <functional>
#include <string>

#include "platform/cloud/CloudDocumentStore.h"

namespace gatehold::platform {

struct CloudCallResult {
    CloudStatus status;
    // The function's answer when the status is ok.
    CloudValue data;
};

class CloudFunctionHost {
public:
    virtual ~CloudFunctionHost() = default;
    // Returns at once; `done` runs later on the main thread, at most once (never for a call
    // that is never answered).
    virtual void Call(const std::string& name, const CloudValue& request, std::function<void(const CloudCallResult&)> done) = 0;
};

}  // namespace gatehold::platform
