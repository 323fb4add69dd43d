#pragma once

#include <chrono>

#include <boost/asio/awaitable.hpp>

// A task is a coroutine on the Runtime's one I/O thread. Between two suspension points nothing else runs there, so
// what only tasks touch needs no lock. A task takes its arguments by value unless its caller awaits it at once.

namespace quorvel {

namespace asio = boost::asio;
using asio::awaitable;
using Duration = std::chrono::steady_clock::duration;

}  // namespace quorvel
