#pragma once
// The coroutine types under one name in both standard libraries the game is built with:
// libc++ 13 (the browser build's) has them only in <experimental/coroutine>.

#if __has_include(<coroutine>)
#include <coroutine>
namespace sf::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
} // namespace sf::coro
#else
#include <experimental/coroutine>
namespace sf::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
} // namespace sf::coro
#endif
