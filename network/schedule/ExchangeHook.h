#pragma once
// A test's hold on the executor between a periodic exchange and the storing
// of its outcome, the moment at which the executor holds the node: what
// the window thread does meanwhile (removing that node, say) must wait or
// be refused. Empty in the program.
#include <functional>

namespace PardeloStravon {

// Set before the worker threads start and cleared after they end.
void SetAfterExchangeHook(std::function<void(int address)> hook);

// Executor: calls the hook, when there is one, with the node's address.
void AfterExchange(int address);

}  // namespace PardeloStravon
