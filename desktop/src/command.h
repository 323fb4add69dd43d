#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "app.h"
#include "base/json_view.h"

// What a row of the command table is made of.

namespace quorvel {

/// An argument: its key, and the type the handler receives it as.
template <typename T>
struct Key {
  const char* name;
};
using Text = Key<std::string>;
using Integer = Key<std::uint64_t>;
/// Null and a missing key both mean that it was not given.
using OptionalText = Key<std::optional<std::string>>;

/// Trust boundary: turns the page's JSON into typed values, and remembers the first argument it could not read.
class ArgumentReader {
 public:
  /// `call` must outlive the reader.
  explicit ArgumentReader(const CommandCall& call) : command_(call.name), arguments_(call.arguments) {}

  std::string read(Text key);
  std::uint64_t read(Integer key);
  std::optional<std::string> read(OptionalText key);

  const std::optional<Error>& failure() const { return failure_; }

 private:
  void refuse(const std::string& key, const char* expected);

  std::string command_;
  JsonObjectView arguments_;
  std::optional<Error> failure_;
};

struct Command {
  std::string_view name;
  std::function<void(App&, CommandCall)> run;
};

/// The handler's arguments, read in the order of `keys`; or nothing, the call having been answered with the reason.
template <typename... Values>
std::optional<std::tuple<App&, Values...>> read_arguments(App& app, const CommandCall& call, Key<Values>... keys) {
  ArgumentReader reader(call);
  std::tuple<App&, Values...> arguments{app, reader.read(keys)...};
  if (!reader.failure()) return arguments;
  call.reply(*reader.failure());
  return std::nullopt;
}

template <typename Handler, typename... Values>
void run_now(App& app, const CommandCall& call, Handler* handler, Key<Values>... keys) {
  // An exception, such as a file too large for memory causes, would end the program on its way through the event loop.
  try {
    if (auto arguments = read_arguments(app, call, keys...)) call.reply(std::apply(handler, std::move(*arguments)));
  } catch (const std::exception& failure) {
    call.reply(Error{failure.what()});
  }
}

template <typename Handler, typename... Values>
awaitable<void> run_task(App& app, CommandCall call, Handler* handler, Key<Values>... keys) {
  try {
    if (auto arguments = read_arguments(app, call, keys...)) {
      call.reply(co_await std::apply(handler, std::move(*arguments)));
    }
  } catch (const std::exception& failure) {
    call.reply(Error{failure.what()});
  }
}

/// A command that runs at once on the main thread. The window waits for it.
template <typename Handler, typename... Values>
Command on_main(std::string_view name, Handler* handler, Key<Values>... keys) {
  return {name, [=](App& app, const CommandCall& call) { run_now(app, call, handler, keys...); }};
}

/// A command that runs as a task. Tasks begin in the order the page called them.
template <typename Handler, typename... Values>
Command as_task(std::string_view name, Handler* handler, Key<Values>... keys) {
  return {name,
          [=](App& app, CommandCall call) { app.runtime.spawn(run_task(app, std::move(call), handler, keys...)); }};
}

}  // namespace quorvel
