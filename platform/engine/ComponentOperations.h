#pragma once
// The operations of component types that a layout may wire to an event (a button's click): each
// a name and a list of typed arguments, registered by the folder that owns the type:
//     ComponentOperations::Register<BaseView>("ShowDialog", &BaseView::ShowDialog);
// A layout names the type, the operation and the arguments; they are checked when it loads.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/JsonVisit.h"
#include "platform/engine/Component.h"

namespace gatehold::platform {

class ComponentOperations {
public:
    // The operation with its arguments read, ready to run on a component of its type.
    using BoundCall = std::function<void(Component&)>;
    struct Operation {
        // Whether a component is of the operation's type (or of a type derived from it).
        std::function<bool(const Component&)> accepts;
        // Reads and checks the arguments; throws JsonReadError naming `where` and the argument.
        std::function<BoundCall(const nlohmann::json& args, const std::string& where)> bind;
    };

    template <class T, class... Args>
    static void Register(const std::string& name, void (T::*method)(Args...)) {
        RegisterFunction<T, std::decay_t<Args>...>(
            name, [method](T& target, std::decay_t<Args>... args) { (target.*method)(std::move(args)...); });
    }
    // An operation written as a function of the component and its arguments, whose types are
    // given: RegisterFunction<View, std::string>("GoToView", [](View& v, std::string name) {...}).
    template <class T, class... Args, class F>
    static void RegisterFunction(const std::string& name, F run) {
        Operation op;
        op.accepts = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        op.bind = [run](const nlohmann::json& args, const std::string& where) -> BoundCall {
            auto values = ReadArgs<Args...>(args, where, std::index_sequence_for<Args...>{});
            return [run, values](Component& c) {
                if (auto* target = dynamic_cast<T*>(&c))
                    std::apply([&](const auto&... a) { run(*target, a...); }, values);
            };
        };
        Add(T::kTypeName, name, std::move(op));
    }

    // None when the type has no such operation.
    static const Operation* Find(const std::string& typeName, const std::string& name);
    // The operations of a type, in name order (for messages).
    static std::vector<std::string> Names(const std::string& typeName);
    static bool HasType(const std::string& typeName);

private:
    static void Add(const std::string& typeName, const std::string& name, Operation op);

    template <class... Args, size_t... I>
    static std::tuple<Args...> ReadArgs(const nlohmann::json& args, const std::string& where, std::index_sequence<I...>) {
        if (!args.is_null() && !args.is_array()) throw JsonReadError(where + ": expected a list of arguments");
        const size_t given = args.is_array() ? args.size() : 0;
        if (given != sizeof...(Args))
            throw JsonReadError(where + ": expected " + std::to_string(sizeof...(Args)) + " argument" +
                                (sizeof...(Args) == 1 ? "" : "s") + ", got " + std::to_string(given));
        std::tuple<Args...> values{};
        (ReadJsonValue(args[I], std::get<I>(values), where + "[" + std::to_string(I) + "]"), ...);
        return values;
    }
};

}  // namespace gatehold::platform
