#include "process/forwarder.h"

#include "base/json.h"
#include "base/json_string.h"
#include "base/runtime.h"

namespace quorvel {
namespace {

using Kind = ProcessEvent::Kind;

/// Written by hand: every streamed word passes through here.
std::string event_payload(const std::string& head, const ProcessEvent& event) {
  std::string payload;
  payload.reserve(head.size() + event.data.size() * 5 / 4 + 64);
  payload += head;
  payload += event.kind == Kind::Line ? "line" : event.kind == Kind::Invalid ? "invalid" : "exit";
  payload += R"(","data":)";
  append_json_string(payload, event.data);
  payload.append(R"(,"code":)").append(event.code ? std::to_string(*event.code) : "null").append("}");
  return payload;
}

awaitable<void> forward_process_events(EventRoute route, std::shared_ptr<EventChannel> events) {
  const std::string head = R"({"agent":)" + to_json_text(route.agent) + R"(,"generation":)" +
                           std::to_string(route.generation) + R"(,"kind":")";
  bool listening = true;
  // The output is read to its end even when the window is gone. Closing it would kill an agent that still writes
  // while it uses its grace period to save the conversation.
  while (const auto event = co_await events->receive()) {
    if (!listening) continue;
    std::string payload = co_await run_sized(event->data.size(), [&] { return event_payload(head, *event); });
    listening = co_await route.emit(std::move(payload));
  }
}

}  // namespace

void spawn_forwarder(const asio::any_io_executor& executor, EventRoute route, std::shared_ptr<EventChannel> events) {
  spawn(executor, forward_process_events(std::move(route), std::move(events)));
}

}  // namespace quorvel
