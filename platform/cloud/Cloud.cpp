#include "platform/cloud/Cloud.h"

#include "platform/cloud/LocalFunctionHost.h"
#include "platform/cloud/SqliteDocumentStore.h"
#include "platform/engine/EngineScopedState.h"

namespace gatehold::platform {

namespace {
struct State {
    std::shared_ptr<CloudDocumentStore> store;
    std::shared_ptr<CloudFunctionHost> functions;
    SqliteDocumentStore* localStore = nullptr;
    LocalFunctionHost* localHost = nullptr;
};
State& Statics() { return EngineScopedState<State>(); }
}  // namespace

bool Cloud::OpenLocal(const std::filesystem::path& file, uint64_t seed, std::string& error, bool readOnly) {
    // Ids and picks each from a stream of their own: one never shifts the other.
    std::shared_ptr<SqliteDocumentStore> store =
        SqliteDocumentStore::Open(file, seed ^ 0x5DEECE66DULL, error,
                                  readOnly ? SqliteDocumentStore::Access::Read : SqliteDocumentStore::Access::ReadWrite);
    if (!store) return false;
    auto host = std::make_shared<LocalFunctionHost>(store, seed ^ 0xB5297A4D3F84D5B5ULL);
    Use(store, host);
    Statics().localStore = store.get();
    Statics().localHost = host.get();
    return true;
}

void Cloud::Use(std::shared_ptr<CloudDocumentStore> store, std::shared_ptr<CloudFunctionHost> functions) {
    State& state = Statics();
    state = State{};
    state.store = std::move(store);
    state.functions = std::move(functions);
}

void Cloud::Close() { Statics() = State{}; }

namespace {
bool WentOffline() {
    const SqliteDocumentStore* local = Statics().localStore;
    return local && local->Offline();
}
}  // namespace

CloudDocumentStore* Cloud::Store() { return WentOffline() ? nullptr : Statics().store.get(); }
CloudFunctionHost* Cloud::Functions() { return WentOffline() ? nullptr : Statics().functions.get(); }
LocalFunctionHost* Cloud::LocalHost() { return Statics().localHost; }
SqliteDocumentStore* Cloud::LocalStore() { return Statics().localStore; }

}  // namespace gatehold::platform
