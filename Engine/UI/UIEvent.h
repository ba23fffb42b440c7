#pragma once
// A list of callbacks bound to an interface event (a click, a new slider value). Listeners may add
// listeners or change the element while the event runs: each call works on a copy of the list.
#include <functional>
#include <utility>
#include <vector>

namespace qe {

template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (listener) listeners.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args) const {
        const std::vector<Listener> now = listeners;
        for (const Listener& l : now)
            l(args...);
    }

private:
    std::vector<Listener> listeners;
};

}  // namespace qe
