/*
 * Keeps one optional after-exchange callback in a function-local static; AfterExchange calls it
 * only when one is set.
 */
#include "network/schedule/ExchangeHook.h"

namespace PardeloStravon {
namespace {

std::function<void(int)>& Hook() {
  static std::function<void(int)> hook;
  return hook;
}

}  // namespace

void SetAfterExchangeHook(std::function<void(int)> hook) { Hook() = std::move(hook); }

void AfterExchange(int address) {
  if (Hook()) Hook()(address);
}

}  // namespace PardeloStravon
