#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <gio/gio.h>

// Lambdas and ownership for GLib's C interfaces. Main thread only, except `post_to_main`.

namespace quorvel {

template <auto release>
struct Releaser {
  void operator()(auto* pointer) const { release(pointer); }
};

/// Owns one reference.
template <typename T>
using ObjectPtr = std::unique_ptr<T, Releaser<g_object_unref>>;

namespace detail {

template <typename Handler, typename Method = decltype(&Handler::operator())>
struct Closure;

template <typename Handler, typename Answer, typename... Arguments>
struct Closure<Handler, Answer (Handler::*)(Arguments...) const> {
  static Answer call(Arguments... arguments, gpointer handler) {
    return (*static_cast<Handler*>(handler))(arguments...);
  }
  static void release(gpointer handler, GClosure* /*closure*/) { delete static_cast<Handler*>(handler); }
};

}  // namespace detail

/// The handler lives as long as `instance`. Nothing checks its signature: it must take all of the signal's
/// parameters but the user data, and answer `gboolean`, not `bool`, where the signal does.
template <typename Handler>
void connect(gpointer instance, const char* signal, Handler handler, GConnectFlags flags = G_CONNECT_DEFAULT) {
  using Closure = detail::Closure<Handler>;
  g_signal_connect_data(instance, signal, reinterpret_cast<GCallback>(&Closure::call), new Handler(std::move(handler)),
                        &Closure::release, flags);
}

/// The last two arguments of an asynchronous GIO call: `callback` runs the handler in `data` once and frees it.
struct AsyncReady {
  using Handler = std::function<void(GAsyncResult*)>;

  static gpointer data(Handler handler) { return new Handler(std::move(handler)); }
  static void callback(GObject* /*source*/, GAsyncResult* result, gpointer handler) {
    (*std::unique_ptr<Handler>(static_cast<Handler*>(handler)))(result);
  }
};

/// Runs `job` in a later turn of the main loop, in the order posted among jobs of its priority. Any thread.
inline void post_to_main(std::function<void()> job, int priority = G_PRIORITY_DEFAULT) {
  using Job = std::function<void()>;
  g_idle_add_full(
      priority,
      [](gpointer posted) {
        (*std::unique_ptr<Job>(static_cast<Job*>(posted)))();
        return G_SOURCE_REMOVE;
      },
      new Job(std::move(job)), nullptr);
}

}  // namespace quorvel
