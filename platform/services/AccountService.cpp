/*
 * Signs users in to accounts kept as cloud documents and remembers on the device which account is
 * in use. A credential is first proved to be a network user; a link document for that network user
 * then names the account it opens. Account documents are checked field by field before they become
 * an AuthUser. The device file holds just the account's id, so linking and profile changes begin
 * by reading the current account from the cloud. Account and link are separate writes, so their
 * order decides what an interrupted call leaves behind. Expected failures come back as text in the
 * AuthResult.
 */
#include "platform/services/AccountService.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Utf8.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/CloudJsonReader.h"
#include "platform/services/SocialLogin.h"

namespace gatehold::platform {

namespace {

namespace fs = std::filesystem;

fs::path DeviceFile() { return fs::path(Application::PersistentDataPath()) / AccountService::kDeviceFile; }
// The id goes into the path unaltered, so it has to be a single valid path segment; LinkedUid
// checks this for ids read from a link or the device file.
std::string AccountPath(const std::string& uid) { return std::string(AccountService::kAccounts) + "/" + uid; }

AuthResult Failed(std::string why) { return {std::nullopt, std::move(why)}; }

// On null, `why` is filled in, and callers pass it straight on to Failed.
CloudDocumentStore* Reachable(std::string& why) {
    CloudDocumentStore* store = Cloud::Store();
    if (!store) why = "the account service is out of reach: no cloud";
    return store;
}

// The network user a credential proves; none with `why` for one its network does not know.
std::optional<AuthProviderEntry> Verified(const AuthCredential& credential, std::string& why) {
    if (credential.providerId != SocialLogin::kProviderId) {
        why = "the account service knows no network \"" + credential.providerId + "\"";
        return std::nullopt;
    }
    const std::optional<SocialLogin::Profile> profile = SocialLogin::Verify(credential.token);
    if (!profile) {
        why = "the " + credential.providerId + " credential is not valid";
        return std::nullopt;
    }
    // The uid here is the network's own user id, not the id of an account; LinkPath ties the two
    // together.
    return AuthProviderEntry{credential.providerId, profile->userId, profile->name, profile->photoUrl};
}

// One document per network user, found by path with no search through the accounts: provider "net"
// and network user "42" give the document "net-42" under kLinks.
std::string LinkPath(const AuthProviderEntry& entry) {
    return std::string(AccountService::kLinks) + "/" + entry.providerId + "-" + entry.uid;
}

// A missing field reads as empty text and is no error. None comes back, with `why` set, when the
// field is there but is not a string (a null counts as that) or fails CheckText.
std::optional<std::string> Text(const CloudValue& document, const char* field, std::string& why) {
    if (!document.contains(field)) return std::string();
    const CloudValue& value = document[field];
    if (!value.is_string()) {
        why = std::string(field) + ": expected text";
        return std::nullopt;
    }
    const std::string text = value.get<std::string>();
    if (std::string bad = AccountService::CheckText(text); !bad.empty()) {
        why = std::string(field) + ": " + bad;
        return std::nullopt;
    }
    return text;
}

// The user a link document names; none with `why` when it names none.
std::optional<std::string> LinkedUid(const CloudValue& document, std::string& why) {
    // The order of the tests matters: the field is looked up only once the document is known to be
    // an object that has it.
    if (!document.is_object() || !document.contains("Uid") || !document["Uid"].is_string()) {
        why = "Uid: expected text";
        return std::nullopt;
    }
    std::string uid = document["Uid"].get<std::string>();
    // The id becomes part of an account path, so one that is not a proper path segment is stopped
    // here. The device file goes through the same check, since it has the shape of a link
    // document.
    if (std::string bad = CloudPath::CheckSegment(uid); !bad.empty()) {
        why = "Uid: " + bad;
        return std::nullopt;
    }
    return uid;
}

// The account of `uid` as stored; an error for one that is missing or does not read.
AuthResult ReadUser(CloudDocumentStore& store, const std::string& uid) {
    const CloudRead read = store.Get(AccountPath(uid));
    if (!read.status.Ok()) return Failed("the account " + AccountPath(uid) + " did not read: " + read.status.error);
    // A read can succeed and still carry no document: that means nothing is stored at the path,
    // which is told apart from a store that failed.
    if (!read.document) return Failed("the cloud has no account " + AccountPath(uid));
    std::string why;
    std::optional<AuthUser> user = AccountService::ReadAccount(uid, *read.document, why);
    if (!user) return Failed("the account " + AccountPath(uid) + " does not read: " + why);
    return {std::move(user), {}};
}

// The id of the device's signed-in user: none when there is none, an error for a file that
// does not read.
std::optional<std::string> DeviceUid(std::string& why) {
    // Both outcomes without an id return none, so callers must look at `why` to tell them apart:
    // empty means no one is signed in, filled means the file does not read.
    const fs::path file = DeviceFile();
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    const auto size = fs::file_size(file, ec);
    // Checked before the file is loaded, so an oversized one is never read into memory. A file of
    // exactly the limit still passes, and when the size cannot be had the read below decides.
    if (!ec && size > AccountService::kMaxDeviceFileBytes) {
        why = "the signed-in user's file " + file.string() + " does not read: more than " +
              std::to_string(AccountService::kMaxDeviceFileBytes) + " bytes";
        return std::nullopt;
    }
    std::string error;
    const std::optional<std::string> text = FileSystem::ReadFile(file, error);
    if (!text) {
        // No text and no error means the file vanished between the check that it exists and the
        // read.
        why = "the signed-in user's file " + file.string() + " does not read: " + (error.empty() ? "it is gone" : error);
        return std::nullopt;
    }
    CloudJsonReader::Problem problem;
    const std::optional<CloudValue> document = CloudJsonReader::Parse(*text, problem);
    std::string bad;
    std::optional<std::string> uid;
    if (!document)
        bad = problem.Text();
    else
        uid = LinkedUid(*document, bad);
    if (!uid) why = "the signed-in user's file " + file.string() + " does not read: " + bad;
    return uid;
}

// Makes `uid` the device's signed-in user. A file there that does not read is kept aside.
std::string KeepSignedIn(const std::string& uid) {
    const fs::path file = DeviceFile();
    std::string unreadable;
    // Called for its `why` alone; the id that was signed in before is dropped, as it is about to
    // be replaced.
    DeviceUid(unreadable);
    if (!unreadable.empty()) {
        const std::optional<fs::path> aside = FileSystem::MoveAside(file);
        // Returns before the write, so a file that could not be moved is not overwritten.
        if (!aside) return unreadable + "; it could not be moved aside, so no one is signed in on the device";
        Log::Warning("Accounts: " + unreadable + "; it is kept as " + aside->string());
    }
    CloudValue document = CloudValue::object();
    document["Uid"] = uid;
    if (!FileSystem::WriteFileAtomic(file, document.dump() + "\n"))
        return "the signed-in user could not be kept in " + file.string();
    return {};
}

// Compares the network alone, not the user on it: an account holds at most one entry for each
// network, which ReadAccount also insists on.
bool HasProvider(const AuthUser& user, const std::string& providerId) {
    return std::any_of(user.providers.begin(), user.providers.end(),
                       [&](const AuthProviderEntry& e) { return e.providerId == providerId; });
}

// The field names must match those ReadAccount reads, or stored entries would come back with empty
// texts.
CloudValue ProvidersValue(const std::vector<AuthProviderEntry>& providers) {
    CloudValue list = CloudValue::array();
    for (const AuthProviderEntry& entry : providers)
        list.push_back({{"ProviderId", entry.providerId}, {"Uid", entry.uid}, {"DisplayName", entry.displayName},
                        {"PhotoUrl", entry.photoUrl}});
    return list;
}

// The network user is the account's: a link written before a kill kept its account from
// hearing of it, so the account learns of it now.
AuthResult WithEntry(CloudDocumentStore& store, AuthUser user, const AuthProviderEntry& entry) {
    // The usual sign-in ends here without a write, as the account already lists the network.
    if (HasProvider(user, entry.providerId)) return {std::move(user), {}};
    user.providers.push_back(entry);
    user.isAnonymous = false;
    // The list is sent whole, earlier entries included, because it replaces the Providers field as
    // one value.
    const CloudStatus status = store.Update(AccountPath(user.uid), {{"Providers", ProvidersValue(user.providers)}});
    if (!status.Ok()) return Failed("the account " + AccountPath(user.uid) + " could not be written: " + status.error);
    return {std::move(user), {}};
}

}  // namespace

std::string AuthCredential::Masked() const { return providerId + " token " + SocialLogin::Mask(token); }

// Returns what is wrong with the text, or an empty string when it may be stored. The limit counts
// bytes, not characters, and empty text passes.
std::string AccountService::CheckText(const std::string& text) {
    if (text.size() > kMaxText) return "more than " + std::to_string(kMaxText) + " bytes";
    for (size_t pos = 0; pos < text.size();) {
        // Decoding moves `pos` past the character it read, which is why the loop has no step of
        // its own.
        const char32_t cp = utf8::DecodeUtf8(text, pos);
        if (cp == utf8::kReplacement) return "not UTF-8 text";
        // Refuses the control characters below the space, delete, and the range 0x80 to 0x9f. A
        // newline (0x0a) is refused, while a space (0x20) and a no-break space (0xa0) pass.
        if (cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0)) return "a control character";
    }
    return {};
}

// The id is left out because the document's path carries it, and isAnonymous because ReadAccount
// derives it from the providers.
CloudValue AccountService::AccountDocument(const AuthUser& user) {
    CloudValue document = CloudValue::object();
    document["DisplayName"] = user.displayName;
    document["PhotoUrl"] = user.photoUrl;
    document["Providers"] = ProvidersValue(user.providers);
    return document;
}

// All or nothing: the first problem ends the read with `why` set, and no half-filled user gets
// out.
std::optional<AuthUser> AccountService::ReadAccount(const std::string& uid, const CloudValue& document, std::string& why) {
    if (!document.is_object()) {
        why = "not an account";
        return std::nullopt;
    }
    AuthUser user;
    user.uid = uid;
    const std::optional<std::string> name = Text(document, "DisplayName", why);
    if (!name) return std::nullopt;
    const std::optional<std::string> photo = Text(document, "PhotoUrl", why);
    if (!photo) return std::nullopt;
    user.displayName = *name;
    user.photoUrl = *photo;
    // An account without the field has no providers and so reads as anonymous.
    if (document.contains("Providers")) {
        const CloudValue& list = document["Providers"];
        if (!list.is_array()) {
            why = "Providers: expected a list";
            return std::nullopt;
        }
        if (list.size() > kMaxProviders) {
            why = "Providers: more than " + std::to_string(kMaxProviders) + " entries";
            return std::nullopt;
        }
        std::set<std::string> seen;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = "Providers[" + std::to_string(i) + "].";
            if (!list[i].is_object()) {
                why = "Providers[" + std::to_string(i) + "]: expected an entry";
                return std::nullopt;
            }
            AuthProviderEntry entry;
            std::string bad;
            for (auto [field, into] : {std::pair<const char*, std::string*>{"ProviderId", &entry.providerId},
                                       {"Uid", &entry.uid}, {"DisplayName", &entry.displayName}, {"PhotoUrl", &entry.photoUrl}}) {
                std::optional<std::string> text = Text(list[i], field, bad);
                if (!text) {
                    // `bad` already names the field, so the two join into a full place: a number
                    // as the Uid of the third entry gives "Providers[2].Uid: expected text".
                    why = where + bad;
                    return std::nullopt;
                }
                *into = std::move(*text);
            }
            // These two make up a link's path in LinkPath, so they are held to the rule for path
            // segments as well as to CheckText.
            for (auto [field, value] : {std::pair<const char*, const std::string*>{"ProviderId", &entry.providerId}, {"Uid", &entry.uid}})
                if (std::string unsafe = CloudPath::CheckSegment(*value); !unsafe.empty()) {
                    why = where + field + ": " + unsafe;
                    return std::nullopt;
                }
            if (!seen.insert(entry.providerId).second) {
                why = where + "ProviderId: " + entry.providerId + " is linked twice";
                return std::nullopt;
            }
            user.providers.push_back(std::move(entry));
        }
    }
    user.isAnonymous = user.providers.empty();
    return user;
}

// Makes a new account at each call, whoever is signed in on the device at the time.
AuthResult AccountService::SignInAnonymously() {
    std::string why;
    CloudDocumentStore* store = Reachable(why);
    if (!store) return Failed(why);
    AuthUser user;
    // The store picks the id and writes it into the user. The document does not contain the id, so
    // it can be built before the id is known.
    const CloudStatus added = store->Add(kAccounts, AccountDocument(user), &user.uid);
    if (!added.Ok()) return Failed("no account could be made: " + added.error);
    if (std::string kept = KeepSignedIn(user.uid); !kept.empty()) return Failed(kept);
    return {std::move(user), {}};
}

AuthResult AccountService::SignInWithCredential(const AuthCredential& credential) {
    std::string why;
    CloudDocumentStore* store = Reachable(why);
    if (!store) return Failed(why);
    const std::optional<AuthProviderEntry> entry = Verified(credential, why);
    if (!entry) return Failed(why);
    const std::string linkPath = LinkPath(*entry);
    const CloudRead link = store->Get(linkPath);
    if (!link.status.Ok()) return Failed("the link " + linkPath + " did not read: " + link.status.error);
    AuthResult result;
    // The link decides the path: with one, the account it names is opened; without one, this
    // network user is new and gets an account of its own.
    if (link.document) {
        const std::optional<std::string> uid = LinkedUid(*link.document, why);
        if (!uid) return Failed("the link " + linkPath + " does not read: " + why);
        result = ReadUser(*store, *uid);
        if (!result.Ok()) return result;
        // Adds the network user to an account that does not list it yet, which finishes a linking
        // that stopped after its link was written.
        result = WithEntry(*store, std::move(*result.user), *entry);
        if (!result.Ok()) return result;
    } else {
        // The account first: a kill before the link leaves only an account nothing leads to.
        AuthUser user;
        user.isAnonymous = false;
        user.providers.push_back(*entry);
        const CloudStatus added = store->Add(kAccounts, AccountDocument(user), &user.uid);
        if (!added.Ok()) return Failed("no account could be made: " + added.error);
        const CloudStatus linked = store->Set(linkPath, CloudValue{{"Uid", user.uid}});
        if (!linked.Ok()) return Failed("the link " + linkPath + " could not be written: " + linked.error);
        result = {std::move(user), {}};
    }
    // The device file comes last, so a failure in any cloud step above leaves the device's earlier
    // user signed in.
    if (std::string kept = KeepSignedIn(result.user->uid); !kept.empty()) return Failed(kept);
    return result;
}

AuthResult AccountService::LinkWithCredential(const AuthCredential& credential) {
    AuthResult current = CurrentUser();
    if (!current.Ok()) return current;
    // CurrentUser reports a device with no signed-in user as a success without a user, so this
    // needs its own test after Ok().
    if (!current.user) return Failed("no user is signed in on this device");
    std::string why;
    CloudDocumentStore* store = Reachable(why);
    if (!store) return Failed(why);
    const std::optional<AuthProviderEntry> entry = Verified(credential, why);
    if (!entry) return Failed(why);
    // Tested before the link is looked at or written, so a refused call leaves no link behind.
    if (HasProvider(*current.user, entry->providerId))
        return Failed("the user " + current.user->uid + " has a " + entry->providerId + " account linked already");
    const std::string linkPath = LinkPath(*entry);
    const CloudRead link = store->Get(linkPath);
    if (!link.status.Ok()) return Failed("the link " + linkPath + " did not read: " + link.status.error);
    if (link.document) {
        const std::optional<std::string> uid = LinkedUid(*link.document, why);
        if (!uid) return Failed("the link " + linkPath + " does not read: " + why);
        // A link that already names this user is no error: the account just has not heard of it,
        // and WithEntry below adds the entry.
        if (*uid != current.user->uid)
            return Failed("that " + entry->providerId + " account is linked to another user already");
    } else {
        // The link first: a kill before the account learns of it is mended by the next sign-in
        // with the same network user.
        const CloudStatus linked = store->Set(linkPath, CloudValue{{"Uid", current.user->uid}});
        if (!linked.Ok()) return Failed("the link " + linkPath + " could not be written: " + linked.error);
    }
    // The account keeps its id through linking, so the device file needs no change.
    return WithEntry(*store, std::move(*current.user), *entry);
}

AuthResult AccountService::UpdateProfile(const std::string& displayName, const std::string& photoUrl) {
    AuthResult current = CurrentUser();
    if (!current.Ok()) return current;
    if (!current.user) return Failed("no user is signed in on this device");
    // Both texts pass the check that ReadAccount applies later, before either is written;
    // otherwise the account would no longer read.
    for (const std::string* text : {&displayName, &photoUrl})
        if (std::string bad = CheckText(*text); !bad.empty()) return Failed("the profile is refused: " + bad);
    std::string why;
    CloudDocumentStore* store = Reachable(why);
    if (!store) return Failed(why);
    // Names just the two profile fields, so the list of providers is not part of this write.
    const CloudStatus status =
        store->Update(AccountPath(current.user->uid), {{"DisplayName", displayName}, {"PhotoUrl", photoUrl}});
    if (!status.Ok()) return Failed("the account " + AccountPath(current.user->uid) + " could not be written: " + status.error);
    // The copy read earlier is brought up to date only after the store took the change, which
    // spares a second read.
    current.user->displayName = displayName;
    current.user->photoUrl = photoUrl;
    return current;
}

AuthResult AccountService::CurrentUser() {
    std::string why;
    const std::optional<std::string> uid = DeviceUid(why);
    // Must come before the test of `uid`, which is also missing when the file does not read; the
    // other order would report a damaged file as no one signed in.
    if (!why.empty()) return Failed(why);
    // Success without a user, given before the cloud is needed: a device with no one signed in
    // gets this answer even when the store is out of reach.
    if (!uid) return {};
    CloudDocumentStore* store = Reachable(why);
    if (!store) return Failed(why);
    return ReadUser(*store, *uid);
}

}  // namespace gatehold::platform
