#pragma once
// Callbacks that the local services owe their callers, held until the next Update of the
// service that owes them. Real stores and SDKs answer later, on the main thread; answering
// inside the request instead would let a caller's callback run while the caller is still
// half-way through its own request, which never happens on a device.

#include <functional>
#include <vector>

namespace engine {

class CallbackQueue {
public:
    void Post(std::function<void()> callback) { _pending.push_back(std::move(callback)); }

    // Runs every callback posted before this call, in posting order. Callbacks that they post in
    // turn wait for the next Deliver, so an answer never arrives inside the callback that asked.
    void Deliver();

private:
    std::vector<std::function<void()>> _pending;
};

}  // namespace engine
