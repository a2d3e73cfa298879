/*
 * Holds the current document store and function host, and chooses from the spec string between a
 * SQLite file and a PostgreSQL server. Opening makes a store, puts a local function host over that
 * same store and installs the pair through Use, which first clears what was there. The raw local
 * pointers only borrow from the shared ones, so they are set after Use and cleared along with
 * them.
 */
#include "platform/cloud/Cloud.h"

#include "platform/cloud/LocalFunctionHost.h"
#include "platform/cloud/PgConnection.h"
#include "platform/cloud/PostgresDocumentStore.h"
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

namespace {
// Ids and picks each from a stream of their own: one never shifts the other.
constexpr uint64_t kIdStream = 0x5DEECE66DULL;
constexpr uint64_t kPickStream = 0xB5297A4D3F84D5B5ULL;
}  // namespace

bool Cloud::IsServer(const std::string& spec) { return PgConnection::IsServerUri(spec); }

std::string Cloud::CheckSpec(const std::string& spec) {
    // The message leaves the URI out, as one may hold a password. A file path passes here and can
    // fail only when it is opened.
    return IsServer(spec) && !PgConnection::Parses(spec) ? "the cloud server URI does not parse" : "";
}

std::shared_ptr<CloudDocumentStore> Cloud::OpenStore(const std::string& spec, uint64_t seed, std::string& error, bool readOnly) {
    if (IsServer(spec))
        return PostgresDocumentStore::Open(spec, seed ^ kIdStream, error,
                                           readOnly ? PostgresDocumentStore::Access::Read : PostgresDocumentStore::Access::ReadWrite);
    return SqliteDocumentStore::Open(spec, seed ^ kIdStream, error,
                                     readOnly ? SqliteDocumentStore::Access::Read : SqliteDocumentStore::Access::ReadWrite);
}

bool Cloud::Open(const std::string& spec, uint64_t seed, std::string& error, bool readOnly) {
    // A file goes through OpenLocal because LocalStore needs the concrete SQLite type, which
    // OpenStore's return type hides.
    if (!IsServer(spec)) return OpenLocal(spec, seed, error, readOnly);
    std::shared_ptr<CloudDocumentStore> store = OpenStore(spec, seed, error, readOnly);
    // Nothing has been installed yet, so a failed open leaves the earlier cloud in place.
    if (!store) return false;
    auto host = std::make_shared<LocalFunctionHost>(store, seed ^ kPickStream);
    Use(store, host);
    // This must follow Use, which resets the whole state and would wipe the pointer.
    Statics().localHost = host.get();
    return true;
}

bool Cloud::OpenLocal(const std::filesystem::path& file, uint64_t seed, std::string& error, bool readOnly) {
    std::shared_ptr<SqliteDocumentStore> store =
        SqliteDocumentStore::Open(file, seed ^ kIdStream, error,
                                  readOnly ? SqliteDocumentStore::Access::Read : SqliteDocumentStore::Access::ReadWrite);
    if (!store) return false;
    auto host = std::make_shared<LocalFunctionHost>(store, seed ^ kPickStream);
    Use(store, host);
    Statics().localStore = store.get();
    Statics().localHost = host.get();
    return true;
}

// The arguments are taken by value and so hold their own references: passing in the current store
// again does not destroy it when the state is cleared.
void Cloud::Use(std::shared_ptr<CloudDocumentStore> store, std::shared_ptr<CloudFunctionHost> functions) {
    State& state = Statics();
    state = State{};
    state.store = std::move(store);
    state.functions = std::move(functions);
}

void Cloud::Close() { Statics() = State{}; }

namespace {
bool WentOffline() {
    const CloudDocumentStore* store = Statics().store.get();
    // Having no store does not count as offline, so a host installed without one is still handed
    // out.
    return store && store->Offline();
}
}  // namespace

CloudDocumentStore* Cloud::Store() { return WentOffline() ? nullptr : Statics().store.get(); }
CloudFunctionHost* Cloud::Functions() { return WentOffline() ? nullptr : Statics().functions.get(); }
// This and LocalStore do not ask whether the store went offline, so both stay reachable after
// Store and Functions return null.
LocalFunctionHost* Cloud::LocalHost() { return Statics().localHost; }
SqliteDocumentStore* Cloud::LocalStore() { return Statics().localStore; }

}  // namespace gatehold::platform
