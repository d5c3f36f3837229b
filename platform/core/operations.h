#pragma once
// Public operations by the names the game uses: what a button's click action and the runner's
// `call` reach. Each class lists its own in one static table of member pointers, so a name is
// bound to a method with a fitting signature at compile time, and a lookup runs no field listing.
//
//   std::span<const Operation> GameUI::operations() const {
//       static constexpr Operation kOperations[] = {
//           operation<&GameUI::checkGameOver>("checkGameOver"),
//           operation<&GameUI::increseLife>("increseLife"),     // takes the control's integer
//           operation<&GameUI::playerblood>("playerblood"),     // a routine, started on the HUD
//       };
//       return kOperations;
//   }

#include "platform/core/behaviour.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

#include <span>
#include <string_view>
#include <type_traits>

namespace qt {

struct Operation {
    std::string_view name;
    bool takesArgument = false;
    // `bound` is the entry's own integer (a table row's index), `argument` the caller's.
    void (*invoke)(Component& target, int argument, int bound) = nullptr;
    int bound = 0;
};

namespace detail {

template <class M> struct Method;
template <class C, class R, class... A> struct Method<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    static constexpr std::size_t arity = sizeof...(A);
};

template <auto M> void invokeMethod(Component& target, int argument, int bound) {
    using Traits = Method<decltype(M)>;
    auto& self = static_cast<typename Traits::Class&>(target);
    if constexpr (std::is_same_v<typename Traits::Result, Routine>) {
        static_assert(Traits::arity == 0, "a routine operation takes no argument");
        self.startRoutine((self.*M)());
    } else if constexpr (Traits::arity == 0) {
        (self.*M)();
    } else if constexpr (Traits::arity == 1) {
        (self.*M)(argument); // an int, or a bool read as "not zero"
    } else {
        static_assert(Traits::arity == 2, "operations take no argument, one, or a bound row and one");
        (self.*M)(bound, argument);
    }
}

} // namespace detail

// An entry of a class's table: a method taking nothing, one integer (or bool), or, with `bound`,
// a row index and the caller's integer; a method returning a routine is started as one.
template <auto M> constexpr Operation operation(std::string_view name, int bound = 0) {
    return {name, detail::Method<decltype(M)>::arity > 0, &detail::invokeMethod<M>, bound};
}

// The operation `name` of `target`, or nullptr.
const Operation* findOperation(const Component& target, std::string_view name);

// Calls operation `name` of `target` with `*arg` when it takes an argument (0 when none is
// given; an argument it does not take is ignored). False when no such operation exists.
bool invokeOperation(Component& target, std::string_view name, const int* arg);

} // namespace qt
